// Transforms: world and local placement, parenting, Euler angles, directions.
#include <glm/gtc/quaternion.hpp>

#include "probe.h"

using namespace enginetest;
using eng::Transform;

namespace {

// Serves for lengths and for angles in degrees alike; it leaves room for float rounding in chained
// rotations.
constexpr float kEps = 1e-4f;

// Compares plain numbers, axis by axis. Angles aren't wrapped, so 359.9999 does not pass for 0 and
// expected angles must be given in the form in which they are read back.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = kEps) {
  EXPECT_NEAR(a.x, b.x, eps) << "x";
  EXPECT_NEAR(a.y, b.y, eps) << "y";
  EXPECT_NEAR(a.z, b.z, eps) << "z";
}
// The same rotation (q and -q are the same).
bool SameRotation(const glm::quat& a, const glm::quat& b, float eps = 1e-4f) {
  // For unit quaternions the dot product is the cosine of half the angle between the rotations,
  // and its absolute value makes q and -q equal. Near 1 it changes slowly: the default eps lets
  // through rotations up to about 1.6 degrees apart, so finer checks need to compare the angles.
  return std::fabs(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))) - 1.0f) < eps;
}

class Transforms : public EngineTest {
 protected:
  // The engine keeps the object; the reference returned is good for as long as that object lives.
  Transform& Make(const std::string& name, Transform* parent = nullptr) {
    return engine.CreateObject(name, parent)->transform();
  }
};

TEST_F(Transforms, WorldFromLocalThroughTheParent) {
  Transform& parent = Make("p");
  parent.SetPosition({1, 2, 3});
  parent.SetEulerAngles({0, 90, 0});
  parent.SetLocalScale({2, 2, 2});
  Transform& child = Make("c", &parent);
  child.SetLocalPosition({1, 0, 0});
  // Turning 90 degrees about +Y takes +X to -Z; the scale doubles the offset.
  ExpectNear(child.position(), {1, 2, 1});
  ExpectNear(child.lossyScale(), {2, 2, 2});
  ExpectNear(child.eulerAngles(), {0, 90, 0});
  // Now the inverse way: the world offset from the parent is (0,0,4), undoing the turn gives
  // (-4,0,0), and dividing by the scale gives (-2,0,0).
  child.SetPosition({1, 2, 3 + 4});
  ExpectNear(child.localPosition(), {-2, 0, 0});
  child.SetRotation(Transform::FromEuler({0, 180, 0}));
  // World yaw 180 less the parent's 90.
  ExpectNear(child.localEulerAngles(), {0, 90, 0});
}

TEST_F(Transforms, ParentingKeepsTheWorldPoseUnlessAskedNotTo) {
  Transform& parent = Make("p");
  parent.SetPosition({10, 0, 0});
  parent.SetEulerAngles({0, 45, 0});
  // The uneven scale on a turned parent makes the kept pose a real test: position and rotation
  // have to be worked back through both. The scale of the child isn't checked.
  parent.SetLocalScale({2, 1, 1});
  Transform& a = Make("a");
  a.SetPosition({3, 4, 5});
  a.SetEulerAngles({10, 20, 30});
  const glm::quat rot = a.rotation();

  a.SetParent(&parent);
  ExpectNear(a.position(), {3, 4, 5});
  EXPECT_TRUE(SameRotation(a.rotation(), rot));
  EXPECT_EQ(a.parent(), &parent);
  EXPECT_EQ(parent.childCount(), 1);

  a.SetParent(nullptr);
  ExpectNear(a.position(), {3, 4, 5});
  ExpectNear(a.localPosition(), {3, 4, 5});

  Transform& b = Make("b");
  b.SetLocalPosition({1, 0, 0});
  // The local numbers stay, so the object jumps in the world: (1,0,0) is scaled to (2,0,0), turned
  // by 45 degrees to about (1.41,0,-1.41) and moved to about (11.41,0,-1.41).
  b.SetParent(&parent, /*worldPositionStays=*/false);
  ExpectNear(b.localPosition(), {1, 0, 0});
  EXPECT_NE(b.position(), glm::vec3(1, 0, 0));

  // No loops: a parent can't go under its own child.
  parent.SetParent(&b);
  // The refused call leaves both links as they were: parent is still a root and b still hangs
  // under it.
  EXPECT_EQ(parent.parent(), nullptr);
  EXPECT_TRUE(b.IsChildOf(&parent));
  EXPECT_EQ(b.root(), &parent);
}

// The two differ where several sets of angles describe one rotation, because reading settles on a
// single set.
struct EulerCase {
  glm::vec3 set;
  glm::vec3 read;  // what reading the angles back gives (0..360)
};

class EulerAngles : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerAngles, ReadBackInZeroTo360AndRoundTrip) {
  const EulerCase& c = GetParam();
  const glm::quat q = Transform::FromEuler(c.set);
  const glm::vec3 read = Transform::ToEuler(q);
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(read[i], 0.0f);
    EXPECT_LT(read[i], 360.0f);
  }
  // The tolerance is wider than kEps because close to a pitch of 90 degrees a tiny error in the
  // quaternion grows into a much larger one in the angles.
  ExpectNear(read, c.read, 2e-3f);
  EXPECT_TRUE(SameRotation(Transform::FromEuler(read), q));  // the angles read describe the same rotation
  // Reading is stable: angles that were read once come back the same when set and read again.
  ExpectNear(Transform::ToEuler(Transform::FromEuler(read)), read, 2e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Transforms, EulerAngles,
    ::testing::Values(EulerCase{{0, 0, 0}, {0, 0, 0}}, EulerCase{{30, 45, 60}, {30, 45, 60}},
                      EulerCase{{-30, -45, -60}, {330, 315, 300}}, EulerCase{{10, 350, 200}, {10, 350, 200}},
                      EulerCase{{0, 360, 0}, {0, 0, 0}}, EulerCase{{0, 720 + 15, 0}, {0, 15, 0}},
                      EulerCase{{0, -0.001f, 0}, {0, 359.999f, 0}}, EulerCase{{80, 0, 0}, {80, 0, 0}},
                      EulerCase{{89.5f, 10, 20}, {89.5f, 10, 20}},
                      EulerCase{{89.9f, 10, 20}, {89.9f, 10, 20}},
                      EulerCase{{-89.8f, 0, 40}, {270.2f, 0, 40}},
                      EulerCase{{-89.5f, 10, 20}, {270.5f, 10, 20}}, EulerCase{{90, 30, 0}, {90, 30, 0}},
                      EulerCase{{270, 0, 0}, {270, 0, 0}},
                      // past the pole: the same rotation, read the canonical way
                      EulerCase{{120, 0, 0}, {60, 180, 180}}, EulerCase{{180, 0, 0}, {0, 180, 180}},
                      EulerCase{{0, 0, 180}, {0, 0, 180}}, EulerCase{{45, 90, 135}, {45, 90, 135}}));

TEST_F(Transforms, EulerOrderIsZThenXThenY) {
  // Z first: roll (0,0,90) then yaw (0,90,0) applied in one set takes +X to
  // +Y under roll, which yaw leaves alone.
  const glm::quat q = Transform::FromEuler({0, 90, 90});
  ExpectNear(q * glm::vec3(1, 0, 0), {0, 1, 0});
  // Roll leaves +Z where it is, and the yaw then takes it to +X.
  ExpectNear(q * glm::vec3(0, 0, 1), {1, 0, 0});
  // X before Y: pitch down 90 takes forward to -Y... which yaw can't move.
  ExpectNear(Transform::FromEuler({90, 90, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});
}

TEST_F(Transforms, Directions) {
  Transform& t = Make("t");
  ExpectNear(t.forward(), {0, 0, 1});
  t.SetEulerAngles({0, 90, 0});
  ExpectNear(t.forward(), {1, 0, 0});
  ExpectNear(t.right(), {0, 0, -1});
  ExpectNear(t.up(), {0, 1, 0});
  t.SetEulerAngles({-90, 0, 0});  // pitch up
  ExpectNear(t.forward(), {0, 1, 0});
  t.SetEulerAngles({0, 0, 0});
  t.Translate({0, 0, 2});
  t.Rotate({0, 90, 0});
  // Translate uses the object's own axes unless told otherwise, so the order of calls counts: from
  // (0,0,2), one step forward after the turn ends at (1,0,2). The World form below ignores the
  // turn and adds to z.
  t.Translate({0, 0, 1});  // along its own forward, now +X
  ExpectNear(t.position(), {1, 0, 2});
  t.Translate({0, 0, 1}, eng::Space::World);
  ExpectNear(t.position(), {1, 0, 3});
}

class LookAt : public Transforms, public ::testing::WithParamInterface<glm::vec3> {};

TEST_P(LookAt, ForwardPointsAtTheTarget) {
  Transform& t = Make("eye");
  t.SetPosition({1, 2, 3});
  const glm::vec3 target = GetParam();
  t.LookAt(target);
  ExpectNear(t.forward(), glm::normalize(target - glm::vec3(1, 2, 3)));
  // For a target straight above or below, forward is parallel to the world's up and "upright" has
  // no meaning, so the roll is checked just for the other targets.
  if (std::fabs(glm::normalize(target - glm::vec3(1, 2, 3)).y) < 0.99f) {
    EXPECT_NEAR(t.right().y, 0.0f, kEps) << "stays upright: no roll";
  }
}

// Seen from the eye at (1,2,3), the targets lie ahead, behind, to the side, at a slant, straight
// up and straight down. None may equal the eye's own position, since the test normalizes the
// difference and a zero vector has no direction.
INSTANTIATE_TEST_SUITE_P(Transforms, LookAt,
                         ::testing::Values(glm::vec3(1, 2, 10), glm::vec3(1, 2, -10), glm::vec3(5, 2, 3),
                                           glm::vec3(-4, 7, -1), glm::vec3(1, 10, 3), glm::vec3(1, -10, 3),
                                           glm::vec3(0, 0, 0)));

TEST_F(Transforms, RotateAroundMovesAndTurns) {
  Transform& t = Make("t");
  t.SetPosition({2, 0, 0});
  // The offset from the pivot, (1,0,0), turns to (0,0,-1); adding the pivot back gives (1,0,-1).
  // The object turns by the same 90 degrees.
  t.RotateAround({1, 0, 0}, {0, 1, 0}, 90);
  ExpectNear(t.position(), {1, 0, -1});
  ExpectNear(t.eulerAngles(), {0, 90, 0});
  for (int i = 0; i < 3; ++i) t.RotateAround({1, 0, 0}, {0, 1, 0}, 90);
  ExpectNear(t.position(), {2, 0, 0});
  // Four quarter turns must read as 0, not as a hair under 360, because the comparison doesn't
  // wrap.
  ExpectNear(t.eulerAngles(), {0, 0, 0});
}

TEST_F(Transforms, PointsBetweenLocalAndWorld) {
  Transform& parent = Make("p");
  parent.SetPosition({0, 1, 0});
  parent.SetEulerAngles({0, 90, 0});
  Transform& t = Make("t", &parent);
  // Through the parent's turn and position this puts the object at (2,1,0) in the world, the base
  // for the points below.
  t.SetLocalPosition({0, 0, 2});
  t.SetLocalScale({1, 3, 1});
  // local +Z is world +X for this object; scale 3 along its y
  ExpectNear(t.TransformPoint({0, 0, 1}), {3, 1, 0});
  ExpectNear(t.TransformPoint({0, 1, 0}), {2, 4, 0});
  for (const glm::vec3 p : {glm::vec3(0), glm::vec3(5, -2, 7), glm::vec3(-1, 0.5f, 3)})
    ExpectNear(t.InverseTransformPoint(t.TransformPoint(p)), p);
  ExpectNear(t.InverseTransformPoint({2, 1, 0}), {0, 0, 0});
  // Directions are turned but not moved: the object's position isn't added.
  ExpectNear(t.TransformDirection({0, 0, 1}), {1, 0, 0});
  ExpectNear(t.InverseTransformDirection({1, 0, 0}), {0, 0, 1});
}

TEST_F(Transforms, FindChildrenByPathActiveOrNot) {
  Transform& root = Make("root");
  Transform& a = Make("a", &root);
  Transform& b = Make("b", &a);
  // Unlike the engine's Find, a search from a transform also returns inactive children.
  b.gameObject()->SetActive(false);
  EXPECT_EQ(root.Find("a"), &a);
  EXPECT_EQ(root.Find("a/b"), &b);
  EXPECT_EQ(root.Find("b"), nullptr);  // direct children only
  EXPECT_EQ(b.GetSiblingIndex(), 0);
}

// Change stamps: every change to a local pose or a parent takes the next count
// of the engine's clock; readers, sibling order and other engines do not.
struct StampCase {
  // Also becomes the last part of the test's name, so each must be unique and made of letters,
  // digits or underscores, as GoogleTest requires.
  const char* name;
  // A plain function pointer, so the lambdas in the table can't capture anything; whatever they
  // need has to come in through the two arguments.
  void (*change)(Transform& t, Transform& elsewhere);
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StampCase. Without it a failure would print the struct as raw bytes.
void PrintTo(const StampCase& c, std::ostream* os) { *os << c.name; }

class Stamps : public Transforms, public ::testing::WithParamInterface<StampCase> {};

TEST_P(Stamps, EachChangeTakesTheNextCountAndShowsBelow) {
  Transform& root = Make("root");
  Transform& mid = Make("mid", &root);
  Transform& leaf = Make("leaf", &mid);
  Transform& elsewhere = Make("elsewhere");
  // Moved away from the origin so that reparenting with the world pose kept has to alter the local
  // pose, and done before the clock is read so that this change isn't counted.
  elsewhere.SetPosition({3, 0, 0});
  const std::uint64_t seen = engine.transformClock().now();
  EXPECT_TRUE(leaf.UnchangedSince(seen));
  GetParam().change(mid, elsewhere);
  // Asks for a stamp past the old count and equal to the newest, not for exactly one more, so a
  // change made up of several steps passes too.
  EXPECT_GT(mid.stamp(), seen);
  EXPECT_EQ(mid.stamp(), engine.transformClock().now()) << "the change is the latest";
  EXPECT_FALSE(mid.UnchangedSince(seen));
  // A transform's answer takes in the ones above it, since their changes move it in the world. It
  // doesn't take in those below.
  EXPECT_FALSE(leaf.UnchangedSince(seen)) << "a child sees its parent's change";
  EXPECT_TRUE(root.UnchangedSince(seen)) << "a parent does not see its child's";
  EXPECT_TRUE(leaf.UnchangedSince(engine.transformClock().now()));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Stamps,
    ::testing::Values(
        StampCase{"SetLocalPosition",
                  [](Transform& t, Transform&) {
                    t.SetLocalPosition({1, 0, 0});
                  }},
        StampCase{"SetLocalRotation",
                  [](Transform& t, Transform&) { t.SetLocalRotation(glm::quat(1, 0, 0, 0)); }},
        StampCase{"SetLocalScale",
                  [](Transform& t, Transform&) {
                    t.SetLocalScale({1, 1, 1});
                  }},
        StampCase{"SetLocalEulerAngles",
                  [](Transform& t, Transform&) {
                    t.SetLocalEulerAngles({0, 0, 0});
                  }},
        StampCase{"SetPosition",
                  [](Transform& t, Transform&) {
                    t.SetPosition({0, 0, 0});
                  }},
        StampCase{"SetRotation", [](Transform& t, Transform&) { t.SetRotation(glm::quat(1, 0, 0, 0)); }},
        StampCase{"SetEulerAngles",
                  [](Transform& t, Transform&) {
                    t.SetEulerAngles({0, 45, 0});
                  }},
        StampCase{"Translate",
                  [](Transform& t, Transform&) {
                    t.Translate({0, 0, 1});
                  }},
        StampCase{"RotateSelf", [](Transform& t, Transform&) { t.Rotate(glm::vec3(0, 10, 0)); }},
        StampCase{"RotateAxisSelf",
                  [](Transform& t, Transform&) {
                    t.Rotate({0, 1, 0}, 10.0f);
                  }},
        StampCase{"RotateWorld",
                  [](Transform& t, Transform&) { t.Rotate(glm::vec3(0, 10, 0), eng::Space::World); }},
        StampCase{"RotateAround",
                  [](Transform& t, Transform&) {
                    t.RotateAround({1, 0, 0}, {0, 1, 0}, 30.0f);
                  }},
        StampCase{"LookAt",
                  [](Transform& t, Transform&) {
                    t.LookAt({0, 0, 5});
                  }},
        StampCase{"SetParentKeepingWorld", [](Transform& t, Transform& e) { t.SetParent(&e, true); }},
        StampCase{"SetParentKeepingLocal", [](Transform& t, Transform& e) { t.SetParent(&e, false); }},
        StampCase{"Unparented", [](Transform& t, Transform&) { t.SetParent(nullptr, false); }}),
    [](const ::testing::TestParamInfo<StampCase>& info) { return std::string(info.param.name); });

TEST_F(Transforms, ReadsAndOtherEnginesLeaveStampsAlone) {
  Transform& a = Make("a");
  Transform& b = Make("b", &a);
  a.SetPosition({1, 2, 3});
  const std::uint64_t seen = engine.transformClock().now();
  (void)b.position();
  (void)b.rotation();
  (void)b.lossyScale();
  (void)b.eulerAngles();
  (void)b.localToWorldMatrix();
  (void)b.InverseTransformPoint({1, 1, 1});
  b.SetParent(&a);             // already its parent: nothing happens
  b.SetParent(&b);             // refused
  a.SetParent(&b);             // would make a loop: refused
  b.Rotate({0, 0, 0}, 30.0f);  // no axis: refused
  b.LookAt(b.position());      // no direction: refused
  EXPECT_EQ(engine.transformClock().now(), seen);
  EXPECT_TRUE(b.UnchangedSince(seen));

  // Each engine counts its own transforms.
  eng::Engine other;
  Transform& c = other.CreateObject("c")->transform();
  const std::uint64_t otherSeen = other.transformClock().now();
  a.SetPosition({0, 0, 0});
  EXPECT_EQ(other.transformClock().now(), otherSeen);
  c.SetPosition({4, 0, 0});
  EXPECT_EQ(engine.transformClock().now(), seen + 1);
  EXPECT_GT(c.stamp(), otherSeen);
}

TEST_F(Transforms, CopiesGetNewStamps) {
  Transform& a = Make("a");
  Transform& b = Make("b", &a);
  b.SetLocalPosition({0, 1, 0});
  // The originals' stamps are at most this value, so a stamp merely copied along with the pose
  // would fail the checks below.
  const std::uint64_t seen = engine.transformClock().now();
  // glm's quaternion takes w first, so (1,0,0,0) is no rotation. The child keeps its local offset
  // and ends up at (5,0,0) + (0,1,0).
  GameObject* copy = engine.Instantiate(*a.gameObject(), glm::vec3(5, 0, 0), glm::quat(1, 0, 0, 0));
  EXPECT_GT(copy->transform().stamp(), seen);
  ASSERT_EQ(copy->transform().childCount(), 1);
  EXPECT_GT(copy->transform().GetChild(0)->stamp(), seen);
  // Placed after its children were made: the placement is the newest change.
  EXPECT_GT(copy->transform().stamp(), copy->transform().GetChild(0)->stamp());
  ExpectNear(copy->transform().GetChild(0)->position(), {5, 1, 0});
}

}  // namespace
