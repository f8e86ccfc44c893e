// Screen layout: the reference-screen mappings, the texture sizer and the
// button-name logger.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "PresentationFixture.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Gui.h"
#include "engine/ui/ScreenTexture.h"
#include "game/core/ClickEventHandler.h"
#include "game/core/GUISizeHandler.h"
#include "game/core/ScaleController.h"

namespace {

using game::ScaleController;
using LayoutTest = presentation::PresentationWorld;

// Compares with gtest's float tolerance, because a factor such as 1.35 has no exact float value. A
// mismatch is reported at these lines and not at the caller.
void ExpectRect(const eng::Rect& got, const eng::Rect& want) {
  EXPECT_FLOAT_EQ(got.x, want.x);
  EXPECT_FLOAT_EQ(got.y, want.y);
  EXPECT_FLOAT_EQ(got.width, want.width);
  EXPECT_FLOAT_EQ(got.height, want.height);
}

// Expected results for one screen, worked out from a 1280 x 800 reference. At 1920 x 1080 the
// factors are 1920 / 1280 = 1.5 and 1080 / 800 = 1.35, so (640, 400, 128, 80) becomes (960, 540,
// 192, 108).
struct ScreenCase {
  int w, h;
  eng::Rect scaled;  // of (640, 400, 128, 80)
  glm::vec3 guiScale;
};
// gtest finds this through argument-dependent lookup and names the screen of a failing case;
// without it the struct would be printed as raw bytes.
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.w << "x" << c.h; }

class ScaleControllerTest : public presentation::PresentationWorld,
                            public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ScaleControllerTest, MapsTheReferenceScreenToTheRealOne) {
  const ScreenCase& c = GetParam();
  SetScreen(c.w, c.h);

  ExpectRect(ScaleController::scaledRect(640, 400, 128, 80), c.scaled);
  ExpectRect(ScaleController::returnRect, c.scaled);
  // returnRect is static and still holds the first overload's result, so it is cleared to prove
  // that the second overload writes it too.
  ScaleController::returnRect = {};
  ExpectRect(ScaleController::scaledRect(eng::Rect(640, 400, 128, 80)), c.scaled);
  ExpectRect(ScaleController::returnRect, c.scaled);
  EXPECT_FLOAT_EQ(ScaleController::scaleWidth(128), c.scaled.width);
  EXPECT_FLOAT_EQ(ScaleController::scaleHeight(80), c.scaled.height);

  eng::Transform& t = engine.CreateObject("Board")->transform();
  t.SetLocalScale({5, 3, 4});
  // The old x of 5 is replaced by the aspect ratio while y and z stay: (5, 3, 4) becomes about
  // (1.778, 3, 4) at 1920 x 1080. The optional factor multiplies that ratio, about 3.556 for 2.
  const glm::vec3 s = ScaleController::setObjectScale(t);
  EXPECT_FLOAT_EQ(s.x, float(c.w) / float(c.h));
  EXPECT_EQ(s.y, 3);
  EXPECT_EQ(s.z, 4);
  EXPECT_EQ(t.localScale(), s);
  EXPECT_FLOAT_EQ(ScaleController::setObjectScale(t, 2.0f).x, 2.0f * float(c.w) / float(c.h));
}

// Drawing code in reference coordinates lands where the real screen wants it.
TEST_P(ScaleControllerTest, GuiScaleLetsOnGuiDrawInReferenceCoordinates) {
  const ScreenCase& c = GetParam();
  SetScreen(c.w, c.h);
  struct Drawer : eng::Component {
    void OnGUI() override {
      // The scale has to be set before the label is issued, as the draw list keeps rects that are
      // already scaled. At 1920 x 1080 the expected y from the bottom is 1080 - 540 - 108 = 432.
      ScaleController::setGUIScale();
      eng::GuiService::Of(engine()).Label(eng::Rect(640, 400, 128, 80), "Score");
    }
  };
  engine.CreateObject("Page")->AddComponent<Drawer>();
  Step();

  EXPECT_FLOAT_EQ(ScaleController::Vec3.x, c.guiScale.x);
  EXPECT_FLOAT_EQ(ScaleController::Vec3.y, c.guiScale.y);
  EXPECT_FLOAT_EQ(ScaleController::Vec3.z, 1.0f);
  const auto& cmds = eng::GuiService::Of(engine).commands();
  ASSERT_EQ(cmds.size(), 1u);
  // GUI y runs down from the top; the draw list keeps screen pixels from the bottom.
  ExpectRect(cmds[0].rect, eng::Rect(c.scaled.x, float(c.h) - c.scaled.y - c.scaled.height, c.scaled.width,
                                     c.scaled.height));
}

// The first screen equals the reference, so nothing may change; the second has a different factor
// per axis, which exposes a mix-up of width and height.
INSTANTIATE_TEST_SUITE_P(Screens, ScaleControllerTest,
                         ::testing::Values(ScreenCase{1280, 800, {640, 400, 128, 80}, {1, 1, 1}},
                                           ScreenCase{1920, 1080, {960, 540, 192, 108}, {1.5f, 1.35f, 1}}));

TEST_F(LayoutTest, ButtonSizeFormulaFeedsEachTermIntoTheNext) {
  ScaleController::scaledRected(200, 100, 1920, 1080);
  EXPECT_FLOAT_EQ(ScaleController::xValue, 2.0f);
  EXPECT_FLOAT_EQ(ScaleController::xDivValue, 112.5f);
  EXPECT_FLOAT_EQ(ScaleController::yDivValue, 9.6f);
  EXPECT_FLOAT_EQ(ScaleController::yValue, 19.2f);
}

// A plain test without the fixture, so no engine exists. setGUIScale must still write Vec3, which
// is static and may hold the scale of an earlier test.
TEST(ScaleControllerWithoutWorld, UsesTheReferenceScreen) {
  game::SetWorld(nullptr);
  ExpectRect(ScaleController::scaledRect(640, 400, 128, 80), eng::Rect(640, 400, 128, 80));
  ScaleController::setGUIScale();
  EXPECT_EQ(ScaleController::Vec3, glm::vec3(1.0f));
}

// ---- GUISizeHandler, on a 1920 x 1080 screen ----

struct SizerCase {
  const char* name;
  std::string tag;
  eng::Rect inset;
  std::string texture;  // registered at 256 x 160 when not empty
  eng::Rect want;
};
void PrintTo(const SizerCase& c, std::ostream* os) { *os << c.name; }

class GuiSizerTest : public presentation::PresentationWorld,
                     public ::testing::WithParamInterface<SizerCase> {};

TEST_P(GuiSizerTest, SizesTheTextureOnceWhenItWakes) {
  const SizerCase& c = GetParam();
  SetScreen(1920, 1080);
  if (!c.texture.empty()) eng::Resources::Of(engine).RegisterTexture(c.texture, 256, 160);
  eng::GameObject* obj = engine.CreateObject("Element");
  obj->SetTag(c.tag);
  auto* tex = eng::ScreenTexture::Add(*obj, c.inset);
  tex->texture = c.texture;
  // The sizer does its work inside AddComponent, so the tag, inset and texture name must be set
  // before this line.
  auto* sizer = obj->AddComponent<game::GUISizeHandler>();
  EXPECT_EQ(sizer->_guiTexture.get(), tex);
  ExpectRect(tex->pixelInset, c.want);

  SetScreen(1280, 800);  // later screen changes are not followed
  Step(2);
  ExpectRect(tex->pixelInset, c.want);
}

// Sized elements also lose their inset position. "UIBTN" applies the width factor to both sides:
// 64 * 1.5 = 96, where the height factor would give 86.4. An empty rect starts from the registered
// 256 x 160, giving 384 x 216.
INSTANTIATE_TEST_SUITE_P(
    Rules, GuiSizerTest,
    ::testing::Values(
        SizerCase{"TextureFollowsBothSides", "Untagged", {10, 20, 128, 80}, "", {0, 0, 192, 108}},
        SizerCase{"ButtonKeepsItsAspect", "UIBTN", {5, 5, 128, 64}, "", {0, 0, 192, 96}},
        SizerCase{"EmptyRectTakesTheTexturesSize", "Untagged", {3, 4, 0, 0}, "Panel", {0, 0, 384, 216}},
        SizerCase{"WidthZeroWithHeightIsLeftAlone", "Untagged", {7, 8, 0, 50}, "Panel", {7, 8, 0, 50}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayoutTest, GuiSizerUsesThePictureSizeSetOnTheTexture) {
  SetScreen(1920, 1080);
  eng::GameObject* obj = engine.CreateObject("Title");
  auto* tex = eng::ScreenTexture::Add(*obj, eng::Rect());
  // The size comes from the picture itself here, as no texture name is assigned: 640 * 1.5 = 960
  // and 80 * 1.35 = 108.
  tex->SetTexture(&eng::Resources::Of(engine).RegisterTexture("Title", 640, 80));
  obj->AddComponent<game::GUISizeHandler>();
  ExpectRect(tex->pixelInset, eng::Rect(0, 0, 960, 108));
}

TEST_F(LayoutTest, GuiSizerWithoutAScreenTextureDoesNothing) {
  eng::GameObject* obj = engine.CreateObject("Empty");
  obj->transform().SetLocalScale({2, 2, 2});
  auto* sizer = obj->AddComponent<game::GUISizeHandler>();
  Step();
  EXPECT_EQ(sizer->_guiTexture.get(), nullptr);
  EXPECT_EQ(obj->transform().localScale(), glm::vec3(2));
  EXPECT_TRUE(engine.log().Lines().empty());
}

// ---- ClickEventHandler ----

TEST_F(LayoutTest, ClickEventHandlerLogsTwoButtonNames) {
  EXPECT_EQ(game::ClickEventHandler::Instance(), nullptr);
  eng::GameObject* obj = engine.CreateObject("Clicks");
  auto* h = obj->AddComponent<game::ClickEventHandler>();
  Step();
  EXPECT_EQ(game::ClickEventHandler::Instance(), h);

  h->clickEventForButtons("RetryButton");
  h->clickEventForButtons("MenuPagePlayButton");
  // Matching is case-sensitive, so this name logs nothing, and neither does the unlisted
  // "HomeButton" below.
  h->clickEventForButtons("retrybutton");
  h->clickEventForButtons("HomeButton");
  EXPECT_EQ(engine.log().Lines(), (std::vector<std::string>{"Retry Button", "Menu Play button"}));

  engine.Destroy(obj);
  Step();
  EXPECT_EQ(game::ClickEventHandler::Instance(), nullptr);
}

}  // namespace
