// The track objects: obstacles that jump ahead, pickups that make way, coins
// that spin, fly to the runner and come back, and the movers.
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/endless/track/Booster.h"
#include "game/endless/track/MovingObstacle.h"
#include "game/endless/track/Obstacle.h"
#include "game/endless/track/coinsVisibleCheck.h"
#include "game/endless/track/cointRotation.h"
#include "tests/endless/EndlessFixture.h"

namespace endless_test {
namespace {

class TrackTest : public EndlessTest {
 protected:
  game::LoopTrackCs* d = nullptr;
  eng::GameObject* runner = nullptr;
  void SetUp() override {
    d = engine.CreateObject("LoopTrackCs")->AddComponent<game::LoopTrackCs>();
    runner = engine.CreateObject("Player");
    Frames(1);
    d->Player = runner;
  }
  void RunnerAt(float z) { runner->transform().SetPosition({0.0f, 1.0f, z}); }
  eng::Collider* Other(const char* tag) {
    eng::GameObject* o = engine.CreateObject(tag);
    o->SetTag(tag);
    return o->AddComponent<eng::BoxCollider>();
  }
};

TEST_F(TrackTest, AnObstacleWaitsUntilItIsAHundredBehindThenJumpsAheadIntoALane) {
  eng::GameObject* o = engine.CreateObject("Obstacle");
  o->transform().SetPosition({10.0f, 2.5f, 300.0f});
  o->AddComponent<game::Obstacle>();
  RunnerAt(0.0f);
  Seconds(1.1);      // it takes the runner after 1 s
  RunnerAt(400.0f);  // exactly 100 past it: not beyond
  Frames(1);
  EXPECT_FLOAT_EQ(o->transform().position().z, 300.0f);
  for (int i = 0; i < 20; ++i) {
    const float z = o->transform().position().z + 100.5f;
    RunnerAt(z);
    Frames(1);
    const glm::vec3 p = o->transform().position();
    EXPECT_GE(p.z, z + 400.0f - 1e-3f);
    EXPECT_LE(p.z, z + 899.0f + 1e-3f);
    EXPECT_TRUE(p.x == 10.0f || p.x == 0.0f || p.x == -10.0f) << p.x;
    EXPECT_FLOAT_EQ(p.y, 2.5f);
  }
}

TEST_F(TrackTest, ABoosterMovesOnFromAnythingButGround) {
  eng::GameObject* b = engine.CreateObject("PowerKey");
  auto* booster = b->AddComponent<game::Booster>();
  const struct {
    const char* tag;
    float push;
  } cases[] = {{"Obstacle", 40.0f}, {"Coin", 20.0f}, {"Ground", 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    b->transform().SetPosition({0.0f, 2.0f, 100.0f});
    booster->OnTriggerStay(Other(c.tag));
    EXPECT_FLOAT_EQ(b->transform().position().z, 100.0f + c.push);
  }
}

TEST_F(TrackTest, WithTheMagnetOnNearCoinsFlyInAndFarOnesStay) {
  engine.CreateObject("Main Camera")->AddComponent<game::SmoothFollowCs>()->target = runner;
  eng::GameObject* near = engine.CreateObject("NearCoin");
  near->transform().SetPosition({5.0f, 2.0f, 20.0f});
  near->AddComponent<game::cointRotation>();
  eng::GameObject* far = engine.CreateObject("FarCoin");
  far->transform().SetPosition({0.0f, 2.0f, 31.0f});
  far->AddComponent<game::cointRotation>();
  RunnerAt(0.0f);
  Seconds(2.1);  // the coins take the camera's target after 2 s
  game::PlyerMStright::magnetEnabled = true;
  Frames(1);
  const float moved = glm::distance(near->transform().position(), glm::vec3(5.0f, 2.0f, 20.0f));
  EXPECT_NEAR(moved, 200.0f / 64.0f, 1e-3f);  // at most 200 a second
  EXPECT_EQ(far->transform().position(), glm::vec3(0.0f, 2.0f, 31.0f));
  Seconds(1.0);
  EXPECT_NEAR(glm::distance(near->transform().position(), glm::vec3(0.0f, -2.0f, 0.0f)), 0.0f, 1e-3f);
  // Touched by the runner it goes back to its place in the set.
  near->GetComponent<game::cointRotation>()->OnTriggerEnter(Other("Player"));
  EXPECT_EQ(near->transform().localPosition(), glm::vec3(5.0f, 2.0f, 20.0f));
}

TEST_F(TrackTest, ACoinTurnsByItsDrawnAngleEachFrameWhateverTheFrameTime) {
  eng::GameObject* coin = engine.CreateObject("Coin");
  coin->transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
  auto* spin = coin->AddComponent<game::cointRotation>();
  Frames(1);
  ASSERT_GE(spin->rotVal, 1.2f);
  ASSERT_LE(spin->rotVal, 1.6f);
  for (double dt : {1.0 / 64.0, 1.0 / 20.0}) {
    SCOPED_TRACE(dt);
    const glm::quat before = coin->transform().localRotation();
    for (int i = 0; i < 10; ++i) engine.Step(dt);
    // The turn since then, in the coin's own frame: about its x axis only.
    const glm::quat turn = glm::inverse(before) * coin->transform().localRotation();
    EXPECT_NEAR(glm::degrees(glm::angle(turn)), 10.0f * spin->rotVal, 1e-2f);
    EXPECT_NEAR(std::abs(glm::axis(turn).x), 1.0f, 1e-4f);
  }
  spin->rotVal = 0.0f;  // a new angle takes effect at once
  const glm::quat still = coin->transform().localRotation();
  Frames(3);
  EXPECT_NEAR(std::abs(glm::dot(still, coin->transform().localRotation())), 1.0f, 1e-6f);
}

TEST_F(TrackTest, ACoinSetComesBackOnlyOnce150BehindTheRunner) {
  eng::GameObject* set = engine.CreateObject("CoinSet");
  set->transform().SetPosition({0.0f, 2.0f, 200.0f});
  set->AddComponent<game::coinsVisibleCheck>();
  eng::GameObject* coin = engine.CreateObject("Coin", &set->transform());
  coin->SetActive(false);
  RunnerAt(350.0f);  // 150 past: not beyond
  Seconds(1.0);
  EXPECT_FALSE(coin->activeSelf());
  RunnerAt(351.0f);
  Seconds(1.0);  // even odds each frame: back within a second
  EXPECT_TRUE(coin->activeSelf());
}

TEST_F(TrackTest, AMovingObstacleStopsAtItsLastWaypointUnlessItLoops) {
  for (bool loop : {false, true}) {
    SCOPED_TRACE(loop);
    eng::GameObject* m = engine.CreateObject("Mover");
    auto* mover = m->AddComponent<game::MovingObstacle>();
    mover->speed = 10.0f;
    mover->loop = loop;
    for (float x : {0.0f, 5.0f}) {
      eng::GameObject* w = engine.CreateObject("Waypoint");
      w->transform().SetPosition({x, 0.0f, 0.0f});
      mover->waypoints.emplace_back(w);
    }
    bool reachedEnd = false, cameBack = false;
    for (int i = 0; i < 192; ++i) {  // 3 s
      Frames(1);
      const float x = m->transform().position().x;
      if (x >= 3.99f) reachedEnd = true;              // within waypointRadius of the last
      if (reachedEnd && x <= 1.01f) cameBack = true;  // back within reach of the first
    }
    EXPECT_TRUE(reachedEnd);
    EXPECT_EQ(mover->enabled(), loop);
    EXPECT_EQ(cameBack, loop);
  }
}

}  // namespace
}  // namespace endless_test
