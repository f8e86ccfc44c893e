#pragma once
// The pop-up a "Reward" notification opens: Claim swaps itself for Continue
// and grants nothing; Continue hides the pop-up.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class NotificationRewardHandler : public eng::Component {
 public:
  static inline eng::Ref<NotificationRewardHandler> Instance;

  eng::Ref<eng::GameObject> PopUp, ClaimBtn, ContinueBtn;
  int opened = 0;  // times opened in this run

  void Awake() override;
  void Open();
  void ClaimBtnClick();
  void ContinueBtnClick();
  void Close() {}
  bool showing() const;
};

}  // namespace game
