#include "fuzz/AdRoad.h"

#include "engine/core/Engine.h"
#include "engine/net/FakeHttpService.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/ads/AdManager.h"
#include "game/ads/AdSettings.h"
#include "game/ads/config/XMLLoadHandler.h"
#include "game/core/World.h"
#include "scenes/LoadingScenes.h"

namespace fuzz {

RoadOutcome RunAdRoad(std::string_view geo, std::string_view app, std::string_view common) {
  constexpr const char* kBase = "http://cfg.test";
  RoadOutcome r;
  eng::Engine engine;
  game::SetWorld(&engine);
  engine.SetPrefs(std::make_unique<eng::MemoryPreferenceStore>());
  engine.scenes().Register("StartScene", scenes::loading::BuildStartScene);
  engine.scenes().Register("LoadingScene", [](eng::Engine&) {});
  engine.scenes().Register("GoatSelectionScene", [](eng::Engine&) {});
  game::AdSettings::Of(engine).SetServerBase(kBase);
  auto& http = engine.AddService<eng::FakeHttpService>();
  http.Reply(std::string(kBase) + "/geoip.json", std::string(geo));
  if (app.empty())
    http.Status(std::string(kBase) + "/apps/com.kestrune.goatsimulator.xml", 404);
  else
    http.Reply(std::string(kBase) + "/apps/com.kestrune.goatsimulator.xml", std::string(app));
  http.Reply(std::string(kBase) + "/allcomman.xml", std::string(common));
  engine.prefs().SetString("IsGotWelcomeGift", "true");
  if (engine.LoadSceneNow("StartScene")) {
    for (int frame = 0; frame < 20; ++frame) {
      engine.Step(1.0 / 64.0);
      game::XMLLoadHandler* x = game::XMLLoadHandler::Instance.get();
      if (x && x->commonRoadDone) {
        r.finished = true;
        r.loaded = x->IsXmlDataLoaded;
        break;
      }
    }
  }
  if (game::AdManager* ads = game::AdManager::instance.get()) r.rotation = ads->RotationAdsList;
  for (const std::string& l : engine.log().Lines())
    if (l.rfind("Exception in ", 0) == 0 && r.exceptionLine.empty()) r.exceptionLine = l;
  game::SetWorld(nullptr);
  return r;
}

}  // namespace fuzz
