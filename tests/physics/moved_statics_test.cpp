// Static colliders moved by game code: every kind of transform change, on the
// collider's own object or an ancestor, reaches the Bullet object at the next
// sync; a change that leaves the world pose as it was leaves Bullet alone.
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/physics/BulletBridge.h"
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using eng::physics::ToGlm;

// The Bullet object behind a static collider, and how often it was placed.
struct Placement {
  const btCollisionObject* object = nullptr;
  int revision = -1;
};

class MovedStatics : public PhysicsTest {
 protected:
  // grand (5, 0, 0) > parent (local origin) > post (local (-5, 0, 0)): the
  // post, a long box along x, stands at the world origin.
  void SetUp() override {
    grand = &engine.CreateObject("grand")->transform();
    grand->SetPosition({5, 0, 0});
    parent = &engine.CreateObject("parent", grand)->transform();
    GameObject* p = engine.CreateObject("post", parent);
    p->transform().SetLocalPosition({-5, 0, 0});
    box = p->AddComponent<BoxCollider>();
    box->SetSize({4, 0.5f, 0.5f});
    post = &p->transform();
    other = &engine.CreateObject("other")->transform();
    other->SetPosition({0, 0, 20});
    Steps(2);  // in the world, and synced once since
  }

  Placement Current(const Collider* c = nullptr) const {
    if (!c) c = box;
    const auto& objects = physics.world().getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i)
      if (objects[i]->getUserPointer() == c) return {objects[i], objects[i]->getUpdateRevisionInternal()};
    return {};
  }
  // Where the Bullet object stands matches the transform's world pose.
  void ExpectBulletAtTransform() const {
    const Placement now = Current();
    ASSERT_NE(now.object, nullptr);
    const btTransform& t = now.object->getWorldTransform();
    const glm::vec3 p = ToGlm(t.getOrigin());
    const glm::vec3 want = post->position();
    EXPECT_NEAR(p.x, want.x, 1e-4f);
    EXPECT_NEAR(p.y, want.y, 1e-4f);
    EXPECT_NEAR(p.z, want.z, 1e-4f);
    EXPECT_NEAR(std::fabs(glm::dot(ToGlm(t.getRotation()), post->rotation())), 1.0f, 1e-5f);
  }
  // A ray straight down through a point near the post's +x end (in its own
  // frame) finds the post.
  bool RayFindsTip() {
    const glm::vec3 tip = post->TransformPoint({1.8f, 0, 0});
    RaycastHit hit;
    return physics.Raycast(tip + glm::vec3(0, 10, 0), {0, -1, 0}, 20, hit) && hit.collider == box;
  }

  Transform* grand = nullptr;
  Transform* parent = nullptr;
  Transform* post = nullptr;
  Transform* other = nullptr;
  BoxCollider* box = nullptr;
};

struct MoveCase {
  const char* name;
  std::function<void(Transform& grand, Transform& parent, Transform& post, Transform& other)> move;
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class MovedStaticsByKind : public MovedStatics, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MovedStaticsByKind, ReachBulletAtTheNextStep) {
  const glm::vec3 tipBefore = post->TransformPoint({1.8f, 0, 0});
  const Placement before = Current();
  ASSERT_NE(before.object, nullptr);
  GetParam().move(*grand, *parent, *post, *other);
  const glm::vec3 tipAfter = post->TransformPoint({1.8f, 0, 0});
  ASSERT_GT(glm::length(tipAfter - tipBefore), 1.0f) << "the case must move the post";
  Steps(1);
  const Placement after = Current();
  ASSERT_NE(after.object, nullptr);
  // Placed again: a new transform for the same object, or a new object for a new scale.
  EXPECT_TRUE(after.object != before.object || after.revision == before.revision + 1);
  ExpectBulletAtTransform();
  EXPECT_TRUE(RayFindsTip());
  RaycastHit hit;
  EXPECT_FALSE(physics.Raycast(tipBefore + glm::vec3(0, 10, 0), {0, -1, 0}, 20, hit) && hit.collider == box)
      << "still found where it stood";
}

// A ray cast brings the world up to date with the moves made since the step.
class MovedStaticsBeforeAStep : public MovedStatics, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MovedStaticsBeforeAStep, ReachARayCast) {
  GetParam().move(*grand, *parent, *post, *other);
  EXPECT_TRUE(RayFindsTip());
  ExpectBulletAtTransform();
}

const glm::vec3 kUp{0, 1, 0};

// Changes of place and turn.
const std::vector<MoveCase> kMoves = {
    {"SetPosition",
     [](Transform&, Transform&, Transform& t, Transform&) {
       t.SetPosition({10, 0, 0});
     }},
    {"SetLocalPosition",
     [](Transform&, Transform&, Transform& t, Transform&) {
       t.SetLocalPosition({-5, 0, 8});
     }},
    {"SetRotation", [](Transform&, Transform&, Transform& t,
                       Transform&) { t.SetRotation(glm::angleAxis(glm::radians(90.0f), kUp)); }},
    {"SetLocalRotation", [](Transform&, Transform&, Transform& t,
                            Transform&) { t.SetLocalRotation(glm::angleAxis(glm::radians(-90.0f), kUp)); }},
    {"SetEulerAngles",
     [](Transform&, Transform&, Transform& t, Transform&) {
       t.SetEulerAngles({0, 90, 0});
     }},
    {"SetLocalEulerAngles",
     [](Transform&, Transform&, Transform& t, Transform&) {
       t.SetLocalEulerAngles({0, 0, 90});
     }},
    {"TranslateSelf",
     [](Transform&, Transform&, Transform& t, Transform&) {
       t.Translate({0, 0, 6}, Space::Self);
     }},
    {"TranslateWorld",
     [](Transform&, Transform&, Transform& t, Transform&) {
       t.Translate({0, 0, -6}, Space::World);
     }},
    {"RotateEulerSelf",
     [](Transform&, Transform&, Transform& t, Transform&) { t.Rotate(glm::vec3(0, 90, 0)); }},
    {"RotateAxisSelf",
     [](Transform&, Transform&, Transform& t, Transform&) { t.Rotate(kUp, 90.0f, Space::Self); }},
    {"RotateAxisWorld",
     [](Transform&, Transform&, Transform& t, Transform&) { t.Rotate(kUp, -90.0f, Space::World); }},
    {"RotateAround",
     [](Transform&, Transform&, Transform& t, Transform&) {
       t.RotateAround({0, 0, 5}, kUp, 180.0f);
     }},
    {"LookAt",
     [](Transform&, Transform&, Transform& t, Transform&) {
       t.LookAt({10, 0, 0});
     }},
    {"ParentMoved",
     [](Transform&, Transform& p, Transform&, Transform&) {
       p.SetLocalPosition({0, 0, 7});
     }},
    {"GrandparentMoved",
     [](Transform& g, Transform&, Transform&, Transform&) {
       g.SetPosition({5, 0, -9});
     }},
    {"GrandparentTurned",
     [](Transform& g, Transform&, Transform&, Transform&) { g.Rotate(kUp, 90.0f, Space::World); }},
    {"ReparentedKeepingLocal",
     [](Transform&, Transform&, Transform& t, Transform& o) { t.SetParent(&o, false); }},
    {"UnparentedKeepingLocal",
     [](Transform&, Transform&, Transform& t, Transform&) { t.SetParent(nullptr, false); }},
    {"ParentReparentedKeepingLocal",
     [](Transform&, Transform& p, Transform&, Transform& o) { p.SetParent(&o, false); }},
    {"MovedThenReparentedKeepingWorld",
     [](Transform& g, Transform&, Transform& t, Transform& o) {
       g.SetPosition({5, 0, 12});
       t.SetParent(&o, true);
     }},
};

// Changes of scale: the collider gets a new shape at the next step.
const std::vector<MoveCase> kRescales = {
    {"SetLocalScale",
     [](Transform&, Transform&, Transform& t, Transform&) {
       t.SetLocalScale({0.2f, 1, 1});
     }},
    {"ParentScaled",
     [](Transform&, Transform& p, Transform&, Transform&) {
       p.SetLocalScale({2, 2, 2});
     }},
};

std::vector<MoveCase> All() {
  std::vector<MoveCase> all = kMoves;
  all.insert(all.end(), kRescales.begin(), kRescales.end());
  return all;
}

std::string CaseName(const ::testing::TestParamInfo<MoveCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Kinds, MovedStaticsByKind, ::testing::ValuesIn(All()), CaseName);
INSTANTIATE_TEST_SUITE_P(Kinds, MovedStaticsBeforeAStep, ::testing::ValuesIn(kMoves), CaseName);

TEST_F(MovedStatics, ChangesThatKeepTheWorldPoseLeaveBulletAlone) {
  const Placement before = Current();
  ASSERT_NE(before.object, nullptr);
  parent->SetLocalPosition(parent->localPosition());
  grand->SetRotation(grand->rotation());
  post->SetParent(parent, true);   // already its parent
  post->SetParent(other, true);    // a new parent, the same world pose...
  post->SetParent(parent, false);  // ...and back with the local pose it had
  post->SetLocalPosition({-5, 0, 0});
  post->SetLocalScale({1, 1, 1});
  post->SetLocalRotation(glm::quat(1, 0, 0, 0));
  Steps(3);
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({1.8f, 10, 0}, {0, -1, 0}, 20, hit));
  EXPECT_EQ(hit.collider, box);
  const Placement after = Current();
  EXPECT_EQ(after.object, before.object);
  EXPECT_EQ(after.revision, before.revision);
  ExpectBulletAtTransform();
}

TEST_F(MovedStatics, ASignFlipOfZeroStillCounts) {
  // -0 equals 0 in a float compare; the bits differ, and a change is a change.
  GameObject* flat = Box("flat", {0, 0, -10}, {1, 1, 1});
  const Collider* c = flat->GetComponent<BoxCollider>();
  Steps(1);
  const Placement before = Current(c);
  ASSERT_NE(before.object, nullptr);
  flat->transform().SetPosition({-0.0f, 0, -10});
  Steps(1);
  const Placement after = Current(c);
  EXPECT_EQ(after.object, before.object);
  EXPECT_EQ(after.revision, before.revision + 1);
  Steps(1);
  EXPECT_EQ(Current(c).revision, after.revision);
}

TEST_F(MovedStatics, EveryMoveOfAStepReachesBulletOnceAndNothingElseDoes) {
  // A static carried by a moving ancestor for a while, then left alone.
  int revision = Current().revision;
  for (int i = 1; i <= 5; ++i) {
    grand->SetPosition({5, 0, static_cast<float>(i)});
    Steps(1);
    EXPECT_EQ(Current().revision, ++revision) << "step " << i;
    EXPECT_NEAR(ToGlm(Current().object->getWorldTransform().getOrigin()).z, static_cast<float>(i), 1e-5f);
  }
  Steps(5);
  EXPECT_EQ(Current().revision, revision);
  // Another static moving does not touch this one.
  other->gameObject()->AddComponent<SphereCollider>();
  Steps(1);
  other->SetPosition({0, 0, 30});
  Steps(1);
  EXPECT_EQ(Current().revision, revision);
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({0, 10, 30}, {0, -1, 0}, 20, hit));
  EXPECT_EQ(hit.name, "other");
}

TEST_F(PhysicsTest, BodiesFollowAnAncestorMovedByCode) {
  // A kinematic cart under a rig, with a flag on a child object: moving the
  // rig places the cart, and the flag comes along; moving the flag alone
  // reshapes the cart.
  Transform& rig = engine.CreateObject("rig")->transform();
  GameObject* cart = engine.CreateObject("cart", &rig);
  cart->transform().SetLocalPosition({0, 0, 0});
  cart->AddComponent<BoxCollider>();
  auto* rb = cart->AddComponent<Rigidbody>();
  rb->SetKinematic(true);
  GameObject* flag = engine.CreateObject("flag", &cart->transform());
  flag->transform().SetLocalPosition({0, 3, 0});
  flag->AddComponent<SphereCollider>();
  Steps(2);
  rig.SetPosition({10, 0, 0});
  Steps(1);
  EXPECT_NEAR(rb->position().x, 10.0f, 1e-4f);
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({10, 3, -5}, {0, 0, 1}, 100, hit));
  EXPECT_EQ(hit.name, "flag");
  flag->transform().SetLocalPosition({0, 6, 0});
  Steps(1);
  ASSERT_TRUE(physics.Raycast({10, 6, -5}, {0, 0, 1}, 100, hit));
  EXPECT_EQ(hit.name, "flag");
  EXPECT_FALSE(physics.Raycast({10, 3, -5}, {0, 0, 1}, 100, hit));
  // Turned about the rig: the cart turns, the flag swings to the side.
  rig.SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
  Steps(1);
  EXPECT_NEAR(std::fabs(glm::dot(rb->rotation(), rig.rotation())), 1.0f, 1e-5f);
  ASSERT_TRUE(physics.Raycast({4, 0, -5}, {0, 0, 1}, 100, hit));
  EXPECT_EQ(hit.name, "flag");
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

// A body with a collider on a child object (a cart and its arm): the body's
// own motion carries the arm along inside the compound shape, so only a move
// of the arm against the body builds the shape again.
class ChildColliderTest : public PhysicsTest {
 protected:
  void SetUp() override {
    Ground();
    cart = Box("cart", {0, 3, 0}, {1, 1, 1}, 1.0f);
    arm = engine.CreateObject("arm", &cart->transform());
    arm->transform().SetLocalPosition({2, 0, 0});
    arm->AddComponent<BoxCollider>()->SetSize({1, 0.5f, 0.5f});
    Steps(2);
  }
  // The first collider a ray straight down through (x, z) meets.
  std::string HitFromAbove(float x, float z) {
    RaycastHit hit;
    if (!physics.Raycast({x, 20, z}, {0, -1, 0}, 40, hit, PhysicsService::kAllLayers,
                         QueryTriggerInteraction::Ignore))
      return "";
    return hit.name;
  }
  GameObject* cart = nullptr;
  GameObject* arm = nullptr;
};

TEST_F(ChildColliderTest, TheBodyFallingOrPlacedByGameCodeKeepsItsShape) {
  const long builds = physics.bodyShapeBuilds();
  const float y0 = cart->transform().position().y;
  Steps(20);  // falling onto the ground
  EXPECT_LT(cart->transform().position().y, y0 - 0.5f);
  cart->transform().SetPosition({10, 3, 0});
  Steps(3);
  EXPECT_EQ(physics.bodyShapeBuilds(), builds);
  // The arm came along: it is hit where it now hangs, beside the cart.
  const glm::vec3 armAt = arm->transform().position();
  EXPECT_EQ(HitFromAbove(armAt.x, armAt.z), "arm");
}

TEST_F(ChildColliderTest, MovingTheArmAgainstTheBodyReshapesItOnceAndAnEqualWriteDoesNot) {
  const long builds = physics.bodyShapeBuilds();
  arm->transform().SetLocalPosition({2, 0, 0});  // the same place again
  Steps(2);
  EXPECT_EQ(physics.bodyShapeBuilds(), builds);

  arm->transform().SetLocalPosition({0, 0, 3});
  Steps(2);
  EXPECT_EQ(physics.bodyShapeBuilds(), builds + 1);
  const glm::vec3 armAt = arm->transform().position();
  EXPECT_EQ(HitFromAbove(armAt.x, armAt.z), "arm");
  const glm::vec3 oldAt = cart->transform().TransformPoint({2, 0, 0});
  EXPECT_NE(HitFromAbove(oldAt.x, oldAt.z), "arm") << "nothing of the arm is left where it was";
}

// A static ball turning about its own centre is the same ball: Bullet is left
// alone (a spinning coin costs nothing). Whatever moves its centre still
// reaches Bullet: a turn with the centre off the origin, a parent's turn, a
// move after the turns.
struct BallCase {
  const char* name;
  glm::vec3 center;  // of the collider, in its object's frame
  glm::vec3 local;   // the ball's object in its parent's frame
  bool parentTurns;  // else the ball's own object turns
  bool placedAgain;
};

class TurningBalls : public MovedStatics, public ::testing::WithParamInterface<BallCase> {};

TEST_P(TurningBalls, ReachBulletOnlyWhenTheirCentreMoves) {
  const BallCase& c = GetParam();
  Transform* pivot = &engine.CreateObject("pivot")->transform();
  pivot->SetPosition({0, 0, -30});
  GameObject* ball = engine.CreateObject("ball", pivot);
  ball->transform().SetLocalPosition(c.local);
  auto* sphere = ball->AddComponent<SphereCollider>();
  sphere->SetRadius(0.5f);
  sphere->SetCenter(c.center);
  sphere->SetTrigger(true);
  Steps(2);
  const Placement before = Current(sphere);
  ASSERT_NE(before.object, nullptr);
  auto centre = [&] { return ball->transform().TransformPoint(c.center); };
  auto rayFinds = [&](glm::vec3 at) {
    RaycastHit hit;
    return physics.Raycast(at + glm::vec3(0, 10, 0), {0, -1, 0}, 20, hit, PhysicsService::kAllLayers,
                           QueryTriggerInteraction::Collide) &&
           hit.collider == sphere;
  };
  const glm::vec3 start = centre();
  for (int i = 0; i < 12; ++i) {  // half a turn about up, a step at a time
    (c.parentTurns ? *pivot : ball->transform()).Rotate(kUp, 15.0f, Space::Self);
    Steps(1);
  }
  const Placement after = Current(sphere);
  EXPECT_EQ(after.object != before.object || after.revision != before.revision, c.placedAgain);
  EXPECT_TRUE(rayFinds(centre()));
  if (glm::distance(start, centre()) > 1.5f) {
    EXPECT_FALSE(rayFinds(start)) << "still found where it stood";
  }
  // Moved after its turns, it is found at its new place.
  ball->transform().Translate({0, 0, 5}, Space::World);
  Steps(1);
  EXPECT_TRUE(rayFinds(centre()));
  EXPECT_FALSE(rayFinds(centre() - glm::vec3(0, 0, 5)));
}

INSTANTIATE_TEST_SUITE_P(
    Balls, TurningBalls,
    ::testing::Values(BallCase{"OwnTurnAboutItsCentre", {0, 0, 0}, {0, 0, 0}, false, false},
                      BallCase{"OwnTurnOffItsCentre", {2, 0, 0}, {0, 0, 0}, false, true},
                      BallCase{"ParentTurnsItRound", {0, 0, 0}, {2, 0, 0}, true, true}),
    [](const ::testing::TestParamInfo<BallCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace physics_test
