// Ray casts: nearest hit, what it reports, triggers, layers, the main camera.
#include <cmath>

#include "engine/core/Camera.h"
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

// Casts rays at scenes of unit boxes and checks which collider is reported and with what hit data.
// Tests on this fixture share three boxes along +z: a trigger at z = 3, a tagged body at 5 and a
// plain box at 10, so a change in filtering shows up as a different name. The scene is rebuilt for
// each test, so one can change layers or flags without disturbing the next. The camera test starts
// from the base fixture and places its own boxes.
class RaycastTest : public PhysicsTest {
 protected:
  void SetUp() override {
    GameObject* zone = Box("zone", {0, 0, 3}, {1, 1, 1});
    zone->GetComponent<BoxCollider>()->SetTrigger(true);
    near = Box("near", {0, 0, 5}, {1, 1, 1}, 1.0f);
    near->GetComponent<Rigidbody>()->SetUseGravity(false);
    near->SetTag("Crate");
    near->SetLayer(8);
    Box("far", {0, 0, 10}, {1, 1, 1});
  }
  GameObject* near = nullptr;
};

TEST_F(RaycastTest, NearestHitWithItsNameTagPointAndDistance) {
  RaycastHit hit;
  // The direction has length 2 on purpose: distance must still come out in world units, 5 - 0.5 =
  // 4.5, not 2.25. Ignore lets the ray through the trigger in front.
  ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 2}, 100, hit, PhysicsService::kAllLayers,
                              QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.name, "near");
  EXPECT_EQ(hit.tag, "Crate");
  EXPECT_EQ(hit.gameObject, near);
  EXPECT_EQ(hit.collider, near->GetComponent<BoxCollider>());
  EXPECT_EQ(hit.rigidbody, near->GetComponent<Rigidbody>());
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
  EXPECT_NEAR(hit.point.z, 4.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
  // Stops 0.1 short of the face at 4.5.
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 4.4f, hit, PhysicsService::kAllLayers,
                               QueryTriggerInteraction::Ignore));
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, -1}, 100, hit));
}

TEST_F(RaycastTest, TriggersAreHitUnlessAskedOtherwise) {
  RaycastHit hit;
  // With no trigger option given, queriesHitTriggers decides. The zone's front face is at 3 - 0.5
  // = 2.5.
  ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
  EXPECT_EQ(hit.name, "zone");
  EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
  physics.queriesHitTriggers = false;
  ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
  EXPECT_EQ(hit.name, "near");
  // The flag is still false here, so this shows that an explicit option overrides it.
  ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 100, hit, PhysicsService::kAllLayers,
                              QueryTriggerInteraction::Collide));
  EXPECT_EQ(hit.name, "zone");
}

TEST_F(RaycastTest, LayerMaskSkipsLayers) {
  RaycastHit hit;
  // Clears only bit 8, near's layer. The zone stays in the mask, so Ignore is still needed to
  // reach far.
  ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 100, hit, ~(1u << 8), QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.name, "far");
  EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
  near->SetLayer(2);  // "Ignore Raycast": out of the default mask
  // Starts at z = 4, beyond the zone's back face at 3.5, so the trigger can't be the nearest hit.
  ASSERT_TRUE(Raycast(engine, {0, 0, 4}, {0, 0, 1}, 100, hit));
  EXPECT_EQ(hit.name, "far");
}

TEST_F(RaycastTest, RayFindsTheChildColliderOfACompoundBody) {
  GameObject* cart = engine.CreateObject("cart");
  cart->transform().SetPosition({10, 0, 0});
  cart->AddComponent<BoxCollider>();
  auto* rb = cart->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  GameObject* flag = engine.CreateObject("flag", &cart->transform());
  flag->transform().SetLocalPosition({0, 3, 0});
  flag->AddComponent<SphereCollider>();
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({10, 3, -5}, {0, 0, 1}, 100, hit));
  EXPECT_EQ(hit.name, "flag");
  EXPECT_EQ(hit.rigidbody, rb);
  // The name comes from the object holding the collider, but the transform is that of the body's
  // object.
  EXPECT_EQ(hit.transform, &cart->transform());
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  ASSERT_TRUE(physics.Raycast({10, 0, -5}, {0, 0, 1}, 100, hit));
  EXPECT_EQ(hit.name, "cart");
}

TEST_F(PhysicsTest, RaysMeetALongFlatBoxExactlyAlongItsWholeLength) {
  // A road piece 60 wide, 4 deep and 2250 long, its top at y = 0, and one
  // turned a quarter about y: a ray straight down anywhere over them stops on
  // the top, facing up.
  Box("road", {0, -2, 900}, {60, 4, 2250});
  GameObject* across = Box("across", {5000, -2, 0}, {60, 4, 2250});
  across->transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  for (float z = -200.0f; z <= 2000.0f; z += 25.0f)
    for (float x : {-20.0f, 0.0f, 10.0f}) {
      SCOPED_TRACE(testing::Message() << "x " << x << " z " << z);
      for (float y : {0.5f, 1.0f, 3.0f}) {
        RaycastHit hit;
        ASSERT_TRUE(physics.Raycast({x, y, z}, {0, -1, 0}, 4.0f, hit));
        EXPECT_EQ(hit.name, "road");
        EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
        EXPECT_NEAR(hit.distance, y, 1e-3f);
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
      }
      RaycastHit hit;
      ASSERT_TRUE(physics.Raycast({5000 + z - 900, 1, x}, {0, -1, 0}, 4.0f, hit));
      EXPECT_EQ(hit.name, "across");
      EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    }
  RaycastHit hit;
  EXPECT_FALSE(physics.Raycast({0, 5, 900}, {0, -1, 0}, 4.9f, hit));   // stops short of the top
  EXPECT_FALSE(physics.Raycast({31, 1, 900}, {0, -1, 0}, 4.0f, hit));  // beside it
  // Along its side: the end face, facing back.
  ASSERT_TRUE(physics.Raycast({0, -1, -300}, {0, 0, 1}, 500.0f, hit));
  EXPECT_NEAR(hit.point.z, -225.0f, 1e-2f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
}

TEST_F(PhysicsTest, ScreenPointRayFromTheMainCamera) {
  GameObject* cam = engine.CreateObject("cam");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition({0, 0, -10});
  cam->AddComponent<Camera>();
  Box("target", {0, 0, 0}, {1, 1, 1});
  Box("side", {4, 0, 0}, {1, 1, 1});
  RaycastHit hit;
  const glm::vec2 centre(engine.screen().width / 2.0f, engine.screen().height / 2.0f);
  ASSERT_TRUE(RaycastFromScreen(engine, centre, hit));
  EXPECT_EQ(hit.name, "target");
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
  // The side box, as the camera sees it.
  const glm::vec3 p = cam->GetComponent<Camera>()->WorldToScreenPoint({4, 0, -0.5f});
  // Projecting a point on the box's front face and casting back through that pixel checks that the
  // two conversions agree.
  ASSERT_TRUE(RaycastFromScreen(engine, {p.x, p.y}, hit));
  EXPECT_EQ(hit.name, "side");
  EXPECT_FALSE(RaycastFromScreen(engine, {0, 0}, hit));
  cam->SetTag("Untagged");  // no main camera: no ray
  EXPECT_FALSE(RaycastFromScreen(engine, centre, hit));
}

}  // namespace
}  // namespace physics_test
