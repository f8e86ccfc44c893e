// The horse main menu: sizes, the opening, the pop-out and its process-wide
// switch, presses (never releases), the 3D play button and the sound.
#include "HorseFixture.h"
#include "engine/audio/AudioSource.h"

namespace horse {
namespace {

using game::MenuPage;

class MenuPageTest : public HorseTest {
 protected:
  void LoadMenu(const char* scene = "Menu") {
    Load(scene);
    page = engine.FindObjectOfType<MenuPage>();
    ASSERT_NE(page, nullptr);
  }
  eng::Rect Inset(const char* name) { return Obj(name)->GetComponent<eng::ScreenTexture>()->pixelInset; }
  MenuPage* page = nullptr;
};

TEST_F(MenuPageTest, ButtonsAreSizedByTheScreenWidth) {
  engine.screen().width = 1000;
  engine.screen().height = 625;
  LoadMenu();
  struct Case {
    const char* name;
    float w, h;
  };
  const Case cases[] = {
      {"Settings", 125, 125}, {"FBShare", 125, 125},     {"Store", 125, 125},
      {"audioBtn", 125, 125}, {"MgBtn", 125, 125},       {"playBtn", 166, 166},
      {"Lboard", 100, 100},   {"Achievments", 100, 100}, {"SettingsPop", 1000 / 1.2f, 1000 / 2.45f}};
  for (const Case& c : cases) {
    const eng::Rect r = Inset(c.name);
    EXPECT_EQ(r.x, 0.0f) << c.name;
    EXPECT_EQ(r.y, 0.0f) << c.name;
    EXPECT_FLOAT_EQ(r.width, c.w) << c.name;
    EXPECT_FLOAT_EQ(r.height, c.h) << c.name;
  }
}

TEST_F(MenuPageTest, TheOpeningBringsTheTitleAndPlayerInAndFadesTheButtons) {
  LoadMenu();
  EXPECT_FLOAT_EQ(Alpha("playBtn"), 0.0f);
  RunFor(1.4);
  EXPECT_FALSE(page->GetComponent<eng::AudioSource>()->isPlaying());
  RunFor(0.2);
  EXPECT_TRUE(page->GetComponent<eng::AudioSource>()->isPlaying());  // 1.5 s after the start
  EXPECT_FALSE(log().HasLine("The shake completed!"));
  RunFor(4.0);
  EXPECT_EQ(log().Count("The shake completed!"), 1u);
  for (const char* n : {"playBtn", "Store", "Settings", "Mg", "FBShare", "Lboard", "Achievments"})
    EXPECT_FLOAT_EQ(Alpha(n), 1.0f) << n;
  for (const char* n : {"audioBtn", "MgBtn", "SettingsPop"}) EXPECT_FLOAT_EQ(Alpha(n), 0.0f) << n;
  const glm::vec3 title = At("title");
  EXPECT_FLOAT_EQ(title.x, -10.4f);
  EXPECT_FLOAT_EQ(title.y, 17.25f);
  EXPECT_FLOAT_EQ(Obj("title")->transform().localScale().x, 29.0f);
  const glm::vec3 play = Obj("playBtn")->transform().localScale();
  EXPECT_FLOAT_EQ(play.x, 0.13f);
  EXPECT_FLOAT_EQ(play.y, 0.07f);
  EXPECT_FLOAT_EQ(At("Player").z, 0.0f);
}

TEST_F(MenuPageTest, SettingsTogglesThePopOutAndTheSwitchOutlivesTheVisit) {
  MenuPage::showSettings = true;
  LoadMenu();
  Tap(CentreOf("Settings"));
  EXPECT_FALSE(MenuPage::showSettings);
  RunFor(1.1);
  EXPECT_FLOAT_EQ(At("audioBtn").x, 0.13f);
  EXPECT_FLOAT_EQ(At("MgBtn").x, 0.7f);
  EXPECT_FLOAT_EQ(At("SettingsPop").y, 0.095f);
  EXPECT_FLOAT_EQ(Alpha("SettingsPop"), 1.0f);
  Tap(CentreOf("Settings"));
  EXPECT_TRUE(MenuPage::showSettings);
  RunFor(1.1);
  EXPECT_FLOAT_EQ(At("audioBtn").x, -0.2f);
  EXPECT_FLOAT_EQ(At("SettingsPop").y, -0.3f);
  EXPECT_FLOAT_EQ(Alpha("MgBtn"), 0.0f);

  // Leave with the pop-out open: the next visit's first press closes a
  // pop-out that is already closed.
  Tap(CentreOf("Settings"));
  EXPECT_FALSE(MenuPage::showSettings);
  LoadMenu("menu");
  Tap(CentreOf("Settings"));
  EXPECT_TRUE(MenuPage::showSettings);
  RunFor(1.1);
  EXPECT_FLOAT_EQ(At("audioBtn").x, -0.2f);
  EXPECT_FLOAT_EQ(Alpha("audioBtn"), 0.0f);
  EXPECT_FLOAT_EQ(At("SettingsPop").y, -0.3f);
}

TEST_F(MenuPageTest, OnlyPressesActAndTheLeaderboardShareAndAchievementsDoNothing) {
  GV::g_sSceneToBeLoaded = "GoatSelectionScene";
  game::Loading::levelName = "";
  LoadMenu();
  const bool settings = MenuPage::showSettings;
  Down({640, 790});
  MoveTo(CentreOf("playBtn"));
  Up(CentreOf("playBtn"));  // a release on the play button
  for (const char* n : {"FBShare", "Lboard", "Achievments"}) Tap(CentreOf(n));
  Step();
  EXPECT_EQ(engine.activeSceneName(), "Menu");
  EXPECT_EQ(game::Loading::levelName, "");
  EXPECT_EQ(GV::g_sSceneToBeLoaded, "GoatSelectionScene");
  EXPECT_EQ(MenuPage::showSettings, settings);
}

TEST_F(MenuPageTest, APressOnTheThreeDimensionalPlayButtonAndThePlayButtonEndsAtHorseSelection) {
  LoadMenu();
  const glm::vec2 sign = SeenAt("PlayButton");
  ASSERT_GT(sign.x, 0.0f);
  // Put the screen play button over the 3D one.
  const eng::Rect r = Obj("playBtn")->GetComponent<eng::ScreenTexture>()->GetScreenRect();
  Obj("playBtn")->transform().SetPosition(
      {(sign.x - r.width / 2) / 1280.0f, (sign.y - r.height / 2) / 800.0f, 0.0f});
  Down(sign);
  EXPECT_EQ(game::Loading::levelName, "HorseSelection");
  EXPECT_EQ(GV::g_sSceneToBeLoaded, "HorseSelection");
  EXPECT_EQ(engine.activeSceneName(), "LoadingScene");
}

}  // namespace
}  // namespace horse

namespace horse {
namespace {

// Scenes short of what the menu and the store use: each missing piece is
// named once and only its own step is skipped.
TEST_F(HorseTest, TheMenuAndTheStoreNameWhatTheirSceneLacksAndGoOn) {
  ASSERT_TRUE(engine.LoadSceneNow("Menu"));
  Obj("Main Camera")->SetActive(false);
  engine.Destroy(Obj("MenuPage")->GetComponent<eng::AudioSource>());
  game::MenuPage* page = engine.FindObjectOfType<game::MenuPage>();
  page->Mg = nullptr;
  Step(2);
  EXPECT_TRUE(log().HasLine("MenuPage: no main camera for the 3D play button"));
  EXPECT_TRUE(log().HasLine("MenuPage: no audio source to play"));
  RunFor(2.0);
  const bool before = game::MenuPage::showSettings;
  Tap(CentreOf("Settings"));  // the screen buttons still work
  EXPECT_NE(game::MenuPage::showSettings, before);
  Tap({640, 400});  // no camera: the pick finds nothing
  EXPECT_EQ(engine.activeSceneName(), "Menu");

  ASSERT_TRUE(engine.LoadSceneNow("StorePage"));
  Obj("Touch_tex")->SetActive(false);
  Step();
  EXPECT_TRUE(log().HasLine("store_tween: no touch area 'Touch_tex' in the scene"));
  Down({640, 400});
  MoveTo({640, 500});
  Up({640, 500});
  EXPECT_FLOAT_EQ(Obj("StoreItems")->transform().position().y, 0.0f);  // no area: no drag
  EXPECT_FALSE(log().Contains("Exception"));
}

}  // namespace
}  // namespace horse
