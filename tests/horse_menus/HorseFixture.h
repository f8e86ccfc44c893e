#pragma once
// The horse menus' scenes as the scene builders make them, stepped at 1/64 s
// on a 1280 x 800 screen, with stand-ins for "LoadingScene" and "Game" so
// that a hand-off can be read off the active scene. Every process-wide value
// the menus write is put back afterwards.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/ScreenTexture.h"
#include "game/core/GlobalVariables.h"
#include "game/core/Loading.h"
#include "game/core/World.h"
#include "game/horse_menus/HorseSelectionTween.h"
#include "game/horse_menus/MenuPage.h"
#include "game/horse_menus/characterSelTween.h"
#include "scenes/HorseMenus.h"

namespace horse {

inline constexpr double kFrame = 1.0 / 64.0;

class HorseTest : public ::testing::Test {
 protected:
  using GV = game::GlobalVariables;

  HorseTest() {
    game::SetWorld(&engine);
    engine.screen().width = 1280;
    engine.screen().height = 800;
    scenes::horse_menus::Register(engine);
    engine.scenes().Register("LoadingScene", [](eng::Engine&) {});
    engine.scenes().Register("Game", [](eng::Engine&) {});
  }
  ~HorseTest() override {
    GV::g_sSceneToBeLoaded = saved_.target;
    game::Loading::levelName = saved_.levelName;
    game::characterSelTween::index = saved_.index;
    game::characterSelTween::charSelected = saved_.charSelected;
    game::HorseSelectionTween::horseIndex = saved_.horseIndex;
    game::MenuPage::showSettings = saved_.showSettings;
    game::SetWorld(nullptr);
  }

  void Load(const std::string& scene) {
    ASSERT_TRUE(engine.LoadSceneNow(scene));
    Step();
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Step(kFrame);
  }
  // Frames until `seconds` of game time have passed since now.
  void RunFor(double seconds) {
    const double end = engine.time().time() + seconds - 1e-9;
    while (engine.time().time() < end) engine.Step(kFrame);
  }
  double now() { return engine.time().time(); }

  void Push(eng::InputEvent::Type type, glm::vec2 pos) {
    eng::InputEvent e{};
    e.type = type;
    e.pos = pos;
    engine.input().Push(e);
  }
  // One frame each: the finger goes down, moves, comes up.
  void Down(glm::vec2 at) {
    Push(eng::InputEvent::Type::TouchDown, at);
    Step();
  }
  void MoveTo(glm::vec2 at) {
    Push(eng::InputEvent::Type::TouchMove, at);
    Step();
  }
  void Up(glm::vec2 at) {
    Push(eng::InputEvent::Type::TouchUp, at);
    Step();
  }
  void Tap(glm::vec2 at) {
    Down(at);
    Up(at);
  }

  eng::GameObject* Obj(const std::string& name) const { return engine.FindIncludingInactive(name); }
  // The centre of a screen texture as it stands this frame.
  glm::vec2 CentreOf(const std::string& name) const {
    eng::GameObject* o = Obj(name);
    EXPECT_NE(o, nullptr) << name;
    return o ? o->GetComponent<eng::ScreenTexture>()->GetScreenRect().center() : glm::vec2(-1.0f);
  }
  // Where the main camera sees the centre of a 3D object's collider.
  glm::vec2 SeenAt(const std::string& name) const {
    eng::GameObject* o = Obj(name);
    eng::Camera* cam = eng::Camera::main(engine);
    EXPECT_TRUE(o && cam) << name;
    if (!o || !cam) return glm::vec2(-1.0f);
    const eng::Collider* c = o->GetComponent<eng::Collider>();
    const glm::vec3 p =
        cam->WorldToScreenPoint(o->transform().TransformPoint(c ? c->center() : glm::vec3(0.0f)));
    return {p.x, p.y};
  }
  float Alpha(const std::string& name) const {
    return Obj(name)->GetComponent<eng::ScreenTexture>()->color.w;
  }
  glm::vec3 At(const std::string& name) const { return Obj(name)->transform().position(); }
  eng::Log& log() { return engine.log(); }
  eng::PreferenceStore& prefs() { return engine.prefs(); }

  eng::Engine engine;

 private:
  struct Saved {
    std::string target = GV::g_sSceneToBeLoaded;
    std::string levelName = game::Loading::levelName;
    int index = game::characterSelTween::index;
    std::string charSelected = game::characterSelTween::charSelected;
    int horseIndex = game::HorseSelectionTween::horseIndex;
    bool showSettings = game::MenuPage::showSettings;
  } saved_;
};

inline void ExpectNear(glm::vec3 got, glm::vec3 want, float eps = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, eps);
  EXPECT_NEAR(got.y, want.y, eps);
  EXPECT_NEAR(got.z, want.z, eps);
}

}  // namespace horse
