// The extras in the level scenes: each level wakes with its bystanders,
// enemy goat and traffic (village) or animals and health bar (jungle), all
// finding what they look up, and they get going.
#include "engine/path/PathFollower.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/level/goat/CharacterController1.h"
#include "engine/ui/ScreenTexture.h"
#include "game/level/life/CarAIMovementController.h"
#include "game/level/life/EnemyGoatCharacter.h"
#include "game/level/life/RagdollController.h"
#include "game/level/life/RoamAnim1.h"
#include "game/level/life/attackingAnimalScript.h"
#include "scenes/LevelLife.h"
#include "tests/scenes/SceneFixture.h"

namespace {

using game::eGAMEPLAY_MODE;

// Enters the finished level scenes, lets them run for a few seconds and compares the extras found
// by type with the counts LifeMix gives for the theme, so a changed mix changes the expectation
// too. The log is cleared before each level is entered, so fault lines from loading count but
// those of the previous level do not. Between the two level tests, a geometric check takes each
// bone of the village figures corner by corner and asks whether it lies inside the figure's own
// collider.
TEST_F(SceneTest, VillageLevelsHoldWalkingBystandersAnIdlingEnemyGoatAndDrivingTraffic) {
  for (const char* scene : {"Village_Theme", "Game"}) {
    SCOPED_TRACE(scene);
    engine.log().Clear();
    // The first letter picks the mode: "Game" enters free roam, "Village_Theme" the time trial.
    EnterLevel(scene, scene[0] == 'G' ? eGAMEPLAY_MODE::FREE_ROAM : eGAMEPLAY_MODE::TIMETRAIL);
    const scenes::LifeCounts mix = scenes::LifeMix(scenes::Theme::Village);
    Frames(2);
    const auto walkers = engine.FindObjectsOfType<game::RagdollController>();
    const auto cars = engine.FindObjectsOfType<game::CarAIMovementController>();
    ASSERT_EQ(static_cast<int>(walkers.size()), mix.bystanders);
    ASSERT_EQ(static_cast<int>(cars.size()), mix.cars);
    ASSERT_EQ(static_cast<int>(engine.FindObjectsOfType<game::EnemyGoatCharacter>().size()), mix.enemyGoats);
    std::vector<glm::vec3> carsAt;
    for (auto* c : cars) carsAt.push_back(c->transform()->position());
    Seconds(3.0);
    EXPECT_EQ(FaultLines(), std::vector<std::string>{});
    // Extras near the follow point move, the others wait for the goat.
    const glm::vec3 look = engine.Find("CamLookAt")->transform().position();
    int walking = 0, driving = 0;
    for (auto* w : walkers) {
      ASSERT_TRUE(w->LookAtObj) << w->name();
      const float d = glm::distance(look, w->transform()->position());
      // Measured afresh from the follow point after the 3 s, because walkers have moved since the
      // level began. Cars are judged below by their own stored distance and a wider limit of 50.
      EXPECT_EQ(w->b_ISAniamting, d < 40.0f) << w->name() << " at " << d;
      walking += w->b_ISAniamting;
    }
    for (size_t i = 0; i < cars.size(); ++i) {
      EXPECT_EQ(cars[i]->_isAnimating, cars[i]->dis < 50.0f) << cars[i]->name();
      EXPECT_FALSE(cars[i]->_isPause) << cars[i]->name();
      if (!cars[i]->_isAnimating) continue;
      ++driving;
      // Straight-line distance over the 3 s, so a driving car must average more than about 3.3
      // units per second.
      EXPECT_GT(glm::distance(cars[i]->transform()->position(), carsAt[i]), 10.0f) << cars[i]->name();
    }
    // Without these minimums the loops above would also pass with every extra frozen.
    EXPECT_GE(walking, 2);
    EXPECT_GE(driving, 1);
    EXPECT_NE(engine.FindObjectOfType<game::EnemyGoatCharacter>()->currentIdle(), "");
  }
}

// The goat knocks a bystander or rams the enemy goat only through the tagged
// collider of the figure; its bones are untagged. A bone sticking out of that
// collider is met first, and a slow goat stops against it without a knock.
TEST_F(SceneTest, EveryFiguresBonesLieInsideItsTaggedCollider) {
  EnterLevel("Village_Theme", eGAMEPLAY_MODE::FREE_ROAM);
  Frames(1);
  std::vector<eng::GameObject*> figures;
  for (auto* w : engine.FindObjectsOfType<game::RagdollController>()) figures.push_back(w->gameObject());
  for (auto* g : engine.FindObjectsOfType<game::EnemyGoatCharacter>()) figures.push_back(g->gameObject());
  ASSERT_FALSE(figures.empty());
  // Below the goat's body box nothing can be met.
  eng::GameObject* goat = engine.FindWithTag("GOAT");
  ASSERT_NE(goat, nullptr);
  auto* goatBox = goat->GetComponent<eng::BoxCollider>();
  ASSERT_NE(goatBox, nullptr);
  // Height of the underside of the goat's box: a centre at 0.7 and a height of 1.2 would give 0.1.
  // It is used below as a height in the figure's space, so goat and figure are compared as if
  // standing on the same level.
  const float reach = goatBox->center().y - goatBox->size().y * 0.5f;
  for (eng::GameObject* figure : figures) {
    SCOPED_TRACE(figure->name());
    auto* box = figure->GetComponent<eng::BoxCollider>();
    auto* capsule = figure->GetComponent<eng::CapsuleCollider>();
    ASSERT_TRUE(box || capsule);
    // Is a point of the figure's own space inside its collider?
    auto inside = [&](glm::vec3 p) {
      if (box) {
        const glm::vec3 d = glm::abs(p - box->center());
        return glm::all(glm::lessThanEqual(d, box->size() * 0.5f));
      }
      const float r = capsule->radius();
      // Half the straight part of the capsule: height 1.8 and radius 0.3 give 0.6. A capsule
      // shorter than its two caps gives 0 and acts as a sphere; a negative value would hand clamp
      // a lower bound above its upper one.
      const float half = std::max(0.0f, capsule->height() * 0.5f - r);
      const glm::vec3 c = capsule->center();
      // Nearest point on the upright axis. With the centre at 0.9 and half 0.6 the axis runs from
      // 0.3 to 1.5, so a point at height 1.7 is measured from 1.5.
      const glm::vec3 onAxis{c.x, std::clamp(p.y, c.y - half, c.y + half), c.z};
      return glm::distance(p, onAxis) <= r;
    };
    int bones = 0;
    for (eng::Rigidbody* rb : figure->GetComponentsInChildren<eng::Rigidbody>(true)) {
      eng::Transform& t = *rb->transform();
      ++bones;
      EXPECT_NE(t.gameObject()->tag(), figure->tag()) << t.gameObject()->name();
      for (int corner = 0; corner < 8; ++corner) {
        // Bits 0, 1 and 2 choose the side on x, y and z: corner 5 is (1, -1, 1).
        const glm::vec3 sign{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f};
        // Treats the bone as a unit cube stretched by its scale, then turned and shifted by its
        // local pose. The result is in the figure's space only while the bone is a direct child of
        // the figure.
        glm::vec3 p = t.localPosition() + t.localRotation() * (t.localScale() * sign * 0.5f);
        // A corner lower than the goat can reach is tested at the reach height instead, so feet
        // may stick out below a capsule's rounded end.
        p.y = std::max(p.y, reach);
        EXPECT_TRUE(inside(p)) << t.gameObject()->name() << " corner " << p.x << ", " << p.y << ", " << p.z;
      }
    }
    // A figure without rigid bodies would otherwise pass with nothing checked.
    EXPECT_GT(bones, 0);
  }
}

TEST_F(SceneTest, JungleLevelsHoldRoamersChasersAndAFullHealthBar) {
  for (const char* scene : {"Jungle_Theme", "GameJungle"}) {
    SCOPED_TRACE(scene);
    engine.log().Clear();
    EnterLevel(scene, scene[0] == 'G' ? eGAMEPLAY_MODE::FREE_ROAM : eGAMEPLAY_MODE::TIMETRAIL);
    const scenes::LifeCounts mix = scenes::LifeMix(scenes::Theme::Jungle);
    Seconds(3.0);
    EXPECT_EQ(FaultLines(), std::vector<std::string>{});
    const auto roamers = engine.FindObjectsOfType<game::RoamAnim1>();
    const auto chasers = engine.FindObjectsOfType<game::attackingAnimalScript>();
    ASSERT_EQ(static_cast<int>(roamers.size()), mix.roamers);
    ASSERT_EQ(static_cast<int>(chasers.size()), mix.chasers);
    for (auto* r : roamers) EXPECT_TRUE(r->Dinos) << r->name();
    for (auto* c : chasers) {
      EXPECT_TRUE(c->Dinos) << c->name();
      EXPECT_TRUE(c->enabled());
      // The power is looked up by object name, so renaming a chaser in the scene can break this.
      EXPECT_GT(game::attackingAnimalScript::animalPower(c->name()), 0.0f) << c->name();
    }
    eng::GameObject* bar = engine.Find("Healthbar");
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->GetComponent<eng::ScreenTexture>()->pixelInset.width, 300.0f);
    // A static flag, shared by both scenes of the loop; it must still be false after 3 s among the
    // chasers.
    EXPECT_FALSE(game::CharacterController1::mb_EnemyHit);
  }
}

}  // namespace
