// The runner prototypes: the clip-set manager and the three-lane hopper.
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "game/level/scripts/AnimationManager.h"
#include "game/level/scripts/playerSetMovement.h"
#include "tests/endless/EndlessFixture.h"

namespace endless_test {
namespace {

TEST_F(EndlessTest, TheHopperKeepsToItsThreeLanesAndTurnsTheClipSets) {
  eng::GameObject* o = engine.CreateObject("Hopper");
  auto* clips = o->AddComponent<eng::Animation>();
  auto* manager = o->AddComponent<game::AnimationManager>();
  manager->turnLeft.animation = eng::AnimationClip::Make("turn_left", 0.5f);
  manager->turnRight.animation = eng::AnimationClip::Make("turn_right", 0.5f);
  manager->run.animation = eng::AnimationClip::Make("run", 0.6f, eng::WrapMode::Loop);
  auto* hopper = o->AddComponent<game::playerSetMovement>();
  Frames(1);
  EXPECT_FLOAT_EQ(manager->default_Speed_Run, 5.0f);
  auto key = [&](const char* name) {
    engine.input().Push({eng::InputEvent::Type::KeyDown, 0, {}, name});
    Frames(1);
    engine.input().Push({eng::InputEvent::Type::KeyUp, 0, {}, name});
    Frames(1);
  };
  const struct {
    const char* key;
    int lane;
  } hops[] = {{"RightArrow", 2}, {"RightArrow", 2}, {"LeftArrow", 1}, {"LeftArrow", 0}, {"LeftArrow", 0}};
  for (const auto& h : hops) {
    key(h.key);
    EXPECT_EQ(hopper->currentIndex, h.lane);
  }
  EXPECT_TRUE(clips->IsPlaying("turn_left"));
  EXPECT_TRUE(Logged("........................."));  // the right turn's line
  Seconds(0.7);                                      // the routine after a hop runs the run clip again
  EXPECT_TRUE(clips->IsPlaying("run"));
}

TEST_F(EndlessTest, TheManagersJumpPlaysAtTheRunnersSpeed) {
  eng::GameObject* runner = engine.CreateObject("Runner");
  auto* r = runner->AddComponent<game::PlyerMStright>();
  r->SetEnabled(false);
  r->PlayerVelocity = 120.0f;
  game::PlyerMStright::playerStraight = r;
  eng::GameObject* o = engine.CreateObject("Clips");
  auto* clips = o->AddComponent<eng::Animation>();
  auto* manager = o->AddComponent<game::AnimationManager>();
  manager->jumpUp.animation = eng::AnimationClip::Make("jump_up", 0.8f);
  Frames(1);
  manager->Jump();
  ASSERT_NE(clips->state("jump_up"), nullptr);
  EXPECT_FLOAT_EQ(clips->state("jump_up")->speed, 2.0f);
  EXPECT_TRUE(clips->IsPlaying("jump_up"));
}

}  // namespace
}  // namespace endless_test
