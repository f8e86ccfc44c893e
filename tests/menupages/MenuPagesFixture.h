/*
 * Runs a real engine in memory, with tween, animation, audio and screen-space services, for tests
 * of the menu pages. The constructor only registers the scene; Load() makes the engine call
 * Build(), which fills parts, menu and levelPage, so these are of no use before it. Time moves
 * only through Step() and RunFor(), and input pushed by Key() and Click() is read by the frame
 * stepped after it. The game keeps its lock, theme, mode and chosen goat in statics, so the
 * fixture saves them on construction and puts them back at the end.
 */
#pragma once
// The menu scene's pages and 3D set as the scene builder makes them, beside
// a menu controller that is switched off (so that its start and hit tests
// stay out of the way) but answers the pages' callbacks, and stand-ins for
// the pages the controller opens. Stepped at 1/64 s.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/anim/AnimationService.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/ScreenSpace.h"
#include "engine/ui/ScreenTexture.h"
#include "game/core/GlobalVariables.h"
#include "game/core/World.h"
#include "game/menu/GoatMenuHandler.h"
#include "scenes/MenuPages.h"

namespace menupages {

// A power of two, so frame times add up without rounding error: 64 frames make exactly one second.
inline constexpr double kFrame = 1.0 / 64.0;

class MenuPagesTest : public ::testing::Test {
 protected:
  using GV = game::GlobalVariables;

  MenuPagesTest() {
    game::SetWorld(&engine);
    engine.AddService<eng::TweenService>();
    eng::AnimationService::Of(engine);
    eng::AudioService::Of(engine);
    eng::InstallScreenSpace(engine);
    engine.scenes().Register("GoatSelectionScene", [this](eng::Engine& e) { Build(e); });
  }
  // The statics outlive the test, and one left set would leak into the next. The world pointer is
  // cleared here because the engine, a member, is destroyed only after this body has run.
  ~MenuPagesTest() override {
    GV::g_bIsAnimationAvaliable = saved_.lock;
    GV::mGameTheme = saved_.theme;
    GV::mGamePlayMode = saved_.mode;
    GV::g_iCurrentGoatSelected = saved_.goat;
    game::GoatMenuHandler::isRetryPress = false;
    game::SetWorld(nullptr);
  }

  void Build(eng::Engine& e) {
    parts = scenes::BuildMenuPagesAndScenery(e);
    eng::GameObject* ctl = e.CreateObject("GoatMenuHandler");
    menu = ctl->AddComponent<game::GoatMenuHandler>();
    menu->SetEnabled(false);
    scenes::WireMenuController(*menu, parts);
    levelPage = e.CreateObject("LevelselectionPage");
    levelPage->SetActive(false);
    menu->LevelselectionPage = levelPage;
    eng::GameObject* loading = e.CreateObject("LoadingPagePanel");
    loading->SetActive(false);
    menu->LoadingPagePanel = loading;
  }

  void Load() {
    ASSERT_TRUE(engine.LoadSceneNow("GoatSelectionScene"));
    Step();
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Step(kFrame);
  }
  // Frames until `seconds` of game time have passed since now.
  void RunFor(double seconds) {
    // Rounds up to whole frames: 1.6 s is 102.4 frames, so 103 are run. The small margin keeps a
    // rounding error in the sum from costing one frame more.
    const double end = engine.time().time() + seconds - 1e-9;
    while (engine.time().time() < end) engine.Step(kFrame);
  }
  double now() { return engine.time().time(); }

  void Push(eng::InputEvent::Type type, glm::vec2 pos, int finger = 0) {
    eng::InputEvent e{};
    e.type = type;
    e.pos = pos;
    e.finger = finger;
    engine.input().Push(e);
  }
  // The release is only queued here; it is read in the next frame that the test steps.
  void Key(const std::string& name) {
    eng::InputEvent down{};
    down.type = eng::InputEvent::Type::KeyDown;
    down.name = name;
    engine.input().Push(down);
    Step();
    eng::InputEvent up = down;
    up.type = eng::InputEvent::Type::KeyUp;
    engine.input().Push(up);
  }
  // Press and release go into separate frames, so that the button is seen held for one frame
  // before it is let go.
  void Click(glm::vec2 at) {
    Push(eng::InputEvent::Type::MouseMove, at);
    Push(eng::InputEvent::Type::MouseDown, at);
    Step();
    Push(eng::InputEvent::Type::MouseUp, at);
    Step();
  }

  static glm::vec3 At(const eng::GameObject* o) { return o->transform().position(); }
  static glm::vec3 At(const eng::Ref<eng::GameObject>& o) { return At(o.get()); }
  static float Alpha(const eng::Ref<eng::GameObject>& o) {
    return o->GetComponent<eng::ScreenTexture>()->color.w;
  }
  static eng::GameObject* Child(eng::GameObject* page, const char* name) {
    eng::Transform* t = page->transform().Find(name);
    return t ? t->gameObject() : nullptr;
  }
  static glm::vec2 CentreOf(const eng::GameObject* o) {
    return o->GetComponent<eng::ScreenTexture>()->GetScreenRect().center();
  }
  eng::PreferenceStore& prefs() { return engine.prefs(); }

  eng::Engine engine;
  scenes::MenuPagesParts parts;
  game::GoatMenuHandler* menu = nullptr;
  eng::GameObject* levelPage = nullptr;

 private:
  // The initializers run while the fixture is constructed, before a scene can change the statics.
  struct Saved {
    bool lock = GV::g_bIsAnimationAvaliable;
    game::eGAME_THEME theme = GV::mGameTheme;
    game::eGAMEPLAY_MODE mode = GV::mGamePlayMode;
    int goat = GV::g_iCurrentGoatSelected;
  } saved_;
};

// Vectors compared to float precision.
inline void ExpectNear(glm::vec3 got, glm::vec3 want, float eps = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, eps);
  EXPECT_NEAR(got.y, want.y, eps);
  EXPECT_NEAR(got.z, want.z, eps);
}

}  // namespace menupages
