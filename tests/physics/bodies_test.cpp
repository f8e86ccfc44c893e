// Rigid bodies: gravity, drag, forces, kinematic bodies, CCD, run-time changes.
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

// Checks rigid bodies by building small scenes of boxes and other shapes, stepping the physics at
// 0.02 s and comparing positions and velocities with hand-worked values. Box without a mass makes
// a static collider, and with one it adds a Rigidbody. Code sets a body up through its components,
// a step simulates it, and the result is read back from the transform or the Rigidbody. The
// ground's top is at 0.5, so a unit box comes to rest with its centre at 1.0. The later tests
// cover joints, the wheeled vehicle, copies and switching bodies off and on.
TEST_F(PhysicsTest, FallingBoxLandsOnStaticBoxAndComesToRest) {
  Ground();
  GameObject* box = Box("box", {0, 4, 0}, {1, 1, 1}, 1.0f);
  auto* rb = box->GetComponent<Rigidbody>();
  Steps(10);
  EXPECT_LT(box->transform().position().y, 4.0f);  // the transform follows the body
  EXPECT_LT(rb->velocity().y, -1.0f);
  Steps(140);
  EXPECT_NEAR(box->transform().position().y, 1.0f, 0.03f);
  EXPECT_NEAR(glm::length(rb->velocity()), 0.0f, 0.05f);
  Steps(150);  // still for two seconds: asleep
  EXPECT_TRUE(rb->isSleeping());
  EXPECT_NEAR(box->transform().position().y, 1.0f, 0.03f);
  rb->WakeUp();
  EXPECT_FALSE(rb->isSleeping());
}

TEST_F(PhysicsTest, FreeFallFollowsTheGravityAndItsChanges) {
  GameObject* box = Box("box", {0, 100, 0}, {1, 1, 1}, 1.0f);
  auto* rb = box->GetComponent<Rigidbody>();
  rb->SetAngularDrag(0);
  // 50 steps of 0.02 s make one second, so the speed equals the gravity, 9.81.
  Steps(50);  // one second
  EXPECT_NEAR(rb->velocity().y, -9.81f, 1e-3f);
  physics.SetGravity({0, 0, 5});
  Steps(50);
  // The new gravity replaces the old one but leaves the speed already gained, so y stays at -9.81
  // while z grows to 5.
  EXPECT_NEAR(rb->velocity().y, -9.81f, 1e-3f);
  EXPECT_NEAR(rb->velocity().z, 5.0f, 1e-3f);
  rb->SetUseGravity(false);
  // Without gravity or a force the velocity must stay as it is, so any difference would be
  // leftover acceleration.
  const glm::vec3 v = rb->velocity();
  Steps(10);
  EXPECT_NEAR(glm::length(rb->velocity() - v), 0.0f, 1e-4f);
}

TEST_F(PhysicsTest, ScaleOfTheTransformAppliesToTheShape) {
  Ground();
  GameObject* ball = engine.CreateObject("ball");
  ball->transform().SetPosition({0, 3, 0});
  ball->transform().SetLocalScale({2, 2, 2});
  ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
  ball->AddComponent<Rigidbody>();
  Steps(150);
  EXPECT_NEAR(ball->transform().position().y, 1.5f, 0.03f);  // radius 1 on a top at 0.5
}

// Each collider shape, at its own size and the transform's scale, rests on
// the ground with its lowest point on the ground's top (y = 0.5). Rotation is
// frozen so that round ends stand still.
struct ShapeCase {
  // Chooses the collider in AddShape and also names the test, so a new row needs a matching branch
  // there.
  const char* name;
  glm::vec3 scale;
  float restY;  // the centre at rest
};
class ShapeTest : public PhysicsTest, public ::testing::WithParamInterface<ShapeCase> {
 protected:
  void AddShape(GameObject* o, const std::string& name) {
    if (name == "capsule upright") {
      auto* c = o->AddComponent<CapsuleCollider>();
      c->SetRadius(0.25f);
      c->SetHeight(2.0f);  // caps included
    } else if (name == "capsule along x") {
      auto* c = o->AddComponent<CapsuleCollider>();
      c->SetRadius(0.25f);
      c->SetHeight(2.0f);
      c->SetDirection(0);
    } else if (name == "cylinder stretched") {
      auto* c = o->AddComponent<CylinderCollider>();
      c->SetRadius(0.5f);
      c->SetHeight(1.0f);
    } else if (name == "cylinder along z") {
      auto* c = o->AddComponent<CylinderCollider>();
      c->SetRadius(0.4f);
      c->SetHeight(3.0f);
      c->SetDirection(2);
    } else if (name == "convex pyramid") {
      o->AddComponent<MeshCollider>()->SetVertices({{-0.5f, -0.2f, -0.5f},
                                                    {0.5f, -0.2f, -0.5f},
                                                    {0.5f, -0.2f, 0.5f},
                                                    {-0.5f, -0.2f, 0.5f},
                                                    {0, 0.8f, 0}});
    } else if (name == "sphere squashed") {
      o->AddComponent<SphereCollider>()->SetRadius(0.5f);  // the largest scale sets the radius
    }
  }
};

TEST_P(ShapeTest, RestsOnTheGroundAtItsOwnSize) {
  const ShapeCase& c = GetParam();
  Ground();
  GameObject* o = engine.CreateObject(c.name);
  o->transform().SetPosition({0, 4, 0});
  o->transform().SetLocalScale(c.scale);
  AddShape(o, c.name);
  auto* rb = o->AddComponent<Rigidbody>();
  rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
  Steps(200);
  EXPECT_NEAR(o->transform().position().y, c.restY, 0.03f);
  EXPECT_NEAR(glm::length(rb->velocity()), 0.0f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeTest,
                         ::testing::Values(ShapeCase{"capsule upright", {1, 1, 1}, 1.5f},
                                           ShapeCase{"capsule along x", {1, 1, 1}, 0.75f},
                                           ShapeCase{"cylinder stretched", {1, 3, 1}, 2.0f},
                                           ShapeCase{"cylinder along z", {1, 1, 1}, 0.9f},
                                           ShapeCase{"convex pyramid", {1, 1, 1}, 0.7f},
                                           ShapeCase{"sphere squashed", {1, 0.5f, 1}, 1.0f}),
                         [](const auto& info) {
                           // GoogleTest allows letters, digits and underscores in parameter names,
                           // so the spaces have to be replaced.
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (ch == ' ') ch = '_';
                           return n;
                         });

// The factor is 1 - drag * 0.02, held at 0 from below: drag 10 gives 0.8, and drag 80 would give
// -0.6 but stops the body instead of reversing it.
struct DragCase {
  float drag;
  float factor;  // expected velocity ratio after one step
};
class DragTest : public PhysicsTest, public ::testing::WithParamInterface<DragCase> {};

// Linear and angular velocity follow the same rule. The second step multiplies again, so with drag
// 10 the x speed goes from 10 to 8 to 6.4.
TEST_P(DragTest, DragScalesTheVelocityOncePerStep) {
  GameObject* box = Box("box", {0, 0, 0}, {1, 1, 1}, 1.0f);
  auto* rb = box->GetComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetDrag(GetParam().drag);
  rb->SetAngularDrag(GetParam().drag);
  rb->SetVelocity({10, 0, -4});
  rb->SetAngularVelocity({0, 2, 0});
  Steps(1);
  EXPECT_NEAR(rb->velocity().x, 10.0f * GetParam().factor, 1e-5f);
  EXPECT_NEAR(rb->velocity().z, -4.0f * GetParam().factor, 1e-5f);
  EXPECT_NEAR(rb->angularVelocity().y, 2.0f * GetParam().factor, 1e-5f);
  Steps(1);
  EXPECT_NEAR(rb->velocity().x, 10.0f * GetParam().factor * GetParam().factor, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Factors, DragTest,
                         ::testing::Values(DragCase{0.0f, 1.0f}, DragCase{0.5f, 0.99f}, DragCase{2.0f, 0.96f},
                                           DragCase{10.0f, 0.8f}, DragCase{80.0f, 0.0f}));

// For a force of 1 on mass 2: Force gives 1 / 2 * 0.02 = 0.01, Acceleration leaves out the mass
// and gives 0.02, Impulse leaves out the time and gives 0.5, and VelocityChange leaves out both.
struct ForceCase {
  ForceMode mode;
  float expected;  // velocity after one step for (1, 0, 0) on mass 2
};
class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, ModesScaleByMassAndStepAsTheyShould) {
  GameObject* box = Box("box", {0, 0, 0}, {1, 1, 1}, 2.0f);
  auto* rb = box->GetComponent<Rigidbody>();
  rb->SetUseGravity(false);
  // The first step lets the body settle into the world, so the force is added to one that is
  // already simulated.
  Steps(1);
  rb->AddForce({1, 0, 0}, GetParam().mode);
  EXPECT_EQ(rb->velocity().x, 0.0f);  // acts in the next step
  Steps(1);
  EXPECT_NEAR(rb->velocity().x, GetParam().expected, 1e-6f);
  Steps(1);  // used up: nothing more
  EXPECT_NEAR(rb->velocity().x, GetParam().expected, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{ForceMode::Force, 0.01f},
                                           ForceCase{ForceMode::Acceleration, 0.02f},
                                           ForceCase{ForceMode::Impulse, 0.5f},
                                           ForceCase{ForceMode::VelocityChange, 1.0f}));

// The impulse comes before SetMass, yet the result is 8 / 4 = 2: it is kept until the step and
// divided by the mass the body has then. Turning gravity off afterwards does not disturb it.
TEST_F(PhysicsTest, ImpulseOnABodyAddedThisFrameUsesTheMassSetAfterIt) {
  GameObject* box = Box("box", {0, 0, 0}, {1, 1, 1});
  auto* rb = box->AddComponent<Rigidbody>();
  rb->AddForce({0, 0, 8}, ForceMode::Impulse);
  rb->SetMass(4);
  rb->SetUseGravity(false);
  Steps(1);
  EXPECT_NEAR(rb->velocity().z, 2.0f, 1e-5f);
}

TEST_F(PhysicsTest, FreezeFlagsHoldAxes) {
  GameObject* box = Box("box", {0, 5, 0}, {1, 1, 1}, 1.0f);
  auto* rb = box->GetComponent<Rigidbody>();
  // The flags combine as bits. Freezing y holds the box against gravity, and x stays free, so 3
  // units a second carry it about 3 units in the 50 steps.
  rb->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
  rb->AddForce({3, 0, 0}, ForceMode::VelocityChange);
  // Would give a spin of 5 at once if rotation were not frozen.
  rb->AddTorque({0, 5, 0}, ForceMode::VelocityChange);
  Steps(50);
  EXPECT_NEAR(box->transform().position().y, 5.0f, 1e-4f);
  EXPECT_GT(box->transform().position().x, 2.5f);
  EXPECT_NEAR(glm::length(rb->angularVelocity()), 0.0f, 1e-6f);
}

TEST_F(PhysicsTest, KinematicBodyIsNotMovedByCollisionsButMovesByCode) {
  GameObject* plate = Box("plate", {0, 0, 0}, {4, 0.5f, 4}, 1.0f);
  auto* kin = plate->GetComponent<Rigidbody>();
  kin->SetKinematic(true);
  // Heavy and fast on purpose: 50 times the plate's mass at 20 units a second would push away a
  // plate that was not kinematic.
  GameObject* box = Box("box", {0, 3, 0}, {1, 1, 1}, 50.0f);
  box->GetComponent<Rigidbody>()->SetVelocity({0, -20, 0});
  Steps(100);
  EXPECT_EQ(plate->transform().position(), glm::vec3(0, 0, 0));
  // The plate's top is at 0.25 and half the box is 0.5, which makes 0.75.
  EXPECT_NEAR(box->transform().position().y, 0.75f, 0.03f);  // resting on the plate
  EXPECT_EQ(kin->velocity(), glm::vec3(0.0f));
  kin->AddForce({0, 100, 0}, ForceMode::Impulse);  // ignored
  for (int i = 1; i <= 50; ++i) {
    // One target is set before each step. Moving 0.02 in a step of 0.02 s gives the plate a speed,
    // which is what lifts the box with it; the full unit takes the box from 0.75 to 1.75.
    kin->MovePosition({0, 0.02f * i, 0});  // lifts one unit per second
    Steps(1);
  }
  EXPECT_NEAR(plate->transform().position().y, 1.0f, 1e-4f);
  EXPECT_NEAR(box->transform().position().y, 1.75f, 0.05f);  // carried up
}

TEST_F(PhysicsTest, TransformMovedByGameCodePlacesTheBody) {
  Ground();
  GameObject* box = Box("box", {0, 1, 0}, {1, 1, 1}, 1.0f);
  Steps(20);
  // A jump set on the transform has to win over the simulated position; otherwise the next step
  // would write the box back to where it lay.
  box->transform().SetPosition({5, 10, 0});
  Steps(1);
  EXPECT_NEAR(box->GetComponent<Rigidbody>()->position().x, 5.0f, 1e-4f);
  EXPECT_LT(box->transform().position().y, 10.0f);  // and it falls from there
  // A static collider moved by code is where rays find it.
  GameObject* wall = Box("wall", {0, 0, 20}, {2, 2, 1});
  RaycastHit hit;
  EXPECT_FALSE(physics.Raycast({30, 0, 0}, {0, 0, 1}, 100, hit));
  wall->transform().SetPosition({30, 0, 20});
  // No step runs between the move and this ray, so the query itself has to pick up the new place.
  // The near face is at 20 - 0.5 = 19.5.
  ASSERT_TRUE(physics.Raycast({30, 0, 0}, {0, 0, 1}, 100, hit));
  EXPECT_EQ(hit.name, "wall");
  EXPECT_NEAR(hit.distance, 19.5f, 1e-3f);
}

// One detection mode and whether the wall stops the piece under it.
struct CcdCase {
  CollisionDetectionMode mode;
  bool stopped;
};
class CcdTest : public PhysicsTest, public ::testing::WithParamInterface<CcdCase> {};

TEST_P(CcdTest, SmallFastPieceAndThinWall) {
  Box("wall", {5, 0, 0}, {0.05f, 4, 4});
  GameObject* piece = Box("piece", {0, 0, 0}, {0.1f, 0.1f, 0.1f}, 0.2f);
  auto* rb = piece->GetComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetCollisionDetectionMode(GetParam().mode);
  // At 100 units a second the piece stands at 0, 2, 4 and 6 on successive steps, while the wall
  // covers about 4.975 to 5.025. Testing those places alone never finds an overlap.
  rb->SetVelocity({100, 0, 0});
  Steps(10);
  if (GetParam().stopped)
    EXPECT_LT(piece->transform().position().x, 5.0f);
  else
    EXPECT_GT(piece->transform().position().x, 5.0f);  // two metres a step jumps the wall
}

INSTANTIATE_TEST_SUITE_P(Modes, CcdTest,
                         ::testing::Values(CcdCase{CollisionDetectionMode::Discrete, false},
                                           CcdCase{CollisionDetectionMode::Continuous, true},
                                           CcdCase{CollisionDetectionMode::ContinuousDynamic, true}));

TEST_F(PhysicsTest, StaticColliderTurnsDynamicWhenARigidbodyIsAdded) {
  Ground();
  GameObject* crate = Box("crate", {0, 3, 0}, {1, 1, 1});
  Steps(5);
  // Exactly equal, because without a Rigidbody nothing writes to the transform.
  EXPECT_EQ(crate->transform().position().y, 3.0f);
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({0, 10, 0}, {0, -1, 0}, 20, hit));
  EXPECT_EQ(hit.collider, crate->GetComponent<BoxCollider>());
  EXPECT_EQ(hit.rigidbody, nullptr);
  // The collider has already been in the world as a static one and now has to be rebuilt as part
  // of a moving body; the second ray must report that body.
  auto* rb = crate->AddComponent<Rigidbody>();
  Steps(100);
  EXPECT_NEAR(crate->transform().position().y, 1.0f, 0.03f);
  ASSERT_TRUE(physics.Raycast({0, 10, 0}, {0, -1, 0}, 20, hit));
  EXPECT_EQ(hit.rigidbody, rb);
  EXPECT_EQ(crate->GetComponent<BoxCollider>()->attachedRigidbody(), rb);
  // Taking the body away leaves a static collider where the crate stands.
  engine.Destroy(rb);
  // One step lets the removal take effect before the collider is looked at again.
  Steps(1);
  EXPECT_EQ(crate->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
  // Losing the body must not take the collider out of the world, so the ray still finds it.
  EXPECT_TRUE(crate->GetComponent<BoxCollider>()->inWorld());
  ASSERT_TRUE(physics.Raycast({0, 10, 0}, {0, -1, 0}, 20, hit));
  EXPECT_EQ(hit.name, "crate");
}

TEST_F(PhysicsTest, DeactivatedBodyLeavesTheWorldAndComesBackOnActivation) {
  GameObject* box = Box("box", {0, 10, 0}, {1, 1, 1}, 1.0f);
  Steps(10);
  const float y = box->transform().position().y;
  // While inactive the box neither falls nor counts as a body nor stops rays; its transform keeps
  // the last height exactly.
  box->SetActive(false);
  Steps(10);
  EXPECT_EQ(box->transform().position().y, y);
  EXPECT_EQ(physics.bodyCount(), 0u);
  RaycastHit hit;
  EXPECT_FALSE(physics.Raycast({0, 20, 0}, {0, -1, 0}, 30, hit));
  box->SetActive(true);
  Steps(10);
  EXPECT_LT(box->transform().position().y, y);
  EXPECT_EQ(physics.bodyCount(), 1u);
}

TEST_F(PhysicsTest, ChildBodyIsWrittenUnderItsMovingParent) {
  // Two falling bodies, one the child of the other: each lands where the
  // simulation has it, whatever order they were created in.
  GameObject* parent = Box("parent", {0, 5, 0}, {1, 1, 1}, 1.0f);
  GameObject* child = engine.CreateObject("child", &parent->transform());
  child->transform().SetLocalPosition({3, 0, 0});
  child->AddComponent<BoxCollider>();
  auto* childBody = child->AddComponent<Rigidbody>();
  Steps(25);
  // 25 steps are 0.5 s, so the fall is 0.5 * 9.81 * 0.25, about 1.226, ending near 3.774. A step
  // that updates velocity first falls 1.275, which just fits the tolerance of 0.05. If the
  // parent's movement were added to the child's own, the child would fall twice as far.
  const float expected = 5.0f - 0.5f * 9.81f * 0.25f;
  EXPECT_NEAR(parent->transform().position().y, expected, 0.05f);
  EXPECT_NEAR(child->transform().position().y, expected, 0.05f);
  EXPECT_NEAR(childBody->position().y, child->transform().position().y, 1e-4f);
  EXPECT_NEAR(child->transform().position().x, 3.0f, 1e-4f);
}

TEST_F(PhysicsTest, HingeJointKeepsTheBodiesTogether) {
  GameObject* post = Box("post", {0, 5, 0}, {0.5f, 0.5f, 0.5f}, 1.0f);
  post->GetComponent<Rigidbody>()->SetKinematic(true);
  GameObject* door = Box("door", {1.5f, 5, 0}, {1.5f, 0.2f, 0.2f}, 1.0f);
  auto* hinge = door->AddComponent<HingeJoint>();
  hinge->connectedBody = post->GetComponent<Rigidbody>();
  hinge->anchor = {-0.75f, 0, 0};
  hinge->axis = {0, 0, 1};
  const glm::vec3 pivot(0.75f, 5, 0);
  float lowest = 5;
  for (int i = 0; i < 100; ++i) {
    Steps(1);
    EXPECT_NEAR(glm::distance(door->transform().position(), pivot), 0.75f, 0.03f) << "step " << i;
    lowest = std::min(lowest, door->transform().position().y);
  }
  EXPECT_TRUE(hinge->inWorld());
  EXPECT_LT(lowest, 4.4f);                                   // it swung down
  EXPECT_NEAR(door->transform().position().z, 0.0f, 1e-3f);  // about the hinge axis only
}

struct JointBreakProbe : Component {
  float brokenWith = -1;
  void OnJointBreak(float force) { brokenWith = force; }
  static void Describe(TypeInfo<JointBreakProbe>& t) {
    t.Method("OnJointBreak", &JointBreakProbe::OnJointBreak);
  }
};

// The joint carries a mass of 1, a load of about 9.81, so a limit of 2 gives way while 1000 and
// infinity hold.
struct BreakCase {
  float breakForce;
  bool breaks;
};
class FixedJointTest : public PhysicsTest, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(FixedJointTest, HoldsAgainstGravityUntilItsBreakForce) {
  GameObject* lamp = Box("lamp", {0, 5, 0}, {0.5f, 0.5f, 0.5f}, 1.0f);
  auto* probe = lamp->AddComponent<JointBreakProbe>();
  // No connected body is set, so the joint fixes the lamp to the world.
  auto* joint = lamp->AddComponent<FixedJoint>();
  joint->breakForce = GetParam().breakForce;
  // A Ref turns empty once its object is destroyed, so it can still be tested after the break,
  // when the plain pointer would dangle.
  Ref<FixedJoint> handle(joint);
  Steps(50);
  if (GetParam().breaks) {
    EXPECT_FALSE(handle);
    // The callback gets the joint's limit, not the load that was measured.
    EXPECT_EQ(probe->brokenWith, GetParam().breakForce);
    EXPECT_LT(lamp->transform().position().y, 4.0f);
  } else {
    EXPECT_TRUE(handle);
    EXPECT_EQ(probe->brokenWith, -1);
    EXPECT_NEAR(lamp->transform().position().y, 5.0f, 0.02f);
  }
}

INSTANTIATE_TEST_SUITE_P(Forces, FixedJointTest,
                         ::testing::Values(BreakCase{std::numeric_limits<float>::infinity(), false},
                                           BreakCase{1000.0f, false}, BreakCase{2.0f, true}));

TEST_F(PhysicsTest, CharacterJointHangsALimbFromItsParent) {
  GameObject* torso = Box("torso", {0, 5, 0}, {0.5f, 1, 0.3f}, 1.0f);
  torso->GetComponent<Rigidbody>()->SetKinematic(true);
  GameObject* arm = Box("arm", {0, 5, 0.8f}, {0.2f, 0.2f, 0.6f}, 1.0f);
  auto* joint = arm->AddComponent<CharacterJoint>();
  joint->connectedBody = torso->GetComponent<Rigidbody>();
  // The arm is 0.6 long and its centre is at z 0.8, so this end lies at z 0.5.
  joint->anchor = {0, 0, -0.3f};
  joint->axis = {0, 0, 1};
  Steps(100);
  const glm::vec3 shoulder(0, 5, 0.5f);
  // Follows the arm's end through its present position and rotation, so the arm may swing as long
  // as that end stays at the shoulder.
  const glm::vec3 armAnchor = arm->transform().TransformPoint({0, 0, -0.3f});
  EXPECT_NEAR(glm::distance(armAnchor, shoulder), 0.0f, 0.03f);
  // Hanging straight down, the centre would be at 4.7; a loose arm would be far lower after two
  // seconds.
  EXPECT_GT(arm->transform().position().y, 4.0f);  // held, not fallen
}

// Passes its fields to the vehicle in each fixed step, so a test changes the controls by setting
// them and they stay in force.
struct Driver : Component {
  float steering = 0, throttle = 0;
  void FixedUpdate() override { GetComponent<WheelVehicle>()->Move(steering, throttle, 0, 0); }
};

class VehicleTest : public PhysicsTest {
 protected:
  GameObject* Car() {
    Box("road", {0, 0, 0}, {400, 1, 400});
    // Starts above its resting height and drops onto its wheels, so the tests run some steps
    // before they use the car.
    GameObject* car = Box("car", {0, 1.5f, 0}, {1.8f, 0.6f, 4}, 800.0f);
    car->AddComponent<WheelVehicle>();
    car->AddComponent<Driver>();
    return car;
  }
};

TEST_F(VehicleTest, StandsOnItsWheelsAndDrivesForwardWithThrottle) {
  GameObject* car = Car();
  Steps(100);
  auto* v = car->GetComponent<WheelVehicle>();
  ASSERT_TRUE(v->inWorld());
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(v->WheelGrounded(i)) << i;
  // Measured after two seconds of settling, so the drop onto the springs does not count as
  // movement.
  const glm::vec3 start = car->transform().position();
  EXPECT_GT(start.y, 0.9f);  // on the springs, chassis clear of the road
  Steps(100);
  EXPECT_NEAR(glm::distance(car->transform().position(), start), 0.0f, 0.05f);  // no throttle: stays
  car->GetComponent<Driver>()->throttle = 1;
  Steps(150);
  // Forward is +z; the check on x below makes sure that the car keeps straight without steering.
  EXPECT_GT(car->transform().position().z - start.z, 3.0f);
  EXPECT_GT(v->forwardSpeed(), 1.0f);
  EXPECT_NEAR(car->transform().position().x, start.x, 0.1f);
}

// The car faces +z, and with full steering a right turn must carry it towards +x.
TEST_F(VehicleTest, SteeringRightTurnsTowardPositiveX) {
  GameObject* car = Car();
  Steps(50);
  auto* d = car->GetComponent<Driver>();
  d->throttle = 1;
  d->steering = 1;
  Steps(200);
  EXPECT_GT(car->transform().position().x, 1.0f);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

TEST_F(PhysicsTest, InstantiatedCopyIsABodyOfItsOwn) {
  Ground();
  GameObject* original = Box("crate", {0, 5, 0}, {1, 1, 1}, 2.0f);
  original->GetComponent<Rigidbody>()->SetDrag(0.5f);
  Steps(5);
  // Copied after five steps, when the original has already moved, and placed three units aside so
  // that the two crates do not touch.
  GameObject* copy = engine.Instantiate(*original, {3, 5, 0}, glm::quat(1, 0, 0, 0));
  auto* rb = copy->GetComponent<Rigidbody>();
  ASSERT_NE(rb, nullptr);
  EXPECT_EQ(rb->mass(), 2.0f);
  EXPECT_EQ(rb->drag(), 0.5f);
  EXPECT_NE(rb, original->GetComponent<Rigidbody>());
  Steps(150);
  EXPECT_NEAR(copy->transform().position().x, 3.0f, 0.01f);
  EXPECT_NEAR(copy->transform().position().y, 1.0f, 0.03f);
  EXPECT_NEAR(original->transform().position().x, 0.0f, 0.01f);
  // The two crates count and the static ground does not. A copy that shared the original's body
  // would give 1.
  EXPECT_EQ(physics.bodyCount(), 2u);
}

TEST_F(PhysicsTest, KinematicWithoutGravityAndCollidersOffThenBack) {
  // How a rider is put on a vehicle and taken off again.
  Ground();
  GameObject* goat = Box("goat", {0, 1.01f, 0}, {1, 1, 1}, 1.0f);
  auto* rb = goat->GetComponent<Rigidbody>();
  auto* col = goat->GetComponent<BoxCollider>();
  Steps(10);
  // Each switch does a part: kinematic stops the simulation from moving the goat, and with the
  // collider off it cannot push or be pushed while it is carried.
  rb->SetKinematic(true);
  rb->SetUseGravity(false);
  col->SetEnabled(false);
  goat->transform().SetPosition({0, 4, 0});
  Steps(20);
  EXPECT_EQ(goat->transform().position().y, 4.0f);
  EXPECT_FALSE(col->inWorld());
  // The same three switches go back, and the goat must fall from 4 and land on the ground, which
  // shows that collider and body are joined again.
  rb->SetKinematic(false);
  rb->SetUseGravity(true);
  col->SetEnabled(true);
  Steps(100);
  EXPECT_NEAR(goat->transform().position().y, 1.0f, 0.03f);
}

}  // namespace
}  // namespace physics_test
