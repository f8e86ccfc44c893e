// The level cameras: the follow camera's damped follow, backing glide, freeze
// and late anchors; the other camera components of the family.
#include <cmath>

#include "support/GameplayManagerProbe.h"
#include "GoatFixture.h"
#include "game/level/cameras/CameraFollow.h"
#include "game/level/cameras/CameraFollow1.h"
#include "game/level/cameras/CameraHandler.h"
#include "game/level/cameras/PlayerCamera.h"
#include "game/level/cameras/SmooothCamera.h"
#include "game/level/cameras/SmooothFollowCamera.h"

namespace goat_test {
namespace {

using game::GlobalVariables;
using game::SmooothFollowCamera;

// Lets a test place free-standing anchors under the names the cameras search for, so most camera
// behaviour can be checked without a goat that moves them.
class CameraTest : public GoatTest {
 protected:
  GameObject* Anchor(const char* name, glm::vec3 at, float yaw = 0.0f) {
    GameObject* o = engine.CreateObject(name);
    o->transform().SetPosition(at);
    o->transform().SetEulerAngles({0, yaw, 0});
    return o;
  }
  // The pose is set before the camera script is added, so damping starts from the given place and
  // yaw. It also fills camObj, which CamPos reads, so it has to be called first.
  SmooothFollowCamera* FollowCamera(glm::vec3 at, float yaw) {
    camObj = engine.CreateObject("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->AddComponent<Camera>();
    camObj->transform().SetPosition(at);
    camObj->transform().SetEulerAngles({0, yaw, 0});
    return camObj->AddComponent<SmooothFollowCamera>();
  }
  glm::vec3 CamPos() const { return camObj->transform().position(); }
  GameObject* camObj = nullptr;
};

TEST_F(CameraTest, FollowDampsYawAcrossTheSeamAndHeightAndHoldsTheDistance) {
  gm = Level();
  Anchor("CamLookAt", {0, 1, 0}, 45.0f);
  SmooothFollowCamera* cam = FollowCamera({0, 4, -10}, 315.0f);  // 90 degrees short of the point's yaw
  Frames(1);
  const float dt = static_cast<float>(kFrame);
  // One frame covers 90 * 3 / 64 = 4.21875 degrees, giving 319.21875. Going the long way round
  // would lower the yaw instead.
  const float yaw = 315.0f + 90.0f * 3.0f * dt;  // the shorter way, across 0/360
  // The goal height is the point's 1 plus the default 5. From 4, the first frame climbs 2 * 2 / 64
  // = 0.0625 to 4.0625.
  const float y = 4.0f + (1.0f + 5.0f - 4.0f) * 2.0f * dt;
  const float r = glm::radians(yaw);
  // The camera stands 10 behind the point along its own damped yaw, not along the point's yaw. At
  // 319.22 degrees that is about x = 6.53, z = -7.57.
  const glm::vec3 want{-std::sin(r) * 10.0f, y, -std::cos(r) * 10.0f};
  EXPECT_NEAR(CamPos().x, want.x, 1e-3f);
  EXPECT_NEAR(CamPos().y, want.y, 1e-4f);
  EXPECT_NEAR(CamPos().z, want.z, 1e-3f);
  EXPECT_NEAR(camObj->transform().eulerAngles().y, yaw, 1e-2f) << "looks at the follow point";
  EXPECT_FALSE(cam->isSideView);

  // The presets' distance and height are honoured.
  cam->distance = 4.0f;
  cam->height = 2.0f;
  // Damping closes a fixed share of the gap per frame, so it needs time to settle: 400 frames are
  // 6.25 s, enough to bring the rest well under the tolerances.
  Frames(400);
  EXPECT_NEAR(glm::length(Flat(CamPos() - glm::vec3(0, 1, 0))), 4.0f, 1e-3f);
  EXPECT_NEAR(CamPos().y, 3.0f, 1e-3f);
  EXPECT_NEAR(camObj->transform().eulerAngles().y, 45.0f, 1e-2f);
}

TEST_F(CameraTest, BackingGlidesToMoveBackPosAndIdleReturnsAtOnce) {
  gm = Level();
  Anchor("CamLookAt", {0, 1, 0});
  Anchor("MoveBackPos", {6, 3, 4});
  SmooothFollowCamera* cam = FollowCamera({0, 4, -10}, 0.0f);
  GlobalVariables::g_bIsMoveBack = false;
  Frames(1);
  const glm::vec3 start{0, 4, -10}, anchor{6, 3, 4};
  // The glide covers 5 / 64 = 0.078125 of the remaining way, so the first frame ends near (0.469,
  // 3.922, -8.906).
  const glm::vec3 want = start + (anchor - start) * (5.0f * static_cast<float>(kFrame));
  EXPECT_NEAR(glm::distance(CamPos(), want), 0.0f, 1e-4f);
  EXPECT_TRUE(cam->isSideView);

  // Without that limit the camera would pass the anchor by a quarter of the remaining way.
  engine.Step(0.25);  // the glide factor 1.25 counts as 1
  EXPECT_NEAR(glm::distance(CamPos(), anchor), 0.0f, 1e-4f);

  GlobalVariables::g_bIsMoveBack = true;
  Frames(1);
  // At the anchor the flat distance to the point was about 7.2, so reading 10 after a single frame
  // shows that the distance is set outright and not eased.
  EXPECT_NEAR(glm::length(Flat(CamPos() - glm::vec3(0, 1, 0))), 10.0f, 1e-3f) << "follow placement at once";
  EXPECT_FALSE(cam->isSideView);
}

TEST_F(CameraTest, RidingKeepsTheFollowModeAndCameraChangeFreezes) {
  gm = Level();
  Anchor("CamLookAt", {0, 1, 0});
  Anchor("MoveBackPos", {6, 3, 4});
  FollowCamera({0, 4, -10}, 0.0f);
  gm->mGameContoller = game::eGAME_CONTROLLER::Car;
  GlobalVariables::g_bIsMoveBack = false;
  Frames(3);
  EXPECT_NEAR(glm::length(Flat(CamPos() - glm::vec3(0, 1, 0))), 10.0f, 1e-3f);

  game::GameplayManagerProbe::SetState(*gm, game::eGAME_STATE::CameraChangeState);
  const glm::vec3 held = CamPos();
  const glm::quat rot = camObj->transform().rotation();
  engine.Find("CamLookAt")->transform().SetPosition({20, 1, 20});
  Frames(10);
  EXPECT_EQ(CamPos(), held);
  EXPECT_EQ(camObj->transform().rotation(), rot);
}

TEST_F(CameraTest, AnchorsAppearingLaterAreFound) {
  gm = Level();
  SmooothFollowCamera* cam = FollowCamera({0, 4, -10}, 0.0f);
  Frames(5);
  EXPECT_EQ(CamPos(), glm::vec3(0, 4, -10)) << "without a follow point the camera stays still";
  Anchor("CamLookAt", {0, 1, 30});
  Frames(1);
  EXPECT_EQ(cam->target.get(), engine.Find("CamLookAt"));
  // The point is at z = 30 with yaw 0, so 10 behind it is z = 20, reached in the first frame after
  // the anchor appears.
  EXPECT_NEAR(CamPos().z, 20.0f, 1e-3f);
  GlobalVariables::g_bIsMoveBack = false;
  Frames(1);
  EXPECT_NEAR(CamPos().z, 20.0f, 1e-3f) << "no backing anchor yet: no glide";
  Anchor("MoveBackPos", {0, 3, 40});
  Frames(1);
  EXPECT_EQ(cam->MoveBackPos.get(), engine.Find("MoveBackPos"));
  // One glide step from 20 towards 40 gives about 20 + 20 * 5 / 64 = 21.56, clear of the limit
  // used here.
  EXPECT_GT(CamPos().z, 20.1f);
}

TEST_F(CameraTest, BackingGoatPullsTheCameraToItsAnchor) {
  Goat g = LiveLevel();
  FollowCamera({0, 6, -10}, 0.0f);
  Frames(2);
  // Here the controller, not the test, clears the move-back flag. The anchor backs away with the
  // goat, so the camera chases a moving point, and the check is on the remaining gap instead of a
  // fixed place.
  const float dFollow = glm::distance(CamPos(), g.moveBackPos->transform().position());
  Stick(-0.3f);
  Frames(30);
  EXPECT_FALSE(GlobalVariables::g_bIsMoveBack);
  EXPECT_LT(glm::distance(CamPos(), g.moveBackPos->transform().position()), dFollow * 0.5f);
}

// ---- the other cameras of the family ----

TEST_F(CameraTest, ChaseCameraHoldsDistanceInZAndShakesBriefly) {
  GameObject* runner = Anchor("Runner", {3, 1, 10});
  GameObject* c = engine.CreateObject("ChaseCam");
  auto* chase = c->AddComponent<game::CameraFollow>();
  chase->target = runner;
  // This one gets no target; it is there to show that the two classes keep separate instances.
  auto* chase1 = engine.CreateObject("ChaseCam1")->AddComponent<game::CameraFollow1>();
  Frames(1);
  EXPECT_EQ(game::CameraFollow::instace.get(), chase);
  EXPECT_EQ(game::CameraFollow1::instace.get(), chase1);

  Frames(200);
  // The tolerance is tight in z, which is held at 4 behind the runner, and looser in x and y,
  // which are still easing towards their goals. The height goal is the runner's 1 plus 2.5.
  EXPECT_NEAR(c->transform().position().z, 10.0f - 4.0f, 1e-4f);
  EXPECT_NEAR(c->transform().position().x, 3.0f, 1e-2f);
  EXPECT_NEAR(c->transform().position().y, 3.5f, 1e-2f);
  EXPECT_NEAR(c->transform().eulerAngles().x, 15.0f, 1.0f) << "eased toward the set angle";

  runner->transform().SetPosition({3, 1, -2});  // behind the start line
  Frames(200);
  // Holding the distance would give -6, but z stops at -4, and x and y go back to the starting
  // values 0 and 2.5.
  EXPECT_NEAR(c->transform().position().z, -4.0f, 1e-4f);
  EXPECT_NEAR(c->transform().position().x, 0.0f, 1e-2f);
  EXPECT_NEAR(c->transform().position().y, 2.5f, 1e-2f);

  runner->transform().SetPosition({0, 1, 20});
  chase->ActiveShake();
  EXPECT_TRUE(chase->shaking);
  // 20 frames are 0.3125 s. Afterwards posCamera must be back on the undisturbed follow position,
  // 20 - 4 = 16 in z.
  Frames(20);  // past 0.2 s
  EXPECT_FALSE(chase->shaking);
  EXPECT_NEAR(chase->posCamera.z, 16.0f, 1e-4f);
  EXPECT_NEAR(chase->posCamera.y, 3.5f, 1e-4f);

  // Takes effect in the call itself; no frame is run before the check.
  chase->Reset();
  EXPECT_EQ(c->transform().position(), glm::vec3(0, 2.5f, -4));
}

TEST_F(CameraTest, PlayerCameraTurnsTowardItsTarget) {
  GameObject* t = Anchor("Target", {10, 0, 0});
  GameObject* c = engine.CreateObject("PlayerCam");
  auto* pc = c->AddComponent<game::PlayerCamera>();
  pc->target = t;
  Frames(1);
  const float first = c->transform().eulerAngles().y;
  EXPECT_GT(first, 1.0f);
  // One frame at rate 6 turns about 90 * 6 / 64 = 8.4 degrees; the factor 1.2 leaves some room
  // while still ruling out a snap to 90.
  EXPECT_LT(first, 90.0f * 6.0f * static_cast<float>(kFrame) * 1.2f);
  Frames(200);
  EXPECT_NEAR(c->transform().eulerAngles().y, 90.0f, 0.1f);
  EXPECT_EQ(c->transform().position(), glm::vec3(0.0f)) << "it never moves";
}

TEST_F(CameraTest, CameraHandlerJumpsToTheForwardAnchorThenGlides) {
  gm = Level();
  Anchor("CamLookAt", {0, 1, 0});
  Anchor("MoveFrowardPos", {0, 4, -8});
  Anchor("MoveBackPos", {8, 4, 0});
  GameObject* c = engine.CreateObject("HandlerCam");
  c->transform().SetPosition({50, 50, 50});
  c->AddComponent<game::CameraHandler>();
  // With no time passing, a glide could not move the camera at all, so arriving at the anchor
  // proves a jump.
  engine.Step(0.0);
  EXPECT_EQ(c->transform().position(), glm::vec3(0, 4, -8)) << "first sight of the follow point";
  GlobalVariables::g_bIsMoveBack = false;
  Frames(1);
  // One glide step of 5 / 64 over 8 units in x and in z leads to (0.625, 4, -7.375).
  const glm::vec3 want = glm::vec3(0, 4, -8) + (glm::vec3(8, 4, 0) - glm::vec3(0, 4, -8)) * (5.0f / 64.0f);
  EXPECT_NEAR(glm::distance(c->transform().position(), want), 0.0f, 1e-4f);
}

TEST_F(CameraTest, SmooothCameraIsPulledTowardTheBackingAnchor) {
  gm = Level();
  Anchor("CamLookAt", {0, 1, 0});
  // This camera takes its backing anchor from Target2, not from MoveBackPos. One step towards x =
  // 20 gives 20 * 5 / 64 = 1.5625.
  Anchor("Target2", {20, 1, 0});
  GameObject* c = engine.CreateObject("SmoothCam");
  c->transform().SetPosition({0, 6, -10});
  c->AddComponent<game::SmooothCamera>();
  Frames(1);
  EXPECT_NEAR(c->transform().position().x, 0.0f, 1e-3f) << "going forward: no pull";
  GlobalVariables::g_bIsMoveBack = false;
  Frames(1);
  EXPECT_NEAR(c->transform().position().x, 20.0f * 5.0f / 64.0f, 1e-3f);
}

}  // namespace
}  // namespace goat_test
