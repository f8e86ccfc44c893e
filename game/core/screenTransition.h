#pragma once
// Hands its scene over to the fade loader: every frame it asks for
// "KX7PLevel-1Change" with a one-second cyan fade out and in (the fade loader
// ignores the requests while its change runs).
#include "engine/core/Component.h"

namespace game {

class screenTransition : public eng::Component {
 public:
  static inline const char* const kScene = "KX7PLevel-1Change";
  void Update() override;
};

}  // namespace game
