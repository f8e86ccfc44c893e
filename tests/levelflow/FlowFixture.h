#pragma once
// A goat level built in code around the real task and tutorial pages
// (scenes::BuildLevelTaskPages): the level controller, the HUD buttons it
// looks up by name, the pause and time-up pages, the task data and the
// tutorial step holder. Registered under the real level scene names (the
// completion rules and the guide arrow depend on them).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/ScreenText.h"
#include "engine/ui/ScreenTexture.h"
#include "game/core/ButtonScalingAnimation.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalVariables.h"
#include "game/core/World.h"
#include "game/level/flow/GameTimerHandler.h"
#include "game/level/flow/GameplayManager.h"
#include "game/level/pages/PausePageHandler.h"
#include "game/level/flow/TaskHandler.h"
#include "game/level/pages/TaskInGamePage.h"
#include "scenes/LevelTaskPages.h"

// Options set after Load have no effect on the level already built, and the object pointers are
// null until Build has run.
class FlowTest : public ::testing::Test {
 protected:
  // Sixty-four frames make exactly one second, so tests can count frames up to a whole-second
  // change without rounding drift.
  static constexpr double kDt = 1.0 / 64.0;  // exact in binary

  // ---- what the next Load builds ----
  int tCount = 1;            // GameManager's tutorial step
  bool tutorialDone = true;  // stored "tutorialIndex"
  int selectedLevel = 1;
  // Level data for the task handler; empty: the scene's own table.
  game::TaskHandler::LevelTable levels;
  // Extra scene content (props for the guide arrow, ...), built last.
  std::function<void(eng::Engine&)> extra;

  // ---- what Load built ----
  game::GameplayManager* gm = nullptr;
  game::TaskHandler* tasks = nullptr;
  // Filled by Build, so the accessors below that read it work only after a Load.
  scenes::LevelTaskPages pages;
  eng::GameObject *camera = nullptr, *inGameUI = nullptr, *jumpGroup = nullptr, *jumpButton = nullptr,
                  *pauseButton = nullptr, *cameraButton = nullptr, *timeImg = nullptr, *joystick = nullptr,
                  *pausePage = nullptr, *pauseClose = nullptr;

  // Members are destroyed in reverse order, so the engine goes before the level data and the extra
  // hook that its scene callbacks use.
  eng::Engine engine;

  FlowTest() {
    game::SetWorld(&engine);
    engine.AddService<eng::TweenService>();
    // All four names share one builder, which chooses the level table from the active scene's
    // name.
    for (const char* name : {"Village_Theme", "Jungle_Theme", "Game", "GameJungle"})
      engine.scenes().Register(name, [this](eng::Engine& e) { Build(e); });
  }

  // This body runs before the engine member is destroyed, so the world pointer is already null
  // during the engine's own teardown.
  ~FlowTest() override {
    game::GlobalVariables::mGamePlayMode = saved_.mode;
    game::GlobalVariables::g_bIsAnimationAvaliable = saved_.lock;
    game::GameplayManager::m_iCurrentScore = 0;
    game::GameplayManager::ShowRating = 0;
    game::SetWorld(nullptr);
  }

  eng::PreferenceStore& prefs() { return engine.prefs(); }
  game::GameManager& keeper() { return *game::GameManager::Instance(); }
  game::GameTimerHandler* timer() { return pages.countdown->GetComponent<game::GameTimerHandler>(); }
  game::TaskInGamePage* panel() { return pages.panel->GetComponent<game::TaskInGamePage>(); }
  eng::ScreenText* timerText() { return pages.countdown->GetComponent<eng::ScreenText>(); }

  // Loads `scene` in `mode` with the input lock free and runs the first frame.
  void Load(const std::string& scene, game::eGAMEPLAY_MODE mode = game::eGAMEPLAY_MODE::TIMETRAIL) {
    game::GlobalVariables::mGamePlayMode = mode;
    game::GlobalVariables::g_bIsAnimationAvaliable = false;
    // Both preferences are overwritten on every Load, so a test must set the fields above and not
    // the stored keys.
    prefs().SetInt("tutorialIndex", tutorialDone ? 1 : 0);
    prefs().SetInt("SelectedLevel", selectedLevel);
    ASSERT_TRUE(engine.LoadSceneNow(scene));
    Frames(1);
  }

  // A timed level in play: the briefing confirmed with the back key.
  void LoadPlaying(const std::string& scene = "Village_Theme") {
    Load(scene);
    BackKey();
    ASSERT_EQ(gm->mGameState, game::eGAME_STATE::PlayState);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kDt);
  }
  // Adding 0.5 rounds to the nearest frame: 2.5 s gives 160 frames, and 0.01 s still gives 1.
  void Seconds(double s) { Frames(static_cast<int>(s / kDt + 0.5)); }

  static glm::vec2 Centre(const eng::GameObject* o) {
    return o->GetComponent<eng::ScreenTexture>()->GetScreenRect().center();
  }
  // A one-finger tap: down in one frame, up in the next.
  void Tap(glm::vec2 at) {
    // Press and release use the same finger id and separate frames, so the game sees a frame with
    // the finger down. Each tap therefore costs two frames of game time.
    engine.input().Push({eng::InputEvent::Type::TouchDown, 0, at, {}});
    Frames(1);
    engine.input().Push({eng::InputEvent::Type::TouchUp, 0, at, {}});
    Frames(1);
  }
  void Tap(const eng::GameObject* o) { Tap(Centre(o)); }
  // Takes two frames as well. When it confirms the briefing, the press starts play and the release
  // frame already counts towards the level time.
  void BackKey() {
    engine.input().Push({eng::InputEvent::Type::KeyDown, 0, {}, "Escape"});
    Frames(1);
    engine.input().Push({eng::InputEvent::Type::KeyUp, 0, {}, "Escape"});
    Frames(1);
  }

  static float Depth(const eng::GameObject* o) { return o->transform().localPosition().z; }
  static bool Pulsing(const eng::GameObject* o) { return o->GetComponent<eng::Animation>()->enabled(); }
  std::string HintPicture() { return pages.tutorialText->GetComponent<eng::ScreenTexture>()->texture; }
  // Rows 0 to 3 are the briefing's and 4 to 7 the panel's, so task k appears at k and k + 4. An
  // index past the end throws.
  std::string Text(int i) { return gm->UIGUIText.at(static_cast<size_t>(i))->text; }

 private:
  // The initialisers copy the globals when the fixture is constructed, before Load changes them,
  // and the destructor writes them back.
  struct Saved {
    game::eGAMEPLAY_MODE mode = game::GlobalVariables::mGamePlayMode;
    bool lock = game::GlobalVariables::g_bIsAnimationAvaliable;
  } saved_;

  static eng::GameObject* Button(eng::Engine& e, const char* name, eng::GameObject* parent, glm::vec2 at,
                                 float size = 80.0f) {
    eng::GameObject* b = e.CreateObject(name, parent ? &parent->transform() : nullptr);
    // Shifting the rect by half its size makes `at` the button's centre: size 80 spans -40 to 40.
    eng::ScreenTexture::Add(*b, eng::Rect(-size / 2, -size / 2, size, size));
    b->transform().SetPosition({at.x, at.y, 2.0f});
    return b;
  }
  // Starts switched off, so a pulse seen by a test was turned on by the game code.
  static void AddPulse(eng::GameObject* o) {
    auto* a = o->AddComponent<eng::Animation>();
    a->playAutomatically = false;
    a->SetEnabled(false);
  }

  // Creation order matters: the page builder takes gm and tasks by reference, so both must exist
  // before it is called.
  void Build(eng::Engine& e) {
    e.CreateObject("GameManager")->AddComponent<game::GameManager>()->tCount = tCount;
    camera = e.CreateObject("Main Camera");
    camera->SetTag("MainCamera");

    gm = e.CreateObject("GameplayManager")->AddComponent<game::GameplayManager>();

    inGameUI = e.CreateObject("InGameUI");
    jumpGroup = e.CreateObject("JumpGroup");
    jumpButton = Button(e, "Jump Button", jumpGroup, {0.9f, 0.18f});
    AddPulse(jumpButton);
    pauseButton = Button(e, "PauseButton", inGameUI, {0.95f, 0.92f});
    pauseButton->AddComponent<game::ButtonScalingAnimation>();
    cameraButton = Button(e, "CameraButton", inGameUI, {0.87f, 0.92f});
    AddPulse(cameraButton);
    timeImg = Button(e, "TimeImg", inGameUI, {0.5f, 0.93f}, 120.0f);
    joystick = Button(e, "MobileJoystick", inGameUI, {0.13f, 0.2f}, 200.0f);
    joystick->AddComponent<eng::VirtualJoystick>();
    AddPulse(joystick);

    pausePage = e.CreateObject("PausePage");
    auto* pageHandler = pausePage->AddComponent<game::PausePageHandler>();
    pauseClose = Button(e, "pause_Close", pausePage, {0.8f, 0.78f});
    pauseClose->AddComponent<game::ButtonScalingAnimation>();
    pageHandler->mg_Close = pauseClose;
    // These are needed by name only. Their position lies far below the other buttons, so a tap
    // meant for one of those cannot land on them.
    for (const char* name : {"pause_Home", "pause_Retry", "PauseMoreGames"})
      Button(e, name, pausePage, {0.5f, -2.0f});

    eng::GameObject* timeOut = e.CreateObject("TimeOut");
    for (const char* name : {"TU_Home", "TU_Retry", "TU_Moregames", "FB"})
      Button(e, name, timeOut, {0.5f, -2.0f});

    tasks = e.CreateObject("TaskHandler")->AddComponent<game::TaskHandler>();
    const bool jungle = e.activeSceneName() == "Jungle_Theme" || e.activeSceneName() == "GameJungle";
    // Only the time column decides whether a test brought its own data, so a custom table must
    // fill it.
    tasks->UseLevels(!levels.time.empty() ? levels
                     : jungle             ? game::TaskHandler::JungleLevels()
                                          : game::TaskHandler::VillageLevels());

    pages = scenes::BuildLevelTaskPages(e, jungle, *gm, *tasks);

    auto* scoreTemplate = e.CreateObject("ScoreTemplate");
    scoreTemplate->AddComponent<eng::TextMesh3D>();
    scoreTemplate->SetActive(false);

    // Wired up here because gm is created before the objects these fields refer to.
    gm->MobileJoystick = joystick;
    gm->InGameUI = inGameUI;
    gm->jumpBtn = jumpGroup;
    gm->PausePage = pausePage;
    gm->TimeOut = timeOut;
    gm->_3DScoringText = scoreTemplate;
    // Each slot gets an object of its own, so a test can check one page's active flag without the
    // others affecting it.
    for (auto* slot :
         {&gm->LevelComplete, &gm->AchievementPopUp, &gm->dLoadingPage, &gm->AchievementUnlockHandler})
      *slot = e.CreateObject("Page");
    // Pointers to the five fields let the loop assign them by index, with _Goat1 at index 0.
    eng::Ref<eng::GameObject>* goats[] = {&gm->_Goat1, &gm->_Goat2, &gm->_Goat3, &gm->_Goat4, &gm->_Goat5};
    for (int i = 0; i < 5; ++i) {
      auto* goat = e.CreateObject("_Goat" + std::to_string(i + 1));
      goat->SetActive(false);
      *goats[i] = goat;
    }
    // Calling an empty std::function throws, so the hook runs only if a test has set it.
    if (extra) extra(e);
  }
};

// One level's data: time and the four targets.
inline game::TaskHandler::LevelTable OneLevel(float time, int t1, int t2, int t3, int t4) {
  // The table has a single row, so it goes with selectedLevel 1. A target of 0 means the level
  // asks nothing of that task.
  game::TaskHandler::LevelTable t;
  t.time = {time};
  t.first = {t1};
  t.second = {t2};
  t.third = {t3};
  t.fourth = {t4};
  return t;
}
