#pragma once
// A goat level built around the real level controller and its result pages
// (scenes::BuildLevelController), with stand-ins for the parts of a level the
// result pages do not look at: the HUD groups, the task pages, the pause page,
// five goats, a camera, the task data and the sound service. Registered under
// the timed scene names, beside stand-ins "LoadingScene" and
// "GoatSelectionScene".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/GameplayManagerProbe.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/ScreenText.h"
#include "engine/ui/ScreenTexture.h"
#include "game/ads/AdManager.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalVariables.h"
#include "game/core/SoundHandler.h"
#include "game/core/World.h"
#include "game/level/pages/AchievementAnimationScript.h"
#include "game/level/pages/AchievementsHandler.h"
#include "game/level/flow/GameplayManager.h"
#include "game/level/pages/LevelCompleteHandler.h"
#include "game/level/cameras/SmooothFollowCamera.h"
#include "game/level/flow/TaskHandler.h"
#include "game/level/pages/TimeUpHandler.h"
#include "game/menu/GoatMenuHandler.h"
#include "scenes/LevelResultPages.h"

class ResultsTest : public ::testing::Test {
 protected:
  // Frame times add up without rounding error, so 96 frames are exactly 1.5 s and checks close to
  // a timer's edge stay repeatable.
  static constexpr double kDt = 1.0 / 64.0;  // exact in binary

  // BuildLevel reads this, so it has to be set before the level is loaded.
  bool withAds = false;  // an AdManager in the level scene

  // What the last level build made.
  scenes::LevelControllerParts parts;
  game::GameplayManager* gm = nullptr;
  game::TaskHandler* tasks = nullptr;
  eng::AudioSource* jingleSource = nullptr;

  eng::Engine engine;

  // The scene builders are only registered here. The timed ones capture this fixture and run at
  // each load, so they see the values its members have at that moment.
  ResultsTest() {
    game::SetWorld(&engine);
    engine.AddService<eng::TweenService>();
    eng::AudioService::Of(engine);
    for (const char* name : {"Village_Theme", "Jungle_Theme"})
      engine.scenes().Register(name, [this](eng::Engine& e) { BuildLevel(e); });
    engine.scenes().Register("LoadingScene", [](eng::Engine& e) { e.CreateObject("LoadingStub"); });
    engine.scenes().Register("GoatSelectionScene", [](eng::Engine& e) { e.CreateObject("MenuStub"); });
  }

  // This body runs before the members are destroyed, so the world is unset while the engine still
  // exists. Score and rating go back to zero, the other globals to the values found at
  // construction.
  ~ResultsTest() override {
    game::GlobalVariables::mGamePlayMode = saved_.mode;
    game::GlobalVariables::g_sSceneToBeLoaded = saved_.scene;
    game::GlobalVariables::g_bIsAnimationAvaliable = saved_.lock;
    game::GoatMenuHandler::isRetryPress = saved_.retry;
    game::GameplayManager::m_iCurrentScore = 0;
    game::GameplayManager::ShowRating = 0;
    game::SetWorld(nullptr);
  }

  eng::PreferenceStore& prefs() { return engine.prefs(); }
  int Wallet() { return prefs().GetInt("TotalScoreInGame", 0); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kDt);
  }
  // Rounds to the nearest whole frame: 1.6 s is 102.4 frames, so 102 run, which is 1.594 s.
  void Seconds(double s) { Frames(static_cast<int>(s / kDt + 0.5)); }

  // A timed level, loaded and in play (the briefing confirmed).
  void LoadPlaying(const std::string& scene = "Village_Theme") {
    // Mode and tutorial preference come before the load so that the level already starts with
    // them. A failed ASSERT leaves only this helper, not the test that called it.
    game::GlobalVariables::mGamePlayMode = game::eGAMEPLAY_MODE::TIMETRAIL;
    prefs().SetInt("tutorialIndex", 1);
    ASSERT_TRUE(engine.LoadSceneNow(scene));
    Frames(1);
    // The input lock is a global and outlives a level, so it is cleared by hand before play
    // begins.
    game::GlobalVariables::g_bIsAnimationAvaliable = false;
    gm->InGameUIEnable();
    Frames(1);
  }

  // Completes every task of the running level with `score` points and
  // `timeLeft` seconds on the countdown; the page shows 1.5 s later.
  void WinWith(int score, float timeLeft) {
    // Score and time are in place before the tasks complete, because the page works out its payout
    // from them. On return the page has been up for about 0.1 s.
    SetScore(score);
    gm->levelCompleteTimer = timeLeft;
    tasks->task1 = tasks->task2 = tasks->task3 = tasks->task4 = 2;  // needs all four
    // Three entries already stand at 1; the call below, for index 0, completes the set.
    tasks->TASK = {"0", "1", "1", "1"};
    gm->SetToTaskHandler(0, 2, 2);
    Seconds(1.6);
  }

  // Loses the level as the countdown does at zero; the page shows 1.5 s later.
  void LoseWith(int score, float timeLeft) {
    SetScore(score);
    gm->levelCompleteTimer = timeLeft;
    gm->ChangeState(game::eGAME_STATE::GameOverState);  // as the countdown does
    gm->OnTimeUp();
    Seconds(1.6);
  }

  // The running score is kept both in a static and in a preference; setting both keeps them in
  // agreement whichever one is read.
  void SetScore(int score) {
    game::GameplayManager::m_iCurrentScore = score;
    prefs().SetInt("CurrentScoreForLevel", score);
  }

  // The object must carry the component: neither this nor RectOf checks for a missing one.
  static std::string TextOf(const eng::Ref<eng::GameObject>& obj) {
    return obj->GetComponent<eng::ScreenText>()->text;
  }
  static eng::Rect RectOf(const eng::Ref<eng::GameObject>& obj) {
    return obj->GetComponent<eng::ScreenTexture>()->GetScreenRect();
  }

  // A press of the primary pointer (mouse button 0) at `at`.
  void Click(glm::vec2 at) {
    // Press and release go into separate frames, so the level gets a whole frame with the button
    // down before it comes up.
    engine.input().Push({eng::InputEvent::Type::MouseDown, 0, at, ""});
    Frames(1);
    engine.input().Push({eng::InputEvent::Type::MouseUp, 0, at, ""});
    Frames(1);
  }
  // The centre is read once, before the press, so both events land on the same point even if the
  // button is still sliding in.
  void Click(const eng::Ref<eng::GameObject>& button) { Click(RectOf(button).center()); }
  // A first-finger tap (what the level controller reads).
  void Tap(const eng::Ref<eng::GameObject>& button) {
    const glm::vec2 at = RectOf(button).center();
    engine.input().Push({eng::InputEvent::Type::TouchDown, 0, at, ""});
    Frames(1);
    engine.input().Push({eng::InputEvent::Type::TouchUp, 0, at, ""});
    Frames(1);
  }
  void BackKey() {
    engine.input().Push({eng::InputEvent::Type::KeyDown, 0, {}, "Escape"});
    Frames(1);
    engine.input().Push({eng::InputEvent::Type::KeyUp, 0, {}, "Escape"});
    Frames(1);
  }

  bool Logged(const std::string& line) { return engine.log().HasLine(line); }
  bool LoggedSome(const std::string& part) { return engine.log().Contains(part); }

  // A key that was never written reads as 0, which means no progress, no target or not done.
  int Achievement(const std::string& prefix, int n) {
    return prefs().GetInt(game::GlobalVariables::AchievementKey(prefix, n), 0);
  }
  void SetAchievement(const std::string& prefix, int n, int v) {
    prefs().SetInt(game::GlobalVariables::AchievementKey(prefix, n), v);
  }
  static const std::string& kDone() { return game::GlobalVariables::g_sAchievementBool; }
  static const std::string& kProgress() { return game::GlobalVariables::g_sAchievementCurVal; }
  static const std::string& kTarget() { return game::GlobalVariables::g_sAchievementTarget; }

 private:
  // The initialisers copy the globals while the fixture is being constructed, before a test can
  // change them. Googletest makes a new fixture for each test, so each one restores what it found.
  struct Saved {
    game::eGAMEPLAY_MODE mode = game::GlobalVariables::mGamePlayMode;
    std::string scene = game::GlobalVariables::g_sSceneToBeLoaded;
    bool lock = game::GlobalVariables::g_bIsAnimationAvaliable;
    bool retry = game::GoatMenuHandler::isRetryPress;
  } saved_;

  void BuildLevel(eng::Engine& e) {
    e.CreateObject("GameManager")->AddComponent<game::GameManager>()->tCount = 1;

    auto* cam = e.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<eng::Camera>();
    auto* follow = cam->AddComponent<game::SmooothFollowCamera>();
    e.CreateObject("CamLookAt");

    auto* soundObj = e.CreateObject("SoundHandler");
    auto* effects = soundObj->AddComponent<eng::AudioSource>();
    effects->playOnAwake = false;
    // The jingle has a source of its own, so its isPlaying says nothing about clicks and other
    // effects.
    jingleSource =
        e.CreateObject("AchievementSource", &soundObj->transform())->AddComponent<eng::AudioSource>();
    jingleSource->playOnAwake = false;
    auto* sound = soundObj->AddComponent<game::SoundHandler>();
    sound->mAudioSource = effects;
    sound->mAchievementSound = jingleSource;
    // At 20 s the clip cannot run out within the 6.5 s animation, so a silent source means that it
    // was stopped.
    sound->mAchievementClip = eng::AudioClip::Make("jingle", 20.0f);  // outlasts the animation
    sound->levelComplete = eng::AudioClip::Make("complete");
    sound->levelfailed = eng::AudioClip::Make("failed");
    sound->mButtonClick = eng::AudioClip::Make("click");

    if (withAds) e.CreateObject("AdManager")->AddComponent<game::AdManager>();

    parts = scenes::BuildLevelController(e);
    gm = parts.controller;

    gm->InGameUI = e.CreateObject("InGameUI");
    gm->jumpBtn = e.CreateObject("JumpGroup");
    gm->TaskPopUp = e.CreateObject("TaskPopUp");
    gm->TaskPageInGame = e.CreateObject("TaskPageInGame");
    gm->PausePage = e.CreateObject("PausePage");
    gm->Instructions = e.CreateObject("Instructions");
    gm->dLoadingPage = e.CreateObject("dLoadingPage");
    gm->CameraObjScript = follow;
    eng::Ref<eng::GameObject>* goats[] = {&gm->_Goat1, &gm->_Goat2, &gm->_Goat3, &gm->_Goat4, &gm->_Goat5};
    // The goats start inactive. The table of field addresses lets one loop fill all five
    // references.
    for (int i = 0; i < 5; ++i) {
      auto* goat = e.CreateObject("_Goat" + std::to_string(i + 1));
      goat->SetActive(false);
      *goats[i] = goat;
    }

    // The choice of levels relies on the active scene name already being that of the scene under
    // construction.
    tasks = e.CreateObject("TaskHandler")->AddComponent<game::TaskHandler>();
    tasks->UseLevels(e.activeSceneName() == "Jungle_Theme" ? game::TaskHandler::JungleLevels()
                                                           : game::TaskHandler::VillageLevels());
  }
};
