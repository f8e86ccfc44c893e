// The screen-space draw list drawn over the 3D scene.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/DesktopHost.h"
#include "engine/render/Overlay.h"
#include "engine/render/Screenshot.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Gui.h"
#include "engine/ui/ScreenSpace.h"
#include "engine/ui/ScreenText.h"
#include "engine/ui/ScreenTexture.h"
#include "engine/ui/Widgets.h"
#include "render/RenderTestUtil.h"

using namespace eng;
using namespace goat_test;
using eng::render::FillOutline;

namespace {

// ------------------------------------------------------------- fill shapes --

float Area(const std::vector<glm::vec2>& poly) {
  float a = 0;
  for (size_t i = 0; i < poly.size(); ++i) {
    const glm::vec2 p = poly[i], q = poly[(i + 1) % poly.size()];
    a += p.x * q.y - q.x * p.y;
  }
  return std::abs(a) / 2;
}

bool Inside(const std::vector<glm::vec2>& fan, glm::vec2 p) {
  // The outline is a fan about its first point: inside one of its triangles.
  auto side = [](glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  };
  for (size_t i = 1; i + 1 < fan.size(); ++i) {
    const float s1 = side(fan[0], fan[i], p), s2 = side(fan[i], fan[i + 1], p),
                s3 = side(fan[i + 1], fan[0], p);
    if ((s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0)) return true;
  }
  return false;
}

TEST(FillOutlineTest, RadialFillsSweepClockwiseFromTheirOrigin) {
  struct Case {
    FillMethod method;
    float fill;
    float area;
    glm::vec2 in, out;
  };
  const Case cases[] = {
      {FillMethod::Radial360, 0.25f, 0.25f, {0.25f, 0.25f}, {0.75f, 0.75f}},  // from the bottom, by the left
      {FillMethod::Radial360, 0.5f, 0.5f, {0.25f, 0.75f}, {0.75f, 0.5f}},
      {FillMethod::Radial360, 0.75f, 0.75f, {0.75f, 0.75f}, {0.75f, 0.25f}},
      {FillMethod::Radial180, 0.5f, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},  // from the left, over the top
      {FillMethod::Radial90, 0.5f, 0.5f, {0.2f, 0.8f}, {0.8f, 0.2f}},     // from the left edge
      {FillMethod::Radial90, 1.0f, 1.0f, {0.9f, 0.1f}, {2.0f, 2.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.method) * 100 + static_cast<int>(c.fill * 100));
    const auto poly = FillOutline(c.method, c.fill, 200, 200);
    EXPECT_NEAR(Area(poly), c.area, 1e-3f);
    EXPECT_TRUE(Inside(poly, c.in));
    EXPECT_FALSE(Inside(poly, c.out));
  }
  EXPECT_TRUE(FillOutline(FillMethod::Radial360, 0.0f, 200, 200).empty());
  // On a wide rectangle the angles are true angles: an eighth of a turn about
  // the bottom-left corner of a 2:1 rectangle reaches the top edge at x = 1/2.
  const auto wide = FillOutline(FillMethod::Radial90, 0.5f, 200, 100);
  EXPECT_NEAR(Area(wide), 0.25f, 1e-3f);
}

// ------------------------------------------------------------------ drawing --

struct HudGui : Component {
  void OnGUI() override {
    GuiService& gui = GuiService::Of(engine());
    Resources& res = Resources::Of(engine());
    gui.Button({1100, 20, 160, 50}, "Pause");
    gui.BeginGroup({40, 100, 200, 60});  // cuts the bar below to its left half
    gui.DrawTexture({0, 0, 400, 60}, res.LoadTexture("fuel"));
    gui.EndGroup();
    gui.RotateAroundPivot(45, {1000, 500});
    gui.DrawTexture({950, 450, 100, 100}, res.LoadTexture("diamond"));
    gui.SetMatrix(glm::mat4(1.0f));
  }
};

void BuildHud(Engine& e) {
  BuildYard(e);
  InstallScreenSpace(e);
  Resources& res = Resources::Of(e);
  res.RegisterTexture("hud_bar", 400, 80, {0.85f, 0.45f, 0.10f, 1}, "SCORE");
  res.RegisterTexture("fuel", 400, 60, {0.10f, 0.80f, 0.20f, 1});
  res.RegisterTexture("diamond", 100, 100, {0.95f, 0.90f, 0.10f, 1});

  GameObject* bar = e.CreateObject("HudBar");
  ScreenTexture::Add(*bar, {10, -90, 400, 80})->texture = "hud_bar";
  bar->transform().SetPosition({0, 1, 1});

  // Two overlapping plain quads: the one with the larger z is in front.
  GameObject* front = e.CreateObject("Front");
  ScreenTexture* f = ScreenTexture::Add(*front, {600, 600, 100, 100});
  f->color = {0.05f, 0.05f, 0.5f, 0.5f};  // doubled: deep blue
  front->transform().SetPosition({0, 0, 2});
  GameObject* back = e.CreateObject("Back");
  ScreenTexture* b = ScreenTexture::Add(*back, {650, 650, 100, 100});
  b->color = {0.5f, 0.05f, 0.05f, 0.5f};
  back->transform().SetPosition({0, 0, 1});

  GameObject* score = e.CreateObject("Score");
  auto* t = score->AddComponent<ScreenText>();
  t->text = "Score 1234";
  t->fontSize = 40;
  t->anchor = TextAnchor::MiddleCenter;
  score->transform().SetPosition({0.3f, 0.9f, 3});

  GameObject* timer = e.CreateObject("Timer");
  auto* img = timer->AddComponent<Image>();
  img->size = {100, 100};
  img->color = {0.9f, 0.1f, 0.9f, 1};
  img->type = ImageType::Filled;
  img->fillMethod = FillMethod::Radial360;
  img->fillAmount = 0.25f;
  timer->transform().SetPosition({200, 400, 0});

  e.CreateObject("gui")->AddComponent<HudGui>();
}

int CountNear(const render::Image& img, const Rect& r, glm::vec4 colour, int tolerance) {
  int n = 0;
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x)
      n += Near(img.atScreenPoint(x, y), colour, tolerance);
  return n;
}

class HudTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped()) return;
    LoadScene(engine, "Hud", BuildHud);
    WindowedOptions o;
    o.vsync = false;
    o.maxFrames = 3;
    // One picture per test: the tests run side by side in separate processes.
    o.screenshotPath =
        ScreenshotPath(std::string("hud-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ASSERT_TRUE(RunWindowed(engine, o).screenshotWritten);
    auto img = render::ReadPng(o.screenshotPath);
    ASSERT_TRUE(img);
    shot = std::move(*img);
  }
  Engine engine;
  render::Image shot;
};

TEST_F(HudTest, GeneratedTexturesShowTheirColourAndLabel) {
  // The bar stands at (10, 710) 400 x 80: its colour at the ends, its label in the middle.
  const glm::vec4 orange{0.85f, 0.45f, 0.10f, 1};
  EXPECT_TRUE(Near(shot.atScreenPoint(20, 720), orange, 3));
  EXPECT_TRUE(Near(shot.atScreenPoint(400, 780), orange, 3));
  // Black ink reads better than white on orange.
  EXPECT_GT(CountNear(shot, {110, 720, 200, 60}, {0, 0, 0, 1}, 30), 100) << "black label letters";
  EXPECT_EQ(CountNear(shot, {10, 710, 60, 80}, {0, 0, 0, 1}, 30), 0) << "no letters at the bar's end";
}

TEST_F(HudTest, TextsAreDrawnAtTheirPlaceAndTheSkyStaysElsewhere) {
  // "Score 1234" hangs centred on (384, 720) at 40 px.
  const int letters = CountNear(shot, {284, 700, 200, 40}, {1, 1, 1, 1}, 30);
  EXPECT_GT(letters, 150);
  EXPECT_TRUE(Near(shot.atScreenPoint(700, 790), kSky)) << "the HUD leaves the sky alone elsewhere";
  // The button: a dark box with its light text.
  const glm::u8vec4 box = shot.atScreenPoint(1105, 735);
  EXPECT_LT(box.x, 90);
  EXPECT_LT(box.z, 110);
  EXPECT_GT(CountNear(shot, {1140, 735, 80, 40}, {1, 1, 1, 1}, 60), 20);
}

TEST_F(HudTest, ZOrderClippingRotationAndFillAreHonoured) {
  // Larger z in front where the two quads overlap.
  EXPECT_TRUE(Near(shot.atScreenPoint(670, 670), {0.1f, 0.1f, 1.0f, 1}, 3));
  EXPECT_TRUE(Near(shot.atScreenPoint(740, 740), {1.0f, 0.1f, 0.1f, 1}, 3));

  // The group cut the 400-wide fuel bar at its right edge (x = 240).
  const glm::vec4 green{0.10f, 0.80f, 0.20f, 1};
  EXPECT_TRUE(Near(shot.atScreenPoint(200, 670), green, 3));
  EXPECT_FALSE(Near(shot.atScreenPoint(300, 670), green, 40));

  // The square turned 45 degrees about its centre (1000, 300 on screen):
  // its corners are bare, its tips reach beyond its old edges. (Its label,
  // its name, runs along the turned middle: the points below keep off it.)
  const glm::vec4 yellow{0.95f, 0.90f, 0.10f, 1};
  EXPECT_TRUE(Near(shot.atScreenPoint(1020, 320), yellow, 3));
  EXPECT_FALSE(Near(shot.atScreenPoint(955, 345), yellow, 40));
  EXPECT_FALSE(Near(shot.atScreenPoint(1045, 255), yellow, 40));
  EXPECT_TRUE(Near(shot.atScreenPoint(1000, 365), yellow, 3));
  EXPECT_TRUE(Near(shot.atScreenPoint(935, 300), yellow, 3));

  // A quarter of the timer, swept from the bottom by the left.
  const glm::vec4 magenta{0.9f, 0.1f, 0.9f, 1};
  EXPECT_TRUE(Near(shot.atScreenPoint(175, 375), magenta, 3));
  EXPECT_FALSE(Near(shot.atScreenPoint(225, 425), magenta, 40));
  EXPECT_FALSE(Near(shot.atScreenPoint(225, 375), magenta, 40));
}

}  // namespace
