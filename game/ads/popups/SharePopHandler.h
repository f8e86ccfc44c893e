#pragma once
// The share pop-up: Share marks the game shared for good and shares the
// link; its close button shows up late.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class SharePopHandler : public eng::Component {
 public:
  static inline eng::Ref<SharePopHandler> instance;

  eng::Ref<eng::GameObject> Root;
  eng::Ref<eng::GameObject> PopUp;
  eng::Ref<eng::GameObject> CloseBtn;
  eng::Ref<eng::GameObject> Desc;  // carries a Text

  void Awake() override;
  void Open();
  void Close();
  void ShareClick();
  bool showing() const;
};

}  // namespace game
