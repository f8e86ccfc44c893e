// The task panel's slides, the guide arrow and the jungle remover.
#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

#include "game/level/pages/ArrowScript.h"
#include "game/level/life/hippoScript.h"
#include "levelflow/FlowFixture.h"

namespace {

using State = game::eGAME_STATE;
using K = game::eOBJECT_TYPE;

// Both helpers read the scene objects themselves, so the tests see where the panel is and which
// picture is shown, not only what the script's fields claim.
class PanelTest : public FlowTest {
 protected:
  float PanelY() { return pages.panel->transform().position().y; }
  std::string TogglePicture() { return pages.panelToggle->GetComponent<eng::ScreenTexture>()->texture; }
};

// The panel rests at y 0.99 when out and at 0.8 when in, and taskCount is 0 or 1 to match. The
// count changes with the tap itself, before the slide has moved anything.
TEST_F(PanelTest, ToggleSlidesThePanelInAndOutWithAnOvershoot) {
  LoadPlaying();
  ASSERT_EQ(PanelY(), 0.99f);
  EXPECT_EQ(TogglePicture(), scenes::kPanelToggleDown);

  Tap(pages.panelToggle);
  EXPECT_EQ(panel()->taskCount, 1);
  EXPECT_TRUE(panel()->isRunning);
  // The swing past the rest place is over when the slide ends, so the lowest y has to be collected
  // frame by frame; the end position alone could not tell it from a plain slide.
  float lowest = PanelY();
  for (int i = 0; i < 40; ++i) {  // 0.6 s and a little more
    Frames(1);
    lowest = std::min(lowest, PanelY());
    // The third frame after the tap: isRunning is already true although nothing has moved, so the
    // flag covers the delay as well as the motion.
    if (i == 2) {
      EXPECT_EQ(PanelY(), 0.99f) << "still in its delay";
    }
  }
  // The travel is 0.19 (0.99 to 0.8) and easeOutBack overshoots by about a tenth of it, to roughly
  // 0.781. A curve without overshoot would stop at 0.8 and fail here.
  EXPECT_LT(lowest, 0.79f);  // easeOutBack swings past the rest place
  EXPECT_FLOAT_EQ(PanelY(), 0.8f);
  EXPECT_EQ(pages.panel->transform().position().x, 0.0f);
  EXPECT_FALSE(panel()->isRunning);
  EXPECT_EQ(TogglePicture(), scenes::kPanelToggleUp);

  Tap(pages.panelToggle);
  EXPECT_EQ(panel()->taskCount, 0);
  Seconds(0.7);
  EXPECT_FLOAT_EQ(PanelY(), 0.99f);
  EXPECT_EQ(TogglePicture(), scenes::kPanelToggleDown);
  EXPECT_FALSE(panel()->isRunning);
  EXPECT_EQ(keeper().tCount, 1);  // the tutorial is done: no step change
}

// If the second tap were taken, taskCount would fall back to 0 and the panel would end at 0.99.
// The wait of 0.7 s shows that the tap is dropped and not queued for after the slide.
TEST_F(PanelTest, ATapDuringASlideIsIgnored) {
  LoadPlaying();
  Tap(pages.panelToggle);
  ASSERT_TRUE(panel()->isRunning);
  Tap(pages.panelToggle);
  EXPECT_EQ(panel()->taskCount, 1);
  Seconds(0.7);
  EXPECT_FLOAT_EQ(PanelY(), 0.8f);
  EXPECT_EQ(panel()->taskCount, 1);
}

TEST_F(PanelTest, LeavesWhenTheLevelIsLost) {
  // The first number is the time in seconds and the other four are the task targets in task order.
  // One second is outlasted by the 1.2 s wait below, while the single task stays open, so the
  // level can only be lost.
  levels = OneLevel(1.0f, 1, 0, 0, 0);
  LoadPlaying();
  ASSERT_TRUE(pages.panel->activeSelf());
  Seconds(1.2);
  EXPECT_EQ(gm->mGameState, State::GameOverState);
  EXPECT_FALSE(pages.panel->activeSelf());
}

// ---- guide arrow ----

class ArrowTest : public FlowTest {
 protected:
  // A target: `tag`, named `name`, at `at`.
  struct Target {
    const char* name;
    const char* tag;
    glm::vec3 at;
  };
  // Nothing is created here: the builder is only stored in extra, so Place has to come before
  // Load. The list is captured by copy because the lambda outlives this call; the names and tags
  // stay plain pointers and therefore have to be string literals.
  void Place(std::vector<Target> targets) {
    extra = [targets](eng::Engine& e) {
      for (const Target& t : targets) {
        auto* o = e.CreateObject(t.name);
        o->SetTag(t.tag);
        o->transform().SetPosition(t.at);
      }
    };
  }
  game::ArrowScript* arrow() { return pages.arrow->GetComponent<game::ArrowScript>(); }
  // An empty string stands for "no target", so a test can compare names without checking for null
  // first.
  std::string Facing() {
    eng::GameObject* t = arrow()->currentTarget();
    return t ? t->name() : "";
  }
  // The arrow's forward axis points at `name`.
  void ExpectPointsAt(const char* name) {
    eng::GameObject* t = engine.Find(name);
    ASSERT_NE(t, nullptr) << name;
    const glm::vec3 from = pages.arrow->transform().position();
    const glm::vec3 want = glm::normalize(t->transform().position() - from);
    const glm::vec3 got = pages.arrow->transform().forward();
    // The dot product of two unit vectors is the cosine of the angle between them, so a tolerance
    // of 1e-4 accepts an error of about 0.8 degrees. A target at the arrow's own position has no
    // direction and can't be used here.
    EXPECT_NEAR(glm::dot(want, got), 1.0f, 1e-4f) << name;
  }
  glm::vec3 ArrowAt() { return pages.arrow->transform().position(); }
};

TEST_F(ArrowTest, VillagePointsAtTheNearestTargetNamedLikeItsTagWhateverTheTargets) {
  // Level 1 of the village asks only for fruit shops; carts and sunflowers
  // are still pointed at.
  const glm::vec3 a{0.0f, -0.7f, 2.5f};  // where the arrow hangs in front of the camera
  // Distances from the arrow are 10, 4, 1, 20 and 30. The wheel piece is the closest, so the arrow
  // would turn to it if the tag alone decided; with it left out, the cart at 4 wins.
  Place({{"FruitShop", "FruitShop", a + glm::vec3(10, 0, 0)},
         {"Cart", "Cart", a + glm::vec3(0, 0, 4)},
         {"CartWheelPiece", "Cart", a + glm::vec3(0, 0, 1)},  // not named "Cart": ignored
         {"Sunflower", "Sunflower", a + glm::vec3(0, 0, -20)},
         {"BananaTree", "BananaTree", a + glm::vec3(0, 30, 0)}});
  Load("Village_Theme");
  // The targets are placed relative to this point, so the distances hold only while the arrow
  // hangs exactly here.
  ASSERT_EQ(ArrowAt(), a);
  ASSERT_TRUE(arrow()->stopSeraching);
  ASSERT_EQ(arrow()->allObjs.size(), 4u);
  EXPECT_EQ(arrow()->allObjs[0]->name(), "FruitShop");  // task order
  // The sunflower was placed before the banana tree and still comes last, so the list is grouped
  // by task and does not follow creation order.
  EXPECT_EQ(arrow()->allObjs[3]->name(), "Sunflower");
  EXPECT_EQ(arrow()->dist.size(), 4u);
  EXPECT_EQ(Facing(), "Cart");
  ExpectPointsAt("Cart");

  // With the cart gone the nearest of the remaining three is the fruit shop at 10, ahead of 20 and
  // 30.
  engine.Destroy(engine.Find("Cart"));
  Frames(2);
  EXPECT_EQ(arrow()->allObjs.size(), 3u);
  EXPECT_EQ(Facing(), "FruitShop");
  ExpectPointsAt("FruitShop");

  // A finished village task keeps its targets while they stand.
  BackKey();
  // The hit is reported straight to the controller and the shop object is left standing, which
  // separates a finished task from a vanished target.
  gm->onObjectCollided(K::FRUIT_SHOP, glm::vec3(0.0f));
  Frames(1);
  EXPECT_EQ(Facing(), "FruitShop");
}

// All three stand 3 away. In list order the fruit shop comes first and the sunflower last, so the
// sunflower wins although it was placed first; a search that replaced its best only on a strictly
// smaller distance would pick the fruit shop.
TEST_F(ArrowTest, EqualDistancesGoToTheLaterTarget) {
  const glm::vec3 a{0.0f, -0.7f, 2.5f};
  Place({{"Sunflower", "Sunflower", a + glm::vec3(-3, 0, 0)},
         {"FruitShop", "FruitShop", a + glm::vec3(3, 0, 0)},
         {"Cart", "Cart", a + glm::vec3(0, 3, 0)}});
  Load("Village_Theme");
  EXPECT_EQ(Facing(), "Sunflower");
  ExpectPointsAt("Sunflower");
}

TEST_F(ArrowTest, JungleTakesOnlyTasksWithATargetOfOneAndDropsThemWhenDone) {
  levels = OneLevel(120.0f, 1, 2, 0, 1);
  const glm::vec3 a{0.0f, -0.7f, 2.5f};
  // The two ignored targets are the nearest, at 2 and 1, so a filter that let them through would
  // show at once. The names differ from the tags, so the village's rule about equal names does not
  // apply here.
  Place({{"Plant", "GreenPlant", a + glm::vec3(0, 0, 6)},
         {"Flower", "RedFlower", a + glm::vec3(0, 0, 2)},  // target 2: ignored
         {"Tree", "BananaTree", a + glm::vec3(0, 0, 1)},   // target 0: ignored
         {"Sun", "Sunflower", a + glm::vec3(0, 0, -10)}});
  Load("Jungle_Theme");
  ASSERT_EQ(arrow()->allObjs.size(), 2u);
  EXPECT_EQ(Facing(), "Plant");
  ExpectPointsAt("Plant");

  BackKey();
  gm->onObjectCollided(K::JUNGLE_GREENPLANT, glm::vec3(0.0f));
  Frames(2);
  // Task 1 is done: its plant stays in the scene but not in the arrow's list.
  EXPECT_NE(engine.Find("Plant"), nullptr);
  // Unlike in the village, finishing the task removes its target from the list, and the arrow
  // turns from the plant at 6 to the sunflower at 10.
  ASSERT_EQ(arrow()->allObjs.size(), 1u);
  EXPECT_EQ(Facing(), "Sun");
  ExpectPointsAt("Sun");
}

TEST_F(ArrowTest, OtherScenesHaveNoTargetsAndTheArrowKeepsItsTurn) {
  const glm::vec3 a{0.0f, -0.7f, 2.5f};
  // This shop would qualify in the village, so the empty list below comes from the scene and not
  // from a lack of objects.
  Place({{"FruitShop", "FruitShop", a + glm::vec3(10, 0, 0)}});
  Load("Game", game::eGAMEPLAY_MODE::FREE_ROAM);
  Frames(2);
  EXPECT_TRUE(arrow()->allObjs.empty());
  EXPECT_EQ(Facing(), "");
  EXPECT_NEAR(glm::dot(pages.arrow->transform().forward(), glm::vec3(0, 0, 1)), 1.0f, 1e-5f);
}

// ---- jungle remover ----

struct HippoCase {
  const char* scene;
  // Targets of the four tasks, handed to OneLevel in this order; t4 is the last task of the test's
  // name.
  int t1, t2, t3, t4;
  bool stays;
};

class HippoTest : public FlowTest, public ::testing::WithParamInterface<HippoCase> {};

TEST_P(HippoTest, StaysOnlyOutsideTheTimedJungleOrWithTheLastTaskAlone) {
  const HippoCase c = GetParam();
  levels = OneLevel(120.0f, c.t1, c.t2, c.t3, c.t4);
  extra = [](eng::Engine& e) { e.CreateObject("Hippo")->AddComponent<game::hippoScript>(); };
  const bool freeRoam = std::string(c.scene) == "GameJungle";
  Load(c.scene, freeRoam ? game::eGAMEPLAY_MODE::FREE_ROAM : game::eGAMEPLAY_MODE::TIMETRAIL);
  Seconds(1.9);
  // The removal falls between 1.9 s and 2.1 s after the load. The search includes inactive
  // objects, so merely hiding the hippo would not count as removing it.
  EXPECT_NE(engine.FindIncludingInactive("Hippo"), nullptr);
  Seconds(0.2);
  EXPECT_EQ(engine.FindIncludingInactive("Hippo") != nullptr, c.stays);
}

// In the timed jungle only 0, 0, 0, 1 keeps the hippo: a second open task removes it, and so does
// a last target of 2. The other two scenes keep it whatever the targets, even with all four at 1.
INSTANTIATE_TEST_SUITE_P(Cases, HippoTest,
                         ::testing::Values(HippoCase{"Jungle_Theme", 0, 0, 0, 1, true},
                                           HippoCase{"Jungle_Theme", 0, 0, 1, 1, false},
                                           HippoCase{"Jungle_Theme", 0, 0, 0, 2, false},
                                           HippoCase{"Jungle_Theme", 1, 0, 0, 1, false},
                                           HippoCase{"Village_Theme", 1, 0, 0, 0, true},
                                           HippoCase{"GameJungle", 1, 1, 1, 1, true}));

}  // namespace
