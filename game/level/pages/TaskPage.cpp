#include "game/level/pages/TaskPage.h"

#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/ScreenTexture.h"
#include "game/core/ButtonScalingAnimation.h"
#include "game/core/GameManager.h"
#include "game/level/flow/GameplayManager.h"

namespace game {

void PressFeedback(eng::GameObject& button) {
  auto* anim = button.GetComponent<ButtonScalingAnimation>();
  if (!anim) anim = button.AddComponent<ButtonScalingAnimation>();
  anim->OnButtonClick();
}

void TaskPage::Describe(eng::TypeInfo<TaskPage>& t) { t.Method("pressOk", &TaskPage::pressOk); }

void TaskPage::OnEnable() {
  GameplayManager* level = GameplayManager::Instance();
  if (!level) log().Write("TaskPage: no level controller, no OK pulse");
  if (!level || level->IsTutorialComplete()) return;
  auto* pulse = g_Btn_ok ? g_Btn_ok->GetComponent<eng::Animation>() : nullptr;
  if (pulse)
    pulse->SetEnabled(true);
  else
    log().Write("TaskPage: no pulse on the OK button");
}

void TaskPage::Update() {
  GameplayManager* level = GameplayManager::Instance();
  if (!level) {
    if (!warnedNoLevel_) log().Write("TaskPage: no level controller, the briefing waits");
    warnedNoLevel_ = true;
    return;
  }
  if (level->mGameState == eGAME_STATE::TaskState && input().GetKeyDown("Escape")) {
    pressOk();
    return;  // confirmed once; a tap in the same frame has nothing left to confirm
  }
  if (!input().GetMouseButtonDown(0) || !g_Btn_ok) return;
  const auto* tex = g_Btn_ok->GetComponent<eng::ScreenTexture>();
  if (!tex || !tex->HitTest(input().mousePosition())) return;
  const GameManager* keeper = GameManager::Instance();
  if (!level->IsTutorialComplete() && !(keeper && keeper->tCount == 0)) return;
  PressFeedback(*g_Btn_ok);
  pressOk();
}

void TaskPage::pressOk() {
  if (prefs().GetInt("tutorialIndex", 0) == 0) {
    if (GameManager* keeper = GameManager::Instance())
      keeper->tCount = 1;
    else
      log().Write("TaskPage: no GameManager for the tutorial step");
  }
  if (GameplayManager* level = GameplayManager::Instance())
    level->InGameUIEnable();
  else
    log().Write("TaskPage: no level controller to start play");
  gameObject()->SetActive(false);
}

}  // namespace game
