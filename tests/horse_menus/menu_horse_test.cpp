// The menu horse: its two legs, the stop, the idles every 3 s, a static
// horse, and a scene that gives it too few waypoints.
#include <map>

#include "HorseFixture.h"
#include "engine/anim/Animation.h"
#include "game/horse_menus/menuHorseScript.h"

namespace horse {
namespace {

using game::menuHorseScript;

constexpr glm::vec3 kWalkStart{84.86481f, -0.0858022f, 27.7362f};

class MenuHorseTest : public HorseTest {
 protected:
  // A horse with its clips and rider, and the given waypoints.
  void Build(std::vector<glm::vec3> waypoints, bool isStatic) {
    engine.scenes().Register("Walk", [this, waypoints, isStatic](eng::Engine& e) {
      scenes::horse_menus::BuildStorePage(e);  // services, camera and the store's own static horse
      eng::GameObject* root = e.CreateObject("Walker");
      eng::GameObject* model = e.CreateObject("Model", &root->transform());
      clips = model->AddComponent<eng::Animation>();
      clips->playAutomatically = false;
      for (const char* n : {"runNew", "Horse2ForwardHit", "Horse2Idle1", "Horse2Idle2", "Horse2Eating"})
        clips->AddClip(eng::AnimationClip::Make(n, 1.0f, eng::WrapMode::Loop));
      eng::GameObject* rider = e.CreateObject("Rider", &model->transform());
      riderClips = rider->AddComponent<eng::Animation>();
      riderClips->AddClip(eng::AnimationClip::Make("ride", 1.0f, eng::WrapMode::Loop));
      horse = root->AddComponent<menuHorseScript>();
      horse->horse = model;
      horse->cowBoy = rider;
      horse->staticHorse = isStatic;
      for (size_t i = 0; i < waypoints.size(); ++i) {
        eng::GameObject* w = e.CreateObject("Waypoint" + std::to_string(i));
        w->transform().SetPosition(waypoints[i]);
        horse->targetPos.emplace_back(w);
      }
    });
    Load("Walk");
  }
  glm::vec3 Pos() { return horse->transform()->position(); }
  // The idle clip playing, if any.
  std::string Playing() {
    for (const char* n : {"Horse2ForwardHit", "Horse2Idle1", "Horse2Idle2", "Horse2Eating", "runNew"})
      if (clips->IsPlaying(n)) return n;
    return "";
  }

  menuHorseScript* horse = nullptr;
  eng::Animation* clips = nullptr;
  eng::Animation* riderClips = nullptr;
};

TEST_F(MenuHorseTest, WalksTheFirstLegAtFiveAndTheSecondAtTwentyThenStopsWithinHalfAUnit) {
  const glm::vec3 wp0 = kWalkStart + glm::vec3(-20.0f, 0.0f, 0.0f);
  const glm::vec3 wp1 = wp0 + glm::vec3(0.0f, 0.0f, -30.0f);
  Build({wp0, wp1}, false);
  // The first frame already walked one step from the start point.
  EXPECT_NEAR(glm::length(Pos() - kWalkStart), 5.0f * kFrame, 1e-4f);
  EXPECT_EQ(Playing(), "runNew");
  RunFor(1.0);
  EXPECT_NEAR(glm::length(Pos() - kWalkStart), 5.0f * (1.0f + kFrame), 1e-3f);
  EXPECT_EQ(horse->speed, 5);
  EXPECT_LT(horse->transform()->forward().x, -0.99f);  // facing the waypoint

  while (horse->i == 0 && now() < 10.0) Step();
  EXPECT_NEAR(now(), 19.5 / 5.0, 2 * kFrame);  // switched within 0.5 of waypoint 0
  EXPECT_EQ(horse->speed, 20);
  const glm::vec3 switched = Pos();
  RunFor(0.5);
  EXPECT_NEAR(glm::length(Pos() - switched), 10.0f, 0.1f);

  while (!horse->stopMoving && now() < 10.0) Step();
  ASSERT_TRUE(horse->stopMoving);
  const float left = glm::length(Pos() - wp1);
  EXPECT_LT(left, 0.5f);
  EXPECT_GT(left, 0.0f);  // it stops short of the waypoint
  const glm::vec3 stopped = Pos();
  RunFor(4.0);
  ExpectNear(Pos(), stopped);
}

TEST_F(MenuHorseTest, IdlesEveryThreeSecondsAmongTheFirstThreeClipsAndHoldsTheRider) {
  Build({}, true);                        // a static horse idles from the start
  ExpectNear(Pos(), {0.0f, 0.0f, 0.0f});  // and stays where the scene put it
  EXPECT_FALSE(riderClips->isPlaying());
  std::map<std::string, int> seen;
  const double start = now() - kFrame;
  for (int k = 0; k < 90; ++k) {
    RunFor(start + 3.0 * k + 1.0 - now());  // inside the k-th idle
    ++seen[Playing()];
    riderClips->Play("ride");
    RunFor(start + 3.0 * k + 2.9 - now());
    EXPECT_TRUE(riderClips->isPlaying()) << k;  // no idle in between
    RunFor(start + 3.0 * k + 3.05 - now());
    EXPECT_FALSE(riderClips->isPlaying()) << k;  // the next idle stopped it
  }
  EXPECT_EQ(seen.count("Horse2Eating"), 0u);
  EXPECT_EQ(seen.count(""), 0u);
  EXPECT_EQ(seen.count("runNew"), 0u);
  for (const char* n : {"Horse2ForwardHit", "Horse2Idle1", "Horse2Idle2"}) EXPECT_GT(seen[n], 10) << n;
}

TEST_F(MenuHorseTest, AStartNextToTheFirstWaypointSwitchesToTheSecondInTheFirstFrame) {
  Build({kWalkStart + glm::vec3(0.3f, 0.0f, 0.0f), kWalkStart + glm::vec3(40.0f, 0.0f, 0.0f)}, false);
  EXPECT_EQ(horse->i, 1);
  EXPECT_EQ(horse->speed, 20);
}

TEST_F(MenuHorseTest, WithOneWaypointItWalksThereThenIdlesLikeAStaticHorse) {
  const glm::vec3 wp0 = kWalkStart + glm::vec3(0.0f, 0.0f, 5.0f);
  Build({wp0}, false);
  EXPECT_TRUE(log().HasLine("menuHorseScript: targetPos holds 1 of 2 waypoints"));
  RunFor(2.0);
  EXPECT_TRUE(horse->stopMoving);
  EXPECT_LT(glm::length(Pos() - wp0), 0.5f);
  EXPECT_NE(Playing(), "runNew");
  EXPECT_NE(Playing(), "");
  EXPECT_FALSE(log().Contains("Exception"));
}

}  // namespace
}  // namespace horse
