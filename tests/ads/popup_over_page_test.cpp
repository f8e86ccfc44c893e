// A pop-up of the ad manager over the goat menu takes the press alone: the
// menu's own hit-testing, which knows nothing of the pop-up canvas, leaves
// the page under it alone while the pop-up shows.
#include "AdsFixture.h"
#include "game/ads/popups/SharePopHandler.h"
#include "game/menu/GoatMenuHandler.h"
#include "scenes/Scenes.h"

namespace ads_test {
namespace {

class PopUpOverMenu : public ::testing::Test {
 protected:
  static constexpr double kDt = 1.0 / 64.0;
  eng::Engine engine;

  PopUpOverMenu() {
    game::SetWorld(&engine);
    scenes::RegisterAll(engine);
    engine.AddService<eng::FakeHttpService>().SetReachableOverride(false);
    engine.prefs().SetString("IsGotWelcomeGift", "true");
    game::AdSettings::Of(engine).directScene = "GoatSelectionScene";
  }
  ~PopUpOverMenu() override { game::SetWorld(nullptr); }
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s / kDt + 0.5); ++i) engine.Step(kDt);
  }
  void Tap(const std::string& name) {
    const auto at = engine.findScreenElement(name);
    ASSERT_TRUE(at.has_value()) << name;
    eng::InputEvent down{};
    down.type = eng::InputEvent::Type::TouchDown;
    down.pos = *at;
    eng::InputEvent up = down;
    up.type = eng::InputEvent::Type::TouchUp;
    engine.input().Push(down);
    engine.input().Push(up);
    Seconds(0.1);
  }
};

TEST_F(PopUpOverMenu, ThePageUnderAPopUpIgnoresThePress) {
  ASSERT_TRUE(engine.LoadSceneNow("StartScene"));
  ASSERT_TRUE(engine.LoadSceneNow("GoatSelectionScene"));
  Seconds(4.0);  // the menu's entry
  ASSERT_NE(game::GoatMenuHandler::Instance(), nullptr);
  game::AdManager::instance->ShowSharePopUp();
  Seconds(0.5);
  ASSERT_TRUE(game::SharePopHandler::instance->showing());
  // The goat page's next arrow, which acts at once ("Next").
  Tap("mg_NextButton");
  Seconds(0.3);
  EXPECT_FALSE(engine.log().HasLine("Next"));
  game::SharePopHandler::instance->Close();
  Tap("mg_NextButton");
  Seconds(0.3);
  EXPECT_TRUE(engine.log().HasLine("Next"));
}

}  // namespace
}  // namespace ads_test
