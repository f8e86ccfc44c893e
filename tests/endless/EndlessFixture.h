#pragma once
// The endless run headless on the 1/64 s clock: the game's own run scenes
// (or bare parts of them), with every process-wide value the run touches put
// back afterwards.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsService.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/ScreenText.h"
#include "engine/ui/ScreenTexture.h"
#include "game/core/GlobalVariables.h"
#include "game/core/Loading.h"
#include "game/core/World.h"
#include "game/endless/older/Timer.h"
#include "game/endless/older/forsaveMe.h"
#include "game/endless/run/LoopTrackCs.h"
#include "game/endless/run/PlyerMStright.h"
#include "game/endless/run/Timer1.h"
#include "game/endless/view/Gui_PlayArea.h"
#include "game/endless/view/SmoothFollowCs.h"
#include "scenes/Scenes.h"

namespace endless_test {

class EndlessTest : public ::testing::Test {
 protected:
  static constexpr double kDt = 1.0 / 64.0;  // exact in binary

  eng::Engine engine{7};

  EndlessTest() {
    game::SetWorld(&engine);
    scenes::RegisterAll(engine);
  }
  ~EndlessTest() override {
    using G = game::GlobalVariables;
    G::g_sSceneToBeLoaded = "GoatSelectionScene";
    G::g_iCurrentGoatSelected = 1;
    game::Loading::levelName = "";
    game::LoopTrackCs::isStart = true;
    game::PlyerMStright::totalKeysNSR = 0;
    game::PlyerMStright::magnetEnabled = false;
    game::Timer1::countDownSeconds = 3;
    game::Timer1::guiTime = game::Timer1::restSeconds = 0.0f;
    game::Timer1::roundedRestSeconds = 0;
    game::Timer::countDownSeconds = 3;
    game::Timer::guiTime = game::Timer::restSeconds = 0.0f;
    game::Timer::roundedRestSeconds = 0;
    game::forsaveMe::hidude = 100;
    game::SetWorld(nullptr);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kDt);
  }
  void Seconds(double s) { Frames(static_cast<int>(s / kDt + 0.5)); }
  bool StepUntil(const std::function<bool()>& done, double limitSeconds) {
    for (int i = 0; i < static_cast<int>(limitSeconds / kDt); ++i) {
      if (done()) return true;
      engine.Step(kDt);
    }
    return done();
  }

  // The run scene, one frame in: the director has made its runner.
  void LoadRun(const std::string& scene = "EndlessRun") {
    ASSERT_TRUE(engine.LoadSceneNow(scene));
    Frames(1);
    ASSERT_NE(Runner(), nullptr);
  }

  static game::LoopTrackCs* Director() { return game::LoopTrackCs::mee.get(); }
  static game::PlyerMStright* Runner() { return game::PlyerMStright::mee.get(); }
  static game::SmoothFollowCs* Camera() { return game::SmoothFollowCs::mee.get(); }
  static game::Gui_PlayArea* Hud() { return game::Gui_PlayArea::mee.get(); }
  eng::PhysicsService& Physics() { return *engine.GetService<eng::PhysicsService>(); }
  eng::PreferenceStore& Prefs() { return engine.prefs(); }

  static bool Shown(const eng::Ref<eng::GameObject>& board) { return board && board->activeSelf(); }

  // A press and release at the centre of `button`'s screen rectangle.
  void Tap(const eng::ScreenTexture* button) {
    ASSERT_NE(button, nullptr);
    const eng::Rect r = button->GetScreenRect();
    const glm::vec2 at(r.x + r.width / 2, r.y + r.height / 2);
    Touch(eng::InputEvent::Type::TouchDown, at);
    Touch(eng::InputEvent::Type::TouchUp, at);
  }
  void Touch(eng::InputEvent::Type type, glm::vec2 at) {
    eng::InputEvent e{type};
    e.pos = at;
    engine.input().Push(e);
  }
  void Tilt(float x) {
    eng::InputEvent e{eng::InputEvent::Type::Tilt};
    e.vec = {x, 0.0f, -1.0f};
    engine.input().Push(e);
  }
  bool Logged(const std::string& text) { return engine.log().Contains(text); }
  int CountLogged(const std::string& line) { return static_cast<int>(engine.log().Count(line)); }
};

}  // namespace endless_test
