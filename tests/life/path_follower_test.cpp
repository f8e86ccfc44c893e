// The waypoint path follower: speed along straight legs, the loop types,
// pause / resume / stop, turning, and paths it cannot find.
#include <cmath>

#include "tests/life/LifeFixture.h"

namespace life_test {
namespace {

// Each test puts a follower on a bare object, steps the engine in 1/64 second frames and compares
// the position with a value worked out from speed times frames. Nothing moves until frames run, so
// settings made after the component is added still count at the first step. The L-shaped route has
// two legs of 10 units, which keeps the corner and the end at round distances. Later tests cover
// switching off, named paths, unusable paths, zero-length legs and limited turning.
class PathFollowerTest : public LifeTest {
 protected:
  PathFollower* Follower(std::vector<glm::vec3> points, float speed, PathLoop loop) {
    GameObject* o = engine.CreateObject("Walker");
    auto* f = o->AddComponent<PathFollower>();
    f->waypoints = std::move(points);
    f->speed = speed;
    f->loopType = loop;
    return f;
  }
  static glm::vec3 Pos(PathFollower* f) { return f->transform()->position(); }
};

MATCHER_P(Near, v, "") { return glm::distance(arg, v) < 1e-3f; }

const std::vector<glm::vec3> kL{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};

TEST_F(PathFollowerTest, MovesAtItsSpeedAndTurnsAlongEachLeg) {
  PathFollower* f = Follower(kL, 5.0f, PathLoop::None);
  Frames(1);  // starts (placed on the first waypoint) and moves one frame
  EXPECT_THAT(Pos(f), Near(glm::vec3(5.0f * kFrame, 0, 0)));
  Seconds(1.0);
  // One frame plus 64 makes 65 moving frames, so 5 x 65 / 64 = 5.08 units: still on the first leg
  // and facing +x.
  EXPECT_NEAR(f->distanceTravelled(), 5.0f * 65 * kFrame, 1e-4f);
  EXPECT_NEAR(glm::dot(f->transform()->forward(), glm::vec3(1, 0, 0)), 1.0f, 1e-4f);
  Seconds(2.0);  // past the corner
  EXPECT_EQ(f->targetWaypoint(), 2);
  EXPECT_NEAR(glm::dot(f->transform()->forward(), glm::vec3(0, 0, 1)), 1.0f, 1e-4f);
}

struct LoopCase {
  PathLoop loop;
  glm::vec3 at;  // after 25 units along the 20-unit L
  bool running;
};

TEST_F(PathFollowerTest, LoopTypesDecideWhatHappensAtTheLastWaypoint) {
  // Cycle closes the L with a straight leg from the last waypoint to the first. The 5 units left
  // after 20 run along that diagonal, taking 5 / sqrt(2) = 3.54 off both x and z. Loop instead
  // jumps to the first waypoint and spends the 5 units on the first leg.
  const float h = 5.0f / std::sqrt(2.0f);
  const LoopCase cases[] = {
      {PathLoop::None, {10, 0, 10}, false},
      {PathLoop::Loop, {5, 0, 0}, true},
      {PathLoop::Cycle, {10 - h, 0, 10 - h}, true},
      {PathLoop::PingPong, {10, 0, 5}, true},
  };
  for (const LoopCase& c : cases) {
    PathFollower* f = Follower(kL, 10.0f, c.loop);
    // Without the automatic start, the StartMove below is the one that counts, and all 160 frames
    // move: 160 x 10 / 64 = 25 units.
    f->playOnStart = false;
    ASSERT_TRUE(f->StartMove());
    f->SetEnabled(true);
    Frames(160);  // 2.5 s at 10 units per second
    EXPECT_THAT(Pos(f), Near(c.at)) << static_cast<int>(c.loop);
    EXPECT_EQ(f->running(), c.running) << static_cast<int>(c.loop);
    engine.Destroy(f->gameObject());
    Frames(1);
  }
}

TEST_F(PathFollowerTest, PauseHoldsResumeGoesOnStopEndsAndStartBeginsAgain) {
  PathFollower* f = Follower(kL, 8.0f, PathLoop::Cycle);
  Frames(64);
  const glm::vec3 held = Pos(f);
  const float travelled = f->distanceTravelled();
  f->Pause();
  Frames(32);
  EXPECT_THAT(Pos(f), Near(held));
  EXPECT_TRUE(f->paused());
  f->Resume();
  Frames(32);
  EXPECT_NEAR(f->distanceTravelled(), travelled + 4.0f, 1e-3f);
  // 8 units before the pause and 4 after make 12, which is 2 past the corner at x = 10, hence z =
  // 2.
  EXPECT_THAT(Pos(f), Near(glm::vec3(10, 0, travelled + 4.0f - 10.0f)));
  f->Stop();
  const glm::vec3 stopped = Pos(f);
  Frames(10);
  EXPECT_THAT(Pos(f), Near(stopped));
  f->Resume();  // a stopped follower does not resume
  Frames(10);
  EXPECT_THAT(Pos(f), Near(stopped));
  ASSERT_TRUE(f->StartMove());
  // No frame has run since StartMove, so the call itself must put the follower back on the first
  // waypoint and clear the distance.
  EXPECT_THAT(Pos(f), Near(glm::vec3(0, 0, 0)));
  EXPECT_FLOAT_EQ(f->distanceTravelled(), 0.0f);
}

TEST_F(PathFollowerTest, SwitchedOffItHoldsWhereItIs) {
  PathFollower* f = Follower(kL, 8.0f, PathLoop::Cycle);
  Frames(16);
  f->SetEnabled(false);
  const glm::vec3 held = Pos(f);
  Frames(30);
  EXPECT_THAT(Pos(f), Near(held));
  f->SetEnabled(true);
  Frames(2);
  EXPECT_GT(Pos(f).x, held.x);
}

TEST_F(PathFollowerTest, FollowsANamedPathPlacedInTheScene) {
  GameObject* p = engine.CreateObject("Road");
  auto* path = p->AddComponent<TweenPath>();
  path->pathName = "RoadLoop";
  path->nodes = {{0, 0, 20}, {0, 0, 30}};
  PathFollower* f = Follower({}, 10.0f, PathLoop::Cycle);
  f->pathName = "RoadLoop";
  Frames(33);  // 0.5 s after the first frame
  EXPECT_THAT(Pos(f), Near(glm::vec3(0, 0, 20 + 10.0f * 33 * kFrame)));
}

TEST_F(PathFollowerTest, AMissingOrTooShortPathLogsAndLeavesItIdle) {
  PathFollower* missing = Follower({}, 10.0f, PathLoop::Cycle);
  missing->pathName = "NoSuchRoad";
  PathFollower* single = Follower({{3, 0, 3}}, 10.0f, PathLoop::Cycle);
  Frames(10);
  EXPECT_TRUE(Logged("PathFollower: no path \"NoSuchRoad\" for Walker"));
  EXPECT_TRUE(Logged("fewer than two waypoints"));
  EXPECT_FALSE(missing->running());
  EXPECT_FALSE(single->running());
  EXPECT_THAT(Pos(missing), Near(glm::vec3(0)));
}

TEST_F(PathFollowerTest, RepeatedWaypointsAndALooplessSpotDoNotHang) {
  // All three legs have no length, so a step of 50 / 64 units can never be used up by walking
  // them. That the frames return is as much the check as the position.
  PathFollower* f = Follower({{1, 0, 1}, {1, 0, 1}, {1, 0, 1}}, 50.0f, PathLoop::Cycle);
  Frames(5);
  EXPECT_THAT(Pos(f), Near(glm::vec3(1, 0, 1)));
  PathFollower* g = Follower({{0, 0, 0}, {0, 0, 0}, {4, 0, 0}}, 1.0f, PathLoop::None);
  Frames(64);
  EXPECT_NEAR(Pos(g).x, 1.0f, 1e-4f);  // 64 frames of 1 unit per second, the empty leg skipped
}

TEST_F(PathFollowerTest, ATurnSpeedTurnsGraduallyTowardTheNextLeg) {
  PathFollower* f = Follower({{0, 0, 0}, {1, 0, 0}, {1, 0, 100}}, 64.0f, PathLoop::None);
  f->turnSpeed = 90.0f;
  Frames(2);  // past the corner, facing +x when it got there
  const float angle = glm::degrees(
      std::acos(std::clamp(glm::dot(f->transform()->forward(), glm::vec3(1, 0, 0)), -1.0f, 1.0f)));
  EXPECT_GT(angle, 0.5f);
  EXPECT_LT(angle, 90.0f * 2 * kFrame + 1e-2f);
  Seconds(1.5);
  EXPECT_NEAR(glm::dot(f->transform()->forward(), glm::vec3(0, 0, 1)), 1.0f, 1e-4f);
}

}  // namespace
}  // namespace life_test
