// The UI toolkit: placement, draw order across canvases, fills, and click
// routing (interactable, blocking panels, bubbling to the parent button).
#include "engine/ui/Widgets.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/resources/Resources.h"
#include "engine/ui/DrawList.h"

using namespace eng;
using uitest::UiWorld;

namespace {

// Builds small menus out of canvases, panels, images and buttons, taps them at pixel positions and
// counts the clicks that get through. BuildMenu and AddPanel supply the common layout, and each
// routing case changes one thing before the tap. A press goes to the frontmost element that
// accepts raycasts and from there up to a parent button, so draw order decides who gets the click.
// The other tests check that order directly, along with widget rectangles, fills and the names
// that images show.
struct Menu {
  GameObject* canvas;
  GameObject* button;
  Button* play;
};

// The listener keeps the clicks pointer, so the counter must outlive every tap on the menu.
Menu BuildMenu(Engine& e, int* clicks) {
  Menu m;
  m.canvas = e.CreateObject("MenuCanvas");
  m.canvas->AddComponent<Canvas>();
  m.button = e.CreateObject("MenuPlayBtn", &m.canvas->transform());
  m.button->transform().SetPosition({640, 400, 0});
  // With its centre at (640, 400), the button covers (540, 360) to (740, 440).
  m.button->AddComponent<Image>()->size = {200, 80};
  m.play = m.button->AddComponent<Button>();
  m.play->onClick.AddListener([clicks] { ++*clicks; });
  return m;
}

// The panel fills the 1280 x 800 screen, so it lies over the button wherever that is tapped. As
// the newest child of its parent it is drawn after the siblings already there.
GameObject* AddPanel(Engine& e, Transform* parent, const char* name) {
  GameObject* p = e.CreateObject(name, parent);
  p->transform().SetPosition({640, 400, 0});
  p->AddComponent<Panel>()->size = {1280, 800};
  return p;
}

struct RouteCase {
  const char* what;
  // Runs after BuildMenu and before the tap, with the finished menu to alter.
  std::function<void(Engine&, Menu&)> arrange;
  int clicks;
};
void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.what; }

class ClickRouting : public UiWorld, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(ClickRouting, TapOnThePlayButton) {
  int clicks = 0;
  Menu m = BuildMenu(engine, &clicks);
  GetParam().arrange(engine, m);
  Tap({640, 400});
  EXPECT_EQ(clicks, GetParam().clicks);
}

// A case expects 0 when the button cannot respond or another raycast target lies in front, and 1
// when whatever covers it is hidden, sorted behind, no raycast target, or a child of the button.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClickRouting,
    ::testing::Values(
        RouteCase{"plain", [](Engine&, Menu&) {}, 1},
        RouteCase{"not interactable", [](Engine&, Menu& m) { m.play->interactable = false; }, 0},
        RouteCase{"button component disabled", [](Engine&, Menu& m) { m.play->SetEnabled(false); }, 0},
        RouteCase{"button object hidden", [](Engine&, Menu& m) { m.button->SetActive(false); }, 0},
        RouteCase{"canvas disabled",
                  [](Engine&, Menu& m) { m.canvas->GetComponent<Canvas>()->SetEnabled(false); }, 0},
        RouteCase{"panel drawn over it",
                  [](Engine& e, Menu& m) { AddPanel(e, &m.canvas->transform(), "LoadingPagePanel"); }, 0},
        RouteCase{"button on a page panel",
                  [](Engine& e, Menu& m) {
                    GameObject* page = AddPanel(e, &m.canvas->transform(), "MainMenuPage");
                    // As a child, the button is drawn after the page and so in front of it. The
                    // tap also relies on the button keeping its place on the screen when its
                    // parent changes.
                    m.button->transform().SetParent(&page->transform());
                  },
                  1},
        RouteCase{"panel over it that is no raycast target",
                  [](Engine& e, Menu& m) {
                    AddPanel(e, &m.canvas->transform(), "Shade")->GetComponent<Panel>()->raycastTarget =
                        false;
                  },
                  1},
        RouteCase{
            "hidden panel over it",
            [](Engine& e, Menu& m) { AddPanel(e, &m.canvas->transform(), "ExitPage")->SetActive(false); }, 1},
        RouteCase{"label on the button",
                  [](Engine& e, Menu& m) {
                    GameObject* label = e.CreateObject("Label", &m.button->transform());
                    label->transform().SetPosition({640, 400, 0});
                    // The text is in front of the button at the tapped point but has no Button
                    // itself, so the click has to pass up to its parent.
                    label->AddComponent<Text>()->text = "PLAY";
                  },
                  1},
        RouteCase{"panel on a canvas sorted in front",
                  [](Engine& e, Menu& m) {
                    GameObject* front = e.CreateObject("PopUpCanvas");
                    front->AddComponent<Canvas>()->sortOrder = 5;
                    AddPanel(e, &front->transform(), "PopUp");
                  },
                  0},
        RouteCase{"panel on a canvas sorted behind",
                  [](Engine& e, Menu& m) {
                    GameObject* back = e.CreateObject("BackCanvas");
                    // This canvas is created after the menu's, so creation order alone would put
                    // its panel in front; the lower sort order sends it behind.
                    back->AddComponent<Canvas>()->sortOrder = -1;
                    AddPanel(e, &back->transform(), "Back");
                  },
                  1}));

TEST_F(UiWorld, ReleaseOutsideOrPressElsewhereDoesNotClick) {
  int clicks = 0;
  BuildMenu(engine, &clicks);
  // The button ends at x = 740, so x = 900 is outside. The two taps try each end of the gesture
  // off the button once, and neither counts.
  Tap({640, 400}, {900, 400});
  Tap({900, 400}, {640, 400});
  EXPECT_EQ(clicks, 0);
  Tap({545, 365});  // lower-left corner of (540, 360, 200, 80)
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiWorld, ListenersRunInOrderAndAreNotCopiedToClones) {
  std::vector<int> calls;
  int clicks = 0;
  Menu m = BuildMenu(engine, &clicks);
  m.play->onClick.AddListener([&] { calls.push_back(1); });
  m.play->onClick.AddListener([&] { calls.push_back(2); });
  Tap({640, 400});
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  GameObject* copy = engine.Instantiate(*m.button, &m.canvas->transform());
  // Listeners stay with the original, so code that clones a button has to add its own to the copy.
  EXPECT_EQ(copy->GetComponent<Button>()->onClick.listenerCount(), 0u);
}

TEST_F(UiWorld, ListenerExceptionIsContainedAndLogged) {
  int clicks = 0;
  Menu m = BuildMenu(engine, &clicks);
  m.play->onClick.AddListener([] { throw std::runtime_error("boom"); });
  Tap({640, 400});
  // The counting listener was added before the throwing one, so it has already run when the
  // exception comes.
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(engine.log().Contains("Button.onClick on 'MenuPlayBtn': boom"));
}

TEST_F(UiWorld, WidgetRectFollowsPivotScaleAndParent) {
  GameObject* canvas = engine.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* panel = engine.CreateObject("Panel", &canvas->transform());
  panel->transform().SetPosition({600, 300, 0});
  GameObject* img = engine.CreateObject("RoundBar", &panel->transform());
  img->transform().SetLocalPosition({40, 100, 0});
  img->transform().SetLocalScale({2, 0.5f, 1});
  auto* w = img->AddComponent<Image>();
  w->size = {100, 60};
  w->pivot = {0, 1};
  // The pivot point is (600 + 40, 300 + 100) = (640, 400) and the scaled size is (100 x 2, 60 x
  // 0.5) = (200, 30). Pivot (0, 1) is the upper-left corner, so y = 400 - 30 = 370.
  EXPECT_EQ(w->GetScreenRect(), Rect(640, 370, 200, 30));
  panel->transform().SetPosition({600, 1300, 0});  // a pop-up 1000 units above its rest point
  EXPECT_EQ(w->GetScreenRect(), Rect(640, 1370, 200, 30));
  // Takes a screen fraction plus a pixel offset: (0.5 x 1280, 0 + 20) = (640, 20), less the height
  // of 30 gives y = -10. The panel's place at y = 1300 has no effect on the result.
  w->PlaceAt({0.5f, 0.0f}, {0, 20});
  EXPECT_EQ(w->GetScreenRect().position(), glm::vec2(640, -10));
}

TEST_F(UiWorld, CanvasSortOrderThenHierarchyGivesTheDrawOrder) {
  // Created first but sorted last, so the expected order cannot come from creation.
  GameObject* front = engine.CreateObject("Front");
  front->AddComponent<Canvas>()->sortOrder = 2;
  GameObject* back = engine.CreateObject("Back");
  back->AddComponent<Canvas>()->sortOrder = 1;
  auto add = [&](const char* name, GameObject* parent) {
    GameObject* o = engine.CreateObject(name, &parent->transform());
    o->transform().SetPosition({100, 100, 0});
    o->AddComponent<RawImage>();
    return o;
  };
  add("f1", front);
  GameObject* b1 = add("b1", back);
  add("b1child", b1);
  add("b2", back);
  Step();
  std::vector<std::string> names;
  for (const DrawItem& d : engine.GetService<DrawList>()->items()) names.push_back(d.name);
  // Within one canvas the order is depth first: b1's child comes directly after b1 and before its
  // sibling b2.
  EXPECT_EQ(names, (std::vector<std::string>{"b1", "b1child", "b2", "f1"}));
}

TEST_F(UiWorld, FilledImagesShowTheirFraction) {
  GameObject* canvas = engine.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  auto make = [&](const char* name, FillMethod m, float amount) {
    GameObject* o = engine.CreateObject(name, &canvas->transform());
    o->transform().SetPosition({200, 200, 0});
    auto* img = o->AddComponent<Image>();
    img->size = {100, 40};
    img->type = ImageType::Filled;
    img->fillMethod = m;
    img->fillAmount = amount;
    return img;
  };
  make("h", FillMethod::Horizontal, 0.25f);
  make("v", FillMethod::Vertical, 0.5f);
  make("r", FillMethod::Radial360, 0.75f);
  make("empty", FillMethod::Radial360, 0.0f);
  Step();
  const auto& items = engine.GetService<DrawList>()->items();
  // The fourth image, with a fill of 0, yields no draw item. The assertion also guards the
  // indexing below.
  ASSERT_EQ(items.size(), 3u);
  // The full rectangle is (150, 180, 100, 40). Horizontal keeps a quarter of the width from the
  // left, 25, and Vertical half the height from the bottom, 20. Radial keeps the whole rectangle
  // and passes its fraction on in fill.
  EXPECT_EQ(items[0].rect, Rect(150, 180, 25, 40));
  EXPECT_EQ(items[1].rect, Rect(150, 180, 100, 20));
  EXPECT_EQ(items[2].rect, Rect(150, 180, 100, 40));
  EXPECT_FLOAT_EQ(items[2].fill, 0.75f);
}

TEST_F(UiWorld, SpritesAndTexturesNameWhatImagesShow) {
  auto& res = Resources::Of(engine);
  auto* img = engine.CreateObject("lockImg")->AddComponent<Image>();
  // LoadSprite gives null for an unknown name, and SetSprite has to accept that.
  img->SetSprite(res.LoadSprite("missing"));
  EXPECT_EQ(img->sprite, "");
  img->SetSprite(&res.RegisterSprite("Lock", 64, 64));
  EXPECT_EQ(img->sprite, "Lock");
  auto* raw = engine.CreateObject("m_rawImage")->AddComponent<RawImage>();
  // No texture was registered by hand: registering the sprite "Lock" also made a texture of that
  // name.
  raw->SetTexture(res.LoadTexture("Lock"));
  EXPECT_EQ(raw->texture, "Lock");
}

}  // namespace

namespace {

TEST_F(UiWorld, SortOrderBeatsCreationOrder) {
  // The pop-up's canvas exists before the menu's, yet sorts in front.
  GameObject* popUp = engine.CreateObject("PopUpCanvas");
  popUp->AddComponent<Canvas>()->sortOrder = 5;
  AddPanel(engine, &popUp->transform(), "ExitPage");
  int clicks = 0;
  BuildMenu(engine, &clicks);
  Tap({640, 400});
  EXPECT_EQ(clicks, 0);
  // Hiding the canvas object takes its panel out of the click's way, so the same tap now reaches
  // the menu behind it.
  popUp->SetActive(false);
  Tap({640, 400});
  EXPECT_EQ(clicks, 1);
}

}  // namespace
