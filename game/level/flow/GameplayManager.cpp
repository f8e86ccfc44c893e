#include "game/level/flow/GameplayManager.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/ScreenText.h"
#include "engine/ui/ScreenTexture.h"
#include "game/ads/AdManager.h"
#include "game/ads/bannerAd.h"
#include "game/core/ButtonScalingAnimation.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalVariables.h"
#include "game/core/LoadingPage.h"
#include "game/core/SoundHandler.h"
#include "game/core/World.h"
#include "game/level/pages/AchievementAnimationScript.h"
#include "game/level/pages/AchievementsHandler.h"
#include "game/level/goat/CarUserControl.h"
#include "game/level/goat/CharacterController1.h"
#include "game/level/flow/GameTimerHandler.h"
#include "game/level/goat/ObjectRotationScript.h"
#include "game/level/pages/PausePageHandler.h"
#include "game/level/cameras/SmooothFollowCamera.h"
#include "game/level/flow/TaskHandler.h"
#include "game/level/pages/TaskInGamePage.h"
#include "game/menu/GoatMenuHandler.h"

namespace game {

namespace {

const char* const kLoadingScene = "LoadingScene";
const char* const kMenuScene = "GoatSelectionScene";
const char* const kTutorialKey = "tutorialIndex";
const char* const kLevelKey = "Level";
const glm::vec3 kScoreIndicatorRest{0.5f, -0.1f, 0.0f};

bool Live(const GameplayManager* g) { return g && !g->gameObject()->destroyMarked(); }

std::string AchievementBool(int n) {
  return GlobalVariables::AchievementKey(GlobalVariables::g_sAchievementBool, n);
}
std::string AchievementCurrent(int n) {
  return GlobalVariables::AchievementKey(GlobalVariables::g_sAchievementCurVal, n);
}
std::string AchievementTarget(int n) {
  return GlobalVariables::AchievementKey(GlobalVariables::g_sAchievementTarget, n);
}

}  // namespace

// ------------------------------------------------------------- instance --

GameplayManager* GameplayManager::Instance() {
  if (GameplayManager* g = _instance.get(); Live(g)) return g;
  eng::Engine* world = World();
  _instance = world ? world->FindObjectOfType<GameplayManager>() : nullptr;
  return _instance.get();
}

void GameplayManager::Describe(eng::TypeInfo<GameplayManager>& t) {
  t.Method("ButtonClickAnimationComplete", &GameplayManager::ButtonClickAnimationComplete);
  t.Method("showbanner", &GameplayManager::showbanner);
  t.Method("levelFailAds", &GameplayManager::levelFailAds);
  t.Method("levelCompleteAds", &GameplayManager::levelCompleteAds);
  t.Method("InvokeCarEnablingAnimationAfterDelay", &GameplayManager::InvokeCarEnablingAnimationAfterDelay);
  t.Method("RotateCameraOnCarSelect", &GameplayManager::RotateCameraOnCarSelect);
  t.Method("invokeForTimeScaleChannge", &GameplayManager::invokeForTimeScaleChannge);
  t.Method("destroyScoreObj", &GameplayManager::destroyScoreObj);
  t.Method("OnTimeUp", &GameplayManager::OnTimeUp);
  t.Method("InGameUIEnable", &GameplayManager::InGameUIEnable);
  t.Method("EnablePausePage", &GameplayManager::EnablePausePage);
  t.Method("ClosePausePage", &GameplayManager::ClosePausePage);
  t.Method("ChangeCamera", &GameplayManager::ChangeCamera);
  t.Method("moregames", &GameplayManager::moregames);
  t.Method("JumpButtonNew", &GameplayManager::JumpButtonNew);
}

// ------------------------------------------------------------- helpers --

void GameplayManager::Show(const eng::Ref<eng::GameObject>& obj, bool on, const char* what, bool required) {
  if (obj)
    obj->SetActive(on);
  else if (required)
    log().Write(std::string("GameplayManager: no ") + what + " to " + (on ? "show" : "hide"));
}

bool GameplayManager::Hit(const eng::Ref<eng::GameObject>& button, glm::vec3 pos) const {
  if (!button) return false;
  const eng::ScreenTexture* tex = button->GetComponent<eng::ScreenTexture>();
  return tex && tex->HitTest(pos);
}

bool GameplayManager::HitJoystick(glm::vec3 pos) const {
  if (!MobileJoystick) return false;
  if (Hit(MobileJoystick, pos)) return true;
  const eng::VirtualJoystick* stick = MobileJoystick->GetComponent<eng::VirtualJoystick>();
  return stick && stick->area.width > 0 && stick->area.Contains(glm::vec2(pos));
}

void GameplayManager::PlayClick() {
  if (SoundHandler* s = SoundHandler::Instance())
    s->PlayButtonClick();
  else
    log().Write("GameplayManager: no sound handler for the click");
}

void GameplayManager::Press(const eng::Ref<eng::GameObject>& button, const std::string& tag,
                            bool addAnimationIfMissing) {
  PlayClick();
  _sButtonClickTag = tag;
  auto* anim = button->GetComponent<ButtonScalingAnimation>();
  if (!anim && addAnimationIfMissing) anim = button->AddComponent<ButtonScalingAnimation>();
  if (!anim) {
    log().Write("GameplayManager: " + button->name() + " has no press animation");
    return;
  }
  anim->OnButtonClick(gameObject());
}

int GameplayManager::TutorialStep() const {
  if (const GameManager* gm = GameManager::Instance()) return gm->tCount;
  log().Write("GameplayManager: no GameManager for the tutorial step");
  return 0;
}

void GameplayManager::SetTutorialStep(int step) {
  if (GameManager* gm = GameManager::Instance())
    gm->tCount = step;
  else
    log().Write("GameplayManager: no GameManager for tutorial step " + std::to_string(step));
}

bool GameplayManager::timeTrial() const {
  return GlobalVariables::mGamePlayMode == eGAMEPLAY_MODE::TIMETRAIL;
}

bool GameplayManager::IsTutorialComplete() { return prefs().GetInt(kTutorialKey, 0) != 0; }

bool GameplayManager::IsLevelOver() const {
  return endState_ != eGAME_STATE::InitialState || mGameState == eGAME_STATE::GameOverState ||
         mGameState == eGAME_STATE::GameWinState;
}

bool GameplayManager::IsAllowedChange(eGAME_STATE from, eGAME_STATE to) {
  using S = eGAME_STATE;
  if (from == S::GameOverState || from == S::GameWinState) return false;  // the first end wins
  switch (to) {
    case S::TaskState:
      return from == S::InitialState;
    case S::PlayState:
      return from == S::InitialState || from == S::TaskState || from == S::PauseState ||
             from == S::AchievementAnimation || from == S::CameraChangeState || from == S::ShowAchievement;
    case S::PauseState:
    case S::GameOverState:
    case S::AchievementAnimation:
      return from == S::PlayState;
    case S::GameWinState:
    case S::CameraChangeState:
      return true;
    case S::InitialState:
    case S::InstructionState:
    case S::ShowAchievement:
      return false;  // never entered
  }
  return false;
}

bool GameplayManager::ChangeState(eGAME_STATE to) {
  const eGAME_STATE from = mGameState;
  if (from == to) return true;
  if (!IsAllowedChange(from, to)) {
    const int pair = static_cast<int>(from) * 16 + static_cast<int>(to);
    if (std::find(refusedLogged_.begin(), refusedLogged_.end(), pair) == refusedLogged_.end()) {
      refusedLogged_.push_back(pair);
      log().Write("GameplayManager: no change of state from " + std::to_string(static_cast<int>(from)) +
                  " to " + std::to_string(static_cast<int>(to)));
    }
    return false;
  }
  mGameState = to;
  return true;
}

bool GameplayManager::ReturnToPlay(eGAME_STATE from) {
  if (mGameState != from) {
    log().Write("GameplayManager: no return to play from state " +
                std::to_string(static_cast<int>(mGameState.get())));
    return false;
  }
  return ChangeState(eGAME_STATE::PlayState);
}

void GameplayManager::LoadThroughLoadingScene() {
  GlobalVariables::g_sSceneToBeLoaded = kMenuScene;
  engine().LoadScene(kLoadingScene);
}

// --------------------------------------------------------------- wake --

void GameplayManager::Awake() {
  if (LoadingPage* page = LoadingPage::Instance()) page->DisableDirectionLight();

  const int fontSize = screen().width / 45;
  for (auto& text : UIGUIText)
    if (text) text->fontSize = fontSize;

  const eng::Ref<eng::GameObject>* goats[] = {&_Goat1, &_Goat2, &_Goat3, &_Goat4, &_Goat5};
  const int chosen = GlobalVariables::g_iCurrentGoatSelected;
  if (chosen >= 1 && chosen <= 5) {
    if (*goats[chosen - 1])
      (*goats[chosen - 1])->SetActive(true);
    else
      log().Write("GameplayManager: no goat " + std::to_string(chosen) + " in this scene");
  }

  auto find = [this](const char* name) { return eng::Ref<eng::GameObject>(engine().Find(name)); };
  CharacterEnableButton = find("CharacterEnableButton");
  CarEnableButton = find("CarEnableButton");
  BikeEnableButton = find("BikeEnableButton");
  JumpButton = find("Jump Button");
  ScoringText = find("ScoreIndicator");
  GameScoreDisplay = find("DisplayScore");
  PauseButton = find("PauseButton");
  AchievementButton = find("AchievementButton");
  ScoringBase = find("ScoreImg");
  TimerBase = find("TimeImg");
  CameraButton = find("CameraButton");
  pause_Close = find("pause_Close");
  pause_HomeButton = find("pause_Home");
  pause_RetryButton = find("pause_Retry");
  pause_MG = find("PauseMoreGames");
  pause_Achievements = find("pause_Achievements");
  TU_FB = find("FB");
  TU_HomeButton = find("TU_Home");
  TU_MG = find("TU_Moregames");
  TU_RetryButton = find("TU_Retry");

  Show(CharacterEnableButton, false, "CharacterEnableButton", false);
  Show(CarEnableButton, false, "CarEnableButton", false);
  Show(BikeEnableButton, false, "BikeEnableButton", false);
  Show(dLoadingPage, false, "dLoadingPage");
  Show(InGameUI, false, "InGameUI");
  Show(jumpBtn, false, "jumpBtn", false);
  Show(TaskPopUp, false, "TaskPopUp");
  Show(PausePage, false, "PausePage");
  Show(TaskPageInGame, false, "TaskPageInGame");
  Show(LevelComplete, false, "LevelComplete");
  Show(TimeOut, false, "TimeOut");
  Show(AchievementPopUp, false, "AchievementPopUp");
  Show(Instructions, false, "Instructions");

  prefs().SetInt(GlobalVariables::g_sCurrentScore, 0);
  m_iCurrentScore = 0;

  Show(AchievementButton, false, "AchievementButton", false);

  for (auto* goat : goats)
    if (*goat && !(*goat)->activeInHierarchy()) engine().Destroy(goat->get());
}

// -------------------------------------------------------------- start --

void GameplayManager::Start() {
  if (AdManager* ads = AdManager::instance.get())
    ads->RunActions(AdManager::PageType::InGame, prefs().GetInt(kLevelKey, 0), 0);
  if (bannerAd* banner = bannerAd::instance.get()) banner->showBanner();
  Invoke("showbanner", 2.0f);

  if (!IsTutorialComplete()) {
    eng::VirtualJoystick* stick =
        MobileJoystick ? MobileJoystick->GetComponent<eng::VirtualJoystick>() : nullptr;
    if (stick)
      stick->SetEnabled(false);
    else
      log().Write("GameplayManager: no joystick to hold during the tutorial");
  }

  Show(AchievementUnlockHandler, false, "AchievementUnlockHandler");
  if (ScoringText) ScoringText->transform().SetPosition(kScoreIndicatorRest);

  ChangeCamera();

  if (timeTrial()) {
    log().Write("Calling Reset Task");
    if (TaskHandler* tasks = TaskHandler::Instance())
      tasks->resetTask();
    else
      log().Write("GameplayManager: no TaskHandler to reset");
    ChangeState(eGAME_STATE::TaskState);
    Show(TaskPopUp, true, "TaskPopUp");
  } else {
    Show(TimerBase, false, "TimeImg");
    Show(Instructions, false, "Instructions");
    ChangeState(eGAME_STATE::PlayState);
    Show(InGameUI, true, "InGameUI");
    Show(jumpBtn, true, "jumpBtn", false);
  }
}

void GameplayManager::InGameUIEnable() {
  // Only the briefing leads to play this way.
  if (!ReturnToPlay(eGAME_STATE::TaskState)) return;
  Show(InGameUI, true, "InGameUI");
  Show(jumpBtn, true, "jumpBtn", false);
  if (timeTrial()) Show(TaskPageInGame, true, "TaskPageInGame");
  SetToAnimation(TutorialStep());
}

// ------------------------------------------------------------- frames --

void GameplayManager::Update() {
  if (mGameState == eGAME_STATE::PlayState && input().GetKeyDown("Escape")) {
    _sButtonClickTag = GlobalVariables::g_sPauseButton;
    EnablePausePage();
  }
  if (input().touchCount() > 0) {
    const eng::Touch& first = input().GetTouch(0);
    if (first.phase == eng::TouchPhase::Began) InputHandler(glm::vec3(first.position, 0.0f));
  }
}

void GameplayManager::LateUpdate() {
  const bool wentOn = CameraChangeEasing();
  if (wentOn && timeTrial() && mGameState == eGAME_STATE::PlayState) checkForAchievementsComplete();
}

// ----------------------------------------------------------- hit test --

void GameplayManager::TapJump() {
  PlayClick();
  SetTutorialStep(6);
  SetToAnimation(6);
  if (CharacterController1* goat = CharacterController1::Instance())
    goat->Jump(true);
  else
    log().Write("GameplayManager: no goat to jump");
}

void GameplayManager::InputHandler(glm::vec3 toucPos) {
  if (GlobalVariables::g_bIsAnimationAvaliable) return;
  auto playing = [this] { return mGameState == eGAME_STATE::PlayState; };

  switch (mGameState) {
    case eGAME_STATE::PlayState: {
      if (Hit(JumpButton, toucPos)) TapJump();
      if (playing() && TutorialStep() == 6 && HitJoystick(toucPos)) {
        PlayClick();
        SetTutorialStep(7);
        SetToAnimation(7);
        return;
      }
      if (playing() && PauseButton && IsTutorialComplete() && Hit(PauseButton, toucPos)) {
        Press(PauseButton, GlobalVariables::g_sPauseButton, false);
        return;
      }
      if (playing() && CameraButton && (IsTutorialComplete() || TutorialStep() == 1) &&
          Hit(CameraButton, toucPos)) {
        PlayClick();
        if (++mi_CameraID > 3) {
          mi_CameraID = 1;
          if (!IsTutorialComplete()) {
            SetTutorialStep(4);
            CameraButton->transform().SetLocalScale(glm::vec3(0.0f));
            if (auto* highlight = CameraButton->GetComponent<eng::Animation>()) highlight->SetEnabled(false);
            SetToAnimation(4);
          }
        }
        ChangeCamera();
      }
      return;
    }
    case eGAME_STATE::PauseState: {
      if (!IsTutorialComplete()) return;
      // The achievement list lies over the pause page: only its close button answers.
      if (AchievementPopUp && AchievementPopUp->activeSelf()) {
        if (Hit(A_closeBtn, toucPos)) {
          PlayClick();
          Show(AchievementPopUp, false, "AchievementPopUp");
        }
        return;
      }
      if (pause_Achievements && Hit(pause_Achievements, toucPos)) {
        PlayClick();
        Show(AchievementPopUp, true, "AchievementPopUp");
        return;
      }
      if (Hit(pause_RetryButton, toucPos)) {
        Press(pause_RetryButton, GlobalVariables::g_sRetryButton, true);
      } else if (Hit(pause_HomeButton, toucPos)) {
        Press(pause_HomeButton, GlobalVariables::g_sHomeButton, true);
      } else if (Hit(pause_MG, toucPos)) {
        PlayClick();
        _sButtonClickTag = GlobalVariables::g_sMoreGamesButton;
        moregames();
        if (auto* anim = pause_MG->GetComponent<ButtonScalingAnimation>())
          anim->OnButtonClick(gameObject());
        else
          log().Write("GameplayManager: PauseMoreGames has no press animation");
      } else if (Hit(pause_Close, toucPos)) {
        Press(pause_Close, GlobalVariables::g_sPauseClose, false);
      }
      return;
    }
    case eGAME_STATE::GameOverState: {
      bool pressed = false;
      if (Hit(TU_RetryButton, toucPos)) {
        Press(TU_RetryButton, GlobalVariables::g_sRetryButton, true);
        pressed = true;
      } else if (Hit(TU_HomeButton, toucPos)) {
        Press(TU_HomeButton, GlobalVariables::g_sHomeButton, true);
        pressed = true;
      } else if (Hit(TU_MG, toucPos)) {
        PlayClick();
        _sButtonClickTag = GlobalVariables::g_sMoreGamesButton;
        moregames();
      }
      if (Hit(TU_FB, toucPos)) {
        log().Write("FB Share");
        PlayClick();
        // A tap that also pressed Retry or Home keeps that press's tag, so
        // the press still acts when its animation ends.
        if (!pressed) _sButtonClickTag = GlobalVariables::g_sFBButton;
      }
      return;
    }
    case eGAME_STATE::ShowAchievement: {
      bool closed = false;
      if (timeTrial() && Hit(A_closeBtn, toucPos)) {
        PlayClick();
        Show(AchievementPopUp, false, "AchievementPopUp");
        closed = true;
      } else if (Instructions && Instructions->activeInHierarchy() && Hit(I_Close, toucPos)) {
        PlayClick();
        Show(Instructions, false, "Instructions");
        closed = true;
      }
      if (closed && ReturnToPlay(eGAME_STATE::ShowAchievement)) Show(InGameUI, true, "InGameUI");
      return;
    }
    default:
      return;
  }
}

void GameplayManager::JumpButtonNew() {
  if (!GlobalVariables::g_bIsAnimationAvaliable && mGameState == eGAME_STATE::PlayState) TapJump();
}

// ------------------------------------------------------------ dispatch --

void GameplayManager::ButtonClickAnimationComplete() {
  // What each click tag does once its press animation has ended; "MoreGames"
  // (opened at the tap), any other tag or none: nothing.
  using GV = GlobalVariables;
  struct Action {
    const std::string& tag;
    void (*run)(GameplayManager&);
  };
  static const Action kActions[] = {
      {GV::g_sPauseButton,
       [](GameplayManager& gm) {
         // The level may have left play while the button was pressed.
         if (gm.mGameState != eGAME_STATE::PlayState) {
           gm.log().Write("GameplayManager: the level left play during the pause press");
           return;
         }
         gm.EnablePausePage();
         if (AdManager* ads = AdManager::instance.get())
           ads->RunActions(AdManager::PageType::RunShowAd, 1, 0);
       }},
      {GV::g_sPauseClose,
       [](GameplayManager& gm) {
         gm.ClosePausePage();
         if (AdManager* ads = AdManager::instance.get())
           ads->RunActions(AdManager::PageType::RunRequestAd, 1, 0);
       }},
      {GV::g_sRetryButton,
       [](GameplayManager& gm) {
         GoatMenuHandler::isRetryPress = true;
         gm.LoadThroughLoadingScene();
       }},
      {GV::g_sHomeButton,
       [](GameplayManager& gm) {
         gm.LoadThroughLoadingScene();
         gm.log().Write("g_sHomeButton");
       }},
      {GV::g_sFBButton, [](GameplayManager& gm) { gm.log().Write("FB -- "); }},
      {GV::g_sgPlusBtn, [](GameplayManager& gm) { gm.log().Write("G Plus"); }},
      {GV::g_sTwitterBtn, [](GameplayManager& gm) { gm.log().Write("Twitter -- "); }},
      {GV::g_sWhatsAppBtn, [](GameplayManager& gm) { gm.log().Write("Whats app -- "); }},
      {GV::g_sMessangerBtn, [](GameplayManager& gm) { gm.log().Write("Messanger -- "); }},
  };
  for (const Action& a : kActions)
    if (_sButtonClickTag == a.tag) return a.run(*this);
}

// --------------------------------------------------------------- pause --

void GameplayManager::EnablePausePage() {
  if (mGameState != eGAME_STATE::PlayState) {
    log().Write("GameplayManager: pause only from play");
    return;
  }
  Show(PausePage, true, "PausePage");
  ChangeState(eGAME_STATE::PauseState);
  Show(InGameUI, false, "InGameUI");
  Show(TimerBase, false, "TimeImg", false);
  if (bannerAd* banner = bannerAd::instance.get()) banner->showMediumBanner();
}

void GameplayManager::ClosePausePage() {
  Show(AchievementPopUp, false, "AchievementPopUp");  // the back key closes both
  // A level that ended behind the pause page keeps its HUD hidden.
  if (!IsLevelOver()) {
    Show(InGameUI, true, "InGameUI");
    Show(jumpBtn, true, "jumpBtn", false);
    if (timeTrial()) Show(TimerBase, true, "TimeImg", false);
  }
  PausePageHandler* page = PausePage ? PausePage->GetComponent<PausePageHandler>() : nullptr;
  if (page)
    page->AnimateButtonAndDisable();
  else
    log().Write("GameplayManager: no pause page handler to close the page");
  if (bannerAd* banner = bannerAd::instance.get()) banner->showBanner();
}

// ------------------------------------------------------ fail, complete --

void GameplayManager::OnTimeUp() {
  // The first end wins: a won level is not lost afterwards, and a lost one
  // fails once.
  if (endState_ == eGAME_STATE::GameWinState || mGameState == eGAME_STATE::GameWinState) {
    log().Write("GameplayManager: the level is already complete, time-up ignored");
    return;
  }
  if (endState_ == eGAME_STATE::GameOverState) {
    log().Write("GameplayManager: the level has already failed");
    return;
  }
  if (!ChangeState(eGAME_STATE::GameOverState)) return;
  endState_ = eGAME_STATE::GameOverState;
  log().Write("OnTimeUp");
  StartCoroutine(FailRoutine());
  ShowToturial(false);
  if (++ShowRating >= 3) {
    ShowRating = 0;
    log().Write("ShowRating reset");
  }
  Invoke("levelFailAds", 2.8f);
}

eng::Routine GameplayManager::FailRoutine() {
  if (SoundHandler* s = SoundHandler::Instance())
    s->playOnLevelFailed();
  else
    log().Write("GameplayManager: no sound handler for the level-failed sound");
  co_await eng::WaitForSeconds(1.5);
  Show(InGameUI, false, "InGameUI");
  Show(jumpBtn, false, "jumpBtn", false);
  Show(TimeOut, true, "TimeOut");
  log().Write("LevelFail");
}

eng::Routine GameplayManager::CompleteRoutine() {
  Show(InGameUI, false, "InGameUI");
  Show(jumpBtn, false, "jumpBtn", false);
  ChangeState(eGAME_STATE::GameWinState);
  endState_ = eGAME_STATE::GameWinState;
  co_await eng::WaitForSeconds(1.5);
  Show(LevelComplete, true, "LevelComplete");
  log().Write("Level Complete");
  Invoke("levelCompleteAds", 2.5f);
  if (SoundHandler* s = SoundHandler::Instance())
    s->playOnLevelComplete();
  else
    log().Write("GameplayManager: no sound handler for the level-complete sound");
}

void GameplayManager::showbanner() {
  if (bannerAd* banner = bannerAd::instance.get()) banner->showBanner();
}

void GameplayManager::moregames() {
  log().Write("More Games");
  if (AdManager* ads = AdManager::instance.get())
    ads->ShowMoreGames();
  else
    log().Write("GameplayManager: no ad manager for more games");
}

void GameplayManager::levelFailAds() { log().Write("607: HIIIIII"); }

void GameplayManager::levelCompleteAds() { log().Write("Levelcomplete ads"); }

// ------------------------------------------------------ tutorial hooks --

namespace {

// A highlighted HUD element pulses through its clip player.
void Pulse(eng::GameObject* obj, bool on) {
  if (!obj) return;
  if (auto* clip = obj->GetComponent<eng::Animation>()) clip->SetEnabled(on);
}

// Back to rest: no pulse, and the scale of its pixel size.
void ResetElement(eng::GameObject* obj) {
  if (!obj) return;
  Pulse(obj, false);
  obj->transform().SetLocalScale(glm::vec3(0.0f));
}

void SetDepth(eng::GameObject* obj, float z) {
  if (!obj) return;
  const glm::vec3 p = obj->transform().localPosition();
  obj->transform().SetLocalPosition({p.x, p.y, z});
}

constexpr float kLifted = 15.0f;
constexpr float kHintDepth = 20.0f;

}  // namespace

void GameplayManager::SetToAnimation(int aIndex) {
  if (IsTutorialComplete() || aIndex < 1 || aIndex > 7) return;
  TaskInGamePage* panel = TaskInGamePage::Instance();
  eng::GameObject* arrow = panel ? panel->g_Btn_Arrow.get() : nullptr;
  if ((aIndex == 4 || aIndex == 5) && !arrow)
    log().Write("GameplayManager: no task panel arrow for the tutorial");

  switch (aIndex) {
    case 1:
      SetToPosition(nullptr, CameraButton.get(), {0.56f, 0.63f}, 0, 0);
      SetDepth(TutorialText.get(), kLifted);
      ShowToturial(true);
      Pulse(CameraButton.get(), true);
      break;
    case 2:
      SetToPosition(CameraButton.get(), PauseButton.get(), {0.64f, 0.66f}, 1, 1);
      ResetElement(CameraButton.get());
      log().Write("Pause Help");
      break;
    case 3:
      SetToPosition(PauseButton.get(), pause_Close.get(), {0.57f, 0.45f}, 2, 1);
      if (PauseButton) PauseButton->transform().SetLocalScale(glm::vec3(0.0f));
      log().Write("Pause Close Help");
      break;
    case 4:
      SetToPosition(CameraButton.get(), arrow, {0.365f, 0.7f}, 3, 5);
      if (pause_Close) pause_Close->transform().SetLocalScale(glm::vec3(0.0f));
      Pulse(arrow, true);
      break;
    case 5:
      SetToPosition(arrow, JumpButton.get(), {0.61f, 0.13f}, 4, 4);
      ResetElement(arrow);
      Pulse(JumpButton.get(), true);
      break;
    case 6:
      SetToPosition(JumpButton.get(), MobileJoystick.get(), {0.09f, 0.15f}, 5, 0);
      ResetElement(JumpButton.get());
      Pulse(MobileJoystick.get(), true);
      break;
    case 7: {
      ShowToturial(false);
      SetDepth(MobileJoystick.get(), 1.0f);
      if (auto* stick = MobileJoystick ? MobileJoystick->GetComponent<eng::VirtualJoystick>() : nullptr)
        stick->SetEnabled(true);
      else
        log().Write("GameplayManager: no joystick to release after the tutorial");
      ResetElement(MobileJoystick.get());
      prefs().SetInt(kTutorialKey, 1);
      GameTimerHandler* countdown = GameTimerHandler::Instance();
      if (!countdown)
        log().Write("GameplayManager: no countdown to start after the tutorial");
      else if (countdown->isActiveAndEnabled())
        countdown->StartCountDown();
      break;
    }
    default:
      break;
  }
}

void GameplayManager::ShowToturial(bool isEnable) {
  Show(fadeBG, isEnable, "fadeBG");
  Show(TutorialText, isEnable, "TutorialText");
}

void GameplayManager::SetToPosition(eng::GameObject* goFrist, eng::GameObject* goSecond, glm::vec2 pos,
                                    int tIndex, int defaultzPos) {
  if (TutorialText) {
    TutorialText->transform().SetLocalPosition({pos.x, pos.y, kHintDepth});
    auto* hint = TutorialText->GetComponent<eng::ScreenTexture>();
    if (hint && tIndex >= 0 && tIndex < static_cast<int>(TutorialTexture.size()))
      hint->SetTexture(
          eng::Resources::Of(engine()).LoadTexture(TutorialTexture[static_cast<size_t>(tIndex)]));
    else
      log().Write("GameplayManager: no tutorial picture " + std::to_string(tIndex));
  } else {
    log().Write("GameplayManager: no tutorial hint to place");
  }
  SetDepth(goFrist, static_cast<float>(defaultzPos));
  SetDepth(goSecond, kLifted);
}

// -------------------------------------------------------------- camera --

void GameplayManager::ChangeCamera() {
  cameraLookAt = engine().Find("CamLookAt");
  if (!cameraLookAt) log().Write("GameplayManager: no CamLookAt for the camera preset");
  SmooothFollowCamera* follow = CameraObjScript.get();
  if (!follow) {
    log().Write("GameplayManager: no follow camera for preset " + std::to_string(mi_CameraID));
    return;
  }
  auto apply = [&](float distance, float height, glm::vec3 anchorEuler) {
    follow->distance = distance;
    follow->height = height;
    if (cameraLookAt) cameraLookAt->transform().SetLocalEulerAngles(anchorEuler);
  };
  const bool onVehicle = mGameContoller == eGAME_CONTROLLER::Car || mGameContoller == eGAME_CONTROLLER::Bike;
  switch (mi_CameraID) {
    case 1:
      if (onVehicle)
        apply(4.5f, 1.5f, {0, 0, 0});
      else
        apply(3.0f, 1.5f, {0, 0, 0});
      break;
    case 2:
      if (mGameContoller == eGAME_CONTROLLER::Car)
        apply(1.2f, 0.5f, {0, 0, 0});
      else
        apply(2.0f, 0.7f, {0, 0, 0});
      break;
    case 3:
      apply(4.0f, 1.25f, {0, -10.0f, 0});
      break;
    default:
      break;
  }
}

bool GameplayManager::CameraChangeEasing() {
  eng::Time& clock = time();
  if (mGameState != eGAME_STATE::CameraChangeState || clock.timeScale >= 1.0f) return true;
  eng::Camera* cam = eng::Camera::main(engine());
  if (cam && cam->fieldOfView < 60.0f) cam->fieldOfView += 0.5f;
  if (mf_TimerForDelay < mf_TargetTimer) {
    mf_TimerForDelay += 0.05f;
    return false;
  }
  clock.timeScale += 0.02f;
  if (clock.timeScale >= 1.0f) {
    if (cam) cam->fieldOfView = 60.0f;
    mf_TimerForDelay = 0.0f;
    clock.timeScale = 1.0f;
    ReturnToPlay(eGAME_STATE::CameraChangeState);
  }
  return true;
}

// The vehicle mode below is complete but nothing in the game starts it: the
// goat stays on foot.

void GameplayManager::checkForEnablingCarButton() {
  if (mGameContoller != eGAME_CONTROLLER::Character) {
    if (CharacterEnableButton && !CharacterEnableButton->activeSelf()) CharacterEnableButton->SetActive(true);
    return;
  }
  if (_bChangingContoller) return;
  CharacterController1* goat = CharacterController1::Instance();
  if (!goat || !mg_Car) {
    log().Write("GameplayManager: no goat or car for the boarding check");
    return;
  }
  const glm::vec3 at = goat->transform()->position();
  const float carDistance = glm::distance(at, mg_Car->transform().position());
  const float bikeDistance = mg_Bike ? glm::distance(at, mg_Bike->transform().position()) : 1000.0f;
  if (carDistance < 4.5f) AdvanceAchievement(3);
  if (carDistance < 4.5f || bikeDistance < 4.0f) {
    if (JumpButton)
      if (auto* tex = JumpButton->GetComponent<eng::ScreenTexture>()) tex->SetEnabled(false);
    mb_ButtonEnable = true;
    Show(CarEnableButton, true, "CarEnableButton");
    Show(CharacterEnableButton, false, "CharacterEnableButton");
  } else if (mb_ButtonEnable) {
    mb_ButtonEnable = false;
    Show(CarEnableButton, false, "CarEnableButton");
    Show(CharacterEnableButton, false, "CharacterEnableButton");
  }
}

eng::Routine GameplayManager::EnableParticleForCarEnabling(float delaytime,
                                                           eGAME_CONTROLLER controllerState) {
  co_await eng::WaitForSeconds(delaytime);
  if (IsLevelOver()) {
    log().Write("GameplayManager: the level is over, no boarding");
    co_return;
  }
  _bChangingContoller = false;
  mGameContoller = controllerState;
  if (eng::GameObject* shadow = engine().Find("Goat_Shadow")) shadow->SetActive(false);
  ChangeState(eGAME_STATE::CameraChangeState);
  eng::GameObject* vehicle = controllerState == eGAME_CONTROLLER::Car    ? mg_Car.get()
                             : controllerState == eGAME_CONTROLLER::Bike ? mg_Bike.get()
                                                                         : nullptr;
  CharacterController1* goat = CharacterController1::Instance();
  if (vehicle) {
    if (goat) goat->transform()->SetParent(&vehicle->transform());
    if (auto* spin = vehicle->GetComponent<ObjectRotationScript>())
      spin->RotateCarForAnimation();
    else
      log().Write("GameplayManager: " + vehicle->name() + " has no spin to board with");
    // The vehicle's body goes dynamic and its wheel colliders come out.
    if (auto* control = vehicle->GetComponent<CarUserControl>())
      control->SetRigidBodyForCar(false);
    else
      log().Write("GameplayManager: " + vehicle->name() + " has no CarUserControl to drive");
  }
  if (goat) goat->EnableCarDrivingAnimation();
  Invoke("InvokeCarEnablingAnimationAfterDelay", 0.8f);
}

void GameplayManager::InvokeCarEnablingAnimationAfterDelay() {
  if (IsLevelOver()) {
    log().Write("GameplayManager: the level is over, no camera change");
    return;
  }
  ChangeState(eGAME_STATE::CameraChangeState);
  time().timeScale = 0.75f;
  ChangeCamera();
}

void GameplayManager::RotateCameraOnCarSelect() {
  if (IsLevelOver()) {
    log().Write("GameplayManager: the level is over, no camera change");
    return;
  }
  ChangeState(eGAME_STATE::CameraChangeState);
  time().timeScale = 0.75f;
}

void GameplayManager::invokeForTimeScaleChannge() {
  time().timeScale = 1.0f;
  ReturnToPlay(eGAME_STATE::CameraChangeState);
}

void GameplayManager::HandleCharacterController(eGAME_CONTROLLER controller) {}

// ------------------------------------------------------------- scoring --

GameplayManager::ScoringRule GameplayManager::RuleFor(eOBJECT_TYPE kind) {
  using K = eOBJECT_TYPE;
  using S = HitSound;
  const int k = static_cast<int>(kind);
  if (k >= static_cast<int>(K::CITY_STREETSIGN_1) && k <= static_cast<int>(K::CITY_STREETSIGN_14))
    return {5, S::Steel, 0, false, 10};
  switch (kind) {
    case K::JUNGLE_SUNFLOWER:
    case K::SUNFLOWER:
      return {5, S::Steel, 4, false, 0};
    case K::JUNGLE_BANANA_TREE:
      return {10, S::Wood, 3, false, 0};
    case K::JUNGLE_REDFLOWER:
      return {5, S::Steel, 2, false, 0};
    case K::JUNGLE_GREENPLANT:
      return {5, S::Wood, 1, false, 0};
    case K::JUNGLE_SMALLPLANT:
    case K::WOOD:
    case K::CITY_WOODENCARTE:
      return {10, S::Wood, 0, false, 0};
    case K::WOODENBOX:
    case K::CITY_PAPERBOX:
    case K::CITY_PATHBLOCKER:
    case K::CITY_FIREHYDRANT:
      return {5, S::Box, 0, false, 0};
    case K::APPLE_FRUIT_BOX:
    case K::MANGO_BOX:
    case K::PUMPKIN:
    case K::CABBAGE:
      return {5, S::Steel, 0, false, 0};
    case K::WATERMELON_BOX:
    case K::GRAPES:
    case K::REDFLOWER:
    case K::POT:
      return {10, S::Steel, 0, false, 0};
    case K::CART:
      return {10, S::Wood, 2, false, 0};
    case K::CART_WHEEL:
      return {15, S::Wood, 0, false, 0};
    case K::BANANA_TREE:
      return {10, S::Wood, 3, false, 6};
    case K::FENCE:
      return {10, S::TrafficLight, 0, false, 0};
    case K::FRUIT_SHOP:
      return {20, S::Box, 1, false, 4};
    case K::BARREL:
    case K::CITY_GARBBAGEBAG:
      return {5, S::Wood, 0, false, 0};
    case K::WOODEN_BUCKET:
      return {5, S::TrafficLight, 0, false, 0};
    case K::WOODEN_BOX_1:
    case K::WOODEN_BOX_2:
    case K::WOODEN_BOX_3:
      return {5, S::TrafficLight, 0, false, 5};
    case K::CITY_MAILBOX:
      return {15, S::Box, 0, false, 0};
    case K::CITY_GARBBAGECOLLECTOR:
    case K::CITY_DUSTBIN:
      return {10, S::Box, 0, false, 0};
    case K::CITY_BARRICADE:
      return {5, S::Wood, 2, true, 0};
    case K::CITY_STREETLAMP:
      return {5, S::Steel, 4, true, 0};
    case K::CITY_BICYCLE:
      return {20, S::Steel, 1, true, 0};
    case K::CITY_Humans:
      return {10, S::TrafficLight, 3, true, 7};
    default:
      return {};  // NONE and the animals
  }
}

void GameplayManager::onObjectCollided(eOBJECT_TYPE _objType, glm::vec3 pos) {
  if (!_3DScoringText) {
    log().Write("GameplayManager: no floating score template, hit ignored");
    return;
  }
  eng::GameObject* score = engine().Instantiate(*_3DScoringText, pos, glm::quat(1, 0, 0, 0));
  score->SetName("Score");
  score->SetActive(true);
  if (eng::Camera* cam = eng::Camera::main(engine())) score->transform().LookAt(*cam->transform());

  const std::string text = getScoringValueBasedOnObjHit(_objType);
  if (auto* mesh = score->GetComponent<eng::TextMesh3D>())
    mesh->text = text;
  else
    log().Write("GameplayManager: the floating score has no text");

  eng::TweenService& tw = eng::TweenService::Of(engine());
  eng::TweenArgs rise;
  rise.time = 1.0f;
  rise.ease = eng::EaseType::Linear;
  tw.MoveAdd(score, {0.0f, 1.0f, 0.0f}, rise);
  eng::TweenArgs fade;
  fade.time = 2.0f;
  fade.ease = eng::EaseType::Linear;
  fade.onComplete = "destroyScoreObj";
  fade.onCompleteTarget = gameObject();
  fade.onCompleteParams = eng::Ref<eng::GameObject>(score);
  tw.FadeTo(score, 0.0f, fade);

  if (GameScoreDisplay) {
    const std::string shown = std::to_string(m_iCurrentScore);
    if (auto* st = GameScoreDisplay->GetComponent<eng::ScreenText>())
      st->text = shown;
    else if (auto* mesh = GameScoreDisplay->GetComponent<eng::TextMesh3D>())
      mesh->text = shown;
  }
}

std::string GameplayManager::getScoringValueBasedOnObjHit(eOBJECT_TYPE mObjectType) {
  log().Write("Object hit " + std::to_string(static_cast<int>(mObjectType)));
  const ScoringRule rule = RuleFor(mObjectType);

  SoundHandler* sound = SoundHandler::Instance();
  if (rule.sound != HitSound::None) {
    if (!sound)
      log().Write("GameplayManager: no sound handler for the hit sound");
    else if (rule.sound == HitSound::Steel)
      sound->PlayHitSteel();
    else if (rule.sound == HitSound::Box)
      sound->PlayHitBox();
    else if (rule.sound == HitSound::Wood)
      sound->PlayHitWood();
    else
      sound->PlayHitTRafficLight();
  }
  if (rule.task != 0) AdvanceTask(rule.task, rule.anyTarget);
  if (rule.achievement != 0) AdvanceAchievement(rule.achievement);

  m_iCurrentScore += rule.points;
  log().Write("Score Adding " + std::to_string(rule.points) + " score " + std::to_string(m_iCurrentScore));
  prefs().SetInt(GlobalVariables::g_sCurrentScore, m_iCurrentScore);
  MirrorScoreIntoAchievements();
  return "+" + std::to_string(rule.points);
}

void GameplayManager::AdvanceTask(int task, bool anyTarget) {
  if (!timeTrial()) return;
  TaskHandler* tasks = TaskHandler::Instance();
  if (!tasks) {
    log().Write("GameplayManager: no TaskHandler to count task " + std::to_string(task));
    return;
  }
  const size_t index = static_cast<size_t>(task - 1);
  if (tasks->TASK.size() < 4) {
    log().Write("GameplayManager: the level tasks were not reset");
    return;
  }
  if (tasks->TASK[index] != "0") return;
  const int targets[4] = {tasks->task1, tasks->task2, tasks->task3, tasks->task4};
  if (!anyTarget && targets[index] == 0) return;
  int* counters[4] = {&tasks->mtFrist, &tasks->mtSecond, &tasks->mtThird, &tasks->mtFourth};
  const int counter = ++*counters[index];
  SetToTaskHandler(task - 1, counter, tasks->TargetOf(task));
}

void GameplayManager::AdvanceAchievement(int n) {
  if (!timeTrial() || prefs().GetInt(AchievementBool(n), 0) != 0) return;
  prefs().SetInt(AchievementCurrent(n), prefs().GetInt(AchievementCurrent(n), 0) + 1);
}

void GameplayManager::MirrorScoreIntoAchievements() {
  if (!timeTrial()) return;
  for (int n : {1, 2})
    if (prefs().GetInt(AchievementBool(n), 0) == 0) prefs().SetInt(AchievementCurrent(n), m_iCurrentScore);
}

void GameplayManager::SetToTaskHandler(int tindex, int missionTask, int totalTask) {
  TaskHandler* tasks = TaskHandler::Instance();
  if (!tasks || tasks->TASK.size() < 4 || tindex < 0 || tindex > 3) {
    log().Write("GameplayManager: no level tasks to record task " + std::to_string(tindex));
    return;
  }
  if (missionTask >= totalTask) {
    tasks->TASK[static_cast<size_t>(tindex)] = "1";
    log().Write("1St Task Complete " + std::to_string(tindex));
  }

  const std::vector<int> targets = {tasks->task1, tasks->task2, tasks->task3, tasks->task4};
  const std::string& scene = engine().activeSceneName();
  std::vector<std::string> required = {"1", "1", "1", "1"};
  auto is = [&](std::vector<int> pattern) { return targets == pattern; };
  if (scene == "Jungle_Theme") {
    if (is({0, 0, 0, 1})) {
      log().Write("here " + std::to_string(tasks->task4) + " " + std::to_string(tasks->mtFourth));
      required = {"0", "0", "0", "1"};
    } else if (is({0, 0, 1, 1})) {
      required = {"0", "0", "1", "1"};
    } else if (is({0, 1, 1, 1})) {
      required = {"0", "1", "1", "1"};
    }
  } else if (scene == "Village_Theme") {
    if (is({1, 0, 0, 0}))
      required = {"1", "0", "0", "0"};
    else if (is({1, 1, 0, 0}))
      required = {"1", "1", "0", "0"};
    else if (is({1, 1, 1, 0}))
      required = {"1", "1", "1", "0"};
  }
  const std::vector<std::string> flags(tasks->TASK.begin(), tasks->TASK.begin() + 4);
  if (flags != required) return;
  if (mGameState == eGAME_STATE::GameWinState || endState_ == eGAME_STATE::GameWinState) {
    log().Write("GameplayManager: the level is already complete");
    return;
  }
  if (IsLevelOver()) {
    log().Write("GameplayManager: the level has already failed, no completion");
    return;
  }
  StartCoroutine(CompleteRoutine());
}

void GameplayManager::ScoringForCarAndHumanHit(bool isCar) {
  AdvanceAchievement(isCar ? 8 : 9);
  const int points = isCar ? 25 : 20;
  if (mGameState == eGAME_STATE::PlayState) {
    m_iCurrentScore += points;
    prefs().SetInt(GlobalVariables::g_sCurrentScore, m_iCurrentScore);
  }
  MirrorScoreIntoAchievements();
}

void GameplayManager::ScoringForGoatCollsion() {
  AdvanceAchievement(9);
  if (mGameState == eGAME_STATE::PlayState) {
    m_iCurrentScore += 20;
    prefs().SetInt(GlobalVariables::g_sCurrentScore, m_iCurrentScore);
  }
  MirrorScoreIntoAchievements();
}

void GameplayManager::checkForAchievementsComplete() {
  if (!AchievementsHandler::Instance()) return;
  for (int n = 1; n <= m_iTotalAchievements; ++n) {
    if (prefs().GetInt(AchievementBool(n), 0) != 0) continue;
    if (prefs().GetInt(AchievementCurrent(n), 0) >= prefs().GetInt(AchievementTarget(n), 0)) {
      prefs().SetInt(AchievementBool(n), 1);
      ShowAchievementUnlock(n);
    }
  }
}

void GameplayManager::ShowAchievementUnlock(int achievemntUnlockedVal) {
  if (AchievementAnimationScript* anim = AchievementAnimationScript::Instance())
    anim->StartAnimationForAchievements(achievemntUnlockedVal);
  else
    log().Write("GameplayManager: no achievement animation for " + std::to_string(achievemntUnlockedVal));
}

void GameplayManager::destroyScoreObj(eng::Ref<eng::GameObject> _obj) {
  if (_obj) engine().Destroy(_obj.get());
}

void GameplayManager::destroyTweenComponentsForCollidedObject() {
  if (!ScoringText) return;
  eng::TweenService::Of(engine()).Stop(ScoringText.get());
  ScoringText->transform().SetPosition(kScoreIndicatorRest);
}

}  // namespace game
