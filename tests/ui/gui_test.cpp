// The immediate-mode GUI: y flip, reference scale, groups, rotation about a
// pivot, the per-frame reset and buttons.
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/resources/Resources.h"
#include "engine/ui/DrawList.h"

using namespace eng;
using uitest::GuiScript;
using uitest::UiWorld;

namespace {

// Compares each side on its own so that a failure names the one that is off; the tolerance absorbs
// float rounding from scaling and rotation.
void ExpectRect(const Rect& r, const Rect& e) {
  EXPECT_NEAR(r.x, e.x, 1e-3) << "x";
  EXPECT_NEAR(r.y, e.y, 1e-3) << "y";
  EXPECT_NEAR(r.width, e.width, 1e-3) << "width";
  EXPECT_NEAR(r.height, e.height, 1e-3) << "height";
}

// Most tests hand Frame a drawing callback, let one engine frame run it through OnGUI and check
// the commands it left. Callbacks use GUI coordinates, with y down from the top, while commands
// hold screen pixels with y up, so a rectangle at y with height h lands at screen height - y - h.
// Touches are pushed in screen pixels too.
class GuiTest : public UiWorld {
 protected:
  GuiTest() {
    auto& res = Resources::Of(engine);
    frame = &res.RegisterTexture("BarFrame", 450, 480);
    fill = &res.RegisterTexture("BarFill", 402, 37);
    script = engine.CreateObject("LoadingPage")->AddComponent<GuiScript>();
  }
  // Draws with `draw` for one frame and returns that frame's GUI commands.
  std::vector<DrawItem> Frame(std::function<void(GuiService&)> draw) {
    // The callback stays installed after this call, so a later Step runs it again, and whatever it
    // captures by reference must still be alive then.
    script->draw = std::move(draw);
    Step();
    // Returned as a copy, because the next frame empties the service's own list and a test may
    // hold two frames at once.
    return GuiService::Of(engine).commands();
  }
  const Texture* frame;
  const Texture* fill;
  GuiScript* script;
};

TEST_F(GuiTest, TopLeftOriginFlipsToScreenPixels) {
  auto cmds = Frame([](GuiService& g) { g.Label({10, 20, 100, 30}, "57%"); });
  ASSERT_EQ(cmds.size(), 1u);
  ExpectRect(cmds[0].rect, {10, 750, 100, 30});
  EXPECT_EQ(cmds[0].quad[0], glm::vec2(10, 780));  // top-left corner on screen
  EXPECT_EQ(cmds[0].text, "57%");
}

TEST_F(GuiTest, ReferenceScaleMapsThe1280x800LayoutToTheScreen) {
  SetScreen(1920, 1080);
  auto cmds = Frame([this](GuiService& g) {
    // Scales x by 1920 / 1280 = 1.5 and y by 1080 / 800 = 1.35. The font follows the y factor; x
    // would give 30.
    g.SetMatrix(GuiService::ReferenceScale(engine.screen()));
    g.DrawTexture({640, 400, 128, 80}, frame);
    GuiStyle s;
    s.fontSize = 20;
    g.Label({0, 0, 100, 100}, "x", s);
  });
  ASSERT_EQ(cmds.size(), 2u);
  // (960, 540, 192, 108) in GUI pixels; its bottom is at 1080 - 648 from below.
  ExpectRect(cmds[0].rect, {960, 432, 192, 108});
  EXPECT_NEAR(cmds[1].fontSize, 27.0f, 1e-4);  // 20 x 1080 / 800
}

TEST_F(GuiTest, ClippingGroupCutsTheFillAtTheProgress) {
  SetScreen(1920, 1080);
  const float progress = 0.5f;
  auto cmds = Frame([&](GuiService& g) {
    g.SetMatrix(GuiService::ReferenceScale(engine.screen()));
    g.DrawTexture({441, 482, 450, 480}, frame);
    // The group is 201 wide, half of the fill's 402. The fill is drawn whole and the group's clip
    // alone shows the progress.
    g.BeginGroup({463, 700, progress * 402, 37});
    g.DrawTexture({0, 0, 402, 37}, fill);
    g.EndGroup();
  });
  ASSERT_EQ(cmds.size(), 2u);
  const DrawItem& bar = cmds[1];
  EXPECT_EQ(bar.texture, "BarFill");
  // Visible: the group's rectangle, scaled (1.5, 1.35) and flipped.
  ExpectRect(bar.rect, {694.5f, 1080 - 994.95f, 301.5f, 49.95f});
  ExpectRect(bar.clip, bar.rect);
  // The picture itself is not stretched: its outline keeps the full width.
  EXPECT_NEAR(bar.quad[1].x - bar.quad[0].x, 603.0f, 1e-3);
}

TEST_F(GuiTest, NestedGroupsAddOffsetsAndIntersectClips) {
  auto cmds = Frame([&](GuiService& g) {
    g.BeginGroup({100, 100, 300, 300});
    // Placed relative to the outer group, so its origin is (150, 150) and it shows x and y
    // 150..250.
    g.BeginGroup({50, 50, 100, 100});
    g.DrawTexture({0, 0, 500, 20}, fill);     // cut at the inner group's right edge
    g.DrawTexture({200, 200, 10, 10}, fill);  // wholly outside: not drawn
    g.EndGroup();
    g.DrawTexture({0, 0, 10, 10}, frame);  // back in the outer group
    g.EndGroup();
  });
  ASSERT_EQ(cmds.size(), 2u);
  ExpectRect(cmds[0].rect, {150, 800 - 170, 100, 20});
  ExpectRect(cmds[1].rect, {100, 800 - 110, 10, 10});
}

TEST_F(GuiTest, RotationTurnsClockwiseAboutThePivot) {
  auto cmds = Frame([&](GuiService& g) {
    g.RotateAroundPivot(90, {100, 50});
    g.DrawTexture({0, 0, 200, 100}, fill);
  });
  ASSERT_EQ(cmds.size(), 1u);
  const DrawItem& d = cmds[0];
  // GUI bounds (50, -50)..(150, 150): upright 100 x 200 about the pivot.
  ExpectRect(d.rect, {50, 650, 100, 200});
  EXPECT_NEAR(d.rotation, 90.0f, 1e-3);
  // The picture's top-left corner went to the top-right: a clockwise turn.
  EXPECT_NEAR(d.quad[0].x, 150, 1e-3);
  // GUI y -50 lies 50 above the top edge, hence 800 + 50: the result is not trimmed to the screen.
  EXPECT_NEAR(d.quad[0].y, 850, 1e-3);
}

TEST_F(GuiTest, RotationUnderTheReferenceScaleNeitherShearsNorMovesThePivot) {
  SetScreen(1920, 1080);
  auto cmds = Frame([&](GuiService& g) {
    g.SetMatrix(GuiService::ReferenceScale(engine.screen()));
    g.RotateAroundPivot(90, {100, 50});
    g.DrawTexture({0, 0, 200, 100}, fill);
  });
  ASSERT_EQ(cmds.size(), 1u);
  const auto& q = cmds[0].quad;
  // Turning before scaling would swap the factors: the 200 edge would stand upright and measure
  // 270, and the 100 edge 150. Lengths of 300 and 135 show that the turn happens in scaled pixels.
  EXPECT_NEAR(glm::length(q[1] - q[0]), 300.0f, 1e-3);  // 200 x 1.5
  EXPECT_NEAR(glm::length(q[3] - q[0]), 135.0f, 1e-3);  // 100 x 1.35
  EXPECT_NEAR(glm::dot(q[1] - q[0], q[3] - q[0]), 0.0f, 1e-2);
  // The pivot (150, 67.5) in GUI pixels stays the centre.
  EXPECT_NEAR(cmds[0].rect.center().x, 150.0f, 1e-3);
  EXPECT_NEAR(cmds[0].rect.center().y, 1080 - 67.5f, 1e-3);
}

TEST_F(GuiTest, RestoringTheMatrixEndsTheRotation) {
  auto cmds = Frame([&](GuiService& g) {
    const glm::mat4 saved = g.matrix();
    g.RotateAroundPivot(37, {60, 60});
    g.DrawTexture({10, 10, 100, 100}, fill);
    g.SetMatrix(saved);
    g.DrawTexture({10, 10, 100, 100}, fill);
  });
  ASSERT_EQ(cmds.size(), 2u);
  EXPECT_NEAR(cmds[0].rotation, 37.0f, 1e-3);
  EXPECT_FLOAT_EQ(cmds[1].rotation, 0.0f);
  ExpectRect(cmds[1].rect, {10, 690, 100, 100});
}

TEST_F(GuiTest, EachFrameStartsWithAnEmptyListAndIdentityMatrix) {
  // On the default screen the reference scale is 1, and a matrix left over from the first frame
  // would not show. Here it would turn the second frame's 100 x 100 into 150 x 135.
  SetScreen(1920, 1080);
  auto first = Frame([&](GuiService& g) {
    g.SetMatrix(GuiService::ReferenceScale(engine.screen()));
    g.SetColor({1, 1, 1, 0.5f});
    g.BeginGroup({100, 100, 10, 10});  // left open: logged and dropped
    g.DrawTexture({0, 0, 10, 10}, fill);
  });
  EXPECT_EQ(first.size(), 1u);
  EXPECT_TRUE(engine.log().HasLine("GUI: BeginGroup without EndGroup"));
  auto second = Frame([&](GuiService& g) { g.DrawTexture({0, 0, 100, 100}, fill); });
  ASSERT_EQ(second.size(), 1u);
  ExpectRect(second[0].rect, {0, 980, 100, 100});
  EXPECT_EQ(second[0].color, glm::vec4(1.0f));
  // An empty function makes GuiScript draw nothing, so commands kept from the frame before would
  // show up here.
  auto none = Frame({});
  EXPECT_TRUE(none.empty());
  EXPECT_TRUE(engine.GetService<DrawList>()->items().empty());
}

TEST_F(GuiTest, GuiColourTintsTexturesAndLabels) {
  auto cmds = Frame([&](GuiService& g) {
    g.SetColor({1, 0.5f, 1, 0.5f});
    g.DrawTexture({0, 0, 10, 10}, fill);
    GuiStyle s;
    // The label's colour is this times the GUI colour, channel by channel: red 0 x 1, green 1 x
    // 0.5, alpha 1 x 0.5.
    s.normal.textColor = {0, 1, 1, 1};
    g.Label({0, 0, 10, 10}, "a", s);
  });
  ASSERT_EQ(cmds.size(), 2u);
  EXPECT_EQ(cmds[0].color, glm::vec4(1, 0.5f, 1, 0.5f));
  EXPECT_EQ(cmds[1].color, glm::vec4(0, 0.5f, 1, 0.5f));
}

TEST_F(GuiTest, ScaleModesFitOrCropThePicture) {
  auto cmds = Frame([&](GuiService& g) {
    // Fit: height 400 gives width 400 x 450 / 480 = 375, leaving 12.5 on either side. Crop: width
    // 400 needs height 426.67, of which 400 / 426.67 = 0.9375 shows, with 0.03125 cut from both
    // ends.
    g.DrawTexture({0, 0, 400, 400}, frame, ScaleMode::ScaleToFit);  // 450 x 480: taller than wide
    g.DrawTexture({0, 0, 400, 400}, frame, ScaleMode::ScaleAndCrop);
  });
  ASSERT_EQ(cmds.size(), 2u);
  ExpectRect(cmds[0].rect, {12.5f, 400, 375, 400});
  ExpectRect(cmds[1].rect, {0, 400, 400, 400});
  EXPECT_NEAR(cmds[1].uv.height, 0.9375f, 1e-5);
  EXPECT_NEAR(cmds[1].uv.y, 0.03125f, 1e-5);
}

TEST_F(GuiTest, EndGroupWithoutBeginIsLogged) {
  Frame([](GuiService& g) { g.EndGroup(); });
  EXPECT_TRUE(engine.log().HasLine("GUI: EndGroup without BeginGroup"));
}

// ---------------------------------------------------------------- buttons --

struct ClickCase {
  const char* what;
  glm::vec2 down, up;  // screen pixels
  int playClicks, shakeClicks;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.what; }

class GuiButtons : public GuiTest, public ::testing::WithParamInterface<ClickCase> {
 protected:
  void SetUp() override {
    script->draw = [this](GuiService& g) {
      if (g.Button({100, 100, 200, 50}, "Play")) ++play;  // screen y 650..700
      if (g.Button({20, 40, 80, 20}, "Shake")) ++shake;   // screen y 740..760
    };
  }
  int play = 0, shake = 0;
};

TEST_P(GuiButtons, ClickIsDownAndUpInsideTheSameButton) {
  const ClickCase& c = GetParam();
  // Press and release go in separate frames, so the button has to remember the press from one
  // OnGUI to the next.
  Push(InputEvent::Type::TouchDown, c.down);
  Step();
  EXPECT_EQ(play + shake, 0) << "the press alone never clicks";
  Push(InputEvent::Type::TouchMove, c.up);
  Push(InputEvent::Type::TouchUp, c.up);
  Step();
  EXPECT_EQ(play, c.playClicks);
  EXPECT_EQ(shake, c.shakeClicks);
  Step(2);
  EXPECT_EQ(play, c.playClicks) << "one click per release";
}

// Edges are half open in GUI space: Play covers y from 100 up to but not including 150. Screen y
// 700 is GUI 100 and hits, while 650 is GUI 150 and misses.
INSTANTIATE_TEST_SUITE_P(
    Cases, GuiButtons,
    ::testing::Values(ClickCase{"down and up inside", {150, 680}, {160, 660}, 1, 0},
                      ClickCase{"up outside", {150, 680}, {150, 600}, 0, 0},
                      ClickCase{"down outside, up inside", {150, 600}, {150, 680}, 0, 0},
                      ClickCase{"down on another button", {50, 750}, {150, 680}, 0, 0},
                      ClickCase{"bottom edge is outside in GUI space", {150, 650}, {150, 650}, 0, 0},
                      ClickCase{"top edge is inside", {150, 700}, {150, 700}, 1, 0},
                      ClickCase{"the other button", {50, 750}, {99, 741}, 0, 1}));

TEST_F(GuiTest, ButtonsFollowTheMatrixAndTheGroupClip) {
  SetScreen(1920, 1080);
  int inGroup = 0;
  script->draw = [&](GuiService& g) {
    g.SetMatrix(GuiService::ReferenceScale(engine.screen()));
    g.BeginGroup({0, 0, 100, 800});  // shows only x < 100 (150 pixels)
    if (g.Button({50, 0, 200, 100}, "Half")) ++inGroup;
    g.EndGroup();
  };
  Tap({100, 1000});  // reference (66.7, 59): in the visible half
  EXPECT_EQ(inGroup, 1);
  // Inside the button's own x 50..250 but outside the group's 0..100, so the clip decides.
  Tap({225, 1000});  // reference x 150: on the clipped-away half
  EXPECT_EQ(inGroup, 1);
}

TEST_F(GuiTest, RepeatButtonFiresEveryHeldFrameInside) {
  int right = 0;
  script->draw = [&](GuiService& g) {
    if (g.RepeatButton({1180, 700, 100, 50}, "Right")) ++right;  // screen y 50..100
  };
  Push(InputEvent::Type::TouchDown, {1200, 75});
  Step(3);
  EXPECT_EQ(right, 3);
  Push(InputEvent::Type::TouchMove, {600, 75});
  Step();
  EXPECT_EQ(right, 3) << "dragged off it";
  // The finger stayed down, so coming back inside resumes the firing without a new press.
  Push(InputEvent::Type::TouchMove, {1200, 75});
  Step();
  EXPECT_EQ(right, 4);
  Push(InputEvent::Type::TouchUp, {1200, 75});
  // The frame that sees the release no longer counts as held, so the total stays at 4.
  Step(2);
  EXPECT_EQ(right, 4);
}

}  // namespace
