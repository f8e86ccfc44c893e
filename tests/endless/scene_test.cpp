// The run scenes as the game loads them: a run that plays by itself, the
// seeded track layout, and both scenes loading without faults.
#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/endless/view/EndlessAnim.h"
#include "scenes/EndlessRun.h"
#include "tests/endless/EndlessFixture.h"

namespace endless_test {
namespace {

TEST_F(EndlessTest, ARunnerLeftAloneRunsCrashesAndEndsOnTheBoards) {
  LoadRun();
  game::PlyerMStright* r = Runner();
  EXPECT_EQ(r->gameObject()->name(), "Player");
  EXPECT_EQ(Physics().gravity(), glm::vec3(0.0f, -250.0f, 0.0f));
  const float z0 = r->transform()->position().z;
  Seconds(2.0);
  EXPECT_GT(r->transform()->position().z, z0 + 150.0f);
  EXPECT_TRUE(r->isGround);
  EXPECT_TRUE(StepUntil([&] { return Shown(Director()->saveMeGUI); }, 60.0));
}

TEST_F(EndlessTest, BothRunScenesLoadWithoutFaults) {
  for (const char* scene : {"EndlessRun", "EndlessRunOld"}) {
    SCOPED_TRACE(scene);
    LoadRun(scene);
    Seconds(3.0);
    EXPECT_FALSE(Logged("exception"));
    EXPECT_FALSE(Logged("no runner template"));
    EXPECT_FALSE(Logged("unknown"));
    EXPECT_TRUE(Director()->track1.themes.size() == 5 && Director()->track2.keyPlaces.size() == 5);
  }
}

TEST_F(EndlessTest, TheRunnerCopiedFromItsTemplateJumpsWithItsOwnModel) {
  LoadRun();
  game::PlyerMStright* r = Runner();
  eng::Transform* root = r->transform()->root();
  ASSERT_NE(r->anim.get(), nullptr);
  EXPECT_EQ(r->anim->transform()->root(), root);
  EXPECT_TRUE(r->anim->gameObject()->activeInHierarchy());
  auto* events = r->anim->GetComponent<game::EndlessAnim>();
  ASSERT_NE(events, nullptr);
  EXPECT_EQ(events->animator.get(), r->anim.get());
  EXPECT_EQ(events->Parent.get(), r->gameObject());
  // A jump on the ground plays the copy's jump and lifts the copy.
  r->GameTesting = true;  // whatever lies ahead passes
  ASSERT_TRUE(StepUntil([&] { return r->isGround; }, 1.0));
  const float y0 = r->transform()->position().y;
  r->Jump();
  float top = y0;
  bool jumped = false;
  for (int i = 0; i < 40; ++i) {
    Frames(1);
    top = std::max(top, r->transform()->position().y);
    jumped = jumped || r->anim->GetCurrentAnimatorStateInfo().IsName("Jump");
  }
  EXPECT_TRUE(jumped);
  EXPECT_GT(top, y0 + 5.0f);
}

TEST_F(EndlessTest, TheSelectedGoatRuns) {
  for (int goat : {1, 5}) {
    SCOPED_TRACE(goat);
    game::GlobalVariables::g_iCurrentGoatSelected = goat;
    LoadRun();
    EXPECT_NE(Runner()->gameObject()->transform().Find("Horse_new animation"), nullptr);
    EXPECT_TRUE(Logged("keys available :  10"));
  }
}

TEST_F(EndlessTest, TheTrackLayoutFollowsTheSeed) {
  for (int group : {0, 1}) {
    const scenes::TrackLayout a = scenes::LayOutTrack(42, group), b = scenes::LayOutTrack(42, group);
    const scenes::TrackLayout other = scenes::LayOutTrack(43, group);
    ASSERT_EQ(a.pits.size(), 2u);
    EXPECT_EQ(a.pits[0].from, b.pits[0].from);
    EXPECT_EQ(a.coinSets, b.coinSets);
    EXPECT_NE(a.pits[0].from, other.pits[0].from);
    for (const auto& pit : a.pits) {
      // Clear of the run's first 600 units (the runner starts 4566 before group 0's end).
      EXPECT_GT(pit.from, -4566.0f + 600.0f);
      EXPECT_LT(pit.to, 0.0f);
      for (const glm::vec3& c : a.coinSets) EXPECT_TRUE(c.z + 60.0f < pit.from || c.z > pit.to) << c.z;
    }
    for (const glm::vec3& c : a.coinSets) EXPECT_TRUE(c.x == -10.0f || c.x == 0.0f || c.x == 10.0f);
    EXPECT_EQ(a.keyPlaces.size(), 5u);
  }
}

TEST_F(EndlessTest, ATakenCoinSparklesWhereItWas) {
  LoadRun();
  game::PlyerMStright* r = Runner();
  ASSERT_TRUE(r->coinBurst);
  // The runner's own, drawn with it (not its template's).
  EXPECT_EQ(r->coinBurst->transform().parent(), r->transform());
  EXPECT_TRUE(r->coinBurst->activeInHierarchy());
  auto* fx = r->coinBurst->GetComponent<eng::ParticleSystem>();
  ASSERT_NE(fx, nullptr);
  fx->Simulate();
  EXPECT_TRUE(fx->particles().empty()) << "no sparkle before a coin";

  std::vector<eng::Collider*> coins;
  for (eng::Collider* c : engine.FindObjectsOfType<eng::Collider>())
    if (c->gameObject()->tag() == "Coin") coins.push_back(c);
  ASSERT_GE(coins.size(), 2u);
  for (eng::Collider* coin : {coins[0], coins[1]}) {
    SCOPED_TRACE(coin->gameObject()->name());
    const glm::vec3 at = coin->transform()->position();
    r->OnTriggerEnter(coin);
    fx->Simulate();
    ASSERT_GT(fx->particles().size(), 10u);
    for (const auto& p : fx->particles()) {
      EXPECT_LT(glm::distance(p.position, at), 1.0f) << "given off at the coin";
      EXPECT_GT(p.color.x, p.color.z + 0.5f) << "gold";
    }
    // Spread all round, and gone within a second.
    Frames(8);
    fx->Simulate();
    float lo = 1e9f, hi = -1e9f;
    for (const auto& p : fx->particles()) {
      lo = std::min(lo, p.position.x - at.x);
      hi = std::max(hi, p.position.x - at.x);
    }
    EXPECT_LT(lo, -0.5f);
    EXPECT_GT(hi, 0.5f);
    Seconds(1.0);
    fx->Simulate();
    EXPECT_TRUE(fx->particles().empty());
  }
}

}  // namespace
}  // namespace endless_test
