// Every page of the goat game and of the horse menus in its shown state (its
// entry animation over), at a landscape, a portrait and a large screen, drawn
// in a window (a private X server, see render/Xvfb.h) and checked from the
// draw list and the world's texts against the layout rules of look/Layout.h,
// the colours under the texts read from the drawn frame. Each page is reached
// as the game reaches it, after the start scene's services (the ad manager
// and its banners over the pages, offline). Without an X server
// the rules are checked on the draw list alone. A new page joins by a row in
// kPages.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <optional>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/media/MoviePlayer.h"
#include "engine/net/FakeHttpService.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/DesktopHost.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/ScreenTexture.h"
#include "engine/ui/Widgets.h"
#include "game/ads/AdSettings.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalVariables.h"
#include "game/core/World.h"
#include "game/core/Loading.h"
#include "game/level/flow/GameplayManager.h"
#include "game/menu/GoatMenuHandler.h"
#include "look/Layout.h"
#include "render/RenderTestUtil.h"
#include "scenes/Scenes.h"

namespace {

using GV = game::GlobalVariables;

// A page to look at: the scene to load, the steps that open the page, and
// the colour of what stands behind the screen elements there.
struct Page {
  const char* name;
  const char* scene;
  std::function<void(class PageDriver&)> open;
  glm::vec4 backdrop{0.55f, 0.75f, 0.95f, 1.0f};
  int tutorialIndex = 1;  // 0: a first play, with the in-level tutorial
  // An element of a 3D layout made for landscape screens that a portrait
  // screen cuts at its sides (the camera keeps its height of view): its
  // leaving the screen there is printed, not failed.
  const char* cutInPortrait = nullptr;
};

class PageDriver {
 public:
  static constexpr double kDt = 1.0 / 64.0;
  explicit PageDriver(eng::Engine& e) : engine(e) {}

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kDt);
  }
  void Seconds(double s) { Frames(static_cast<int>(s / kDt + 0.5)); }
  eng::GameObject* Obj(const std::string& name) { return engine.FindIncludingInactive(name); }
  void TapAt(glm::vec2 at) {
    engine.input().Push({eng::InputEvent::Type::TouchDown, 0, at});
    Frames(1);
    engine.input().Push({eng::InputEvent::Type::TouchUp, 0, at});
    Frames(1);
  }
  // Taps the named element where it is drawn now.
  void Tap(const std::string& name) {
    ASSERT_TRUE(engine.findScreenElement) << "no screen space";
    const auto at = engine.findScreenElement(name);
    ASSERT_TRUE(at.has_value()) << "no screen element " << name << " to tap";
    TapAt(*at);
  }
  void Key(const char* key) {
    engine.input().Push({eng::InputEvent::Type::KeyDown, 0, {}, key});
    Frames(1);
    engine.input().Push({eng::InputEvent::Type::KeyUp, 0, {}, key});
    Frames(1);
  }
  game::GoatMenuHandler& Menu() { return *game::GoatMenuHandler::Instance(); }
  void MainMenu() {
    Seconds(2.0);
    Menu().GoatMenuScene();
    Seconds(2.0);
  }
  // A level in play: the briefing confirmed, the tutorial done before.
  void Playing() {
    Seconds(2.0);
    if (eng::GameObject* ok = Obj("TaskOK"); ok && ok->activeInHierarchy()) Tap("TaskOK");
    Seconds(2.0);
  }
  void Show(const char* name) {
    eng::GameObject* o = Obj(name);
    ASSERT_NE(o, nullptr) << name;
    o->SetActive(true);
  }

  eng::Engine& engine;
};

const glm::vec4 kLevelGround{0.35f, 0.55f, 0.25f, 1.0f};
// Behind the screen elements: the main camera's clear colour.
const glm::vec4 kCameraClear{0.0f, 0.0f, 0.0f, 0.0f};

const Page kPages[] = {
    // The first launch: the terms page slides in under the splash movie.
    {"terms page", "StartScene",
     [](PageDriver& d) {
       d.Seconds(4.0);
       ASSERT_TRUE(d.Obj("AcceptBtn")->activeInHierarchy());
     },
     kCameraClear},
    {"goat page", "GoatSelectionScene", [](PageDriver& d) { d.Seconds(3.0); }},
    {"main menu", "GoatSelectionScene", [](PageDriver& d) { d.MainMenu(); }},
    {"settings page", "GoatSelectionScene",
     [](PageDriver& d) {
       d.MainMenu();
       d.Tap("mg_MenuPage_SettingsButton");
       d.Seconds(2.5);
     }},
    {"gift page", "GoatSelectionScene",
     [](PageDriver& d) {
       d.MainMenu();
       d.Tap("mg_MenuPage_GiftButton");
       d.Seconds(2.5);
     }},
    {"level page", "GoatSelectionScene",
     [](PageDriver& d) {
       d.MainMenu();
       d.Tap("mg_MenuPage_PlayButton");
       d.Seconds(2.5);
     }},
    {"theme page", "GoatSelectionScene",
     [](PageDriver& d) {
       d.MainMenu();
       d.Tap("mg_MenuPage_PlayButton");
       d.Seconds(2.5);
       d.Tap("ThemesButton");
       d.Seconds(2.5);
     }},
    {"mode page", "GoatSelectionScene",
     [](PageDriver& d) {
       d.MainMenu();
       d.Tap("mg_MenuPage_PlayButton");
       d.Seconds(2.5);
       d.Tap("ThemesButton");
       d.Seconds(2.5);
       d.Tap("mg_VillageThemeBtn");
       d.Seconds(2.5);
     }},
    {"exit page", "GoatSelectionScene",
     [](PageDriver& d) {
       d.MainMenu();
       d.Menu().ExitPageClick();
       d.Frames(2);
     }},
    {"menu loading panel", "GoatSelectionScene",
     [](PageDriver& d) {
       d.MainMenu();
       d.Tap("mg_MenuPage_PlayButton");
       d.Seconds(1.0);  // the main menu's exit is over, the panel covers the level page
       ASSERT_TRUE(d.Obj("LoadingPagePanel")->activeInHierarchy());
     }},
    {"exit confirmation", "GoatSelectionScene",
     [](PageDriver& d) {
       d.MainMenu();
       // The main page as the gift page's close leaves it; offline, the
       // back key there asks.
       d.Menu().mCurrentPage = game::eCURRENTPAGE::Menu;
       d.Key("Escape");
       d.Seconds(1.0);
       ASSERT_TRUE(d.Obj("ExitPopUp")->activeInHierarchy());
     }},
    {"loading scene", "LoadingScene", [](PageDriver& d) { d.Frames(6); }, {0.05f, 0.05f, 0.05f, 1.0f}},
    {"first-play tutorial", "Village_Theme",
     [](PageDriver& d) {
       d.Seconds(2.0);
       d.Tap("TaskOK");
       d.Seconds(2.0);
     },
     kLevelGround, 0},
    {"achievement list", "Village_Theme",
     [](PageDriver& d) {
       d.Playing();
       d.Show("AchievementPopUp");
       d.Seconds(1.5);
     },
     kLevelGround},
    {"instructions", "Village_Theme",
     [](PageDriver& d) {
       d.Playing();
       d.Show("Instructions");
       d.Seconds(0.5);
     },
     kLevelGround},
    {"village briefing", "Village_Theme", [](PageDriver& d) { d.Seconds(2.0); }, kLevelGround},
    {"village hud", "Village_Theme", [](PageDriver& d) { d.Playing(); }, kLevelGround},
    {"jungle briefing", "Jungle_Theme", [](PageDriver& d) { d.Seconds(2.0); }, kLevelGround},
    {"jungle hud", "Jungle_Theme", [](PageDriver& d) { d.Playing(); }, kLevelGround},
    {"free-roam hud", "Game", [](PageDriver& d) { d.Seconds(2.0); }, kLevelGround},
    {"task panel", "Village_Theme",
     [](PageDriver& d) {
       d.Playing();
       d.Tap("TaskPanelArrow");
       d.Seconds(1.5);
     },
     kLevelGround},
    {"pause page", "Village_Theme",
     [](PageDriver& d) {
       d.Playing();
       d.Tap("PauseButton");
       d.Seconds(2.5);
     },
     kLevelGround},
    {"level-complete page", "Village_Theme",
     [](PageDriver& d) {
       d.Playing();
       // Level 1's one task: a fruit shop knocked over wins the level.
       game::GameplayManager::Instance()->onObjectCollided(game::eOBJECT_TYPE::FRUIT_SHOP, {0, 0, 0});
       d.Seconds(5.5);
       ASSERT_TRUE(d.Obj("LevelComplete")->activeInHierarchy());
     },
     kLevelGround},
    {"time-up page", "Village_Theme",
     [](PageDriver& d) {
       d.Playing();
       game::GameplayManager::Instance()->OnTimeUp();
       d.Seconds(5.0);
     },
     kLevelGround},
    // The older horse menus, each in its own scene.
    // The horse main menu's 3D title lands left of the middle, where its
    // intro tween puts it.
    {"horse main menu", "Menu", [](PageDriver& d) { d.Seconds(3.0); }, kCameraClear, 1, "TitleCaption"},
    {"horse selection", "HorseSelection", [](PageDriver& d) { d.Seconds(3.0); }, kCameraClear},
    {"character select", "characterSelection", [](PageDriver& d) { d.Seconds(3.0); }, kCameraClear},
    {"horse settings pop-out", "Menu",
     [](PageDriver& d) {
       d.Seconds(3.0);
       d.Tap("Settings");
       d.Seconds(2.0);
     },
     kCameraClear, 1, "TitleCaption"},
    {"horse select board", "HorseSelection",
     [](PageDriver& d) {
       d.Seconds(3.0);
       d.Tap("Menuplay");
       d.Seconds(3.0);
     },
     kCameraClear},
    {"horse settings board", "HorseSelection",
     [](PageDriver& d) {
       d.Seconds(3.0);
       d.Tap("MenuSetting");
       d.Seconds(3.0);
     },
     kCameraClear},
    {"store page", "StorePage", [](PageDriver& d) { d.Seconds(3.0); }, kCameraClear},
};

struct Screen {
  int w, h;
};
const Screen kScreens[] = {{1280, 800}, {800, 1280}, {2560, 1440}};

// "main_menu_1280x800": the page and the screen, as a file or test name.
std::string PageFile(const Page& page, const Screen& s) {
  std::string n = page.name;
  for (char& c : n)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return n + "_" + std::to_string(s.w) + "x" + std::to_string(s.h);
}

class PagesLayoutTest : public goat_test::WindowTest,
                        public ::testing::WithParamInterface<std::tuple<int, int>> {
 protected:
  // The rules hold without a window too: no skip when there is no X server.
  void SetUp() override {}

  PagesLayoutTest() {
    saved_ = {GV::mGamePlayMode,           GV::mGameTheme,         GV::g_iCurrentGoatSelected,
              GV::g_bIsAnimationAvaliable, GV::g_sSceneToBeLoaded, game::GoatMenuHandler::isRetryPress};
    game::SetWorld(&engine);
    scenes::RegisterAll(engine);
  }
  ~PagesLayoutTest() override {
    GV::mGamePlayMode = saved_.mode;
    GV::mGameTheme = saved_.theme;
    GV::g_iCurrentGoatSelected = saved_.goat;
    GV::g_bIsAnimationAvaliable = saved_.lock;
    GV::g_sSceneToBeLoaded = saved_.scene;
    game::GoatMenuHandler::isRetryPress = saved_.retry;
    // What a level leaves set, back to the value a process starts with.
    game::Loading::levelName = "";
    game::SetWorld(nullptr);
  }

  eng::Engine engine;

 private:
  struct {
    game::eGAMEPLAY_MODE mode;
    game::eGAME_THEME theme;
    int goat;
    bool lock;
    std::string scene;
    bool retry;
  } saved_;
};

TEST_P(PagesLayoutTest, ThePageReadsWellOnEveryScreen) {
  const Page& page = kPages[std::get<0>(GetParam())];
  const Screen& screen = kScreens[std::get<1>(GetParam())];
  engine.screen().width = screen.w;
  engine.screen().height = screen.h;
  // A player who has seen the tutorial; the level's tasks of level 1.
  engine.prefs().SetInt("tutorialIndex", page.tutorialIndex);
  engine.prefs().SetInt("SelectedLevel", 1);
  GV::mGamePlayMode =
      std::string(page.scene) == "Game" ? game::eGAMEPLAY_MODE::FREE_ROAM : game::eGAMEPLAY_MODE::TIMETRAIL;
  // As the game runs: the start scene's ad services first (offline), the
  // terms accepted before, then the page's scene in the start scene's place.
  // The splash movie is left out: its picture would cover the frame.
  eng::MoviePlayer::Of(engine).SetFolder("/nonexistent/goat-look-video");
  auto& http = engine.AddService<eng::FakeHttpService>();
  http.SetReachableOverride(false);
  const bool firstLaunch = std::string(page.scene) == "StartScene";
  if (!firstLaunch) {
    engine.prefs().SetString("IsGotWelcomeGift", "true");
    game::AdSettings::Of(engine).directScene = page.scene;
  }
  ASSERT_TRUE(engine.LoadSceneNow("StartScene"));
  if (!firstLaunch) {
    ASSERT_TRUE(engine.LoadSceneNow(page.scene));
  }
  PageDriver driver(engine);
  page.open(driver);
  if (HasFatalFailure()) return;

  look::Rules rules;
  rules.backdrop = page.backdrop;
  if (page.backdrop.w == 0.0f) {
    const eng::Camera* cam = eng::Camera::main(engine);
    ASSERT_NE(cam, nullptr) << "no main camera in " << page.scene;
    rules.backdrop = cam->backgroundColor;
  }
  // One frame of the page in a window of the screen's size.
  std::optional<eng::render::Image> drawn;
  if (display().ready) {
    eng::WindowedOptions o;
    o.vsync = false;
    o.sound = false;
    o.maxFrames = 1;
    o.screenshotPath = goat_test::ScreenshotPath("page-" + PageFile(page, screen));
    const eng::WindowedResult run = eng::RunWindowed(engine, o);
    ASSERT_TRUE(run.ok) << run.error;
    drawn = eng::render::ReadPng(o.screenshotPath);
    ASSERT_TRUE(drawn.has_value()) << "no picture of the " << page.name;
    ASSERT_EQ(drawn->width, screen.w);
    ASSERT_EQ(drawn->height, screen.h);
    rules.drawn = &*drawn;
  } else {
    std::printf("no X server (%s): the %s is checked on its draw list alone\n", display().why.c_str(),
                page.name);
  }
  const look::Frame frame = look::Read(engine);
  ASSERT_FALSE(frame.words.empty()) << "nothing to read on the " << page.name;
  for (const std::string& breach : look::Check(frame, rules)) {
    if (page.cutInPortrait && screen.h > screen.w &&
        breach.find(std::string(" of ") + page.cutInPortrait + " leaves the screen") != std::string::npos) {
      std::printf("known: the %s's %s\n", page.name, breach.c_str());
      continue;
    }
    ADD_FAILURE() << page.name << " at " << screen.w << "x" << screen.h << ": " << breach;
  }

  // The task briefing's title stands above its rows.
  if (std::string(page.name).find("briefing") != std::string::npos) {
    const auto titles = look::Find(frame, "TASKS");
    ASSERT_EQ(titles.size(), 1u) << "the briefing's title";
    int rows = 0;
    for (const look::Word& w : frame.words)
      if (w.element.rfind("TaskCount", 0) == 0) {
        ++rows;
        EXPECT_GE(titles[0]->box.yMin(), w.box.yMax()) << w.element << " reaches above the title";
      }
    EXPECT_GE(rows, 1) << "no task row to read";  // level 1: one task, the others marked done
  }
}

std::string PageName(const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
  return PageFile(kPages[std::get<0>(info.param)], kScreens[std::get<1>(info.param)]);
}

INSTANTIATE_TEST_SUITE_P(Pages, PagesLayoutTest,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kPages))),
                                            ::testing::Range(0, static_cast<int>(std::size(kScreens)))),
                         PageName);

}  // namespace
