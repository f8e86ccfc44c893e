#include "game/level/pages/LevelCompleteHandler.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/ScreenTexture.h"
#include "game/core/ButtonScalingAnimation.h"
#include "game/core/GlobalVariables.h"
#include "game/core/World.h"
#include "game/level/flow/GameplayManager.h"
#include "game/level/pages/ResultTotals.h"
#include "game/level/flow/TaskHandler.h"

namespace game {

namespace {

const char* const kPage = "LevelCompleteHandler";
const char* const kLoadingScene = "LoadingScene";
const char* const kNextScene = "Village_Theme";
const char* const kMenuScene = "GoatSelectionScene";

}  // namespace

void LevelCompleteHandler::Describe(eng::TypeInfo<LevelCompleteHandler>& t) {
  t.Method("DefaultSetting", &LevelCompleteHandler::DefaultSetting);
  t.Method("SetToNextTask", &LevelCompleteHandler::SetToNextTask);
  t.Method("EntryAniamtion", &LevelCompleteHandler::EntryAniamtion);
  t.Method("EntryAniamtionComplete", &LevelCompleteHandler::EntryAniamtionComplete);
}

const AdManager::RewardVideoCallback& LevelCompleteHandler::RewardCallback() {
  static const AdManager::RewardVideoCallback callback = [](bool rewarded) {
    if (!rewarded) return;
    eng::Engine* world = World();
    if (!world) return;
    CreditWallet(world->prefs(), kVideoReward, world->log());
  };
  return callback;
}

void LevelCompleteHandler::OnEnable() { DefaultSetting(); }

void LevelCompleteHandler::DefaultSetting() {
  // The wallet is credited at the first showing only.
  if (!scored_) {
    scored_ = true;
    currentScore = prefs().GetInt(GlobalVariables::g_sCurrentScore, 0);
    SetToNextTask();
    totalPointsScored = ScoreResultPage({lc_ScoreDisplay, lc_TimeBonusDisplay, lc_TotalScoreDisplay},
                                        currentScore, kBonusPerSecond, kPage, prefs(), log());
  }
  EntryAniamtion();
}

void LevelCompleteHandler::SetToNextTask() {
  const char* key = engine().activeSceneName() == "Jungle_Theme" ? "taskIndex_Jungle" : "taskIndex";
  prefs().SetInt(key, prefs().GetInt(key, 0) + 1);
}

void LevelCompleteHandler::EntryAniamtion() {
  GlobalVariables::g_bIsAnimationAvaliable = true;
  eng::TweenService& tw = eng::TweenService::Of(engine());
  auto move = [&](const eng::Ref<eng::GameObject>& obj, glm::vec3 to) {
    if (obj) tw.MoveTo(obj.get(), to, eng::TweenArgs::Make(0.35f, f_delay, eng::EaseType::EaseInOutExpo));
  };
  auto fade = [&](const eng::Ref<eng::GameObject>& obj) {
    if (obj) tw.FadeTo(obj.get(), 1.0f, eng::TweenArgs::Make(0.3f, f_delay, eng::EaseType::Linear));
  };
  f_delay = 0.1f;
  fade(lc_BG);
  f_delay += 0.15f;
  move(lc_Title, {0.34f, 0.745f, 2.3f});
  move(lc_TitleStrip, {0.3f, 0.68f, 2.1f});
  f_delay += 0.15f;
  fade(lc_ScoreStrip);
  f_delay += 0.15f;
  move(lc_ScoreDisplay, {0.55f, 0.645f, 5.0f});
  f_delay += 0.15f;
  move(lc_TimeBonusDisplay, {0.55f, 0.55f, 5.0f});
  f_delay += 0.15f;
  move(lc_TotalScoreDisplay, {0.55f, 0.46f, 5.0f});
  f_delay += 0.15f;
  move(lc_WatchVideo500, {0.14f, 0.24f, 5.0f});
  f_delay += 0.15f;
  move(lc_Home, {0.34f, 0.23f, 5.0f});
  move(lc_Next, {0.45f, 0.225f, 5.0f});
  move(lc_MoreGame, {0.58f, 0.23f, 5.0f});
  Invoke("EntryAniamtionComplete", f_delay);
}

void LevelCompleteHandler::EntryAniamtionComplete() { GlobalVariables::g_bIsAnimationAvaliable = false; }

void LevelCompleteHandler::Start() {
  f_delay = 2.0f;
  if (AdManager* ads = AdManager::instance.get()) {
    log().Write("call add in level " + std::to_string(prefs().GetInt("SelectedLevel", 0)));
    ads->RunActions(AdManager::PageType::LC, prefs().GetInt("Level", 0), 0);
  }
  const int unlocked = prefs().GetInt("UnlockedLevels", 1);
  if (unlocked == prefs().GetInt("SelectedLevel", 0)) prefs().SetInt("UnlockedLevels", unlocked + 1);
}

void LevelCompleteHandler::Update() {
  const eng::Input& in = input();
  if (in.GetKeyDown("Escape")) {
    GameplayManager* gm = GameplayManager::Instance();
    if (gm && gm->mGameState == eGAME_STATE::GameWinState) Home();
  }
  // A pop-up of the ad manager (rate, share, coins...) lies over the page:
  // the press is the pop-up's alone.
  if (in.GetMouseButtonDown(0) && !AdManager::Checkanyactivepopupmethod()) InputHandler(in.mousePosition());
}

bool LevelCompleteHandler::Hit(const eng::Ref<eng::GameObject>& button, glm::vec2 pos) const {
  const eng::ScreenTexture* tex = button ? button->GetComponent<eng::ScreenTexture>() : nullptr;
  return tex && tex->HitTest(pos);
}

void LevelCompleteHandler::Feedback(const eng::Ref<eng::GameObject>& button) {
  auto* anim = button->GetComponent<ButtonScalingAnimation>();
  if (!anim) anim = button->AddComponent<ButtonScalingAnimation>();
  anim->OnButtonClick();
}

void LevelCompleteHandler::Home() {
  if (GameplayManager* gm = GameplayManager::Instance()) {
    gm->_sButtonClickTag = GlobalVariables::g_sHomeButton;
    gm->ButtonClickAnimationComplete();
    return;
  }
  log().Write(std::string(kPage) + ": no level controller, going home directly");
  GlobalVariables::g_sSceneToBeLoaded = kMenuScene;
  engine().LoadScene(kLoadingScene);
}

void LevelCompleteHandler::InputHandler(glm::vec2 pos) {
  if (Hit(lc_Next, pos)) {
    const int level = prefs().GetInt("SelectedLevel", 0);
    if (level >= TaskHandler::LevelCount()) {
      // The last level has no next one: back to the menu, as Home.
      log().Write(std::string(kPage) + ": level " + std::to_string(level) +
                  " is the last one, Next goes home");
      Home();
    } else {
      prefs().SetInt("SelectedLevel", level + 1);
      GlobalVariables::g_sSceneToBeLoaded = kNextScene;
      engine().LoadScene(kLoadingScene);
    }
  }
  if (Hit(lc_Home, pos)) {
    Feedback(lc_Home);
    Home();
  }
  if (Hit(lc_MoreGame, pos)) {
    Feedback(lc_MoreGame);
    if (AdManager* ads = AdManager::instance.get())
      ads->ShowMoreGames();
    else
      log().Write(std::string(kPage) + ": no ad manager for more games");
  }
  if (Hit(lc_WatchVideo500, pos)) {
    if (AdManager* ads = AdManager::instance.get())
      ads->ShowRewardVideoWithCallback(RewardCallback());
    else
      log().Write(std::string(kPage) + ": no ad manager for the reward video");
  }
}

}  // namespace game
