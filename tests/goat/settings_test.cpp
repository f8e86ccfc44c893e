// The older settings screen: the sound button's size and the 3D Home button.
#include "game/core/settings.h"

#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/ui/ScreenTexture.h"
#include "game/core/World.h"

namespace {

using namespace eng;

// The engine is a member, so each test gets a fresh one with its own scenes, input queue and log.
class SettingsTest : public ::testing::Test {
 protected:
  SettingsTest() {
    game::SetWorld(&engine);
    engine.scenes().Register("OldSettings", [](Engine&) {});
    engine.scenes().Register("Menu", [](Engine&) {});
  }
  // Clears the world pointer before the engine it points to is destroyed along with the members.
  ~SettingsTest() override { game::SetWorld(nullptr); }

  // The settings component is added last, so the button, the colliders and the camera exist before
  // the closing step runs it. Home and Credits sit on opposite sides of the view, at x = -3 and x
  // = 3, so a tap on one cannot hit the other.
  void Build(bool withMute = true) {
    engine.LoadSceneNow("OldSettings");
    GameObject* cam = engine.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();  // at the origin, looking along +z
    // The starting rect differs from the one the size test expects, so a match there proves the
    // screen rewrote it.
    if (withMute) mute = ScreenTexture::Add(*engine.CreateObject("mute"), Rect(5, 5, 64, 64));
    home = engine.CreateObject("Home");
    home->transform().SetPosition({-3, 0, 10});
    home->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
    other = engine.CreateObject("Credits");
    other->transform().SetPosition({3, 0, 10});
    other->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
    screen = engine.CreateObject("SettingsScreen")->AddComponent<game::settings>();
    engine.Step(1.0 / 64);
  }
  // Where a world point shows on the screen.
  glm::vec2 OnScreen(glm::vec3 p) { return glm::vec2(Camera::main(engine)->WorldToScreenPoint(p)); }
  // Press and release are queued together and reach the same frame. The second step leaves a frame
  // for whatever the tap asked for to take effect.
  void Tap(glm::vec2 at) {
    engine.input().Push({InputEvent::Type::MouseDown, 0, at, "", 0.0f, {}});
    engine.input().Push({InputEvent::Type::MouseUp, 0, at, "", 0.0f, {}});
    engine.Step(1.0 / 64);
    engine.Step(1.0 / 64);
  }

  Engine engine;
  // Must stay below `engine`, because its initialiser uses it and members are built in declaration
  // order.
  PhysicsService& physics = engine.AddService<PhysicsService>();
  ScreenTexture* mute = nullptr;
  GameObject* home = nullptr;
  GameObject* other = nullptr;
  game::settings* screen = nullptr;
};

TEST_F(SettingsTest, SoundButtonIsASquareOfASixthOfTheScreenWidth) {
  // Set before Build, since the button gets its size during Build's step.
  engine.screen().width = 1280;
  Build();
  EXPECT_EQ(screen->audioBtn.get(), mute);
  EXPECT_EQ(mute->pixelInset, Rect(0, 0, 213, 213));  // 1280 / 6 in whole pixels
}

TEST_F(SettingsTest, MissingSoundButtonIsLogged) {
  Build(/*withMute=*/false);
  EXPECT_TRUE(engine.log().HasLine("settings: no screen texture named \"mute\""));
  EXPECT_FALSE(screen->audioBtn);
}

TEST_F(SettingsTest, TapOnHomeLoadsTheMenuOtherHitsDoNothing) {
  Build();
  Tap(OnScreen(other->transform().position()));
  // Proves that the ray did reach a collider, so the unchanged scene is not just the result of a
  // miss.
  EXPECT_EQ(screen->hit.name, "Credits");
  EXPECT_EQ(engine.activeSceneName(), "OldSettings");
  Tap({2, 2});  // empty sky
  EXPECT_EQ(engine.activeSceneName(), "OldSettings");

  // Home comes last because the load leaves the scene that `home` and `other` point into.
  Tap(OnScreen(home->transform().position()));
  EXPECT_EQ(engine.activeSceneName(), "Menu");
}

}  // namespace
