// Bystanders: movement culling at 40 units from "CamLookAt", the knock (limp
// ragdoll, blood, points, removal 2 s later) and what the goat ignores.
#include "support/GameplayManagerProbe.h"
#include "tests/life/LifeFixture.h"

namespace life_test {
namespace {

using game::GameplayManager;

// Runs bystanders from the fixture through real frames and reads back their switches, bones and
// score. The follow point is placed before the bystander is made, since the first frame already
// decides from it whether the figure walks. One frame then lets the scripts start, and only
// afterwards is the figure moved away from, rammed by a goat or knocked by a direct call. The
// score is a static of GameplayManager, so the knock tests set up a level first and compare
// totals.
class BystanderTest : public LifeTest {
 protected:
  static bool Moving(const Bystander& b) {
    return b.animator->enabled() && b.follower->enabled() && b.tween->enabled();
  }
  // Not the opposite of Moving: with one or two of the three parts on, both return false, so a
  // half-done switch fails either expectation.
  static bool AllStopped(const Bystander& b) {
    return !b.animator->enabled() && !b.follower->enabled() && !b.tween->enabled();
  }
  static bool BonesKinematic(const Bystander& b, bool kinematic) {
    for (GameObject* bone : b.bones)
      if (bone->GetComponent<Rigidbody>()->isKinematic() != kinematic) return false;
    return true;
  }
};

struct CullCase {
  float startDistance;  // where the follow point is in the first frame
  float distance;       // where it is moved to next
  bool moving;          // movement afterwards
};

TEST_F(BystanderTest, MovementRunsInside40UnitsAndExactly40ChangesNothing) {
  const CullCase cases[] = {
      {45.0f, 39.9f, true},   // frozen, comes within: walks again
      {10.0f, 40.1f, false},  // walking, goes beyond: freezes
      {10.0f, 40.0f, true},   // walking, exactly 40: keeps walking
      {45.0f, 40.0f, false},  // frozen, exactly 40: stays frozen
      {45.0f, 45.0f, false},  // beyond at start: switched off in its first frame
  };
  GameObject* look = LookAt({0, 0, 0});
  for (const CullCase& c : cases) {
    look->transform().SetPosition({c.startDistance, 0, 0});
    Bystander b = MakeBystander({0, 0, 0});
    Frames(1);
    // The first frame has no earlier state to keep, so the start distance alone decides: 10 walks,
    // 45 is frozen. Rows that then move to exactly 40 must keep that first answer.
    EXPECT_EQ(b.ragdoll->b_ISAniamting, c.startDistance < 40.0f);
    look->transform().SetPosition({c.distance, 0, 0});
    Frames(2);
    EXPECT_EQ(b.ragdoll->b_ISAniamting, c.moving) << c.startDistance << " -> " << c.distance;
    EXPECT_TRUE(c.moving ? Moving(b) : AllStopped(b)) << c.startDistance << " -> " << c.distance;
    engine.Destroy(b.root);
    Frames(1);
  }
}

TEST_F(BystanderTest, WithoutCamLookAtItLogsAndKeepsWalking) {
  // It stands 100 units from the origin, so treating a missing follow point as the origin would
  // freeze it.
  Bystander b = MakeBystander({100, 0, 0});
  Frames(3);
  EXPECT_TRUE(Logged("RagdollController: no CamLookAt for Bystander"));
  EXPECT_TRUE(Moving(b));
}

TEST_F(BystanderTest, AtStartTheBonesFollowTheAnimation) {
  LookAt({0, 0, 0});
  // The bones are requested loose, so finding them kinematic one frame later shows that the start
  // code switched them.
  Bystander b = MakeBystander({0, 0, 5}, /*looseBones=*/true);
  Frames(1);
  EXPECT_TRUE(BonesKinematic(b, true));
}

TEST_F(BystanderTest, TheGoatKnocksAWalkingBystanderOverForTwentyPoints) {
  Level();
  Ground();
  LookAt({0, 1.2f, 0});
  Bystander b = MakeBystander({0, 0, 3});
  GameObject* goat = Goat({0, 0.7f, 0.5f});
  Frames(1);
  ASSERT_EQ(GameplayManager::Instance()->mGameState, game::eGAME_STATE::PlayState);
  goat->GetComponent<Rigidbody>()->SetVelocity({0, 0, 4});
  for (int i = 0; i < 64 && !b.ragdoll->_bISCollision; ++i) Frames(1);
  ASSERT_TRUE(b.ragdoll->_bISCollision);
  const double hitAt = engine.time().time();

  EXPECT_EQ(GameplayManager::m_iCurrentScore, 20);
  EXPECT_FALSE(b.animator->enabled());
  EXPECT_FALSE(b.root->GetComponent<Collider>()->enabled());
  EXPECT_TRUE(BonesKinematic(b, false));
  EXPECT_TRUE(AllStopped(b));
  ASSERT_TRUE(b.humoid->_bloodParticle);
  const glm::vec3 bleed = b.humoid->_bloodParticle->transform().position();
  EXPECT_FLOAT_EQ(bleed.y, 1.6f);
  EXPECT_NEAR(bleed.z, 3.0f, 0.05f);
  Ref<GameObject> body = b.root, bloodCopy = b.humoid->_bloodParticle;

  // Limp, it falls by physics and the joints hold it together.
  const float neck = glm::distance(b.bones[1]->transform().position(), b.bones[2]->transform().position());
  while (engine.time().time() < hitAt + 1.9) Frames(1);
  ASSERT_TRUE(body);
  EXPECT_LT(b.bones[0]->transform().position().y, 0.8f);
  EXPECT_NEAR(glm::distance(b.bones[1]->transform().position(), b.bones[2]->transform().position()), neck,
              0.15f);
  Seconds(0.2);
  EXPECT_FALSE(body);
  EXPECT_TRUE(bloodCopy);
  EXPECT_EQ(GameplayManager::m_iCurrentScore, 20);
}

TEST_F(BystanderTest, AKnockOutsidePlayScoresNothingButStillRemovesTheBystander) {
  GameplayManager* gm = Level();
  LookAt({0, 0, 0});
  Bystander b = MakeBystander({0, 0, 3});
  Frames(1);
  game::GameplayManagerProbe::SetState(*gm, game::eGAME_STATE::PauseState);
  Ref<GameObject> body = b.root;
  ASSERT_TRUE(game::HumoidCollision::KnockWalking(*b.root));
  EXPECT_EQ(GameplayManager::m_iCurrentScore, 0);
  EXPECT_TRUE(b.ragdoll->_bISCollision);
  Seconds(2.1);
  EXPECT_FALSE(body);
}

TEST_F(BystanderTest, ACharacterWithoutAnAnimatorIsIgnored) {
  Level();
  GameObject* statue = engine.CreateObject("Statue");
  statue->SetTag("Character");
  statue->transform().SetPosition({0, 0.9f, 2.0f});
  statue->AddComponent<BoxCollider>();
  GameObject* goat = Goat({0, 0.9f, 0.5f});
  Frames(1);
  goat->GetComponent<Rigidbody>()->SetVelocity({0, 0, 3});
  Seconds(0.5);
  EXPECT_EQ(GameplayManager::m_iCurrentScore, 0);
  EXPECT_TRUE(statue->GetComponent<Collider>()->enabled());
  // The direct call checks the refusal itself, whether or not the goat touched the statue.
  EXPECT_FALSE(game::HumoidCollision::KnockWalking(*statue));
}

}  // namespace
}  // namespace life_test
