// Scenery motion, effects, the frame-rate readout and the prototypes.
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/fx/Light.h"
#include "game/level/scripts/CycleCookiesTimer.h"
#include "game/level/scripts/FPSHUD.h"
#include "game/level/scripts/JumpExample.h"
#include "game/level/scripts/Rotate.h"
#include "game/level/scripts/TriggerParticlesTimer.h"
#include "game/level/scripts/pingPong2.h"
#include "game/level/scripts/playerControl.h"
#include "game/level/scripts/rotateKey.h"
#include "tests/life/LifeFixture.h"

namespace life_test {
namespace {

// Tests small scripts one at a time on bare objects, without a level. Time moves only when a test
// steps it: Run takes frames of a chosen length where the frame rate matters, while Frames takes
// the fixture's steps of 1/64 s. Most expectations are therefore counted in frames, and the frame
// in which a script starts counts as well. Input goes through the engine's queue, so a script sees
// it in the next frame stepped.
class MotionTest : public LifeTest {
 protected:
  void Run(double frameTime, int n) {
    for (int i = 0; i < n; ++i) engine.Step(frameTime);
  }
  // Only queues the event. Step a frame between down and up, or both arrive in the same frame.
  void Key(const std::string& name, bool down) {
    engine.input().Push({down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, 0, {}, name});
  }
  static float Yaw(GameObject* o) { return o->transform().eulerAngles().y; }
};

TEST_F(MotionTest, PerFrameSpinnersDependOnTheFrameRateAndTimedOnesDoNot) {
  GameObject* perFrame = engine.CreateObject("Windmill");
  perFrame->AddComponent<game::rotateKey>();
  GameObject* timed = engine.CreateObject("Sign");
  timed->AddComponent<game::Rotate>()->speed = 36.0f;
  Run(1.0 / 30.0, 30);  // one second at 30 frames per second
  // 3 degrees a frame: 30 frames give 90, and the 60 frames of the next second add 180 to make
  // 270. The timed one turns 36 degrees in either second. Both totals stay below 360, so the yaw
  // does not wrap.
  EXPECT_NEAR(Yaw(perFrame), 90.0f, 1e-2f);
  EXPECT_NEAR(Yaw(timed), 36.0f, 1e-2f);
  Run(1.0 / 60.0, 60);  // one more at 60
  EXPECT_NEAR(Yaw(perFrame), 270.0f, 1e-2f);
  EXPECT_NEAR(Yaw(timed), 72.0f, 1e-2f);
}

TEST_F(MotionTest, CookiesCycleEveryIntervalAndWrapAround) {
  GameObject* lamp = engine.CreateObject("Lamp");
  auto* light = lamp->AddComponent<Light>();
  auto* cycle = lamp->AddComponent<game::CycleCookiesTimer>();
  cycle->interval = 0.5f;
  cycle->cookies = {"c0", "c1", "c2"};
  Frames(1);
  EXPECT_EQ(light->cookie, "c0");
  // 0.5 s is 32 frames; the first frame's update already counted.
  const char* shown[] = {"c1", "c2", "c0", "c1"};
  // 1 frame has run, 30 more make 31, and the next is the 32nd, when the cookie changes. Later
  // rounds start right after a change and wait 31 + 1. Checking both sides of the change pins it
  // to one frame.
  int wait = 30;
  for (const char* want : shown) {
    Frames(wait);
    EXPECT_NE(light->cookie, want);
    Frames(1);
    EXPECT_EQ(light->cookie, want);
    wait = 31;
  }
}

struct RateCase {
  double frameTime;
  const char* text;
  glm::vec4 color;
};

TEST_F(MotionTest, TheFrameRateReadoutShowsTheRateInItsColour) {
  const RateCase cases[] = {
      {1.0 / 8.0, "8.00 FPS", {1, 0, 0, 1}},
      {1.0 / 12.0, "12.00 FPS", {1, 0.92f, 0.016f, 1}},
      {1.0 / 45.0, "45.00 FPS", {0, 1, 0, 1}},
  };
  for (const RateCase& c : cases) {
    GameObject* o = engine.CreateObject("FPS");
    auto* text = o->AddComponent<ScreenText>();
    auto* hud = o->AddComponent<game::FPSHUD>();
    // Enough frames to pass half a second, plus two: 4 + 2 = 6 at 8 per second, 23 + 2 = 25 at 45
    // per second.
    Run(c.frameTime, static_cast<int>(std::ceil(0.5 / c.frameTime)) + 2);
    EXPECT_EQ(text->text, c.text);
    EXPECT_EQ(text->color, c.color) << c.text;
    EXPECT_FALSE(hud->useGUILayout);
    engine.Destroy(o);
    Frames(1);
  }
}

TEST_F(MotionTest, TheFrameRateReadoutSkipsFramesWithoutTime) {
  GameObject* o = engine.CreateObject("FPS");
  auto* text = o->AddComponent<ScreenText>();
  auto* hud = o->AddComponent<game::FPSHUD>();
  Run(1.0 / 20.0, 12);
  ASSERT_EQ(text->text, "20.00 FPS");
  // Frames now last no game time, and a rate taken from one would divide by zero. An infinity or
  // NaN added to a running sum stays there, so the sum is checked here and again after time
  // resumes.
  engine.time().timeScale = 0.0f;
  Run(1.0 / 20.0, 40);
  EXPECT_TRUE(std::isfinite(hud->accum));
  EXPECT_EQ(text->text, "20.00 FPS");
  engine.time().timeScale = 1.0f;
  Run(1.0 / 20.0, 12);
  EXPECT_EQ(text->text, "20.00 FPS");
  EXPECT_TRUE(std::isfinite(hud->accum));
}

TEST_F(MotionTest, WithoutAScreenTextTheReadoutSwitchesItselfOff) {
  auto* hud = engine.CreateObject("FPS")->AddComponent<game::FPSHUD>();
  Frames(2);
  EXPECT_FALSE(hud->enabled());
}

TEST_F(MotionTest, ParticlesRestartAfterTheDelayThenEveryInterval) {
  GameObject* o = engine.CreateObject("Fountain");
  // Inactive while the particle system is added, so that playOnAwake is off before it wakes;
  // otherwise it could already be playing before the delay.
  o->SetActive(false);
  auto* fx = o->AddComponent<ParticleSystem>();
  fx->playOnAwake = false;
  o->SetActive(true);
  auto* timer = o->AddComponent<game::TriggerParticlesTimer>();
  timer->delay = 0.5f;
  timer->interval = 1.0f;
  // 31 frames are 0.48 s, just short of the delay; two more make 0.52 s.
  Frames(31);
  EXPECT_FALSE(fx->isPlaying());
  Frames(2);
  EXPECT_TRUE(fx->isPlaying());
  // Now at 81 frames, 1.27 s, so the effect has run for about 0.77 s. After 20 more it is 1.58 s:
  // a restart leaves under 0.1 s elapsed, no restart over 1 s.
  Frames(48);
  EXPECT_GT(fx->elapsed(), 0.7);
  Frames(20);  // restarted at 1.5 s
  EXPECT_LT(fx->elapsed(), 0.3);
}

TEST_F(MotionTest, PingPongBobsAroundItsCentre) {
  GameObject* o = engine.CreateObject("SmashBox");
  engine.CreateObject("SmashBoxAttacher", &o->transform());
  auto* p = o->AddComponent<game::pingPong2>();
  p->yCenter = 3.0f;
  p->hight = 10;
  Frames(1);
  EXPECT_TRUE(p->attacher);
  // With the first frame this makes 160. The height is yCenter + p - hight / 2 and p grows by 2
  // per second, so p = 5 gives 3 + 5 - 5 = 3 and p = 10 gives 8.
  Frames(159);  // 2.5 s: p = 5, the centre
  EXPECT_NEAR(o->transform().position().y, 3.0f, 1e-3f);
  Frames(160);  // 5 s: p = 10, the top
  EXPECT_NEAR(o->transform().position().y, 8.0f, 1e-3f);
}

TEST_F(MotionTest, JumpRisesToItsHeightFallsBackAndIgnoresSpaceInTheAir) {
  GameObject* o = engine.CreateObject("Jumper");
  o->transform().SetPosition({1, 2, 3});
  auto* jump = o->AddComponent<game::JumpExample>();
  Frames(1);
  // A world height, 3 above the start at 2, not the length of the jump.
  EXPECT_FLOAT_EQ(jump->maxJumpHeight, 5.0f);
  Key("Space", true);
  Frames(1);
  Key("Space", false);
  EXPECT_FALSE(jump->grounded);
  float top = 0.0f;
  for (int i = 0; i < 10; ++i) {
    Frames(1);
    top = std::max(top, o->transform().position().y);
  }
  Key("Space", true);  // in the air: ignored
  Frames(1);
  Key("Space", false);
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    top = std::max(top, o->transform().position().y);
  }
  EXPECT_GE(top, 5.0f);
  // The rise stops in the first frame at or above 5, so it may overshoot by one frame's climb,
  // 7/64 or about 0.11. A second jump in the air would go higher.
  EXPECT_LT(top, 5.0f + 7.0f * kFrame + 1e-3f);  // went up once, not twice
  // Compared exactly: landing must restore the start position, not just come close.
  EXPECT_EQ(o->transform().position(), glm::vec3(1, 2, 3));
  EXPECT_TRUE(jump->grounded);
}

TEST_F(MotionTest, TheRopeSwingPushesSidewaysAndDropsOffItsRope) {
  GameObject* o = engine.CreateObject("Swing");
  o->transform().SetPosition({0, 5, 0});
  o->AddComponent<BoxCollider>();
  auto* rb = o->AddComponent<Rigidbody>();
  // Without gravity, the sideways speed checked below can come only from the key.
  rb->SetUseGravity(false);
  auto* rope = o->AddComponent<HingeJoint>();
  rope->anchor = {0, 3, 0};
  rope->axis = {0, 0, 1};  // swings sideways
  auto* swing = o->AddComponent<game::playerControl>();
  swing->isTiltMode = false;
  Frames(1);
  Key("RightArrow", true);
  Frames(16);
  EXPECT_GT(rb->velocity().x, 0.0f);
  Key("RightArrow", false);
  Key("DownArrow", true);
  Frames(2);
  // The joint must be gone from the object, not merely switched off.
  EXPECT_EQ(o->GetComponent<HingeJoint>(), nullptr);
}

}  // namespace
}  // namespace life_test
