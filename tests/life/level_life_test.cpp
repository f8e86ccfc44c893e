// The extras in the level scenes: each level wakes with its bystanders,
// enemy goat and traffic (village) or animals and health bar (jungle), all
// finding what they look up, and they get going.
#include "engine/path/PathFollower.h"
#include "game/level/CharacterController1.h"
#include "engine/ui/ScreenTexture.h"
#include "game/level/CarAIMovementController.h"
#include "game/level/EnemyGoatCharacter.h"
#include "game/level/RagdollController.h"
#include "game/level/RoamAnim1.h"
#include "game/level/attackingAnimalScript.h"
#include "scenes/LevelLife.h"
#include "tests/scenes/SceneFixture.h"

namespace {

using game::eGAMEPLAY_MODE;

TEST_F(SceneTest, VillageLevelsHoldWalkingBystandersAnIdlingEnemyGoatAndDrivingTraffic) {
  for (const char* scene : {"Village_Theme", "Game"}) {
    SCOPED_TRACE(scene);
    engine.log().Clear();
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
      EXPECT_EQ(w->b_ISAniamting, d < 40.0f) << w->name() << " at " << d;
      walking += w->b_ISAniamting;
    }
    for (size_t i = 0; i < cars.size(); ++i) {
      EXPECT_EQ(cars[i]->_isAnimating, cars[i]->dis < 50.0f) << cars[i]->name();
      EXPECT_FALSE(cars[i]->_isPause) << cars[i]->name();
      if (!cars[i]->_isAnimating) continue;
      ++driving;
      EXPECT_GT(glm::distance(cars[i]->transform()->position(), carsAt[i]), 10.0f) << cars[i]->name();
    }
    EXPECT_GE(walking, 2);
    EXPECT_GE(driving, 1);
    EXPECT_NE(engine.FindObjectOfType<game::EnemyGoatCharacter>()->currentIdle(), "");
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
      EXPECT_GT(game::attackingAnimalScript::animalPower(c->name()), 0.0f) << c->name();
    }
    eng::GameObject* bar = engine.Find("Healthbar");
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->GetComponent<eng::ScreenTexture>()->pixelInset.width, 300.0f);
    EXPECT_FALSE(game::CharacterController1::mb_EnemyHit);
  }
}

}  // namespace
