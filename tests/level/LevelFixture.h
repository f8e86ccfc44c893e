#pragma once
// A minimal goat level built in code: the controller, the HUD buttons and the
// pause and time-up pages as screen textures under the names the controller
// searches, the other pages as plain objects, five goats, a follow camera, the
// task data, the sound service and the tutorial step holder. The level scenes
// are registered under the real scene names (the completion rules depend on
// them), beside a stand-in "LoadingScene".
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/ScreenText.h"
#include "engine/ui/ScreenTexture.h"
#include "game/ads/AdManager.h"
#include "game/ads/bannerAd.h"
#include "game/core/ButtonScalingAnimation.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalVariables.h"
#include "game/core/SoundHandler.h"
#include "game/core/World.h"
#include "game/level/pages/AchievementAnimationScript.h"
#include "game/level/pages/AchievementsHandler.h"
#include "game/level/flow/GameplayManager.h"
#include "game/level/pages/PausePageHandler.h"
#include "game/level/cameras/SmooothFollowCamera.h"
#include "game/level/flow/TaskHandler.h"
#include "game/menu/GoatMenuHandler.h"

class LevelTest : public ::testing::Test {
 protected:
  static constexpr double kDt = 1.0 / 64.0;  // exact in binary

  // ---- what the next Load builds ----
  int tCount = 1;                 // GameManager's tutorial step
  bool tutorialDone = true;       // stored "tutorialIndex"
  bool withAds = false;           // an AdManager and a bannerAd in the scene
  // Needed by tests that call AchievementAnimationScript::Instance(), as Build creates that
  // component only when this is set.
  bool withAchievements = false;  // AchievementsHandler and AchievementAnimationScript
  // When false, the controller's _3DScoringText is null.
  bool withScoreTemplate = true;

  // ---- what Load built ----
  game::GameplayManager* gm = nullptr;
  game::TaskHandler* tasks = nullptr;
  game::SmooothFollowCamera* follow = nullptr;
  eng::GameObject* camLookAt = nullptr;
  eng::GameObject *inGameUI = nullptr, *jumpGroup = nullptr, *jumpButton = nullptr, *pauseButton = nullptr,
                  *cameraButton = nullptr, *timeImg = nullptr, *displayScore = nullptr,
                  *scoreIndicator = nullptr, *achievementButton = nullptr, *joystick = nullptr;
  eng::GameObject *pausePage = nullptr, *pauseBG = nullptr, *pauseClose = nullptr, *pauseHome = nullptr,
                  *pauseRetry = nullptr, *pauseMG = nullptr;
  eng::GameObject *timeOut = nullptr, *tuRetry = nullptr, *tuHome = nullptr, *tuMG = nullptr, *tuFB = nullptr;
  eng::GameObject *taskPopUp = nullptr, *taskPanel = nullptr, *levelComplete = nullptr,
                  *achievementPopUp = nullptr, *instructions = nullptr, *loadingGroup = nullptr,
                  *unlockHandler = nullptr;
  // Index 0 holds _Goat1, so goat n is at n - 1.
  std::vector<eng::GameObject*> goats;

  eng::Engine engine;

  LevelTest() {
    game::SetWorld(&engine);
    engine.AddService<eng::TweenService>();
    eng::AudioService::Of(engine);
    // The four scenes share one Build and differ only by the active scene name. Capturing `this`
    // is valid because the engine that holds the callbacks is a member and cannot outlive the
    // fixture.
    for (const char* name : {"Village_Theme", "Jungle_Theme", "Game", "GameJungle"})
      engine.scenes().Register(name, [this](eng::Engine& e) { Build(e); });
    // This scene does not run Build, so after a move to it the fixture's pointers still hold
    // addresses from the level that was left.
    engine.scenes().Register("LoadingScene", [](eng::Engine& e) { e.CreateObject("LoadingStub"); });
  }

  // Puts back the statics held in `saved_`. The score and ShowRating go to zero instead of an
  // earlier value, so each later test can count from zero. The engine is still alive in this body,
  // and the world pointer is cleared before it goes.
  ~LevelTest() override {
    game::GlobalVariables::mGamePlayMode = saved_.mode;
    game::GlobalVariables::g_sSceneToBeLoaded = saved_.scene;
    game::GlobalVariables::g_iCurrentGoatSelected = saved_.goat;
    game::GlobalVariables::g_bIsAnimationAvaliable = saved_.lock;
    game::GoatMenuHandler::isRetryPress = saved_.retry;
    game::GameplayManager::m_iCurrentScore = 0;
    game::GameplayManager::ShowRating = 0;
    game::SetWorld(nullptr);
  }

  eng::PreferenceStore& prefs() { return engine.prefs(); }

  // Loads `scene` in `mode`, with the input lock free, and runs the first
  // frame (the starts).
  void Load(const std::string& scene, game::eGAMEPLAY_MODE mode = game::eGAMEPLAY_MODE::TIMETRAIL) {
    // The mode, lock and tutorial preference are written before the scene loads, so that Build and
    // the first frame already see them. Clearing the lock also lets a test load again after an
    // animation that was cut short.
    game::GlobalVariables::mGamePlayMode = mode;
    game::GlobalVariables::g_bIsAnimationAvaliable = false;
    prefs().SetInt("tutorialIndex", tutorialDone ? 1 : 0);
    // A failed ASSERT leaves only this function. The calling test carries on, with pointers that
    // Build did not fill.
    ASSERT_TRUE(engine.LoadSceneNow(scene));
    Frames(1);
  }

  // A timed level in play (the briefing confirmed).
  void LoadPlaying(const std::string& scene = "Village_Theme") {
    // InGameUIEnable returns to play only from the briefing state, so it has to follow Load, whose
    // first frame brings the level there.
    Load(scene);
    gm->InGameUIEnable();
    Frames(1);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kDt);
  }
  // Rounds to the nearest whole frame, so the time run can be slightly short or long: 0.3 s is
  // 19.2 steps and runs 19 frames (about 0.297 s), while 0.7 s is 44.8 steps and runs 45.
  void Seconds(double s) { Frames(static_cast<int>(s / kDt + 0.5)); }

  // The object must carry a ScreenTexture, as those made by Button do, because the component is
  // used without a check.
  static glm::vec2 Centre(const eng::GameObject* button) {
    return button->GetComponent<eng::ScreenTexture>()->GetScreenRect().center();
  }

  // A one-finger tap: down in one frame, up in the next.
  void Tap(glm::vec2 at, int finger = 0) {
    engine.input().Push({eng::InputEvent::Type::TouchDown, finger, at});
    Frames(1);
    engine.input().Push({eng::InputEvent::Type::TouchUp, finger, at});
    Frames(1);
  }
  // The centre is read once, before the press, so the finger lifts where it went down even if the
  // button moves or scales in between.
  void Tap(const eng::GameObject* button) { Tap(Centre(button)); }
  // Takes two frames, like Tap, which counts towards the timing of whatever runs meanwhile.
  void BackKey() {
    engine.input().Push({eng::InputEvent::Type::KeyDown, 0, {}, "Escape"});
    Frames(1);
    engine.input().Push({eng::InputEvent::Type::KeyUp, 0, {}, "Escape"});
    Frames(1);
  }

  // Names of the clips played since the last call.
  std::vector<std::string> Sounds() {
    // The list is emptied on each call, so calling this once before an action drops the earlier
    // clips. The names are those given to AudioClip::Make in Build.
    std::vector<std::string> out;
    auto& audio = eng::AudioService::Of(engine);
    for (const auto& p : audio.plays()) out.push_back(p.clipName);
    audio.ClearPlays();
    return out;
  }

  bool Logged(const std::string& line) { return engine.log().HasLine(line); }
  // Index of the first log line equal to `line`, or -1.
  int LineIndex(const std::string& line) {
    // A missing line gives -1, which is less than any real index, so a test that compares two
    // positions to prove an order must also rule out -1.
    const auto& lines = engine.log().Lines();
    auto it = std::find(lines.begin(), lines.end(), line);
    return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
  }

  // An achievement that was never stored reads as 0, the same as one stored as 0.
  int Achievement(const char* prefix, int n) {
    return prefs().GetInt(game::GlobalVariables::AchievementKey(prefix, n), 0);
  }
  void SetAchievement(const std::string& prefix, int n, int v) {
    prefs().SetInt(game::GlobalVariables::AchievementKey(prefix, n), v);
  }

 private:
  // The default member initialisers are the snapshot: they read the statics while the fixture's
  // members are built, before the constructor body or any Load can change them. Another static
  // that needs restoring takes a field here and a line in the destructor.
  struct Saved {
    game::eGAMEPLAY_MODE mode = game::GlobalVariables::mGamePlayMode;
    std::string scene = game::GlobalVariables::g_sSceneToBeLoaded;
    int goat = game::GlobalVariables::g_iCurrentGoatSelected;
    bool lock = game::GlobalVariables::g_bIsAnimationAvaliable;
    bool retry = game::GoatMenuHandler::isRetryPress;
  } saved_;

  // `at` is a position in fractions of the screen, while `size` is in pixels. The rect starts at
  // minus half the size so that the button is centred on its position: a size of 80 gives (-40,
  // -40, 80, 80). A null parent makes a root object.
  static eng::GameObject* Button(eng::Engine& e, const char* name, eng::GameObject* parent, glm::vec2 at,
                                 float size = 80.0f, bool pressAnimation = false) {
    eng::GameObject* b = e.CreateObject(name, parent ? &parent->transform() : nullptr);
    eng::ScreenTexture::Add(*b, eng::Rect(-size / 2, -size / 2, size, size));
    b->transform().SetPosition({at.x, at.y, 4.0f});
    if (pressAnimation) b->AddComponent<game::ButtonScalingAnimation>();
    return b;
  }

  // Runs inside the scene load, before the first frame calls the components' starts. That is why
  // the controller can be created near the top and have its references filled in at the very end.
  void Build(eng::Engine& e) {
    auto* keeper = e.CreateObject("GameManager");
    keeper->AddComponent<game::GameManager>()->tCount = tCount;

    auto* controller = e.CreateObject("GameplayManager");
    gm = controller->AddComponent<game::GameplayManager>();

    auto* soundObj = e.CreateObject("SoundHandler");
    auto* source = soundObj->AddComponent<eng::AudioSource>();
    // Keeps the source from starting by itself, so Sounds lists only what the game asked for.
    source->playOnAwake = false;
    auto* sound = soundObj->AddComponent<game::SoundHandler>();
    sound->mAudioSource = source;
    sound->mButtonClick = eng::AudioClip::Make("click");
    sound->mHitSteel = eng::AudioClip::Make("steel");
    sound->mHitBox = eng::AudioClip::Make("box");
    sound->mHitWood = eng::AudioClip::Make("wood");
    sound->mHitTrafficLight = eng::AudioClip::Make("trafficlight");
    sound->levelComplete = eng::AudioClip::Make("complete");
    sound->levelfailed = eng::AudioClip::Make("failed");

    // HUD.
    inGameUI = e.CreateObject("InGameUI");
    // A root object, not a child of InGameUI, so hiding the HUD group leaves it visible unless it
    // is hidden as well. The joystick below is also a root.
    jumpGroup = e.CreateObject("JumpGroup");
    jumpButton = Button(e, "Jump Button", jumpGroup, {0.9f, 0.15f});
    // With the press animation attached, a pause takes effect when that animation ends and not at
    // the touch, so tests must run some frames after the tap.
    pauseButton = Button(e, "PauseButton", inGameUI, {0.95f, 0.9f}, 80.0f, true);
    cameraButton = Button(e, "CameraButton", inGameUI, {0.85f, 0.9f});
    cameraButton->AddComponent<eng::Animation>()->playAutomatically = false;
    timeImg = Button(e, "TimeImg", inGameUI, {0.5f, 0.95f});
    Button(e, "ScoreImg", inGameUI, {0.1f, 0.95f});
    scoreIndicator = Button(e, "ScoreIndicator", inGameUI, {0.3f, 0.6f});
    achievementButton = Button(e, "AchievementButton", inGameUI, {0.6f, 0.95f});
    displayScore = e.CreateObject("DisplayScore", &inGameUI->transform());
    displayScore->AddComponent<eng::ScreenText>();
    joystick = Button(e, "MobileJoystick", nullptr, {0.12f, 0.2f}, 200.0f);
    joystick->AddComponent<eng::VirtualJoystick>();

    // Pause page, its buttons already where its entry brings them.
    pausePage = e.CreateObject("PausePage");
    pauseBG = Button(e, "pause_BG", pausePage, {0.5f, 0.5f}, 400.0f);
    pauseHome = Button(e, "pause_Home", pausePage, {0.2517f, 0.3f});
    pauseRetry = Button(e, "pause_Retry", pausePage, {0.53f, 0.3f});
    pauseMG = Button(e, "PauseMoreGames", pausePage, {0.67f, 0.3f}, 80.0f, true);
    pauseClose = Button(e, "pause_Close", pausePage, {0.8f, 0.75f}, 80.0f, true);
    // The page handler gets the very objects the fixture keeps, so a tap on `pauseClose` or
    // `pauseHome` lands on a button the page knows.
    auto* page = pausePage->AddComponent<game::PausePageHandler>();
    page->mg_BG = pauseBG;
    page->mg_Home = pauseHome;
    page->mg_Retry = pauseRetry;
    page->mg_MG = pauseMG;
    page->mg_Close = pauseClose;

    // Time-up page.
    timeOut = e.CreateObject("TimeOut");
    tuRetry = Button(e, "TU_Retry", timeOut, {0.4f, 0.3f});
    tuHome = Button(e, "TU_Home", timeOut, {0.2f, 0.3f});
    tuMG = Button(e, "TU_Moregames", timeOut, {0.6f, 0.3f});
    tuFB = Button(e, "FB", timeOut, {0.8f, 0.3f});

    // These pages have no components. Tests can tell whether they are shown, but there is nothing
    // on them to tap.
    taskPopUp = e.CreateObject("TaskPopUp");
    taskPanel = e.CreateObject("TaskPageInGame");
    levelComplete = e.CreateObject("LevelComplete");
    achievementPopUp = e.CreateObject("AchievementPopUp");
    instructions = e.CreateObject("Instructions");
    loadingGroup = e.CreateObject("dLoadingPage");
    unlockHandler = e.CreateObject("AchievementUnlockHandler");

    // Without this a second load in one test would append to the list, and the first five entries
    // would point into the old scene.
    goats.clear();
    for (int i = 1; i <= 5; ++i) {
      auto* goat = e.CreateObject("_Goat" + std::to_string(i));
      // Starts inactive, so a goat found active later was switched on by the level's own code.
      goat->SetActive(false);
      goats.push_back(goat);
    }

    auto* camObj = e.CreateObject("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->AddComponent<eng::Camera>();
    follow = camObj->AddComponent<game::SmooothFollowCamera>();
    camLookAt = e.CreateObject("CamLookAt");

    auto* taskObj = e.CreateObject("TaskHandler");
    tasks = taskObj->AddComponent<game::TaskHandler>();
    // Jungle_Theme and GameJungle get the jungle levels, and Village_Theme and Game get the
    // village ones. This relies on the active scene name already being the new one while Build
    // runs.
    tasks->UseLevels(e.activeSceneName() == "Jungle_Theme" || e.activeSceneName() == "GameJungle"
                         ? game::TaskHandler::JungleLevels()
                         : game::TaskHandler::VillageLevels());

    auto* texts = e.CreateObject("TaskTexts");
    // Added in index order, so UIGUIText[i] is the object named "TaskText" followed by i.
    for (int i = 0; i < 8; ++i)
      gm->UIGUIText.push_back(e.CreateObject("TaskText" + std::to_string(i), &texts->transform())
                                  ->AddComponent<eng::ScreenText>());

    // Stays null when the option is off, and is then passed to the controller as null.
    eng::GameObject* scoreTemplate = nullptr;
    if (withScoreTemplate) {
      scoreTemplate = e.CreateObject("ScoreTemplate");
      scoreTemplate->AddComponent<eng::TextMesh3D>();
      scoreTemplate->SetActive(false);
    }

    if (withAds) {
      e.CreateObject("AdManager")->AddComponent<game::AdManager>();
      e.CreateObject("Banner")->AddComponent<game::bannerAd>();
    }
    if (withAchievements) {
      e.CreateObject("Achievements")->AddComponent<game::AchievementsHandler>();
      e.CreateObject("Badge")->AddComponent<game::AchievementAnimationScript>();
    }

    // The controller shares the fixture's objects, so a test that checks `pausePage` or `inGameUI`
    // sees exactly what the controller switched.
    gm->MobileJoystick = joystick;
    gm->CameraObjScript = follow;
    gm->InGameUI = inGameUI;
    gm->jumpBtn = jumpGroup;
    gm->PausePage = pausePage;
    gm->TimeOut = timeOut;
    gm->TaskPopUp = taskPopUp;
    gm->TaskPageInGame = taskPanel;
    gm->LevelComplete = levelComplete;
    gm->AchievementPopUp = achievementPopUp;
    gm->Instructions = instructions;
    gm->dLoadingPage = loadingGroup;
    gm->AchievementUnlockHandler = unlockHandler;
    gm->_3DScoringText = scoreTemplate;
    gm->_Goat1 = goats[0];
    gm->_Goat2 = goats[1];
    gm->_Goat3 = goats[2];
    gm->_Goat4 = goats[3];
    gm->_Goat5 = goats[4];
  }
};
