// The store scroll: drag steps, the drag limits, the release bounds, the
// press point, and the 3D "Home".
#include "HorseFixture.h"
#include "game/horse_menus/store_tween.h"

namespace horse {
namespace {

class StoreTest : public HorseTest {
 protected:
  void LoadStore() {
    Load("StorePage");
    store = engine.FindObjectOfType<game::store_tween>();
    ASSERT_NE(store, nullptr);
    target = store->TargetObject.get();
    ASSERT_NE(target, nullptr);
  }
  float Y() { return target->transform().position().y; }
  void SetY(float y) {
    glm::vec3 p = target->transform().position();
    p.y = y;
    target->transform().SetPosition(p);
  }
  game::store_tween* store = nullptr;
  eng::GameObject* target = nullptr;
};

TEST_F(StoreTest, TheTouchAreaIsSizedByTheScreen) {
  engine.screen().width = 1001;
  engine.screen().height = 800;
  LoadStore();
  const eng::Rect r = Obj("Touch_tex")->GetComponent<eng::ScreenTexture>()->pixelInset;
  EXPECT_EQ(r.x, -500.0f);  // -1001 / 2, dropping the remainder
  EXPECT_FLOAT_EQ(r.y, -320.0f);
  EXPECT_FLOAT_EQ(r.width, 1001.0f);
  EXPECT_FLOAT_EQ(r.height, 800.0f / 1.4f);
  EXPECT_TRUE(log().HasLine("0"));  // the column's y at the start
}

TEST_F(StoreTest, AReleaseBringsTheColumnBackWithinItsBounds) {
  struct Case {
    float at, after;
  };
  for (const Case c : {Case{-6.6f, -5.7f}, Case{6.6f, 5.5f}, Case{0.0f, 0.0f}, Case{-5.7f, -5.7f},
                       Case{5.5f, 5.5f}, Case{-3.25f, -3.25f}}) {
    SCOPED_TRACE(c.at);
    LoadStore();
    SetY(c.at);
    Down({640, 400});
    Up({640, 400});  // held at the press height: nothing moved
    EXPECT_FLOAT_EQ(Y(), c.after);
  }
}

TEST_F(StoreTest, ADragStepsAQuarterAFrameAndNeverPassesSixPointSevenFive) {
  LoadStore();
  Down({640, 400});
  MoveTo({640, 401});  // a pixel above the press point is as good as a mile
  const float one = Y();
  EXPECT_FLOAT_EQ(one, 0.25f);
  float highest = one;
  for (int f = 0; f < 60; ++f) {
    Step();
    highest = std::max(highest, Y());
  }
  EXPECT_GE(highest, 6.5f);
  EXPECT_LT(highest, 6.75f);
  MoveTo({640, 100});  // below the press point
  float lowest = Y();
  for (int f = 0; f < 80; ++f) {
    Step();
    lowest = std::min(lowest, Y());
  }
  EXPECT_LE(lowest, -6.5f);
  EXPECT_GT(lowest, -6.75f);
  Up({640, 100});
  EXPECT_FLOAT_EQ(Y(), -5.7f);
  EXPECT_TRUE(log().Contains(" :: -6.5"));
}

TEST_F(StoreTest, APressOutsideTheTouchAreaKeepsTheOldPressPoint) {
  LoadStore();
  Down({640, 400});
  Up({640, 400});
  Down({640, 795});  // above the touch area
  EXPECT_EQ(store->currentPos, glm::vec2(640, 400));
  MoveTo({640, 500});  // into the area, above the old press point
  EXPECT_FLOAT_EQ(store->YY, 100.0f);
  EXPECT_FLOAT_EQ(Y(), 0.25f);
}

TEST_F(StoreTest, TheThreeDimensionalHomeGoesStraightToMenu) {
  LoadStore();
  Down(SeenAt("Home"));
  EXPECT_EQ(engine.activeSceneName(), "menu");
}

}  // namespace
}  // namespace horse
