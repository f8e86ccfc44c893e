#pragma once
// The task briefing of a timed level (on GameplayManager::TaskPopUp): the
// level's tasks and an OK button. OK, or the device back key, starts play.
// During the first-play tutorial the OK button pulses, and a tap on it counts
// only while the tutorial step is 0; the back key always confirms.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class TaskPage : public eng::Component {
 public:
  // The OK button: a screen texture with a pulse clip player.
  eng::Ref<eng::GameObject> g_Btn_ok;

  void OnEnable() override;
  void Update() override;

  // Confirms the briefing: the tutorial's first step when it is not done,
  // play, and the page hidden.
  void pressOk();

  static void Describe(eng::TypeInfo<TaskPage>& t);

 private:
  bool warnedNoLevel_ = false;
};

// Press feedback without a completion target; the button gets a press
// animation first when it has none.
void PressFeedback(eng::GameObject& button);

}  // namespace game
