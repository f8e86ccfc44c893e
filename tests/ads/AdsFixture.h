#pragma once
// The start scene as the game builds it, with stand-ins after it: build
// position 1 ("LoadingScene") and the menu only count how often they were
// built. Downloads go to a scripted HTTP service (or, in the fault cases, to
// the fixture server); the clock is the fixed frame time.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/adnet/AdNetworks.h"
#include "engine/core/Engine.h"
#include "engine/net/FakeHttpService.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Widgets.h"
#include "game/ads/AdManager.h"
#include "game/ads/AdSettings.h"
#include "game/ads/RewardCallbacksHandler.h"
#include "game/ads/bannerAd.h"
#include "game/ads/config/XMLLoadHandler.h"
#include "game/ads/networks/AllAdsHandler.h"
#include "game/ads/networks/FacebookAdHandler.h"
#include "game/ads/popups/ExitPopHandler.h"
#include "game/ads/popups/WelcomePageHandler.h"
#include "game/core/World.h"
#include "scenes/LoadingScenes.h"

namespace ads_test {

inline constexpr const char* kBase = "http://cfg.test";
inline const std::string kCommon = std::string(kBase) + "/allcomman.xml";
inline const std::string kApp = std::string(kBase) + "/apps/com.kestrune.goatsimulator.xml";
inline const std::string kGeo = std::string(kBase) + "/geoip.json";

// A common file with every required element; `extra` goes inside the root,
// `adType` and `adIn` replace those elements' attributes.
inline std::string CommonXml(const std::string& extra = "",
                             const std::string& adType = R"(RotationType="2_3" RotationRewardType="2_3")",
                             const std::string& adIn = R"(pages="1_0_0_4_0_6" startFrom="0")") {
  return "<GameData>\n"
         R"(<PopUpLvls RateInLvls="2_5" ShareInLvls="3" Unlockupgradevideo="1_2"/>)"
         "\n"
         R"(<Coins RateCoins="40" ShareCoins="30"/>)"
         "\n" +
         extra + "<AdType " + adType + "/>\n" +
         R"(<Desc RateDesc="Rate us" ShareDesc="Share us"/>)"
         "\n"
         R"(<Addelay lcaddelay="0.5" lfaddelay="1" prelfdelay="0" upldelay="2" Addelay="45" AdStartdelay="20"/>)"
         "\n"
         R"(<shareLink urlFB="https://share.test/goat"/>)"
         "\n<AdIn " +
         adIn + "/>\n</GameData>\n";
}

// Counts the builds of a stand-in scene.
inline int& Builds(const std::string& scene) {
  static std::map<std::string, int> n;
  return n[scene];
}

class AdsTest : public ::testing::Test {
 protected:
  static constexpr double kDt = 1.0 / 64.0;

  eng::Engine engine;
  eng::FakeHttpService* http = nullptr;

  AdsTest() {
    game::SetWorld(&engine);
    Builds("LoadingScene") = 0;
    Builds("GoatSelectionScene") = 0;
    eng::SceneRegistry& s = engine.scenes();
    s.Register("StartScene", scenes::loading::BuildStartScene);
    s.Register("LoadingScene", [](eng::Engine&) { ++Builds("LoadingScene"); });
    s.Register("GoatSelectionScene", [](eng::Engine&) { ++Builds("GoatSelectionScene"); });
    game::AdSettings::Of(engine).SetServerBase(kBase);
  }
  ~AdsTest() override { game::SetWorld(nullptr); }

  // The HTTP service of the run, installed on first use (before Launch).
  eng::FakeHttpService& Http() {
    if (!http) http = &engine.AddService<eng::FakeHttpService>();
    return *http;
  }
  // Every address answered the way a network without the files would.
  void Offline() { Http().SetReachableOverride(false); }
  void Serve(const std::string& common, const std::string& app = "", const std::string& geo = "{}") {
    Http().Reply(kGeo, geo);
    if (app.empty())
      Http().Status(kApp, 404);
    else
      Http().Reply(kApp, app);
    Http().Reply(kCommon, common);
  }

  void AcceptedBefore() { engine.prefs().SetString("IsGotWelcomeGift", "true"); }
  void Launch() { ASSERT_TRUE(engine.LoadSceneNow("StartScene")); }
  // The start scene's services, then `scene` in its place (as --scene does).
  void LaunchInto(const std::string& scene) {
    game::AdSettings::Of(engine).directScene = scene;
    ASSERT_TRUE(engine.LoadSceneNow("StartScene"));
    ASSERT_TRUE(engine.LoadSceneNow(scene));
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Step(kDt);
  }
  void Seconds(double s) { Step(static_cast<int>(s / kDt + 0.5)); }
  bool StepUntil(const std::function<bool()>& done, double limitSeconds) {
    for (int i = 0; i < static_cast<int>(limitSeconds / kDt); ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  double now() { return engine.time().time(); }
  bool Logged(const std::string& line) { return engine.log().HasLine(line); }
  bool LoggedPart(const std::string& text) { return engine.log().Contains(text); }

  // Taps a widget where it is drawn, as the script's `tap` does.
  void Tap(const std::string& name) {
    ASSERT_TRUE(engine.findScreenElement) << "no screen space";
    const auto at = engine.findScreenElement(name);
    ASSERT_TRUE(at.has_value()) << "no element " << name << " on screen";
    eng::InputEvent down{};
    down.type = eng::InputEvent::Type::TouchDown;
    down.pos = *at;
    eng::InputEvent up = down;
    up.type = eng::InputEvent::Type::TouchUp;
    engine.input().Push(down);
    engine.input().Push(up);
    Step(2);
  }

  game::AdManager& Ads() { return *game::AdManager::instance.get(); }
  game::AllAdsHandler& All() { return *game::AllAdsHandler::instance.get(); }
  game::FacebookAdHandler& Fb() { return *game::FacebookAdHandler::instance.get(); }
  eng::AdNetworks& Nets() { return eng::AdNetworks::Of(engine); }
  eng::PreferenceStore& prefs() { return engine.prefs(); }
};

}  // namespace ads_test
