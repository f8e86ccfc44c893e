#include "game/level/pages/TaskInGamePage.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/ScreenText.h"
#include "engine/ui/ScreenTexture.h"
#include "game/core/GameManager.h"
#include "game/core/World.h"
#include "game/level/flow/GameplayManager.h"
#include "game/level/flow/TaskHandler.h"
#include "game/level/pages/TaskPage.h"

namespace game {

TaskInGamePage* TaskInGamePage::Instance() {
  if (TaskInGamePage* p = _instance.get(); p && !p->gameObject()->destroyMarked()) return p;
  eng::Engine* world = World();
  _instance = world ? world->FindObjectOfType<TaskInGamePage>() : nullptr;
  return _instance.get();
}

void TaskInGamePage::Describe(eng::TypeInfo<TaskInGamePage>& t) {
  t.Method("OnAnimationComplete", &TaskInGamePage::OnAnimationComplete);
  t.Method("ShowTask", &TaskInGamePage::ShowTask);
  t.Method("HideTask", &TaskInGamePage::HideTask);
}

void TaskInGamePage::Update() {
  GameplayManager* level = GameplayManager::Instance();
  if (!level) {
    if (!warnedNoLevel_) log().Write("TaskInGamePage: no level controller, the panel rests");
    warnedNoLevel_ = true;
    return;
  }
  if (level->mGameState == eGAME_STATE::GameOverState || level->mGameState == eGAME_STATE::GameWinState) {
    gameObject()->SetActive(false);
    return;
  }
  if (input().GetMouseButtonDown(0)) ToggleTest(input().mousePosition());

  if (taskCount != 1) return;
  TaskHandler* tasks = TaskHandler::Instance();
  if (!tasks) {
    if (!warnedNoTasks_) log().Write("TaskInGamePage: no TaskHandler, the counters stay");
    warnedNoTasks_ = true;
    return;
  }
  const int counters[4] = {tasks->mtFrist, tasks->mtSecond, tasks->mtThird, tasks->mtFourth};
  for (int i = 0; i < 4; ++i) {
    const size_t slot = static_cast<size_t>(4 + i);
    if (slot < level->UIGUIText.size() && level->UIGUIText[slot])
      level->UIGUIText[slot]->text =
          std::to_string(counters[i]) + " / " + std::to_string(tasks->TargetOf(i + 1));
  }
}

void TaskInGamePage::ToggleTest(glm::vec2 at) {
  if (isRunning || !g_Btn_Arrow) return;
  const auto* tex = g_Btn_Arrow->GetComponent<eng::ScreenTexture>();
  if (!tex || !tex->HitTest(at)) return;
  GameplayManager* level = GameplayManager::Instance();
  if (!level) {
    log().Write("TaskInGamePage: no level controller for the arrow");
    return;
  }
  const GameManager* keeper = GameManager::Instance();
  if (!level->IsTutorialComplete() && !(keeper && keeper->tCount == 4)) return;
  PressFeedback(*g_Btn_Arrow);
  if (taskCount != 0)
    HideTask();
  else
    ShowTask();
}

void TaskInGamePage::Slide(glm::vec3 to) {
  eng::TweenArgs a = eng::TweenArgs::Make(kSlideTime, kSlideDelay, eng::EaseType::EaseOutBack);
  a.onComplete = "OnAnimationComplete";
  a.onCompleteTarget = gameObject();
  eng::TweenService::Of(engine()).MoveTo(gameObject(), to, a);
}

void TaskInGamePage::ShowTask() {
  isRunning = true;
  taskCount = 1;
  Slide(kShownPosition);
  GameplayManager* level = GameplayManager::Instance();
  if (!level) log().Write("TaskInGamePage: no level controller for the tutorial hint");
  if (level && !level->IsTutorialComplete() && level->TutorialText)
    level->TutorialText->transform().SetLocalPosition(kHintAway);
}

void TaskInGamePage::HideTask() {
  isRunning = true;
  taskCount = 0;
  Slide(kHiddenPosition);
  GameplayManager* level = GameplayManager::Instance();
  if (!level) log().Write("TaskInGamePage: no level controller for the tutorial step");
  if (level && !level->IsTutorialComplete()) {
    if (GameManager* keeper = GameManager::Instance())
      keeper->tCount = 5;
    else
      log().Write("TaskInGamePage: no GameManager for the tutorial step");
    level->SetToAnimation(5);
  }
}

void TaskInGamePage::OnAnimationComplete() {
  if (g_Btn_Arrow && taskCount >= 0 && taskCount < static_cast<int>(g_Arrow.size())) {
    if (auto* tex = g_Btn_Arrow->GetComponent<eng::ScreenTexture>())
      tex->SetTexture(eng::Resources::Of(engine()).LoadTexture(g_Arrow[static_cast<size_t>(taskCount)]));
  }
  isRunning = false;
}

}  // namespace game
