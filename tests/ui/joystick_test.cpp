// The virtual joystick: raw axes and the Jump button while shown, nothing
// while hidden or disabled, and a drag that starts on its area.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/ui/ScreenTexture.h"

using namespace eng;
using uitest::UiWorld;

namespace {

// Drives a joystick through queued input events and checks what game code reads back. The fixture
// builds a HUD object with the stick as its child, so hiding either one can be tried. Each test
// pushes axis, button or touch events, runs a frame with Step, then reads through the static
// calls, which take the engine and not a particular stick. Raw axes and the drag offset meet in
// the same reading, so the tests cover each alone and then both together.
class JoystickTest : public UiWorld {
 protected:
  JoystickTest() {
    hud = engine.CreateObject("InGameUI");
    stick = engine.CreateObject("MobileJoystick", &hud->transform());
    stick->transform().SetPosition({0.05f, 0.05f, 1});  // (64, 40)
    ScreenTexture::Add(*stick, {0, 0, 200, 200});
    joy = stick->AddComponent<VirtualJoystick>();
  }
  // Only queues events; callers run Step before they read the result. No ButtonUp is pushed, so
  // after a Feed with jump set the button stays held in later frames.
  void Feed(float h, float v, bool jump) {
    auto axis = [&](const char* name, float value) {
      InputEvent e{};
      e.type = InputEvent::Type::Axis;
      e.name = name;
      e.value = value;
      engine.input().Push(e);
    };
    axis("Horizontal", h);
    axis("Vertical", v);
    if (jump) {
      InputEvent e{};
      e.type = InputEvent::Type::ButtonDown;
      e.name = "Jump";
      engine.input().Push(e);
    }
  }
  float H() const { return VirtualJoystick::GetAxis(engine, "Horizontal"); }
  float V() const { return VirtualJoystick::GetAxis(engine, "Vertical"); }
  bool Jump() const { return VirtualJoystick::GetButtonDown(engine, "Jump"); }

 public:
  // Public because the HideCase lambdas, which are not members of the fixture, reach these through
  // a JoystickTest reference.
  GameObject* hud;
  GameObject* stick;
  VirtualJoystick* joy;
};

TEST_F(JoystickTest, ShownJoystickReportsTheRawAxesAndJumpForOneFrame) {
  Feed(0.7f, -0.25f, true);
  Step();
  EXPECT_FLOAT_EQ(H(), 0.7f);
  EXPECT_FLOAT_EQ(V(), -0.25f);
  EXPECT_TRUE(Jump());
  EXPECT_TRUE(VirtualJoystick::GetButton(engine, "Jump"));
  // This frame gets no new events, which separates the one-frame press from the held button and
  // the lasting axis value.
  Step();
  EXPECT_FALSE(Jump()) << "pressed this frame only";
  EXPECT_TRUE(VirtualJoystick::GetButton(engine, "Jump")) << "still held";
  EXPECT_FLOAT_EQ(H(), 0.7f) << "an axis holds its value";
}

struct HideCase {
  const char* what;
  std::function<void(JoystickTest&)> hide, show;
};
void PrintTo(const HideCase& c, std::ostream* os) { *os << c.what; }

class JoystickHidden : public JoystickTest, public ::testing::WithParamInterface<HideCase> {};

TEST_P(JoystickHidden, ReportsNothingUntilShownAgain) {
  GetParam().hide(*this);
  Feed(1.0f, 0.5f, true);
  Step();
  EXPECT_EQ(H(), 0.0f);
  EXPECT_EQ(V(), 0.0f);
  EXPECT_FALSE(Jump());
  EXPECT_FALSE(VirtualJoystick::GetButton(engine, "Jump"));
  EXPECT_EQ(joy->Axis("Horizontal"), 0.0f);
  // No Step follows, so the values must come back at once: hiding masks the reading and does not
  // discard the input taken in meanwhile.
  GetParam().show(*this);
  EXPECT_FLOAT_EQ(H(), 1.0f);
  EXPECT_FLOAT_EQ(V(), 0.5f);
  EXPECT_TRUE(Jump()) << "the press of this frame shows once the joystick does";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, JoystickHidden,
    ::testing::Values(HideCase{"component disabled", [](JoystickTest& t) { t.joy->SetEnabled(false); },
                               [](JoystickTest& t) { t.joy->SetEnabled(true); }},
                      HideCase{"object inactive", [](JoystickTest& t) { t.stick->SetActive(false); },
                               [](JoystickTest& t) { t.stick->SetActive(true); }},
                      HideCase{"HUD hidden", [](JoystickTest& t) { t.hud->SetActive(false); },
                               [](JoystickTest& t) { t.hud->SetActive(true); }}));

// Uses the plain UiWorld, so the pushed axis event has no joystick to report it.
TEST_F(UiWorld, NoJoystickReadsZero) {
  InputEvent e{};
  e.type = InputEvent::Type::Axis;
  e.name = "Horizontal";
  e.value = 1.0f;
  engine.input().Push(e);
  Step();
  EXPECT_EQ(VirtualJoystick::GetAxis(engine, "Horizontal"), 0.0f);
  EXPECT_FALSE(VirtualJoystick::GetButtonDown(engine, "Jump"));
}

TEST_F(JoystickTest, DragFromTheAreaSteersByItsOffset) {
  // Area (64, 40, 200, 200): full deflection at 100 pixels.
  Push(InputEvent::Type::TouchDown, {150, 120}, 3);
  Step();
  EXPECT_EQ(H(), 0.0f);
  // The offset counts from the press point and not from the area's centre (164, 140): (200 - 150)
  // / 100 = 0.5 and (95 - 120) / 100 = -0.25.
  Push(InputEvent::Type::TouchMove, {200, 95}, 3);
  Step();
  EXPECT_FLOAT_EQ(H(), 0.5f);
  EXPECT_FLOAT_EQ(V(), -0.25f);
  // The offset (250, 180) gives 2.5 and 1.8, and each axis is clamped to 1 by itself, so a
  // diagonal can read (1, 1).
  Push(InputEvent::Type::TouchMove, {400, 300}, 3);  // beyond the rim
  Step();
  EXPECT_FLOAT_EQ(H(), 1.0f);
  EXPECT_FLOAT_EQ(V(), 1.0f);
  Push(InputEvent::Type::TouchUp, {400, 300}, 3);
  Step();
  EXPECT_EQ(H(), 0.0f);
  EXPECT_EQ(V(), 0.0f);
}

TEST_F(JoystickTest, DragStartedElsewhereIsIgnoredAndRawAxesAddUp) {
  Feed(0.75f, 0, false);
  // Lies outside the area, so the later 100 pixel move of this finger must add nothing to 0.75.
  Push(InputEvent::Type::TouchDown, {900, 400});
  Step();
  Push(InputEvent::Type::TouchMove, {1000, 400});
  Step();
  EXPECT_FLOAT_EQ(H(), 0.75f);
  Push(InputEvent::Type::TouchDown, {100, 100}, 1);
  Step();
  Push(InputEvent::Type::TouchMove, {150, 100}, 1);
  Step();
  EXPECT_FLOAT_EQ(H(), 1.0f) << "0.75 + 0.5, clamped";
}

TEST_F(JoystickTest, DisablingForgetsTheDragAndResetDoesToo) {
  Push(InputEvent::Type::TouchDown, {150, 120});
  Step();
  Push(InputEvent::Type::TouchMove, {230, 120});
  Step();
  ASSERT_FLOAT_EQ(H(), 0.8f);
  joy->SetEnabled(false);
  joy->SetEnabled(true);
  Step();
  EXPECT_EQ(H(), 0.0f) << "the same finger does not steer again";

  // A different finger, since the first one was never lifted and its drag has been dropped.
  Push(InputEvent::Type::TouchDown, {150, 120}, 2);
  Step();
  Push(InputEvent::Type::TouchMove, {100, 120}, 2);
  Step();
  ASSERT_FLOAT_EQ(H(), -0.5f);
  joy->ResetJoystick();
  EXPECT_EQ(H(), 0.0f);
}

TEST_F(JoystickTest, TwoJoysticksCountTheRawAxisOnce) {
  GameObject* second = engine.CreateObject("SecondStick");
  second->AddComponent<VirtualJoystick>()->area = {1000, 0, 200, 200};
  // Both sticks are shown; adding the raw axis per stick would read 0.8.
  Feed(0.4f, 0, false);
  Step();
  EXPECT_FLOAT_EQ(H(), 0.4f);
}

}  // namespace
