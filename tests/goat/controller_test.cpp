// The goat controller: speeds, backing, turning, upright correction, jump and
// butt rules, sound gates, idle latch, missing clips, and the vehicle parts.
#include <cmath>

#include "support/GameplayManagerProbe.h"
#include "GoatFixture.h"
#include "engine/tween/TweenService.h"
#include "game/level/goat/CarUserControl.h"
#include "game/level/goat/ObjectRotationScript.h"

namespace goat_test {
namespace {

using game::GlobalVariables;
using State = CharacterController1::eCHARACTER_STATE;

// One row of the speed table: a stick value and what the goat must show for it. moveBack is the
// expected value of g_bIsMoveBack, which is false while the goat is backing and true otherwise.
struct SpeedCase {
  float v;
  float unitsPerSecond;  // along the goat's forward axis (negative: backwards)
  const char* clip;
  State state;
  bool dust;
  bool moveBack;
};

class GoatSpeedTest : public GoatTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(GoatSpeedTest, StickSetsSpeedClipStateAndDust) {
  const SpeedCase c = GetParam();
  Goat g = LiveLevel();
  // Turning the goat away from its starting yaw separates its own forward axis from the world's z
  // axis: motion must show up in x and leave z alone.
  g.obj->transform().SetEulerAngles({0, 90, 0});  // forward is +x
  Frames(2);
  Stick(c.v);
  Frames(1);  // the stick reaches the goat
  const glm::vec3 start = g.obj->transform().position();
  Frames(64);  // one second
  const glm::vec3 moved = g.obj->transform().position() - start;
  // The allowance grows with speed: 0.04 at 1 unit per second, about 0.85 at 41.67. The fixed part
  // keeps slow cases from failing on small physics shifts.
  EXPECT_NEAR(moved.x, c.unitsPerSecond, std::fabs(c.unitsPerSecond) * 0.02f + 0.02f) << "v = " << c.v;
  EXPECT_NEAR(moved.z, 0.0f, 0.05f);
  EXPECT_TRUE(g.anim->IsPlaying(c.clip));
  // Clip speeds differ by gait: 1.25 for the trot, 1 for the walk and 1.45 for backing. The dust
  // flag serves to tell the trot from the walk.
  EXPECT_FLOAT_EQ(g.anim->state(c.clip)->speed, c.v > 0 ? (c.dust ? 1.25f : 1.0f) : 1.45f);
  EXPECT_EQ(g.ctl->mCharacterState, c.state);
  EXPECT_EQ(g.dust1->activeSelf(), c.dust);
  EXPECT_EQ(g.dust2->activeSelf(), c.dust);
  EXPECT_EQ(GlobalVariables::g_bIsMoveBack, c.moveBack);
  EXPECT_FALSE(g.ctl->mb_Idle);
}

// Forward speed is 5 times the stick below 0.35 (0.34 gives 1.7) and 41.6667 times from there on
// (0.35 gives about 14.6). Backing uses 25 times (-0.5 gives -12.5). The values 0.34 and 0.35 pin
// down where the walk turns into the trot, which also brings the dust out.
INSTANTIATE_TEST_SUITE_P(
    Speeds, GoatSpeedTest,
    ::testing::Values(SpeedCase{0.2f, 1.0f, "horse_walk", State::Walking, false, true},
                      SpeedCase{0.34f, 1.7f, "horse_walk", State::Walking, false, true},
                      SpeedCase{0.35f, 41.6667f * 0.35f, "horse_trot", State::Running, true, true},
                      SpeedCase{1.0f, 41.6667f, "horse_trot", State::Running, true, true},
                      SpeedCase{-0.5f, -12.5f, "WalkBack", State::Walking, false, false},
                      SpeedCase{-1.0f, -25.0f, "WalkBack", State::Walking, false, false}));

TEST_F(GoatTest, DeadZoneAndReleaseStopTheGoatAndHideTheDust) {
  Goat g = LiveLevel();
  Stick(0.1f);
  Frames(1);
  glm::vec3 start = g.obj->transform().position();
  Frames(32);
  EXPECT_NEAR(glm::length(Flat(g.obj->transform().position() - start)), 0.0f, 0.02f)
      << "0.1 is inside the dead zone";
  EXPECT_TRUE(g.ctl->mb_Idle);

  Stick(1.0f);
  // The dust has to be out first, or finding it hidden after the release would prove nothing.
  Frames(10);
  EXPECT_TRUE(g.dust1->activeSelf());
  Stick(0.0f);
  Frames(2);
  EXPECT_FALSE(g.dust1->activeSelf());
  EXPECT_FALSE(g.dust2->activeSelf());
  EXPECT_FALSE(g.ctl->mb_ForwardMovement);
}

TEST_F(GoatTest, UpArrowOrWHeldWalksInPlace) {
  Goat g = LiveLevel();
  for (const char* key : {"UpArrow", "W"}) {
    // A key event leaves the stick axis at zero. The goat takes its distance from the axis, so the
    // key starts the walk clip and the forward flag without any travel.
    engine.input().Push({InputEvent::Type::KeyDown, 0, {}, key, 0.0f, {}});
    Frames(1);
    const glm::vec3 start = g.obj->transform().position();
    Frames(32);
    EXPECT_TRUE(g.ctl->mb_ForwardMovement) << key;
    EXPECT_TRUE(g.anim->IsPlaying("horse_walk")) << key;
    EXPECT_EQ(g.ctl->mCharacterState, State::Walking) << key;
    EXPECT_NEAR(glm::length(Flat(g.obj->transform().position() - start)), 0.0f, 0.02f) << key;
    // Releasing the key before the next round makes sure that the second key is tested by itself.
    engine.input().Push({InputEvent::Type::KeyUp, 0, {}, key, 0.0f, {}});
    Frames(2);
    EXPECT_TRUE(g.ctl->mb_Idle) << key;
  }
}

TEST_F(GoatTest, TurningThresholdRateAndNoIdle) {
  Goat g = LiveLevel();
  const float yaw0 = g.obj->transform().eulerAngles().y;
  Stick(0.0f, 0.2f);
  // As long a run as the turning case below, so a slow drift would show too.
  Frames(33);
  EXPECT_NEAR(g.obj->transform().eulerAngles().y, yaw0, 1e-3f) << "0.2 does not turn";
  EXPECT_TRUE(g.ctl->mb_Idle);

  // Just above the limit the goat already turns at the full rate: 35 degrees in half a second, or
  // 70 per second. The stick at -1 gives the same rate the other way, so its size decides whether
  // the goat turns, not how fast.
  Stick(0.0f, 0.21f);
  Frames(1);
  const float a = g.obj->transform().eulerAngles().y;
  Frames(32);  // half a second
  EXPECT_NEAR(g.obj->transform().eulerAngles().y - a, 35.0f, 0.05f);
  EXPECT_TRUE(g.ctl->mb_RightMovement);
  EXPECT_FALSE(g.ctl->mb_ForwardMovement);
  EXPECT_FALSE(g.ctl->mb_Idle);
  // The field holds half the rate measured above, so it must not be read as degrees per second.
  EXPECT_FLOAT_EQ(g.ctl->mf_RotateSpeed, 35.0f);

  Stick(0.0f, -1.0f);
  Frames(1);
  const float b = g.obj->transform().eulerAngles().y;
  Frames(16);  // a quarter second
  float turned = g.obj->transform().eulerAngles().y - b;
  // Angles are read in the range 0 to 360, so a left turn through zero would appear as +342.5;
  // taking off 360 gives back -17.5.
  if (turned > 180) turned -= 360;
  EXPECT_NEAR(turned, -17.5f, 0.05f);
  EXPECT_TRUE(g.ctl->mb_LeftMovement);
  EXPECT_FALSE(g.ctl->mb_RightMovement);
}

TEST_F(GoatTest, RolledGoatIsSetUprightInTheSameFrame) {
  Goat g = LiveLevel();
  struct Case {
    float roll;
    bool corrected;
  };
  // The limit is not symmetric: a roll of 4 is left alone, yet -1, which reads as 359, is
  // corrected.
  for (Case c : {Case{6.0f, true}, Case{-1.0f, true}, Case{4.0f, false}}) {
    // Placed in Update order before the goat: a component that rolls it.
    g.obj->transform().SetEulerAngles({3.0f, 40.0f, c.roll});
    g.body->SetAngularVelocity({0, 0, 0});
    engine.Step(0.0);  // no physics step: only the goat's frame
    const glm::vec3 e = g.obj->transform().eulerAngles();
    // A correction clears pitch and roll together and keeps the yaw of 40. Without one, the pitch
    // of 3 stays as well, so that pitch alone does not trigger it.
    if (c.corrected) {
      EXPECT_NEAR(e.x, 0.0f, 1e-3f) << c.roll;
      EXPECT_NEAR(e.z, 0.0f, 1e-3f) << c.roll;
      EXPECT_NEAR(e.y, 40.0f, 1e-3f) << c.roll;
    } else {
      EXPECT_NEAR(e.z, c.roll, 1e-3f);
      EXPECT_NEAR(e.x, 3.0f, 1e-3f);
    }
  }
}

TEST_F(GoatTest, JoystickJumpIsGatedByTheTutorial) {
  Ground();
  gm = Level();
  game::GameManager* tut = Tutorial(3);
  // LiveLevel marks the tutorial as done, which would open the gate at once, so this test builds
  // its level by hand.
  TutorialDone(false);
  sounds = Sounds();
  Joystick();
  Goat g = MakeGoat();
  Frames(5);

  PressJump();
  Frames(2);
  EXPECT_FALSE(g.ctl->mb_Jumping) << "tutorial step 3: ignored";
  // The missing log line shows that the jump never began, not merely that its flag was already
  // cleared again.
  EXPECT_FALSE(engine.log().HasLine("***Jump In"));

  tut->tCount = 5;
  PressJump();
  Frames(2);
  EXPECT_TRUE(g.ctl->mb_Jumping) << "tutorial step 5 lets the button through";
  EXPECT_TRUE(g.anim->IsPlaying("Attack1")) << "the joystick's button butts";
  EXPECT_FALSE(g.anim->IsPlaying("Jump"));
  // The log tells which argument Jump received. With false it plays Attack1; with true, as in
  // JumpRulesAndTimers, it plays the Jump clip.
  EXPECT_TRUE(engine.log().HasLine("***isCarFalse"));
  // Long enough to outlast the 0.8 s jump; otherwise the next press would be refused as a second
  // jump and not by the gate.
  Seconds(1.0);

  tut->tCount = 6;
  TutorialDone(true);
  engine.log().Clear();
  PressJump();
  Frames(2);
  EXPECT_TRUE(g.ctl->mb_Jumping) << "done tutorial";
}

TEST_F(GoatTest, JumpRulesAndTimers) {
  Goat g = LiveLevel();
  g.ctl->Jump(true);
  EXPECT_TRUE(g.ctl->mb_Jumping);
  EXPECT_TRUE(g.anim->IsPlaying("Jump"));
  EXPECT_FLOAT_EQ(g.anim->state("Jump")->speed, 1.1f);
  EXPECT_EQ(engine.log().Count("***Jump In"), 1u);
  EXPECT_TRUE(engine.log().HasLine("***isCarTrue"));
  EXPECT_EQ(Plays("goat_attack"), 1u) << "a jump plays the attack sound";

  Seconds(0.5);
  g.ctl->Jump(true);  // second jump within 0.8 s
  // The count is still 1, so the second call was turned away before it could log or restart
  // anything visible here.
  EXPECT_EQ(engine.log().Count("***Jump In"), 1u);
  g.ctl->Attack1();  // butt during a jump
  EXPECT_FALSE(g.ctl->mb_IsAttack);

  // Walking forward during the jump shows the jump clip and still moves.
  const glm::vec3 p = g.obj->transform().position();
  Stick(0.2f);
  Frames(8);
  EXPECT_GT(glm::length(Flat(g.obj->transform().position() - p)), 0.05f);
  EXPECT_TRUE(g.anim->IsPlaying("Jump"));
  EXPECT_FALSE(g.anim->IsPlaying("horse_walk"));
  Stick(0.0f);

  // By now 0.5 + 0.125 + 0.406 s have passed since the jump began, more than the 0.8 s after which
  // it resets.
  Seconds(0.4);
  EXPECT_FALSE(g.ctl->mb_Jumping);
  EXPECT_EQ(engine.log().Count("reset jump"), 1u);
  EXPECT_TRUE(g.ctl->mb_Idle) << "the reset runs the idle check";

  // A jump while backing is ignored.
  Stick(-0.5f);
  // The backing state must be in force before Jump is called, so the stick gets a few frames to
  // reach the goat. The same wait after the release lets the goat leave it again.
  Frames(3);
  g.ctl->Jump(true);
  EXPECT_FALSE(g.ctl->mb_Jumping);
  Stick(0.0f);
  Frames(3);

  // A jump during a butt is allowed.
  g.ctl->Attack1();
  EXPECT_TRUE(g.ctl->mb_IsAttack);
  // The rule works one way: a jump may interrupt a butt, but the butt tried during the jump above
  // was refused.
  g.ctl->Jump(false);
  EXPECT_TRUE(g.ctl->mb_Jumping);
}

TEST_F(GoatTest, ButtHoldsTheGoatForATenthAndGatesItsSound) {
  Goat g = LiveLevel();
  g.ctl->Attack1();
  EXPECT_TRUE(g.ctl->mb_IsAttack);
  EXPECT_TRUE(g.anim->IsPlaying("Attack1"));
  EXPECT_FLOAT_EQ(g.anim->state("Attack1")->speed, 1.5f);
  EXPECT_EQ(Plays("goat_attack"), 1u);

  // No displacement while the butt runs.
  Stick(1.0f);
  const glm::vec3 p = g.obj->transform().position();
  // A single frame, because the hold lasts 0.1 s, or 6.4 frames. The stick is still read
  // meanwhile, so the forward flag goes up although the goat stays put.
  Frames(1);
  EXPECT_NEAR(glm::length(Flat(g.obj->transform().position() - p)), 0.0f, 1e-3f);
  EXPECT_TRUE(g.ctl->mb_ForwardMovement);
  Stick(0.0f);
  // Together with the frame above this makes 9 frames, about 0.14 s, just past the hold.
  Seconds(0.125);
  EXPECT_FALSE(g.ctl->mb_IsAttack);

  Seconds(0.875);  // t = 1 s
  g.ctl->Attack1();
  EXPECT_EQ(Plays("goat_attack"), 1u) << "second butt within 2 s is silent";
  // The 2 s run from the last butt that was heard. The silent one at 1 s does not restart them, or
  // this third butt would be silent too, coming 1.1 s after it.
  Seconds(1.1);  // t = 2.1 s
  g.ctl->Attack1();
  EXPECT_EQ(Plays("goat_attack"), 2u);
}

TEST_F(GoatTest, WalkSoundEverySixTenthsAndStoppedAtRest) {
  Goat g = LiveLevel();
  Stick(0.2f);
  // The first step plays its sound at once; the 0.6 s wait applies from the second sound on.
  Frames(1);
  EXPECT_EQ(Plays("goat_walk"), 1u);
  Seconds(0.5);
  EXPECT_EQ(Plays("goat_walk"), 1u);
  Seconds(0.125);  // 0.625 s: re-enabled at 0.6
  EXPECT_EQ(Plays("goat_walk"), 2u);
  Seconds(0.625);
  EXPECT_EQ(Plays("goat_walk"), 3u);
  EXPECT_TRUE(sounds->mGoatWalkSource->isPlaying());
  Stick(0.0f);
  // The clip is 1 s long and was last started within the previous 0.625 s, so it cannot have ended
  // by itself; silence here means that it was stopped.
  Frames(2);
  EXPECT_TRUE(g.ctl->mb_Idle);
  EXPECT_FALSE(sounds->mGoatWalkSource->isPlaying()) << "falling idle stops the walk";
}

TEST_F(GoatTest, IdleLatchPicksOneClipPerRest) {
  Goat g = LiveLevel();
  EXPECT_EQ(IdleClipsPlaying(g), 0) << "the latch is set at creation: no idle clip before the first move";

  for (int round = 0; round < 4; ++round) {
    // Clears the player so that the counts below see just the clips started in this round. It is
    // called again before the release to remove the backing clip.
    g.anim->Stop();
    // Set by hand as well as by the backing stick, so the later check shows that falling idle puts
    // it back to true.
    GlobalVariables::g_bIsMoveBack = false;
    Stick(-0.3f);
    Frames(4);
    EXPECT_FALSE(g.ctl->mb_Idle);
    g.anim->Stop();
    Stick(0.0f);
    Frames(1);
    EXPECT_TRUE(g.ctl->mb_Idle);
    EXPECT_TRUE(GlobalVariables::g_bIsMoveBack);
    // Which of the four clips is chosen does not matter to the test; it counts them, so two clips
    // started together would fail as well as none.
    EXPECT_EQ(IdleClipsPlaying(g), 1) << "exactly one idle clip";
    EXPECT_EQ(g.ctl->mCharacterState, State::Idle);
    // With the player emptied, a controller that picked a clip on every idle frame would show up
    // in the next five frames.
    g.anim->Stop();
    Frames(5);
    EXPECT_EQ(IdleClipsPlaying(g), 0) << "chosen once per rest";
  }

  // A chasing animal's touch keeps the goat out of idle.
  Stick(0.2f);
  Frames(3);
  // The flag is static and outlasts the goat, so it has to be cleared again. Once it is, the goat
  // falls idle on the next frame without any new input.
  CharacterController1::mb_EnemyHit = true;
  Stick(0.0f);
  Frames(5);
  EXPECT_FALSE(g.ctl->mb_Idle);
  CharacterController1::mb_EnemyHit = false;
  Frames(1);
  EXPECT_TRUE(g.ctl->mb_Idle);
}

TEST_F(GoatTest, OutsidePlayTheControllerStillSteersOnFoot) {
  // On foot the controller reads the stick in every state.
  Goat g = LiveLevel();
  game::GameplayManagerProbe::SetState(*gm, game::eGAME_STATE::PauseState);
  Stick(0.2f);
  Frames(1);
  const glm::vec3 p = g.obj->transform().position();
  Frames(64);
  EXPECT_NEAR(glm::length(Flat(g.obj->transform().position() - p)), 1.0f, 0.03f);
}

TEST_F(GoatTest, MissingClipsAreReportedAndTheGoatRunsWithoutAnimation) {
  Ground();
  // No sound handler and no tutorial object are created here, so the calls further down also run
  // without them.
  gm = Level();
  TutorialDone(true);
  Joystick();
  Goat g = MakeGoat(/*withClips=*/false);
  // The strings must match the log letter by letter, odd spellings included. Comparing whole
  // vectors also fixes the order and rules out extra lines.
  const std::vector<std::string> expected = {
      "Error Log : Walk Animation not avaliabe",        "Error Log : Jump Animation not avaliable",
      "Error Log : Run Animation not avaliable",        "Error Log : turn left Animation not avaliable",
      "Error Log : Turn Right Animation not avaliable", "Error Log : Walk back Animation not avaliable",
  };
  std::vector<std::string> got;
  // Keeps the lines that begin with the prefix; searching backwards from position 0 can match
  // nowhere else.
  for (const auto& l : engine.log().Lines())
    if (l.rfind("Error Log : ", 0) == 0) got.push_back(l);
  EXPECT_EQ(got, expected);
  // The Animation component exists, but missing clips make the controller give up its hold on it,
  // so nothing is played later even though the idle and attack clips are set.
  EXPECT_FALSE(g.ctl->m_Animation);

  // No sound service, no clip player: still moves, butts and jumps.
  Frames(10);
  Stick(0.2f);
  Frames(1);
  const glm::vec3 p = g.obj->transform().position();
  Frames(32);
  // 32 frames at 1 unit per second give 0.5, the same speed as with clips: movement does not
  // depend on animation.
  EXPECT_NEAR(glm::length(Flat(g.obj->transform().position() - p)), 0.5f, 0.03f);
  g.ctl->Attack1();
  g.ctl->Jump(true);
  EXPECT_FALSE(g.anim->isPlaying());
}

TEST_F(GoatTest, MissingClipPlayerIsReported) {
  GameObject* o = engine.CreateObject("Goat");
  // The object is active, so the controller wakes inside this call and its report is in the log
  // before any frame runs.
  o->AddComponent<CharacterController1>();
  EXPECT_TRUE(engine.log().HasLine("Error Log : Animation is not avalibale. Add Animation componenet"));
  EXPECT_EQ(CharacterController1::Instance(), o->GetComponent<CharacterController1>());
  Frames(3);  // no level controller: logs once and stays still
  EXPECT_EQ(engine.log().Count("CharacterController1: no GameplayManager in the level, the goat stays still"),
            1u);
}

TEST_F(GoatTest, HeadTriggerButtsExceptOnFlowers) {
  Goat g = LiveLevel();
  struct Case {
    const char* tag;
    bool butts;
  };
  float x = 5.0f;
  for (Case c : {Case{"RedFlower", false}, Case{"Sunflower", false}, Case{"Fence", true}}) {
    Frames(20);  // butt and its sound gate over
    // The 20 frames outlast the butt of 0.1 s, but the sound gate takes 2 s, so it is opened by
    // hand. A butt behind a closed gate would be silent and look like no butt at all.
    g.ctl->attckSoundDisable = false;
    GameObject* prop = engine.CreateObject(std::string("Prop_") + c.tag);
    prop->SetTag(c.tag);
    prop->transform().SetPosition({x, 0.7f, 1.0f});
    prop->AddComponent<BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
    // Sounds from earlier rounds remain in the total, so the check compares with this reading and
    // not with zero.
    const size_t before = Plays("goat_attack");
    // The goat is moved into the prop in one go. The head sphere then spans z 0.5 to 1.1 and the
    // prop 0.9 to 1.1, while the body box ends at 0.7, so the trigger alone makes contact.
    g.obj->transform().SetPosition({x, 0.5f, 0});  // head now inside the prop
    Frames(3);
    EXPECT_EQ(Plays("goat_attack") > before, c.butts) << c.tag;
    // Removing the prop and going 5 further along x keeps one case from touching the props of
    // another.
    engine.Destroy(prop);
    x += 5.0f;
  }
}

TEST_F(GoatTest, RidingPoseSeatsTheGoatKinematicWithoutColliders) {
  Goat g = LiveLevel();
  GameObject* car = engine.CreateObject("Car");
  car->transform().SetPosition({20, 1, 0});
  GameObject* seat = engine.CreateObject("GoatSitPos", &car->transform());
  seat->transform().SetLocalPosition({0, 1, -0.5f});
  seat->transform().SetLocalEulerAngles({0, 30, 0});
  auto* cuc = car->AddComponent<game::CarUserControl>();
  cuc->GoatSitPos = seat;
  // The seat is reached through the level controller, so the vehicle and the controller kind must
  // be in place before the riding call.
  gm->mg_Car = car;
  gm->mGameContoller = game::eGAME_CONTROLLER::Car;

  g.ctl->EnableCarDrivingAnimation();
  EXPECT_TRUE(g.ctl->mb_CarDriving);
  EXPECT_FALSE(GlobalVariables::g_bIsMoveBack);
  EXPECT_TRUE(g.body->isKinematic());
  EXPECT_FALSE(g.body->useGravity());
  EXPECT_FALSE(g.ctl->mc_Colliders[0]->enabled());
  EXPECT_TRUE(g.anim->IsPlaying("CarDriving"));
  EXPECT_FLOAT_EQ(g.anim->state("CarDriving")->speed, 0.4f);
  // The car at (20, 1, 0) plus the seat's offset (0, 1, -0.5); the yaw of 30 comes from the seat
  // too, as the car has none.
  EXPECT_NEAR(glm::distance(g.obj->transform().position(), glm::vec3(20, 2, -0.5f)), 0.0f, 1e-4f);
  EXPECT_NEAR(g.obj->transform().eulerAngles().y, 30.0f, 1e-3f);

  // Riding: the stick no longer moves the goat, the dust stays hidden.
  Stick(1.0f);
  // On foot, a full stick would carry the goat about 6.5 units in these 10 frames, so staying
  // within 1e-4 shows that it is cut off.
  Frames(10);
  EXPECT_NEAR(glm::distance(g.obj->transform().position(), glm::vec3(20, 2, -0.5f)), 0.0f, 1e-4f);
  EXPECT_FALSE(g.dust1->activeSelf());
  Stick(0.0f);

  g.ctl->DisableCarDrivingAnimation();
  EXPECT_FALSE(g.ctl->mb_CarDriving);
  EXPECT_FALSE(g.body->isKinematic());
  EXPECT_TRUE(g.ctl->mc_Colliders[0]->enabled());
  // Getting off does not use the seat: the goat lands 10 along z from the car's own position and
  // becomes solid and dynamic again.
  EXPECT_NEAR(glm::distance(g.obj->transform().position(), glm::vec3(20, 1, 10)), 0.0f, 1e-4f);

  // Bike: logged, and a missing bike is skipped without a crash.
  gm->mGameContoller = game::eGAME_CONTROLLER::Bike;
  // Just the car was given to the level controller, so there is no bike seat to find. The riding
  // clip starts all the same; the seating is what gets skipped.
  g.ctl->EnableCarDrivingAnimation();
  EXPECT_TRUE(engine.log().HasLine("Bike Aniamtion -- "));
  EXPECT_TRUE(g.anim->IsPlaying("BikeDriving"));
  EXPECT_TRUE(engine.log().HasLine("CharacterController1: no vehicle seat to ride on"));
}

// Adds a builder for drivable vehicles. As with Goat, the struct holds pointers to objects that
// belong to the engine.
class VehicleTest : public GoatTest {
 protected:
  struct Vehicle {
    GameObject* obj;
    WheelVehicle* wheels;
    game::CarUserControl* ctl;
    GameObject* wheelCollider;
  };
  // The x position keeps vehicles apart: bodies 2 wide at 0 and 10 cannot touch. The
  // WheelColliders child is an empty object, since the tests look no further than whether it is
  // active.
  Vehicle MakeVehicle(const char* name, bool isCar, float x) {
    GameObject* o = engine.CreateObject(name);
    o->transform().SetPosition({x, 1.2f, 0});
    o->AddComponent<BoxCollider>()->SetSize({2, 0.6f, 4});
    o->AddComponent<Rigidbody>()->SetMass(800);
    // Must be added before CarUserControl, which already holds its WheelVehicle when the tests
    // check it, before any frame has run.
    auto* wv = o->AddComponent<WheelVehicle>();
    GameObject* wc = engine.CreateObject("WheelColliders", &o->transform());
    auto* c = o->AddComponent<game::CarUserControl>();
    c->isCar = isCar;
    c->_wheelColliders = {wc};
    return {o, wv, c, wc};
  }
};

TEST_F(VehicleTest, DrivesOnlyTheBoardedKindInPlay) {
  Ground();
  gm = Level();
  Joystick();
  Frames(1);  // the level starts (a timed level opens its briefing) ...
  game::GameplayManagerProbe::SetState(*gm, game::eGAME_STATE::PlayState);  // ... and is put in play
  Vehicle car = MakeVehicle("Car", true, 0);
  Vehicle bike = MakeVehicle("Bike", false, 10);
  EXPECT_EQ(car.ctl->car.get(), car.wheels);
  EXPECT_EQ(game::CarUserControl::Instance(), bike.ctl) << "the last one woken";

  gm->mGameContoller = game::eGAME_CONTROLLER::Car;
  Stick(0.8f, -0.5f);
  Frames(4);
  EXPECT_FLOAT_EQ(car.wheels->steering(), -0.5f);
  EXPECT_FLOAT_EQ(car.wheels->throttle(), 0.8f);
  EXPECT_FLOAT_EQ(bike.wheels->throttle(), 0.0f) << "the bike is not boarded";

  Frames(60);
  EXPECT_GT(car.wheels->forwardSpeed(), 0.5f) << "throttle drives the car forward";

  game::GameplayManagerProbe::SetState(*gm, game::eGAME_STATE::PauseState);
  Frames(2);
  EXPECT_FLOAT_EQ(car.wheels->steering(), 0.0f);
  EXPECT_FLOAT_EQ(car.wheels->throttle(), 0.0f);

  game::GameplayManagerProbe::SetState(*gm, game::eGAME_STATE::PlayState);
  gm->mGameContoller = game::eGAME_CONTROLLER::Bike;
  Stick(-1.0f, 0.05f);
  car.obj->transform().SetEulerAngles({0, 0, 0});
  bike.obj->transform().SetEulerAngles({0, 0, 8});
  Frames(2);
  EXPECT_FLOAT_EQ(bike.wheels->throttle(), -1.0f);
  const float roll = bike.obj->transform().eulerAngles().z;
  EXPECT_LT(std::min(roll, 360.0f - roll), 1.0f) << "small steering levels the roll";
}

TEST_F(VehicleTest, BoardingMakesTheBodyKinematicAndHidesTheWheelColliders) {
  Ground();
  gm = Level();
  Vehicle car = MakeVehicle("Car", true, 0);
  // True holds the vehicle still, with a kinematic body and its wheel colliders hidden; false
  // undoes both. The boarding test below parks its car with true and expects the state that false
  // gives.
  car.ctl->SetRigidBodyForCar(true);
  EXPECT_TRUE(car.obj->GetComponent<Rigidbody>()->isKinematic());
  EXPECT_FALSE(car.wheelCollider->activeSelf());
  car.ctl->SetRigidBodyForCar(false);
  EXPECT_FALSE(car.obj->GetComponent<Rigidbody>()->isKinematic());
  EXPECT_TRUE(car.wheelCollider->activeSelf());
}

TEST_F(VehicleTest, TheBoardingRoutineSeatsTheGoatSpinsTheCarAndFreesItsBody) {
  // The spin needs this service in the engine; without it the car logs a line and stays as it is.
  auto& tweens = engine.AddService<TweenService>();
  Goat g = LiveLevel();
  Vehicle car = MakeVehicle("Car", true, 20);
  car.obj->AddComponent<game::ObjectRotationScript>();
  GameObject* seat = engine.CreateObject("GoatSitPos", &car.obj->transform());
  seat->transform().SetLocalPosition({0, 1, 0});
  car.ctl->GoatSitPos = seat;
  car.ctl->SetRigidBodyForCar(true);  // parked
  gm->mg_Car = car.obj;
  Frames(1);

  gm->StartCoroutine(gm->EnableParticleForCarEnabling(0.25f, game::eGAME_CONTROLLER::Car));
  // The wait of 0.25 s is 16 frames. 8 frames fall inside it and the 10 that follow go past it, so
  // the two groups of checks see the level before and after boarding.
  Frames(8);
  EXPECT_EQ(gm->mGameContoller, game::eGAME_CONTROLLER::Character) << "still waiting";
  EXPECT_TRUE(car.obj->GetComponent<Rigidbody>()->isKinematic());

  Frames(10);
  EXPECT_EQ(gm->mGameContoller, game::eGAME_CONTROLLER::Car);
  // In this state the follow camera freezes, so the view holds still while the goat is moved to
  // its seat.
  EXPECT_EQ(gm->mGameState, game::eGAME_STATE::CameraChangeState);
  EXPECT_EQ(g.obj->transform().parent(), &car.obj->transform());
  EXPECT_TRUE(g.ctl->mb_CarDriving);
  EXPECT_EQ(tweens.Count(car.obj, TweenKind::Rotate), 1) << "the car spins as the goat boards";
  EXPECT_FALSE(car.obj->GetComponent<Rigidbody>()->isKinematic()) << "the car's body goes dynamic";
  EXPECT_TRUE(car.wheelCollider->activeSelf()) << "its wheel colliders come out";

  // Runs on past boarding, because the clock is slowed by a later step and not by the routine's
  // first part. The scale belongs to this engine, so the next test starts with its own clock.
  Seconds(0.8);
  EXPECT_FLOAT_EQ(engine.time().timeScale, 0.75f) << "the delayed camera change slows the clock";
}

TEST_F(VehicleTest, BoardingAVehicleWithoutItsComponentsIsLogged) {
  Goat g = LiveLevel();
  GameObject* bare = engine.CreateObject("BareCar");
  // An object with neither a spin nor a user control. Boarding still makes the goat its child, and
  // each missing part is logged by itself instead of ending the routine at the first.
  gm->mg_Car = bare;
  Frames(1);
  gm->StartCoroutine(gm->EnableParticleForCarEnabling(0.0f, game::eGAME_CONTROLLER::Car));
  Frames(2);
  EXPECT_EQ(g.obj->transform().parent(), &bare->transform());
  EXPECT_TRUE(engine.log().HasLine("GameplayManager: BareCar has no spin to board with"));
  EXPECT_TRUE(engine.log().HasLine("GameplayManager: BareCar has no CarUserControl to drive"));
}

TEST_F(GoatTest, BoardedVehicleSpinsThreeTurnsInASecond) {
  engine.AddService<TweenService>();
  GameObject* car = engine.CreateObject("Car");
  car->transform().SetEulerAngles({0, 10, 0});
  auto* spin = car->AddComponent<game::ObjectRotationScript>();
  Frames(1);
  spin->RotateCarForAnimation();
  // Three turns are 1080 degrees, so a quarter second covers 270: from 10 to -260, which reads as
  // 100.
  Frames(16);  // a quarter: -270 degrees
  EXPECT_NEAR(car->transform().eulerAngles().y, 100.0f, 0.5f);
  // The full spin ends at the starting yaw of 10, so this check alone could not tell a finished
  // spin from none; the reading at the quarter does that.
  Frames(48);
  EXPECT_NEAR(car->transform().eulerAngles().y, 10.0f, 0.5f);
}

TEST_F(GoatTest, SpinWithoutTweenServiceIsLogged) {
  GameObject* car = engine.CreateObject("Car");
  // The line is written during the call, so no frame is needed before looking for it.
  car->AddComponent<game::ObjectRotationScript>()->RotateCarForAnimation();
  EXPECT_TRUE(engine.log().HasLine("ObjectRotationScript: no tween service, Car does not spin"));
}

}  // namespace
}  // namespace goat_test
