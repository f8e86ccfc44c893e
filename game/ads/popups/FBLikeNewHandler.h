#pragma once
// The like button of the social page: marks the like event once and shares
// the game's link through the web-view plug-in.
#include "engine/core/Component.h"

namespace game {

class FBLikeNewHandler : public eng::Component {
 public:
  void LikeBtnClick();
};

}  // namespace game
