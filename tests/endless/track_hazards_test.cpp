// The hazards and movers of the run scene as a runner meets them: the crates
// ("Box005") and the bars to slide under, jumped or run into; the cart that
// crosses the lanes; the coin set in the water that moves itself out; the
// leaping frogs by the start; and where the layout puts them all.
#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "game/endless/track/CoinCheck.h"
#include "game/endless/track/MovingObstacle.h"
#include "game/endless/track/jumpingObject.h"
#include "scenes/EndlessRun.h"
#include "tests/endless/EndlessFixture.h"

namespace endless_test {
namespace {

class HazardTest : public EndlessTest {
 public:
  using EndlessTest::Seconds;

 protected:
  // The first object of `tag` named `name` ahead of the runner, nearest first.
  eng::GameObject* Ahead(const char* tag, const char* name) {
    const float z = Runner()->transform()->position().z + 600.0f;  // clear of the start's obstacles
    eng::GameObject* best = nullptr;
    for (eng::GameObject* o : engine.FindGameObjectsWithTag(tag)) {
      const float oz = o->transform().position().z;
      if (o->name() == name && oz > z && (!best || oz < best->transform().position().z)) best = o;
    }
    return best;
  }
  // The runner on the ground in lane x, `before` ahead of z, held there by the tilt.
  void RunnerBefore(float x, float z, float before) {
    Tilt(x / 54.0f);
    Runner()->transform()->SetPosition({x, 1.0f, z - before});
    Frames(2);
    ASSERT_TRUE(Runner()->isGround);
  }
  float RunnerZ() { return Runner()->transform()->position().z; }
};

struct Meeting {
  const char* name;
  bool power, roll, jump;
  bool down;  // the run ends
};

// The runner, 38 before the hazard (35 by the time it jumps), runs on 1.2 s.
void Meet(HazardTest& t, const Meeting& m) {
  game::PlyerMStright* r = game::PlyerMStright::mee.get();
  r->GameTesting = m.power;
  if (m.roll) r->anim->SetBool("Roll", true);
  if (m.jump) r->Jump();
  t.Seconds(1.2);
}

TEST_F(HazardTest, ACrateStopsTheRunnerPowerOrNotUnlessItJumps) {
  const Meeting cases[] = {
      {"run into it", false, false, false, true},
      {"in power mode", true, false, false, true},
      {"jump over it", false, false, true, false},
  };
  for (const Meeting& m : cases) {
    SCOPED_TRACE(m.name);
    LoadRun();
    eng::GameObject* crate = Ahead("Wood", "Box005");
    ASSERT_NE(crate, nullptr);
    const glm::vec3 at = crate->transform().position();
    EXPECT_EQ(at.y, scenes::kCrateSize.y / 2.0f);  // standing on the road
    RunnerBefore(at.x, at.z, 38.0f);
    Meet(*this, m);
    EXPECT_EQ(Runner()->StopRun, m.down);
    if (m.down)
      EXPECT_LT(RunnerZ(), at.z);  // stopped by the crate itself
    else
      EXPECT_GT(RunnerZ(), at.z + 20.0f);
  }
}

TEST_F(HazardTest, ABarEndsTheRunPowerOrNotUnlessTheRunnerRollsOrJumps) {
  const Meeting cases[] = {
      {"run into it", false, false, false, true},
      {"in power mode", true, false, false, true},
      {"rolling under it", false, true, false, false},
      {"jump over it", false, false, true, false},
  };
  for (const Meeting& m : cases) {
    SCOPED_TRACE(m.name);
    LoadRun();
    eng::GameObject* bar = Ahead("SlideObstacle", "SlideBar");
    ASSERT_NE(bar, nullptr);
    const glm::vec3 at = bar->transform().position();
    RunnerBefore(at.x, at.z, 38.0f);
    Meet(*this, m);
    EXPECT_EQ(Runner()->StopRun, m.down);
    EXPECT_GT(RunnerZ(), at.z - 40.0f);
    if (!m.down) {
      EXPECT_GT(RunnerZ(), at.z + 20.0f);
    }
  }
}

TEST_F(HazardTest, TheCartCrossesTheLanesLapAfterLapAndStopsARunner) {
  LoadRun();
  eng::GameObject* cart = Ahead("Obstacle", "MovingCart");
  ASSERT_NE(cart, nullptr);
  auto* mover = cart->GetComponent<game::MovingObstacle>();
  ASSERT_TRUE(mover->loop);
  // It turns back once within its waypoint radius of an outer lane (10 out):
  // the far turn at 9, the near one at -9 (it starts at -10).
  const float turnAt = 10.0f - mover->waypointRadius;
  float lo = 1e9f, hi = -1e9f, x = cart->transform().position().x, heading = 0.0f;
  int turns = 0;
  for (int i = 0; i < 6 * 64; ++i) {
    Frames(1);
    const float nx = cart->transform().position().x, d = nx - x;
    if (d != 0.0f && heading != 0.0f && (d > 0.0f) != (heading > 0.0f)) {
      ++turns;
      if (heading > 0.0f)
        hi = std::max(hi, x);
      else
        lo = std::min(lo, x);
    }
    if (d != 0.0f) heading = d;
    x = nx;
  }
  EXPECT_GE(turns, 2);
  EXPECT_NEAR(lo, -turnAt, 0.2f);
  EXPECT_NEAR(hi, turnAt, 0.2f);
  EXPECT_TRUE(mover->enabled());
  // It meets a runner in its lane and ends the run.
  const glm::vec3 at = cart->transform().position();
  RunnerBefore(at.x, at.z, 25.0f);
  Seconds(0.6);
  EXPECT_TRUE(Runner()->StopRun);
}

TEST_F(HazardTest, TheCoinSetInTheWaterMovesOutAndIsThereForTheTaking) {
  LoadRun();
  eng::GameObject* wet = engine.Find("WetCoinSet");
  ASSERT_NE(wet, nullptr);
  eng::GameObject* check = wet->transform().Find("CoinCheck")->gameObject();
  ASSERT_NE(check->GetComponent<game::CoinCheck>(), nullptr);
  // The water of the pit it was laid into: the nearest one behind its far end.
  eng::GameObject* water = nullptr;
  for (eng::Transform* t : wet->transform().parent()->children())
    if (t->gameObject()->name() == "Water" && t->position().z > wet->transform().position().z &&
        (!water || t->position().z < water->transform().position().z))
      water = t->gameObject();
  ASSERT_NE(water, nullptr);
  ASSERT_TRUE(water->CompareTag("Fluid"));
  const float waterEnd = water->transform().position().z + water->transform().lossyScale().z / 2.0f;
  Seconds(0.5);
  const glm::vec3 p = wet->transform().position();
  EXPECT_EQ(p.x, 0.0f);
  EXPECT_EQ(p.y, 0.0f);
  // Its check (66 long, 3 behind its first coin) is clear of the water, by less than one move.
  EXPECT_GE(p.z - 3.0f, waterEnd);
  EXPECT_LT(p.z - 3.0f, waterEnd + 10.0f);
  EXPECT_FALSE(check->GetComponent<game::CoinCheck>()->colsWithGround);
  // A runner in the middle lane just past the pit (on the far bank, between
  // the water and the first coin) takes all six.
  const int before = Hud()->Coins;
  RunnerBefore(0.0f, p.z, p.z - (waterEnd + 2.0f));
  Seconds(1.5);
  EXPECT_FALSE(Runner()->StopRun);
  EXPECT_EQ(Hud()->Coins, before + 6);
}

TEST_F(HazardTest, TheFrogsLeapAwayFromTheRoadLandOnTheirBankAndComeBack) {
  LoadRun();
  const std::vector<game::jumpingObject*> frogs = engine.FindObjectsOfType<game::jumpingObject>();
  ASSERT_EQ(frogs.size(), 6u);
  struct Track {
    glm::vec3 start;
    float top = -1e9f, nearestAtReturn = 1e9f;
    bool away = false;
  };
  std::vector<Track> seen;
  for (game::jumpingObject* f : frogs) seen.push_back({f->startPos});
  for (int i = 1; i <= 5 * 64; ++i) {
    Frames(1);
    for (size_t k = 0; k < frogs.size(); ++k) {
      const glm::vec3 p = frogs[k]->transform()->position();
      Track& t = seen[k];
      if (i <= 32) {
        t.top = std::max(t.top, p.y);
        if (std::abs(p.x) > std::abs(t.start.x) + 3.0f) t.away = true;
      }
      if (i == 2 * 64) {
        EXPECT_NEAR(p.y, t.start.y, 0.1f) << k;  // landed on its bank
      }
      const double at = i / 64.0, back = frogs[k]->delay;
      if (at > back - 0.05 && at < back + 0.05)
        t.nearestAtReturn = std::min(t.nearestAtReturn, glm::distance(p, t.start));
    }
  }
  for (size_t k = 0; k < frogs.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_GT(seen[k].top, seen[k].start.y + 2.0f);
    EXPECT_TRUE(seen[k].away);
    EXPECT_LT(seen[k].nearestAtReturn, 1.5f);
  }
}

TEST_F(HazardTest, TheRunnerRunsOverTheJoinOfTheTwoGroupsNearOrFar) {
  // The join as the run meets it after 1 and after 20 leapfrog steps (far out,
  // where the floats are coarse: a box-shaped runner stuck there).
  for (int steps : {1, 20}) {
    SCOPED_TRACE(steps);
    LoadRun();
    game::LoopTrackCs* d = Director();
    const float join = scenes::kFirstGroupEnd + scenes::kTrackLength * static_cast<float>(steps);
    d->TrackGroup2[0]->transform().SetPosition({0.0f, 0.0f, join});
    d->TrackGroup2[1]->transform().SetPosition({0.0f, 0.0f, join + scenes::kTrackLength});
    Runner()->GameTesting = true;  // the obstacles pass
    RunnerBefore(0.0f, join, 60.0f);
    Seconds(1.5);
    EXPECT_FALSE(Runner()->StopRun);
    EXPECT_GT(RunnerZ(), join + 60.0f);
  }
}

TEST_F(HazardTest, TheLayoutKeepsTheHazardsClearOfPitsCoinsAndEachOther) {
  for (std::uint64_t seed = 1; seed <= 40; ++seed)
    for (int group : {0, 1}) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << " group " << group);
      const scenes::TrackLayout t = scenes::LayOutTrack(seed, group);
      std::vector<float> zs;
      for (const glm::vec3& c : t.crates) zs.push_back(c.z);
      for (const glm::vec3& b : t.bars) zs.push_back(b.z);
      EXPECT_FALSE(t.crates.empty());
      EXPECT_FALSE(t.bars.empty());
      if (t.cartZ <= 0.0f) zs.push_back(t.cartZ);
      std::sort(zs.begin(), zs.end());
      for (size_t i = 0; i < zs.size(); ++i) {
        const float z = zs[i];
        EXPECT_GT(z, -4566.0f + 600.0f);
        EXPECT_LT(z, 0.0f);
        if (i > 0) {
          EXPECT_GE(z - zs[i - 1], 100.0f);
        }
        for (const auto& pit : t.pits) EXPECT_TRUE(z < pit.from - 90.0f || z > pit.to + 90.0f) << z;
        for (const glm::vec3& c : t.coinSets) EXPECT_TRUE(z < c.z - 30.0f || z > c.z + 90.0f) << z;
        EXPECT_GE(std::abs(z - (900.0f - 4566.0f)), 40.0f) << "clear of where the key waits at first";
      }
      for (const glm::vec3& c : t.crates) EXPECT_TRUE(c.x == -10.0f || c.x == 0.0f || c.x == 10.0f);
      // The wet set starts before the first pit and reaches into its water.
      EXPECT_LT(t.wetCoinSet.z, t.pits[0].from);
      EXPECT_GT(t.wetCoinSet.z + 60.0f, t.pits[0].from);
    }
}

}  // namespace
}  // namespace endless_test
