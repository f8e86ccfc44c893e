// Ragdolls from joints: the figure's bones follow it while kinematic and
// fall together by physics once loose.
#include "tests/life/LifeFixture.h"

namespace life_test {
namespace {

TEST_F(LifeTest, AKinematicRagdollFollowsItsFigureAndALooseOneFallsInOnePiece) {
  Ground();
  GameObject* figure = engine.CreateObject("Figure");
  std::vector<GameObject*> bones = BuildRagdoll(engine, *figure, HumanoidRagdoll());
  ASSERT_EQ(bones.size(), 11u);
  int hinges = 0, balls = 0;
  for (GameObject* b : bones) {
    hinges += b->GetComponent<HingeJoint>() != nullptr;
    balls += b->GetComponent<CharacterJoint>() != nullptr;
    EXPECT_TRUE(b->GetComponent<Rigidbody>()->isKinematic());
  }
  EXPECT_EQ(hinges, 4);  // knees and elbows
  EXPECT_EQ(balls, 6);   // spine, neck, shoulders, hips

  figure->transform().SetPosition({3, 0, 0});
  Frames(4);
  EXPECT_NEAR(bones[2]->transform().position().x, 3.0f, 1e-4f);
  EXPECT_NEAR(bones[2]->GetComponent<Rigidbody>()->position().x, 3.0f, 1e-4f);

  auto dist = [&](int a, int b) {
    return glm::distance(bones[static_cast<size_t>(a)]->transform().position(),
                         bones[static_cast<size_t>(b)]->transform().position());
  };
  const float neck = dist(1, 2), knee = dist(7, 8), hip = dist(0, 7);
  SetRagdollKinematic(*figure, false);
  bones[1]->GetComponent<Rigidbody>()->AddForce({0, 0, 30}, ForceMode::Impulse);
  Seconds(2.0);
  EXPECT_LT(bones[2]->transform().position().y, 1.0f);  // the head came down
  EXPECT_NEAR(dist(1, 2), neck, 0.15f);
  EXPECT_NEAR(dist(7, 8), knee, 0.15f);
  EXPECT_NEAR(dist(0, 7), hip, 0.15f);
  for (GameObject* b : bones) EXPECT_GT(b->transform().position().y, -0.2f) << b->name();
}

}  // namespace
}  // namespace life_test
