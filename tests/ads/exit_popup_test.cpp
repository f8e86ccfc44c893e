// The exit confirmation in the game's own menu scene: the back key toggles it
// on the main page while offline; online with an exit web view it is left to
// the web view; on other pages the back key is the page's own.
#include "AdsFixture.h"
#include "game/menu/GoatMenuHandler.h"
#include "scenes/Scenes.h"

namespace ads_test {
namespace {

class ExitPopUp : public ::testing::Test {
 protected:
  static constexpr double kDt = 1.0 / 64.0;
  eng::Engine engine;
  eng::FakeHttpService* http = nullptr;

  ExitPopUp() {
    game::SetWorld(&engine);
    scenes::RegisterAll(engine);
    http = &engine.AddService<eng::FakeHttpService>();
    http->SetReachableOverride(false);
    engine.prefs().SetString("IsGotWelcomeGift", "true");
    game::AdSettings::Of(engine).directScene = "GoatSelectionScene";
  }
  ~ExitPopUp() override { game::SetWorld(nullptr); }
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s / kDt + 0.5); ++i) engine.Step(kDt);
  }
  void Back() {
    eng::InputEvent down{};
    down.type = eng::InputEvent::Type::KeyDown;
    down.name = "Escape";
    eng::InputEvent up = down;
    up.type = eng::InputEvent::Type::KeyUp;
    engine.input().Push(down);
    engine.input().Push(up);
    Seconds(0.1);
  }
  bool Open() {
    game::ExitPopHandler* exit = game::ExitPopHandler::instance.get();
    return exit && exit->isNativeExtiOpened && exit->ExitInNoNet->activeInHierarchy();
  }
  void EnterMenu() {
    ASSERT_TRUE(engine.LoadSceneNow("StartScene"));
    ASSERT_TRUE(engine.LoadSceneNow("GoatSelectionScene"));
    Seconds(4.0);  // the menu's entry
    ASSERT_NE(game::GoatMenuHandler::Instance(), nullptr);
    // The launch shows the main menu over the goat page, whose back key leads
    // to the theme page; the main page alone (as the gift page's close
    // leaves it) has no back action of its own.
    game::GoatMenuHandler::Instance()->mCurrentPage = game::eCURRENTPAGE::Menu;
  }
};

TEST_F(ExitPopUp, OfflineTheBackKeyOpensAndShutsItOnTheMainPage) {
  EnterMenu();
  EXPECT_FALSE(Open());
  Back();
  EXPECT_TRUE(Open());
  EXPECT_TRUE(engine.log().HasLine("------ exit pop-up opened"));
  Back();
  EXPECT_FALSE(Open());
  Back();
  ASSERT_TRUE(Open());
  game::ExitPopHandler::instance.get()->NoClick();
  EXPECT_FALSE(Open());
  game::ExitPopHandler::instance.get()->YesClick();
  EXPECT_TRUE(engine.quitRequested());
}

TEST_F(ExitPopUp, OnlineWithAnExitLinkTheBackKeyIsTheWebViewsAndOtherPagesKeepTheirOwn) {
  EnterMenu();
  http->SetReachableOverride(true);
  game::AdManager::instance.get()->ExitLink = "https://games.test/exit";
  Back();
  EXPECT_FALSE(Open());
  game::AdManager::instance.get()->ExitLink.clear();
  game::GoatMenuHandler::Instance()->mCurrentPage = game::eCURRENTPAGE::Settings;
  Back();
  EXPECT_FALSE(Open());
}

}  // namespace
}  // namespace ads_test
