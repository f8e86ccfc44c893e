// The scene change through the loading scene: the overlay's wait, its load of
// the target, its bar over the target scene and its close.
#include <set>

#include "LoadingFixture.h"
#include "engine/fx/Light.h"

namespace {

using game::GlobalVariables;
using game::LoadingPage;

constexpr float kWaits[] = {0.25f, 0.95f, 1.3f};

bool IsOneOfTheWaits(double waited) {
  for (float w : kWaits)
    if (waited >= w - 1e-6 && waited <= w + 2 * (1.0 / 64.0)) return true;
  return false;
}

FrameCounter* Counter(eng::Engine& e, const char* name) {
  eng::GameObject* o = e.Find(name);
  return o ? o->GetComponent<FrameCounter>() : nullptr;
}

}  // namespace

TEST_F(LoadingTest, StartSceneHandsOverToTheLoadingSceneAfterTheLaunchWait) {
  engine.prefs().SetString("IsGotWelcomeGift", "true");
  ASSERT_TRUE(engine.LoadSceneNow("StartScene"));
  Step();
  EXPECT_EQ(engine.activeSceneName(), "StartScene");
  EXPECT_TRUE(engine.log().HasLine("------OpenMenuScene"));
  ASSERT_TRUE(StepUntil([&] { return engine.activeSceneName() == "LoadingScene"; }, 400));
  // Offline, no menu-ad image: the launch waits 4 s for it.
  EXPECT_GE(now(), 4.0);
  EXPECT_LT(now(), 4.1);
  // What lives for the whole run came along.
  EXPECT_NE(game::GameManager::Instance(), nullptr);
  for (const char* service :
       {"AdManager", "XMLLoadHandler", "AllAdsHandler", "FacebookAdHandler", "bannerAd", "PopUpCanvas"})
    EXPECT_NE(engine.Find(service), nullptr) << service;
}

TEST_F(LoadingTest, RoadFromTheStartSceneToTheMenu) {
  StartGame();
  const double loadingShown = now();
  ASSERT_EQ(Overlays().size(), 1u);
  LoadingPage* page = Overlay();
  EXPECT_EQ(page->gameObject()->name(), "LoadingPage");
  EXPECT_EQ(LoadingPage::Instance(), page);

  Step();  // the loading scene's start
  EXPECT_TRUE(
      engine.log().HasLine("----- RunActions pageType=RunShowAd Currentlevelnumber1::CurrentPageName"));
  EXPECT_TRUE(engine.log().HasLine("------- showMediumBanner"));
  EXPECT_TRUE(loadingFlag());
  EXPECT_TRUE(page->isProgressBar);
  EXPECT_EQ(page->endProgress, 1.0f);

  ASSERT_TRUE(StepUntil([&] { return engine.activeSceneName() == "GoatSelectionScene"; }, 200));
  const double arrived = now();
  // The wait runs from the overlay's start, one frame after the scene appeared.
  EXPECT_TRUE(IsOneOfTheWaits(arrived - loadingShown - kDt)) << "waited " << arrived - loadingShown;
  // The same overlay lives on over the menu, its bar part full.
  ASSERT_EQ(Overlay(), page);
  EXPECT_TRUE(loadingFlag());
  EXPECT_GT(page->progress, 0.1f);
  EXPECT_LT(page->progress, 0.7f);
  EXPECT_EQ(engine.log().Count(kMenuDone), 0u);

  // The bar fills; the label never goes back; the close comes in the frame
  // after the label first reads 100%.
  int shown = 0;
  long fullFrame = -1, goneFrame = -1;
  for (int i = 0; i < 1000 && goneFrame < 0; ++i) {
    Step();
    if (Overlays().empty()) {
      goneFrame = engine.time().frameCount();
      break;
    }
    const std::string label = PercentLabel();
    ASSERT_FALSE(label.empty());
    const int value = std::stoi(label);
    EXPECT_GE(value, shown);
    shown = value;
    if (value >= 100 && fullFrame < 0) fullFrame = engine.time().frameCount();
  }
  ASSERT_GT(fullFrame, 0);
  EXPECT_EQ(goneFrame, fullFrame + 1);
  EXPECT_NEAR(now() - loadingShown, 6.62, 0.2);  // 0.8 of the gap per second: 99.5 % after ln 200 / 0.8 s
  EXPECT_EQ(engine.log().Count(kMenuDone), 1u);
  EXPECT_FALSE(loadingFlag());
  EXPECT_EQ(LoadingPage::Instance(), nullptr);

  // Nothing more: the menu runs on, nothing else loads.
  FrameCounter* menu = Counter(engine, "MenuFrames");
  ASSERT_NE(menu, nullptr);
  const int before = menu->updates;
  Step(300);
  EXPECT_EQ(engine.activeSceneName(), "GoatSelectionScene");
  EXPECT_EQ(menu->updates, before + 300);
  EXPECT_EQ(engine.log().Count("LoadingPage: loading 'GoatSelectionScene'"), 1u);
  EXPECT_EQ(engine.log().Count(kMenuDone), 1u);
}

TEST_F(LoadingTest, ALevelTargetKeepsRunningAndTheWalletAndTaskIndexStay) {
  engine.prefs().SetInt(GlobalVariables::g_sTotalPointsScored, 4321);
  engine.prefs().SetInt("taskIndex", 3);
  GlobalVariables::g_sSceneToBeLoaded = "Village_Theme";
  StartGame();
  ASSERT_TRUE(StepUntil([&] { return engine.activeSceneName() == "Village_Theme"; }, 200));
  ASSERT_TRUE(StepUntil([&] { return Overlays().empty(); }, 1000));
  FrameCounter* level = Counter(engine, "LevelFrames");
  ASSERT_NE(level, nullptr);
  const int before = level->updates;
  Step(60);
  EXPECT_EQ(level->updates, before + 60);
  EXPECT_EQ(engine.activeSceneName(), "Village_Theme");
  EXPECT_EQ(engine.log().Count(kMenuDone), 0u);
  EXPECT_FALSE(engine.log().Contains("no menu controller"));
  EXPECT_FALSE(loadingFlag());
  EXPECT_EQ(engine.log().Count("LoadingPage: loading 'Village_Theme'"), 1u);
  EXPECT_EQ(engine.prefs().GetInt(GlobalVariables::g_sTotalPointsScored), 4321);
  EXPECT_EQ(engine.prefs().GetInt("taskIndex"), 3);
  EXPECT_EQ(GlobalVariables::g_sSceneToBeLoaded, "Village_Theme");
}

// The wait is entry r of (0.25, 0.95, 1.3) with r the engine's next integer
// draw from [0, 3); over these seeds every entry comes up.
TEST_F(LoadingTest, TheWaitIsTheSeededDrawFromTheTable) {
  GlobalVariables::g_sSceneToBeLoaded = "Village_Theme";
  std::set<int> seen;
  for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const int expected = eng::Random(seed).Range(0, 3);
    seen.insert(expected);
    engine.random().Seed(seed);
    ASSERT_TRUE(engine.LoadSceneNow("LoadingScene"));
    const double shown = now();
    ASSERT_TRUE(StepUntil([&] { return engine.activeSceneName() == "Village_Theme"; }, 200));
    const double waited = now() - shown - kDt;
    EXPECT_GE(waited, kWaits[expected] - 1e-6);
    EXPECT_LE(waited, kWaits[expected] + 1.5 * kDt);
    ASSERT_TRUE(StepUntil([&] { return Overlays().empty(); }, 1000));
  }
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(LoadingTest, PercentIsTheNearestWholeNumberHalvesToEven) {
  const struct {
    float fill;
    int percent;
  } cases[] = {{0.0f, 0},   {0.004f, 0},  {0.125f, 12},  {0.375f, 38}, {0.5f, 50},
               {0.57f, 57}, {0.994f, 99}, {0.995f, 100}, {1.0f, 100},  {400.0f, 32767}};
  for (const auto& c : cases) EXPECT_EQ(LoadingPage::Percent(c.fill), c.percent) << c.fill;
}

TEST_F(LoadingTest, TheBarIsDrawnInReferencePixelsAndTheFillIsCutNotStretched) {
  engine.screen().width = 1920;  // 1.5 x the reference both ways
  engine.screen().height = 1200;
  LoadingPage& tmpl = Template();
  tmpl.xpos = 10;
  tmpl.ypos = -5;
  StartGame();
  ASSERT_TRUE(StepUntil([&] { return engine.activeSceneName() == "GoatSelectionScene"; }, 200));
  Step();
  LoadingPage* page = Overlay();
  ASSERT_NE(page, nullptr);

  const auto frame = Drawn(scenes::loading::kBarFrameTexture);
  ASSERT_EQ(frame.size(), 1u);
  // GUI (441, 482, 450, 480) x 1.5, y flipped to the bottom-left origin.
  EXPECT_EQ(frame[0].rect, eng::Rect(661.5f, 1200 - 1443, 675, 720));

  const auto fill = Drawn(scenes::loading::kBarFillTexture);
  ASSERT_EQ(fill.size(), 1u);
  EXPECT_FLOAT_EQ(fill[0].rect.x, 694.5f);
  EXPECT_FLOAT_EQ(fill[0].rect.y, 1200 - 1105.5f);
  EXPECT_FLOAT_EQ(fill[0].rect.height, 55.5f);
  EXPECT_NEAR(fill[0].rect.width, page->progress * 603.0f, 1e-3);
  // The whole fill picture keeps its size; only its shown part grows.
  EXPECT_FLOAT_EQ(fill[0].quad[1].x - fill[0].quad[0].x, 603.0f);
  EXPECT_NEAR(fill[0].clip.width, page->progress * 603.0f, 1e-3);

  const std::string label = std::to_string(LoadingPage::Percent(page->progress)) + "%";
  const auto text = Drawn(label);
  ASSERT_EQ(text.size(), 1u);
  EXPECT_EQ(text[0].kind, eng::DrawKind::GuiLabel);
  EXPECT_EQ(text[0].rect, eng::Rect(921, 1200 - 870, 150, 150));
  EXPECT_EQ(page->proStatus, LoadingPage::Percent(page->progress));
}

// Leaving the target within the seconds before the bar is full: the visit
// still reaches its new target, and the overlay starts over for it.
TEST_F(LoadingTest, ASecondVisitWhileTheOverlayFillsRestartsItForTheNewTarget) {
  StartGame();
  ASSERT_TRUE(StepUntil([&] { return engine.activeSceneName() == "GoatSelectionScene"; }, 200));
  Step(30);
  LoadingPage* page = Overlay();
  ASSERT_NE(page, nullptr);
  ASSERT_GT(page->proStatus, 20);

  // The player leaves the menu for a level.
  GlobalVariables::g_sSceneToBeLoaded = "Village_Theme";
  ASSERT_TRUE(engine.LoadSceneNow("LoadingScene"));
  const double shown = now();
  // The copy of this visit is gone; the earlier overlay started over.
  ASSERT_EQ(Overlays().size(), 1u);
  EXPECT_EQ(Overlay(), page);
  EXPECT_EQ(page->progress, 0.0f);
  EXPECT_EQ(page->proStatus, 0);
  EXPECT_TRUE(loadingFlag());
  EXPECT_TRUE(page->isProgressBar);
  Step();
  EXPECT_EQ(PercentLabel(), "1%");  // one frame: 0.8 / 64 of the way

  ASSERT_TRUE(StepUntil([&] { return engine.activeSceneName() == "Village_Theme"; }, 200));
  EXPECT_TRUE(IsOneOfTheWaits(now() - shown)) << "waited " << now() - shown;
  ASSERT_TRUE(StepUntil([&] { return Overlays().empty(); }, 1000));
  EXPECT_NEAR(now() - shown, 6.62, 0.2);
  EXPECT_EQ(engine.activeSceneName(), "Village_Theme");
  EXPECT_FALSE(loadingFlag());
  EXPECT_EQ(engine.log().Count("LoadingPage: loading 'Village_Theme'"), 1u);
  // The menu never saw its bar full.
  EXPECT_EQ(engine.log().Count(kMenuDone), 0u);
}

// Without the bar's frame the overlay draws nothing (without the fill only
// the fill is missing), but the percentage still counts up to 100 and the
// overlay still closes.
TEST_F(LoadingTest, MissingBarTexturesDoNotKeepTheOverlayOpen) {
  const struct {
    const char* what;
    bool frame, fill;
  } cases[] = {{"no frame", false, true}, {"no frame and no fill", false, false}, {"no fill", true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LoadingPage& tmpl = Template();
    const auto saved = tmpl.LoadingBar;
    if (!c.frame) tmpl.LoadingBar[0] = nullptr;
    if (!c.fill) tmpl.LoadingBar[1] = nullptr;
    engine.log().Clear();
    ASSERT_TRUE(engine.LoadSceneNow("LoadingScene"));
    bool frameDrawn = false, fillDrawn = false, labelDrawn = false, full = false;
    ASSERT_TRUE(StepUntil(
        [&] {
          frameDrawn |= !Drawn(scenes::loading::kBarFrameTexture).empty();
          fillDrawn |= !Drawn(scenes::loading::kBarFillTexture).empty();
          labelDrawn |= !PercentLabel().empty();
          if (LoadingPage* page = Overlay()) full |= page->proStatus == 100;
          return Overlays().empty();
        },
        1000));
    EXPECT_EQ(frameDrawn, c.frame);
    EXPECT_EQ(fillDrawn, c.frame && c.fill);
    EXPECT_EQ(labelDrawn, c.frame);
    EXPECT_TRUE(full);
    EXPECT_EQ(engine.activeSceneName(), "GoatSelectionScene");
    EXPECT_EQ(engine.log().Count(kMenuDone), 1u);
    tmpl.LoadingBar = saved;
  }
}

TEST_F(LoadingTest, AMenuWithoutItsControllerIsLoggedAndSkipped) {
  menuHasController = false;
  StartGame();
  ASSERT_TRUE(StepUntil([&] { return Overlays().empty(); }, 1200));
  EXPECT_EQ(engine.activeSceneName(), "GoatSelectionScene");
  EXPECT_TRUE(engine.log().HasLine("LoadingPage: no menu controller to tell that loading is over"));
  EXPECT_EQ(engine.log().Count(kMenuDone), 0u);
  EXPECT_FALSE(loadingFlag());
}

// The level switches off the overlay's own light, not the template's; a
// restart for a later visit lights it again until that target wakes.
TEST_F(LoadingTest, TheLevelSwitchesOffTheOverlaysOwnLight) {
  GlobalVariables::g_sSceneToBeLoaded = "Village_Theme";
  StartGame();
  LoadingPage* page = Overlay();
  ASSERT_NE(page, nullptr);
  eng::GameObject* light = page->dLight.get();
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(&light->transform().root()->gameObject()->transform(), &page->gameObject()->transform());
  EXPECT_TRUE(light->GetComponent<eng::Light>()->enabled());

  ASSERT_TRUE(StepUntil([&] { return engine.activeSceneName() == "Village_Theme"; }, 200));
  EXPECT_FALSE(light->GetComponent<eng::Light>()->enabled());
  EXPECT_TRUE(Template().dLight->GetComponent<eng::Light>()->enabled());

  ASSERT_TRUE(engine.LoadSceneNow("LoadingScene"));
  EXPECT_TRUE(light->GetComponent<eng::Light>()->enabled());
  ASSERT_TRUE(StepUntil([&] { return engine.activeSceneName() == "Village_Theme"; }, 200));
  EXPECT_FALSE(light->GetComponent<eng::Light>()->enabled());
}

TEST_F(LoadingTest, ALoadingSceneWithoutItsTemplateSaysSo) {
  engine.scenes().Register("BareLoading", [](eng::Engine& e) {
    e.CreateObject("LoadingHandler")->AddComponent<game::LoadingHandler>();
  });
  ASSERT_TRUE(engine.LoadSceneNow("BareLoading"));
  Step();
  EXPECT_TRUE(engine.log().HasLine("LoadingHandler: no LoadingPage template"));
  EXPECT_TRUE(Overlays().empty());
  // No ad services in this run: the page action and the banner are skipped.
  EXPECT_FALSE(engine.log().Contains("RunActions"));
  EXPECT_FALSE(engine.log().Contains("showMediumBanner"));
}
