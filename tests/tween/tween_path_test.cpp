// Named paths: the curve through the nodes, finding a path by name, and path
// tweens that follow it and turn along it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/TweenPath.h"
#include "engine/tween/TweenService.h"

using namespace eng;

namespace {

// A power of two, so times add up without rounding and 64 frames are exactly one second.
constexpr double kDt = 1.0 / 64.0;

// Compares each component separately, so a failure shows which axis is off.
void ExpectNear(const glm::vec3& got, const glm::vec3& want, float tol = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

// Three sides walked along +x, then +z, then -x. Four nodes make three sections, which is why the
// tests below count in thirds.
const std::vector<glm::vec3> kSquare = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};

TEST(CatmullRomPath, PassesThroughEveryNodeAtEqualShares) {
  CatmullRomPath path(kSquare);
  for (size_t i = 0; i < kSquare.size(); ++i)
    ExpectNear(path.PointAt(static_cast<float>(i) / 3.0f), kSquare[i]);
  EXPECT_EQ(path.PointAt(0.0f), kSquare.front());
  EXPECT_EQ(path.PointAt(1.0f), kSquare.back());
}

TEST(CatmullRomPath, MatchesTheSplineBetweenNodes) {
  // Halfway through the middle section the uniform Catmull-Rom point is
  // (-p0 + 9 p1 + 9 p2 - p3) / 16.
  CatmullRomPath path(kSquare);
  // Works out to (11.25, 0, 5): the curve bulges 1.25 beyond the straight side at x = 10.
  const glm::vec3 want = (-kSquare[0] + 9.0f * kSquare[1] + 9.0f * kSquare[2] - kSquare[3]) / 16.0f;
  ExpectNear(path.PointAt(0.5f), want);
  // In the first section the doubled start point stands in for p0:
  // (-p0 + 9 p0 + 9 p1 - p2) / 16.
  const glm::vec3 first = (8.0f * kSquare[0] + 9.0f * kSquare[1] - kSquare[2]) / 16.0f;
  // One sixth is halfway through the first of three sections. The expected point is (5, 0,
  // -0.625), slightly outside the square.
  ExpectNear(path.PointAt(1.0f / 6.0f), first);
}

// A single node leaves no section to interpolate, so any t has to give that node.
TEST(CatmullRomPath, OneNodeIsAPoint) {
  CatmullRomPath path({{1, 2, 3}});
  EXPECT_EQ(path.PointAt(0.3f), glm::vec3(1, 2, 3));
}

class PathTweenTest : public ::testing::Test {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kDt);
  }
  // The holder object gets a name different from pathName, so a lookup that matched object names
  // would fail the tests.
  TweenPath* AddPath(const std::string& name, std::vector<glm::vec3> nodes) {
    auto* p = engine.CreateObject(name + " holder")->AddComponent<TweenPath>();
    p->pathName = name;
    p->nodes = std::move(nodes);
    return p;
  }
  // Must be declared before tweens, whose initializer calls into it; members are built in
  // declaration order.
  Engine engine;
  TweenService& tweens = engine.AddService<TweenService>();
};

// The hidden path shares its name with the shown one and is created first, so Find has to skip it
// and go on looking instead of stopping at the first match.
TEST_F(PathTweenTest, FindSeesOnlyActivePathsByName) {
  TweenPath* hidden = AddPath("Goat3Path1", kSquare);
  hidden->gameObject()->SetActive(false);
  EXPECT_EQ(TweenPath::Find(engine, "Goat3Path1"), nullptr);
  TweenPath* shown = AddPath("Goat3Path1", kSquare);
  AddPath("Goat3Path2", kSquare);
  EXPECT_EQ(TweenPath::Find(engine, "Goat3Path1"), shown);
  EXPECT_EQ(TweenPath::Find(engine, "Goat3Path3"), nullptr);
}

// With a linear ease and equal shares per section, 64 frames bring the goat to each next node. The
// last node is compared exactly, and the tween is gone in the same frame.
TEST_F(PathTweenTest, APathTweenPassesThroughTheNodesAndEndsOnTheLast) {
  AddPath("Goat1Path1", kSquare);
  GameObject* goat = engine.CreateObject("goat");
  TweenArgs a;
  a.time = 3.0f;  // one second per section
  a.ease = EaseType::Linear;
  // Leaves out the leg from the object's own position, so the three seconds cover just the path's
  // three sections.
  a.moveToPath = false;
  ASSERT_NE(tweens.MoveToPath(goat, "Goat1Path1", a), 0u);
  Frames(64);
  ExpectNear(goat->transform().position(), kSquare[1]);
  Frames(64);
  ExpectNear(goat->transform().position(), kSquare[2]);
  Frames(64);
  EXPECT_EQ(goat->transform().position(), kSquare[3]);
  EXPECT_EQ(tweens.Count(goat), 0);
}

// moveToPath is left at its default here, which adds the starting position as an extra point in
// front. The path's first node is then reached after one second instead of at once.
TEST_F(PathTweenTest, MoveToPathFirstGoesFromWhereTheObjectIs) {
  AddPath("p", kSquare);
  GameObject* goat = engine.CreateObject("goat");
  goat->transform().SetPosition(glm::vec3(-10, 0, 0));
  TweenArgs a;
  a.time = 4.0f;  // four sections: from here to the first node, then the path
  a.ease = EaseType::Linear;
  tweens.MoveToPath(goat, "p", a);
  Frames(32);
  EXPECT_LT(goat->transform().position().x, 0.0f);
  Frames(32);
  ExpectNear(goat->transform().position(), kSquare[0]);
  Frames(64);
  ExpectNear(goat->transform().position(), kSquare[1]);
}

TEST_F(PathTweenTest, OrientToPathFacesTheWayAhead) {
  AddPath("p", kSquare);
  GameObject* goat = engine.CreateObject("goat");
  TweenArgs a;
  a.time = 3.0f;
  a.ease = EaseType::Linear;
  a.moveToPath = false;
  a.orientToPath = true;
  tweens.MoveToPath(goat, "p", a);
  Frames(32);  // halfway along the first side: heading +x
  EXPECT_GT(goat->transform().forward().x, 0.9f);
  Frames(64);  // the second side: +z
  EXPECT_GT(goat->transform().forward().z, 0.9f);
  Frames(64);  // the third: -x
  EXPECT_LT(goat->transform().forward().x, -0.9f);
  Frames(32);  // at the end it keeps its last heading
  EXPECT_LT(goat->transform().forward().x, -0.9f);
}

// Nodes are read relative to the parent at x = 100. The goat's local x therefore stays 0 while its
// world position ends at (100, 0, 4). The parent is not rotated, so the heading is the same in
// both spaces.
TEST_F(PathTweenTest, LocalPathsArePlacedInTheParentsSpace) {
  AddPath("p", {{0, 0, 0}, {0, 0, 4}});
  GameObject* parent = engine.CreateObject("parent");
  parent->transform().SetPosition(glm::vec3(100, 0, 0));
  GameObject* goat = engine.CreateObject("goat", &parent->transform());
  TweenArgs a;
  a.time = 0.5f;
  a.ease = EaseType::Linear;
  a.isLocal = true;
  a.moveToPath = false;
  a.orientToPath = true;
  tweens.MoveToPath(goat, "p", a);
  Frames(16);
  EXPECT_EQ(goat->transform().localPosition().x, 0.0f);
  EXPECT_GT(goat->transform().forward().z, 0.99f);
  Frames(16);
  ExpectNear(goat->transform().position(), glm::vec3(100, 0, 4));
}

// An id of 0 is how the service reports that nothing was started; the log line must carry the name
// that was asked for.
TEST_F(PathTweenTest, AnUnknownPathAddsNothingAndSaysSo) {
  GameObject* goat = engine.CreateObject("goat");
  EXPECT_EQ(tweens.MoveToPath(goat, "Goat9Path1", TweenArgs{}), 0u);
  EXPECT_EQ(tweens.Count(goat), 0);
  EXPECT_TRUE(engine.log().Contains("Goat9Path1"));
}

// A path tween counts as TweenKind::Move, so it obeys the same takeover rule as MoveTo. Neither
// call has a delay, so one is left before any frame runs.
TEST_F(PathTweenTest, APathTweenReplacesAMove) {
  AddPath("p", kSquare);
  GameObject* goat = engine.CreateObject("goat");
  tweens.MoveTo(goat, glm::vec3(50, 50, 50), TweenArgs{});
  tweens.MoveToPath(goat, "p", TweenArgs{});
  EXPECT_EQ(tweens.Count(goat, TweenKind::Move), 1);
}

}  // namespace
