// The frame's draw list: layering, the three sections, and finding a named
// element for the script's `tap`.
#include "engine/ui/DrawList.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/resources/Resources.h"
#include "engine/ui/ScreenText.h"
#include "engine/ui/ScreenTexture.h"
#include "engine/ui/Widgets.h"

using namespace eng;
using uitest::GuiScript;
using uitest::UiWorld;

namespace {

// Builds small scenes, runs frames and compares the draw list's names and the points from
// findScreenElement with pixel values worked out by hand. Unless a test calls SetScreen, those
// values assume a 1280 x 800 screen with y counted up from the bottom.
class DrawListTest : public UiWorld {
 protected:
  // `pos` x and y are fractions of the screen and z is the depth; `inset` is in pixels from that
  // point. By default (0.5, 0.5) covers 640..740 by 400..500.
  ScreenTexture* AddTexture(const std::string& name, glm::vec3 pos, Rect inset = {0, 0, 100, 100}) {
    GameObject* o = engine.CreateObject(name);
    o->transform().SetPosition(pos);
    return ScreenTexture::Add(*o, inset);
  }
  // Reads the list as the last Step left it, back to front, so a change made after that Step does
  // not show.
  std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (const DrawItem& d : engine.GetService<DrawList>()->items()) out.push_back(d.name);
    return out;
  }
};

TEST_F(DrawListTest, LargerZIsInFrontAndTiesKeepCreationOrder) {
  AddTexture("fadeBG", {0, 0, 10});
  AddTexture("CameraButton", {0.1f, 0.1f, 1});
  AddTexture("TutorialText", {0.2f, 0.2f, 20});
  AddTexture("PauseButton", {0.3f, 0.3f, 1});
  auto* score = engine.CreateObject("DisplayScore")->AddComponent<ScreenText>();
  score->text = "120";
  score->transform()->SetPosition({0.5f, 0.9f, 5});
  Step();
  // Back to front by z: 1, 1, 5, 10, 20. The two at depth 1 stand in creation order, although
  // fadeBG was made before both.
  EXPECT_EQ(Names(), (std::vector<std::string>{"CameraButton", "PauseButton", "DisplayScore", "fadeBG",
                                               "TutorialText"}));
  // The tutorial lifts the camera button to depth 15.
  GameObject* cam = engine.Find("CameraButton");
  cam->transform().SetPosition({0.1f, 0.1f, 15});
  Step();
  EXPECT_EQ(Names(), (std::vector<std::string>{"PauseButton", "DisplayScore", "fadeBG", "CameraButton",
                                               "TutorialText"}));
}

TEST_F(DrawListTest, ScreenElementsThenWidgetsThenGui) {
  GameObject* canvas = engine.CreateObject("MenuCanvas");
  canvas->AddComponent<Canvas>()->sortOrder = -10;
  GameObject* img = engine.CreateObject("VideoCount", &canvas->transform());
  img->transform().SetPosition({100, 100, 0});
  img->AddComponent<Text>()->text = "Unlock After Level 5";
  auto* gui = engine.CreateObject("Credits")->AddComponent<GuiScript>();
  const Texture& bg = Resources::Of(engine).RegisterTexture("mg_CreditsPageBg", 445, 440);
  gui->draw = [&](GuiService& g) { g.DrawTexture({410, 121, 445, 440}, &bg); };
  // Depth 1000 would put this last if the sections were mixed. It still comes first, because z
  // orders elements within their own section.
  AddTexture("Top", {0.5f, 0.5f, 1000});
  Step();
  EXPECT_EQ(Names(), (std::vector<std::string>{"Top", "VideoCount", "mg_CreditsPageBg"}));
}

TEST_F(DrawListTest, FindScreenElementGivesTheCentreAsDrawnNow) {
  ScreenTexture* t = AddTexture("Menuplay", {0.5f, 0.25f, 0}, {0, 0, 200, 100});
  // No Step has run yet, so the point is worked out on request: 0.5 x 1280 + 100 and 0.25 x 800 +
  // 50.
  auto at = engine.findScreenElement("Menuplay");
  ASSERT_TRUE(at);
  EXPECT_EQ(*at, glm::vec2(740, 250));
  // Moved since the last drawing step: the tap goes where it stands now.
  t->transform()->SetPosition({0.25f, 0.5f, 0});
  at = engine.findScreenElement("Menuplay");
  ASSERT_TRUE(at);
  EXPECT_EQ(*at, glm::vec2(420, 450));
  // Half off the right edge: the centre of the part on screen.
  t->transform()->SetPosition({1.0f, 0.5f, 0});
  // Spans x 1180..1380, of which 1180..1280 is on screen, so the expected middle is 1230 and not
  // 1280.
  t->pixelInset = {-100, 0, 200, 100};
  at = engine.findScreenElement("Menuplay");
  ASSERT_TRUE(at);
  EXPECT_EQ(*at, glm::vec2(1230, 450));
}

TEST_F(DrawListTest, FindPicksTheFrontMostOfTwoNamesakes) {
  AddTexture("Button", {0.1f, 0.1f, 3});
  AddTexture("Button", {0.6f, 0.6f, 7});
  AddTexture("Button", {0.3f, 0.3f, 5});
  auto at = engine.findScreenElement("Button");
  ASSERT_TRUE(at);
  EXPECT_EQ(*at, glm::vec2(0.6f * 1280 + 50, 0.6f * 800 + 50));
}

TEST_F(DrawListTest, HiddenOrOffScreenOrUnknownElementsAreNotFound) {
  AddTexture("Disabled", {0.5f, 0.5f, 0})->SetEnabled(false);
  AddTexture("Inactive", {0.5f, 0.5f, 0})->gameObject()->SetActive(false);
  AddTexture("Below", {0.5f, -0.5f, 0});
  AddTexture("Shrunk", {0.5f, 0.5f, 0}, {0, 0, 10, 10})->transform()->SetLocalScale({-0.05f, 0, 1});
  // Looked up before the first Step, then checked against the drawn list after it: both must leave
  // the same elements out.
  for (const char* name : {"Disabled", "Inactive", "Below", "Shrunk", "Nothing"})
    EXPECT_FALSE(engine.findScreenElement(name)) << name;
  Step();
  EXPECT_TRUE(engine.GetService<DrawList>()->items().empty());
}

// A scroll list's rows are cut to their window: the part inside is drawn
// with the window as its clip, a row wholly outside is not drawn at all.
TEST_F(DrawListTest, ClipAreasCutScreenElementsToTheirWindow) {
  const Rect window(0.0f, 0.25f, 1.0f, 0.5f);                   // y 200 to 600 on the 1280 x 800 screen
  ScreenTexture* half = AddTexture("HalfIn", {0.5f, 0.7f, 0});  // y 560 to 660
  half->clipArea = window;
  AddTexture("Out", {0.5f, 0.1f, 0})->clipArea = window;  // y 80 to 180
  auto* text = engine.CreateObject("RowText")->AddComponent<ScreenText>();
  text->text = "0/20";
  text->transform()->SetPosition({0.5f, 0.9f, 0});
  text->clipArea = window;
  Step();
  const std::vector<DrawItem>& items = engine.GetService<DrawList>()->items();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].name, "HalfIn");
  EXPECT_EQ(items[0].clip, Rect(0, 200, 1280, 400));
  EXPECT_EQ(items[0].rect, Rect(640, 560, 100, 100));  // the outline stays whole
  EXPECT_TRUE(half->HitTest(glm::vec2(650, 650)));     // the hit test ignores the clip
}

TEST_F(DrawListTest, TextsWidgetsAndGuiButtonsAreFoundByName) {
  auto* txt = engine.CreateObject("TU_Score")->AddComponent<ScreenText>();
  txt->text = "1387";  // 32 x 16, hanging from (640, 400)
  txt->transform()->SetPosition({0.5f, 0.5f, 0});
  GameObject* canvas = engine.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* btn = engine.CreateObject("MenuPlayBtn", &canvas->transform());
  btn->transform().SetPosition({300, 200, 0});
  btn->AddComponent<Image>();
  auto* gui = engine.CreateObject("cameraShake")->AddComponent<GuiScript>();
  gui->draw = [](GuiService& g) { g.Button({20, 40, 80, 20}, "Shake"); };
  // OnGUI has to run before the button can be found. It goes by its label, Shake, not its object's
  // name; GUI y 40..60 has its middle at 800 - 50 = 750.
  Step();
  EXPECT_EQ(engine.findScreenElement("TU_Score"), glm::vec2(656, 392));
  EXPECT_EQ(engine.findScreenElement("MenuPlayBtn"), glm::vec2(300, 200));
  EXPECT_EQ(engine.findScreenElement("Shake"), glm::vec2(60, 750));
}

TEST_F(DrawListTest, ATapOnAFoundElementHitsIt) {
  // The script's `tap NAME` presses at the found point; the owner's hit test
  // agrees with it.
  SetScreen(1920, 1080);
  ScreenTexture* t = AddTexture("TU_Retry", {0.4f, 0.2f, 5}, {0, 0, 192, 96});
  t->transform()->SetLocalScale({0.01f, 0.01f, 1});
  auto at = engine.findScreenElement("TU_Retry");
  ASSERT_TRUE(at);
  EXPECT_TRUE(t->HitTest(*at));
}

TEST_F(DrawListTest, InstallingTwiceKeepsOneOfEachService) {
  InstallScreenSpace(engine);
  int lists = 0;
  // The fixture's constructor already installed the services, so a second DrawList would make this
  // 2. The cast gives null for other types, which adds 0.
  for (const auto& s : engine.services()) lists += dynamic_cast<DrawList*>(s.get()) != nullptr;
  EXPECT_EQ(lists, 1);
  ASSERT_TRUE(engine.findScreenElement);
}

}  // namespace
