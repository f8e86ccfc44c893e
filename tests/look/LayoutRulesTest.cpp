// The layout rules themselves, on a small page made for each fault: each
// rule finds its fault, and a clean page passes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/adnet/AdNetworks.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/ui/ScreenSpace.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/ScreenText.h"
#include "engine/ui/ScreenTexture.h"
#include "game/core/ButtonScalingAnimation.h"
#include "look/Layout.h"

namespace {

// A 1280 x 800 page of generated pictures and texts.
struct TestPage {
  TestPage() {
    eng::InstallScreenSpace(engine);
    res().RegisterTexture("board", 300, 80, {0.2f, 0.14f, 0.08f, 1.0f}, "");
    res().RegisterTexture("play", 200, 80, {0.3f, 0.7f, 0.25f, 1.0f}, "PLAY");
    res().RegisterTexture("HealthbarFill", 40, 10, {0.85f, 0.1f, 0.1f, 1.0f});  // labelled with its name
  }
  eng::Resources& res() { return eng::Resources::Of(engine); }

  eng::GameObject* Picture(const std::string& name, const char* texture, glm::vec2 corner,
                           bool button = false) {
    eng::GameObject* o = engine.CreateObject(name);
    const eng::Texture* t = res().LoadTexture(texture);
    eng::ScreenTexture::Add(*o, eng::Rect(0, 0, static_cast<float>(t->width), static_cast<float>(t->height)))
        ->SetTexture(t);
    o->transform().SetPosition({corner.x / 1280.0f, corner.y / 800.0f, 1.0f});
    if (button) o->AddComponent<game::ButtonScalingAnimation>();
    return o;
  }
  eng::ScreenText* Words(const std::string& name, const std::string& text, glm::vec2 centre,
                         glm::vec4 ink = glm::vec4(1.0f)) {
    eng::GameObject* o = engine.CreateObject(name);
    o->transform().SetPosition({centre.x / 1280.0f, centre.y / 800.0f, 2.0f});
    auto* t = o->AddComponent<eng::ScreenText>();
    t->text = text;
    t->fontSize = 30;
    t->color = ink;
    t->anchor = eng::TextAnchor::MiddleCenter;
    return t;
  }
  // A text standing in the world, `ahead` units before a camera at the
  // origin that looks along +z.
  eng::TextMesh3D* WorldWords(const std::string& name, const std::string& text, glm::vec3 ahead) {
    if (!eng::Camera::main(engine)) {
      eng::GameObject* cam = engine.CreateObject("Main Camera");
      cam->SetTag("MainCamera");
      cam->AddComponent<eng::Camera>();
    }
    eng::GameObject* o = engine.CreateObject(name);
    o->transform().SetPosition(ahead);
    auto* t = o->AddComponent<eng::TextMesh3D>();
    t->text = text;
    t->characterSize = 0.5f;
    return t;
  }
  std::vector<std::string> Breaches(const look::Rules& rules = {}) {
    engine.Step(1.0 / 60.0);
    return look::Check(look::Read(engine), rules);
  }
  eng::Engine engine;
};

bool Mentions(const std::vector<std::string>& lines, const std::string& what) {
  for (const std::string& l : lines)
    if (l.find(what) != std::string::npos) return true;
  return false;
}

class LayoutRulesTest : public ::testing::Test, public TestPage {};

TEST_F(LayoutRulesTest, ACleanPagePasses) {
  Picture("Board", "board", {100, 600});
  Words("Count", "50", {250, 640});
  Picture("Play", "play", {540, 100}, true);
  // A button waiting wholly below the screen for its page's entry is not seen.
  Picture("Home", "play", {540, -400}, true);
  // Set back on purpose, so not held to the contrast: a faded word, and one
  // under a see-through shade.
  Words("Fading", "GOAL", {640, 450}, {1.0f, 1.0f, 1.0f, 0.3f});
  res().RegisterTexture("shade", 400, 100, {0.0f, 0.0f, 0.0f, 0.6f}, "");
  Words("Shaded", "TIME", {640, 300});
  Picture("Shade", "shade", {440, 250})->transform().SetPosition({440.0f / 1280, 250.0f / 800, 3.0f});
  // A world text well inside the view.
  WorldWords("Sign", "SHOP", {0.0f, 2.0f, 10.0f})->color = {0.0f, 0.0f, 0.0f, 1.0f};
  EXPECT_TRUE(Breaches().empty()) << ::testing::PrintToString(Breaches());
  EXPECT_EQ(look::Find(look::Read(engine), "SHOP").size(), 1u) << "the world's text is read";
}

TEST_F(LayoutRulesTest, EachRuleFindsItsFault) {
  struct Case {
    const char* fault;
    std::function<void(TestPage&)> build;
    const char* reported;
  };
  const Case cases[] = {
      {"a button cut by the left edge",
       [](TestPage& t) {
         t.Picture("Play", "play", {-40, 300}, true);
       },
       "button Play leaves the screen"},
      {"a text past the top",
       [](TestPage& t) {
         t.Words("Title", "SELECT GOAT", {640, 795});
       },
       "text \"SELECT GOAT\" of Title leaves the screen"},
      {"a caption over its number",
       [](TestPage& t) {
         t.Picture("Board", "board", {100, 600});
         t.Words("Caption", "COINS", {230, 640});
         t.Words("Count", "50", {260, 640});
       },
       "texts \"COINS\" (Caption) and \"50\" (Count) overlap"},
      {"an element's name on screen",
       [](TestPage& t) {
         t.Picture("Healthbar", "HealthbarFill", {600, 700});
       },
       "raw name \"HealthbarFill\""},
      {"a bar over part of a number",
       [](TestPage& t) {
         t.Picture("Board", "board", {100, 600});
         t.Words("Score", "120", {250, 640});
         t.res().RegisterTexture("bar", 300, 24, {0.85f, 0.1f, 0.1f, 1.0f}, "");
         t.Picture("Bar", "bar", {100, 630})->transform().SetPosition({100.0f / 1280, 630.0f / 800, 5.0f});
       },
       "text \"120\" of Score is (partly) hidden under Bar"},
      {"white on the light sky",
       [](TestPage& t) {
         t.Words("Count", "50", {640, 400});
       },
       "text \"50\" of Count reads at"},
      {"a world text past the right edge",
       [](TestPage& t) {
         t.WorldWords("Sign", "FRUIT SHOP", {9.0f, 0.0f, 10.0f});
       },
       "text \"FRUIT SHOP\" of Sign leaves the screen"},
      {"two world texts over each other",
       [](TestPage& t) {
         t.WorldWords("Price", "FREE", {0.0f, 0.0f, 10.0f});
         t.WorldWords("Name", "RIDER 1", {0.1f, 0.1f, 10.0f});
       },
       "texts \"FREE\" (Price) and \"RIDER 1\" (Name) overlap"},
      {"dark grey on orange",
       [](TestPage& t) {
         t.res().RegisterTexture("orange", 200, 80, {0.9f, 0.49f, 0.02f, 1.0f}, "");
         t.Picture("Button", "orange", {540, 300});
         t.Words("Label", "PLAY", {640, 340}, {0.2f, 0.2f, 0.2f, 1.0f});
       },
       "text \"PLAY\" of Label reads at"},
  };
  for (const Case& c : cases) {
    TestPage page;
    c.build(page);
    const std::vector<std::string> lines = page.Breaches();
    EXPECT_TRUE(Mentions(lines, c.reported)) << c.fault << ": " << ::testing::PrintToString(lines);
  }
}

TEST_F(LayoutRulesTest, AWordUnderAnOpaquePageIsNotRead) {
  Words("Under", "GOAT RAMPAGE", {640, 400})->transform()->SetPosition({0.5f, 0.5f, 1.0f});
  // The second page's panel, in front of the first word and behind the second.
  eng::GameObject* panel = Picture("Panel", "board", {640, 400});
  panel->transform().SetPosition({0.5f, 0.5f, 1.5f});
  panel->GetComponent<eng::ScreenTexture>()->pixelInset = eng::Rect(-250, -40, 500, 80);
  Words("Over", "QUIT THE GAME?", {640, 400})->transform()->SetPosition({0.5f, 0.5f, 1.8f});
  const std::vector<std::string> lines = Breaches();
  EXPECT_FALSE(Mentions(lines, "overlap")) << ::testing::PrintToString(lines);
  EXPECT_TRUE(look::Find(look::Read(engine), "GOAT RAMPAGE").empty());
  EXPECT_EQ(look::Find(look::Read(engine), "QUIT THE GAME?").size(), 1u);
}

// The ad networks' banner is drawn over the game: a text under it is a
// fault even when the banner hides all of it, and a text beside it is not.
TEST_F(LayoutRulesTest, ABannerOverATextHidesIt) {
  Words("Timer", "01:30", {640, 785});  // top middle, where the top banner hangs
  Words("Coins", "50", {1100, 785}, {0.0f, 0.0f, 0.0f, 1.0f});
  auto banner = eng::AdNetworks::Of(engine).NewAdMobBannerView("banner", 320, 50, eng::AdPosition::Top);
  banner->LoadAd({});
  for (int i = 0; i < 120 && !banner->loaded(); ++i) engine.Step(1.0 / 60.0);
  ASSERT_TRUE(banner->loaded());
  banner->Hide();
  EXPECT_FALSE(Mentions(Breaches(), "hidden under")) << "a hidden banner hides nothing";
  banner->Show();
  const std::vector<std::string> lines = Breaches();
  EXPECT_TRUE(Mentions(lines, "text \"01:30\" of Timer is (partly) hidden under AdBanner"))
      << ::testing::PrintToString(lines);
  EXPECT_FALSE(Mentions(lines, "of Coins is")) << ::testing::PrintToString(lines);
  EXPECT_EQ(look::Find(look::Read(engine), "01:30").size(), 1u) << "the hidden text is still counted";
}

}  // namespace

namespace {

// A drawn frame of one colour, with a block of another painted where wanted.
eng::render::Image Flat(glm::u8vec4 colour, eng::Rect block = {}, glm::u8vec4 blockColour = {}) {
  eng::render::Image img;
  img.width = 1280, img.height = 800;
  img.rgba.resize(static_cast<size_t>(img.width * img.height) * 4);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const bool in = block.Contains({x + 0.5f, img.height - 1 - y + 0.5f});
      const glm::u8vec4 c = in ? blockColour : colour;
      for (int k = 0; k < 4; ++k) img.rgba[(static_cast<size_t>(y) * img.width + x) * 4 + k] = c[k];
    }
  return img;
}

// With the drawn frame at hand, the colour under a text is the frame's, and
// a text the frame lacks is a fault.
TEST_F(LayoutRulesTest, TheDrawnFrameDecidesWhatTheTextsShow) {
  Picture("Board", "board", {100, 600});
  Words("Count", "50", {250, 640});
  const glm::u8vec4 board(51, 36, 20, 255), white(255, 255, 255, 255), sky(140, 190, 240, 255);
  const eng::Rect ink(235, 630, 12, 20);  // a few white strokes where the "50" stands

  struct Case {
    const char* frame;
    eng::render::Image drawn;
    bool notDrawn, lowContrast;
  };
  const Case cases[] = {
      {"the board with its white number", Flat(board, ink, white), false, false},
      {"the board without the number", Flat(board), true, false},
      // What the draw list takes for the dark board is the sky in the frame.
      {"the number on the sky", Flat(sky, ink, white), false, true},
  };
  for (const Case& c : cases) {
    look::Rules rules;
    rules.drawn = &c.drawn;
    const std::vector<std::string> lines = Breaches(rules);
    EXPECT_EQ(Mentions(lines, "\"50\" of Count is not drawn"), c.notDrawn)
        << c.frame << ": " << ::testing::PrintToString(lines);
    EXPECT_EQ(Mentions(lines, "\"50\" of Count reads at"), c.lowContrast)
        << c.frame << ": " << ::testing::PrintToString(lines);
  }
}

}  // namespace
