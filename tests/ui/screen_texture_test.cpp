// Screen textures: the screen rectangle, hit tests at two screen sizes, hidden
// elements, colour and fades.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/ScreenText.h"
#include "engine/ui/ScreenTexture.h"

using namespace eng;
using uitest::UiWorld;

namespace {

// Checks where screen elements land in pixels and what they answer there. A position is a fraction
// of the screen, the inset adds a pixel offset and size, and scale adds a further fraction of the
// screen around the centre. The table cases run that sum at two screen sizes and probe points
// close to the edges. The tests after it cover visibility, colour, texture size, text blocks and
// text in the 3D world. Rectangles and hit tests can be read straight after a change, while the
// draw list's items are read after a Step.
struct HitCase {
  const char* what;
  int screenW, screenH;
  glm::vec2 position, scale;
  // In pixels: x and y shift the rectangle from its screen position, width and height give its
  // size before scale is added.
  Rect inset;
  // Screen pixels with y measured upward from the bottom edge; the width may be negative when
  // scale shrinks an element past nothing.
  Rect expected;
  std::vector<glm::vec2> inside, outside;
};

// GoogleTest finds this overload by the argument's type and uses it to print the parameter. The
// screen size is included because several cases share a name.
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.what << " at " << c.screenW << "x" << c.screenH; }

class HitTable : public UiWorld, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitTable, RectangleAndHits) {
  const HitCase& c = GetParam();
  // Set before the rectangle is read, since both position and scale are multiplied by the screen
  // size.
  SetScreen(c.screenW, c.screenH);
  GameObject* o = engine.CreateObject("Button");
  o->transform().SetPosition(glm::vec3(c.position, 0.0f));
  o->transform().SetLocalScale(glm::vec3(c.scale, 1.0f));
  auto* t = o->AddComponent<ScreenTexture>();
  t->pixelInset = c.inset;

  const Rect r = t->GetScreenRect();
  EXPECT_NEAR(r.x, c.expected.x, 1e-3);
  EXPECT_NEAR(r.y, c.expected.y, 1e-3);
  EXPECT_NEAR(r.width, c.expected.width, 1e-3);
  EXPECT_NEAR(r.height, c.expected.height, 1e-3);
  for (glm::vec2 p : c.inside) EXPECT_TRUE(t->HitTest(p)) << "(" << p.x << ", " << p.y << ") should hit";
  for (glm::vec2 p : c.outside) EXPECT_FALSE(t->HitTest(p)) << "(" << p.x << ", " << p.y << ") should miss";
}

// Worked for "scale and inset" at 1280x800: the unscaled rectangle is (256, 640, 64, 32) with
// centre (288, 656). Scale adds 0.1 x 1280 = 128 and 0.05 x 800 = 40 pixels, giving 192 x 72, so
// the lower-left corner is (288 - 96, 656 - 36) = (192, 620). At 1920x1080 the inset's 64 x 32
// stays the same and only the fractions grow.
INSTANTIATE_TEST_SUITE_P(ScreenSizes, HitTable,
                         ::testing::Values(
                             // Centred by its inset: x 590..690, y 375..425. Left and bottom edges
                             // belong to the rectangle, right and top edges do not.
                             HitCase{"inset only",
                                     1280,
                                     800,
                                     {0.5f, 0.5f},
                                     {0, 0},
                                     {-50, -25, 100, 50},
                                     {590, 375, 100, 50},
                                     {{640, 400}, {590, 375}, {689.9f, 424.9f}, {590, 424.9f}},
                                     {{690, 400}, {640, 425}, {589.9f, 400}, {640, 374.9f}, {690, 425}}},
                             HitCase{"inset only",
                                     1920,
                                     1080,
                                     {0.5f, 0.5f},
                                     {0, 0},
                                     {-50, -25, 100, 50},
                                     {910, 515, 100, 50},
                                     {{960, 540}, {910, 515}},
                                     {{1010, 540}, {960, 565}, {640, 400}}},
                             // Scale grows the pixel size by scale x screen, centred on the
                             // unscaled rectangle's centre.
                             HitCase{"scale and inset",
                                     1280,
                                     800,
                                     {0.2f, 0.8f},
                                     {0.1f, 0.05f},
                                     {0, 0, 64, 32},
                                     {192, 620, 192, 72},
                                     {{192.5f, 620.5f}, {383.5f, 691.5f}, {288, 656}},
                                     {{191.5f, 656}, {384.5f, 656}, {288, 619.5f}, {288, 692.5f}}},
                             HitCase{"scale and inset",
                                     1920,
                                     1080,
                                     {0.2f, 0.8f},
                                     {0.1f, 0.05f},
                                     {0, 0, 64, 32},
                                     {288, 837, 256, 86},
                                     {{288.5f, 837.5f}, {543.5f, 922.5f}},
                                     {{287.5f, 880}, {544.5f, 880}, {192.5f, 620.5f}}},
                             // The press feedback shrinks a button about its centre (100, 50).
                             HitCase{"negative scale",
                                     1280,
                                     800,
                                     {0, 0},
                                     {-0.05f, -0.08f},
                                     {0, 0, 200, 100},
                                     {32, 32, 136, 36},
                                     {{100, 50}, {32, 32}},
                                     {{31.5f, 50}, {168.5f, 50}, {100, 68.5f}, {10, 10}}},
                             // Shrunk past nothing: no point hits, not even its centre.
                             HitCase{"shrunk to nothing",
                                     1280,
                                     800,
                                     {0.5f, 0.5f},
                                     {-0.05f, 0},
                                     {0, 0, 10, 10},
                                     {672, 400, -54, 10},
                                     {},
                                     {{645, 405}, {640, 400}, {672, 405}}}));

TEST_F(UiWorld, PressedButtonGrowsTowardOnePercentOfTheScreen) {
  // A rest scale of (0, 0) pressed to (0.01, 0.01) on a 1920 x 1080 screen
  // adds 19.2 x 10.8 pixels, half on each side.
  SetScreen(1920, 1080);
  GameObject* o = engine.CreateObject("PauseButton");
  o->transform().SetPosition({0.9f, 0.9f, 1});
  // A scale of zero does not make the element vanish: it adds nothing, and the 96 x 96 pixels of
  // the inset remain.
  o->transform().SetLocalScale({0, 0, 1});
  auto* t = o->AddComponent<ScreenTexture>();
  t->pixelInset = {0, 0, 96, 96};
  const Rect rest = t->GetScreenRect();
  o->transform().SetLocalScale({0.01f, 0.01f, 2});
  const Rect pressed = t->GetScreenRect();
  EXPECT_NEAR(pressed.width - rest.width, 19.2f, 1e-3);
  EXPECT_NEAR(pressed.height - rest.height, 10.8f, 1e-3);
  // An unmoved centre shows that the growth is split evenly between opposite sides.
  EXPECT_NEAR(pressed.center().x, rest.center().x, 1e-3);
  EXPECT_NEAR(pressed.center().y, rest.center().y, 1e-3);
}

// Hidden elements still answer their hit test; only drawing leaves them out.
TEST_F(UiWorld, HiddenElementsStillAnswerTheirHitTest) {
  GameObject* page = engine.CreateObject("PausePage");
  GameObject* o = engine.CreateObject("pause_Home", &page->transform());
  o->transform().SetPosition({0.5f, 0.5f, 0});
  auto* t = ScreenTexture::Add(*o, {0, 0, 100, 100});
  // The element covers (640, 400) to (740, 500), so this point is well inside it.
  const glm::vec2 inside{650, 450};
  const DrawList& list = *engine.GetService<DrawList>();

  ASSERT_TRUE(list.FindElement("pause_Home"));
  t->SetEnabled(false);
  // A caller that wants hidden elements to ignore touches has to check visibility itself, because
  // HitTest looks at the rectangle alone.
  EXPECT_TRUE(t->HitTest(inside)) << "disabled component";
  EXPECT_FALSE(list.FindElement("pause_Home"));
  t->SetEnabled(true);
  // Hides the element through its parent while its own component is enabled again, so the draw
  // list has to follow the whole chain of objects.
  page->SetActive(false);
  EXPECT_TRUE(t->HitTest(inside)) << "inactive parent";
  EXPECT_FALSE(list.FindElement("pause_Home"));
  Step();
  EXPECT_TRUE(list.items().empty());
}

TEST_F(UiWorld, OffScreenElementIsOutOfReachAndNotOnScreen) {
  GameObject* o = engine.CreateObject("Menuplay");
  // At 800 pixels high, y is -472 and the top edge is -472 + 160 = -312, entirely below the
  // screen.
  o->transform().SetPosition({0.8f, -0.59f, 0});  // the main board's exit point
  auto* t = ScreenTexture::Add(*o, {0, 0, 256, 160});
  // All three points lie within the element's x range, 1024 to 1280, so they can only miss because
  // of its height.
  for (glm::vec2 p : {glm::vec2(1100, 10), glm::vec2(1024, 0), glm::vec2(1200, 799)})
    EXPECT_FALSE(t->HitTest(p));
  EXPECT_FALSE(engine.findScreenElement("Menuplay"));
  // Now y runs from 208 to 368, and the element is found again without a Step in between.
  o->transform().SetPosition({0.8f, 0.26f, 0});  // its entry point
  EXPECT_TRUE(t->HitTest(glm::vec2(1100, 300)));
  ASSERT_TRUE(engine.findScreenElement("Menuplay"));
}

TEST_F(UiWorld, NeutralColourDrawsUnchangedAndFadesChangeAlpha) {
  GameObject* o = engine.CreateObject("lc_BG");
  o->transform().SetPosition({0, 0, 0});
  auto* t = ScreenTexture::Add(*o, {0, 0, 1280, 800});
  EXPECT_EQ(t->drawColor(), glm::vec4(1.0f));
  // Fades go through the Fadeable interface, so the component has to be reachable as one and not
  // just as a ScreenTexture.
  Fadeable* f = dynamic_cast<Fadeable*>(o->GetComponent<ScreenTexture>());
  ASSERT_NE(f, nullptr);
  f->SetAlpha(0.25f);
  EXPECT_FLOAT_EQ(t->alpha(), 0.25f);
  // The drawn alpha is twice the stored one, capped at 1: 0.25 draws as 0.5, and 1.0 would double
  // to 2 but draws as 1.
  EXPECT_FLOAT_EQ(t->drawColor().w, 0.5f);
  f->SetAlpha(1.0f);  // fading "to 1" stays opaque
  EXPECT_FLOAT_EQ(t->drawColor().w, 1.0f);
  // Assigning the colour replaces the alpha set by the fade; 0.3 doubles to the 0.6 expected in
  // the draw item.
  t->color = {0.5f, 0.5f, 0.5f, 0.3f};  // the locked free-roam tint
  Step();
  ASSERT_EQ(engine.GetService<DrawList>()->items().size(), 1u);
  EXPECT_FLOAT_EQ(engine.GetService<DrawList>()->items()[0].color.w, 0.6f);
}

TEST_F(UiWorld, SetTextureTakesNameAndPixelSize) {
  auto& res = Resources::Of(engine);
  const Texture& tex = res.RegisterTexture("TutorialHint3", 512, 256, {1, 0, 0, 1});
  auto* t = engine.CreateObject("TutorialText")->AddComponent<ScreenTexture>();
  // The component takes over the name and both pixel sizes, so they need not be set by hand.
  t->SetTexture(&tex);
  EXPECT_EQ(t->texture, "TutorialHint3");
  EXPECT_EQ(t->textureWidth, 512);
  EXPECT_EQ(t->textureHeight, 256);
  // Null is accepted and clears the previous texture, with the width back at 0.
  t->SetTexture(nullptr);
  EXPECT_EQ(t->texture, "");
  EXPECT_EQ(t->textureWidth, 0);
}

struct TextCase {
  TextAnchor anchor;
  Rect expected;
};

class TextAnchors : public UiWorld, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TextAnchors, BlockSitsAtItsAnchor) {
  // "12345678" at font 20: 80 x 20 pixels; reference point (640, 400) + (10, -4).
  auto* txt = engine.CreateObject("DisplayScore")->AddComponent<ScreenText>();
  txt->transform()->SetPosition({0.5f, 0.5f, 2});
  txt->text = "12345678";
  txt->fontSize = 20;
  txt->pixelOffset = {10, -4};
  // The anchor names the part of the text block that is placed on the reference point, so
  // UpperLeft makes the block extend right and down from it.
  txt->anchor = GetParam().anchor;
  EXPECT_EQ(txt->GetScreenRect(), GetParam().expected);
}

// The reference point is (650, 396). UpperLeft puts the block's top there, y = 396 - 20 = 376;
// MiddleCenter moves it back by half its size to (610, 386); LowerRight moves it left by the full
// 80 to x = 570 and leaves y at 396.
INSTANTIATE_TEST_SUITE_P(Anchors, TextAnchors,
                         ::testing::Values(TextCase{TextAnchor::UpperLeft, {650, 376, 80, 20}},
                                           TextCase{TextAnchor::MiddleCenter, {610, 386, 80, 20}},
                                           TextCase{TextAnchor::LowerRight, {570, 396, 80, 20}}));

TEST_F(UiWorld, MultiLineTextMeasuresItsWidestLine) {
  auto* txt = engine.CreateObject("Instructions")->AddComponent<ScreenText>();
  txt->text = "ab\nabcd\n\xC3\xA9t\xC3\xA9";  // the last line has 3 characters in 5 bytes
  EXPECT_EQ(txt->GetScreenRect().size(), glm::vec2(4 * 8, 3 * 16));
}

}  // namespace

namespace {

TEST_F(UiWorld, TextMeshTurnsToTheMainCameraOnlyWhenAsked) {
  GameObject* cam = engine.CreateObject("Main Camera");
  // The text looks for the main camera, which is marked by this tag.
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>();
  cam->transform().SetEulerAngles({20, 135, 0});
  auto* facing = engine.CreateObject("Score")->AddComponent<TextMesh3D>();
  facing->faceCamera = true;
  auto* fixed = engine.CreateObject("Sign")->AddComponent<TextMesh3D>();
  fixed->transform()->SetEulerAngles({0, 90, 0});
  Step();
  const glm::quat want = cam->transform().rotation();
  // The text takes the camera's own rotation. A quaternion and its negative describe the same
  // rotation, so the absolute value of the dot product is compared with 1.
  EXPECT_NEAR(std::fabs(glm::dot(facing->transform()->rotation(), want)), 1.0f, 1e-5);
  EXPECT_NEAR(fixed->transform()->eulerAngles().y, 90.0f, 1e-3);
}

}  // namespace
