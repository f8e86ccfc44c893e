// Particle effects: what Simulate gives off, where the particles go, and how
// play, pause, stop and clear act on them.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"

using namespace eng;

namespace {

constexpr double kFrame = 1.0 / 64;

class Particles : public ::testing::Test {
 protected:
  Engine engine;
  ParticleSystem* fx = nullptr;

  void SetUp() override {
    engine.scenes().Register("Fx", [this](Engine& e) {
      GameObject* o = e.CreateObject("Fx");
      fx = o->AddComponent<ParticleSystem>();
      fx->startLifetime = 1.0f;
      fx->emissionRate = 32.0f;
      fx->startSpeed = 2.0f;
      fx->spread = 0.0f;
    });
    ASSERT_TRUE(engine.LoadSceneNow("Fx"));
  }
  // `n` frames, simulating after each as the window does.
  void Run(int n) {
    for (int i = 0; i < n; ++i) {
      engine.Step(kFrame);
      fx->Simulate();
    }
  }
};

TEST_F(Particles, TheRateAndTheBurstGiveOffParticlesThatDieAtTheirLifetime) {
  fx->burst = 10;
  fx->Simulate();
  EXPECT_EQ(fx->particles().size(), 10u) << "the burst comes with the first look";
  Run(32);  // half a second at 32 a second
  EXPECT_NEAR(static_cast<double>(fx->particles().size()), 10 + 16, 1);
  Run(64 + 32);  // lifetimes are 0.8 to 1.2 s: the burst has gone, the stream is steady
  EXPECT_NEAR(static_cast<double>(fx->particles().size()), 32, 8);
  for (const auto& p : fx->particles()) {
    EXPECT_LT(p.age, p.lifetime);
    EXPECT_GE(p.color.w, 0.0f);
    EXPECT_LE(p.color.w, fx->startColor.w);
  }
}

TEST_F(Particles, TheyRiseAlongTheUpAxisFallUnderGravityAndStayWhereTheyWereGivenOff) {
  fx->burst = 1;
  fx->emissionRate = 0.0f;
  fx->Simulate();
  Run(16);  // a quarter second
  ASSERT_EQ(fx->particles().size(), 1u);
  const auto first = fx->particles()[0];
  EXPECT_NEAR(first.position.x, 0.0f, 1e-4f);
  EXPECT_GT(first.position.y, 0.25f * 2.0f * 0.69f) << "straight up at 70 to 130 % of startSpeed";
  EXPECT_LT(first.position.y, 0.25f * 2.0f * 1.31f);

  // The object moves on; what it gave off stays behind.
  fx->transform()->SetPosition({5, 0, 0});
  Run(1);
  EXPECT_NEAR(fx->particles()[0].position.x, 0.0f, 1e-4f);

  // Turned on its side, gravity on: new particles leave sideways and sink.
  fx->gravityModifier = 1.0f;
  fx->transform()->SetEulerAngles({0, 0, -90});
  fx->Stop();  // a restart, as the game's triggers do it
  fx->Clear();
  fx->Play();
  fx->emissionRate = 16.0f;
  fx->Simulate();
  Run(32);
  ASSERT_FALSE(fx->particles().empty());
  const auto& p = fx->particles().front();  // the oldest, half a second out
  EXPECT_GT(std::abs(p.position.x - 5.0f), 0.5f);
  EXPECT_LT(p.position.y, -0.5f);
  EXPECT_LT(p.velocity.y, -3.0f);
}

TEST_F(Particles, PauseHoldsThemStopLetsThemFadeClearRemovesThem) {
  Run(32);
  const size_t out = fx->particles().size();
  ASSERT_GT(out, 10u);
  fx->Pause();
  const glm::vec3 held = fx->particles()[0].position;
  Run(20);
  EXPECT_EQ(fx->particles().size(), out);
  EXPECT_EQ(fx->particles()[0].position, held);

  fx->Play();
  fx->Stop();
  Run(8);
  const size_t afterStop = fx->particles().size();
  EXPECT_GT(afterStop, 0u) << "stopping ends the emission, not the particles";
  EXPECT_LE(afterStop, out);
  Run(90);
  EXPECT_TRUE(fx->particles().empty()) << "all gone after a lifetime";

  fx->Play();
  Run(16);
  ASSERT_FALSE(fx->particles().empty());
  fx->gameObject()->SetActive(false);  // switching off stops and clears
  fx->Simulate();
  EXPECT_TRUE(fx->particles().empty());
}

TEST_F(Particles, TimeScaleZeroHoldsThemAndALongGapCountsAsOneLifetime) {
  Run(4);
  engine.time().timeScale = 0.0f;
  const size_t n = fx->particles().size();
  Run(30);
  EXPECT_EQ(fx->particles().size(), n);
  engine.time().timeScale = 1.0f;
  fx->maxParticles = 20;
  for (int i = 0; i < 400; ++i) engine.Step(kFrame);  // nobody looks for six seconds
  fx->Simulate();
  EXPECT_EQ(fx->particles().size(), 20u) << "capped, and no older than one lifetime";
  for (const auto& p : fx->particles()) EXPECT_LT(p.age, p.lifetime);
}

TEST_F(Particles, TheSameEffectRunTwiceGivesTheSameParticles) {
  fx->spread = 60.0f;
  Run(40);
  const auto a = fx->particles();
  Engine other;
  ParticleSystem* twin = nullptr;
  other.scenes().Register("Fx", [&](Engine& e) {
    twin = e.CreateObject("Fx")->AddComponent<ParticleSystem>();
    twin->startLifetime = 1.0f;
    twin->emissionRate = 32.0f;
    twin->startSpeed = 2.0f;
    twin->spread = 60.0f;
  });
  ASSERT_TRUE(other.LoadSceneNow("Fx"));
  for (int i = 0; i < 40; ++i) {
    other.Step(kFrame);
    twin->Simulate();
  }
  ASSERT_EQ(twin->particles().size(), a.size());
  for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(twin->particles()[i].position, a[i].position) << i;
  Engine fresh;
  EXPECT_EQ(engine.random().Range(0, 1 << 30), fresh.random().Range(0, 1 << 30))
      << "the game's random source is untouched";
}

}  // namespace
