// The menu-ad file on any bytes, as the launch downloads it (the pictures it
// names under http://img.test/ are answered: a.png and b.jpg whole, cut.png
// cut off, everything else fails). The read must end within its frames with
// no exception escaping a callback, and leave lists that agree: a link for
// every menu-ad picture, none naming the game itself, a texture slot for each
// (when the read got that far) that is empty or a whole decoded picture, a
// rotation index inside the list. The menu page's hook and a press on its
// picture may then open only a link the file gave.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ads/TestImages.h"
#include "engine/core/Engine.h"
#include "engine/net/FakeHttpService.h"
#include "engine/platform/LinkOpener.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/Resources.h"
#include "fuzz/Targets.h"
#include "game/ads/AdManager.h"
#include "game/ads/AdSettings.h"
#include "game/ads/config/XMLLoadHandler.h"
#include "game/ads/menuad/MenuAdPageHandler.h"
#include "game/core/World.h"
#include "scenes/LoadingScenes.h"

namespace {

constexpr const char* kBase = "http://cfg.test";
constexpr double kDt = 1.0 / 64.0;

const std::string& Png() {
  static const std::string* png = new std::string(ads_test::EncodePng(8, 6));
  return *png;
}
const std::string& Jpeg() {
  static const std::string* jpeg = new std::string(ads_test::EncodeJpeg(16, 8));
  return *jpeg;
}

void Steps(eng::Engine& engine, int frames, double dt) {
  for (int i = 0; i < frames; ++i) engine.Step(dt);
}

// A texture slot is empty or names a registered picture of its full size.
bool SlotOk(eng::Engine& engine, const std::string& name) {
  if (name.empty()) return true;
  const eng::Texture* t = eng::Resources::Of(engine).LoadTexture(name);
  return t && t->width > 0 && t->height > 0 && t->rgba &&
         t->rgba->size() == static_cast<std::size_t>(t->width) * static_cast<std::size_t>(t->height) * 4;
}

}  // namespace

int fuzz::MenuAd(const std::uint8_t* data, std::size_t size) {
  eng::Engine engine;
  game::SetWorld(&engine);
  engine.SetPrefs(std::make_unique<eng::MemoryPreferenceStore>());
  engine.scenes().Register("StartScene", scenes::loading::BuildStartScene);
  engine.scenes().Register("LoadingScene", [](eng::Engine&) {});
  engine.scenes().Register("GoatSelectionScene", [](eng::Engine&) {});
  game::AdSettings::Of(engine).SetServerBase(kBase);
  const std::string appId = game::AdSettings::Of(engine).appId;
  auto& http = engine.AddService<eng::FakeHttpService>();
  http.Reply(std::string(kBase) + "/Simulation.xml", std::string(reinterpret_cast<const char*>(data), size));
  http.Reply("http://img.test/a.png", Png());
  http.Reply("http://img.test/b.jpg", Jpeg());
  http.Reply("http://img.test/cut.png", Png().substr(0, Png().size() / 2));
  engine.prefs().SetString("IsGotWelcomeGift", "true");
  if (!engine.LoadSceneNow("StartScene")) std::abort();

  // The file and then its pictures, each a frame or two apart (the more-games
  // pictures one after the other).
  Steps(engine, 40, kDt);
  const eng::Log& log = engine.log();
  if (!log.HasLine("------------------------ loaded") && !log.Contains("----------------Error loading :"))
    std::abort();  // the read never ended

  game::AdManager* ads = game::AdManager::instance.get();
  if (!ads) std::abort();
  if (ads->MenuAdImgLink.size() != ads->MenuAdLinkTo.size()) std::abort();
  for (const std::string& link : ads->MenuAdLinkTo)
    if (link.find(appId) != std::string::npos) std::abort();
  for (const std::string& link : ads->MgLinkToList)
    if (link.find(appId) != std::string::npos) std::abort();
  if (!ads->MenuAdTextures.empty() && ads->MenuAdTextures.size() != ads->MenuAdImgLink.size()) std::abort();
  if (ads->MgImgList.size() != ads->MgImgLinkList.size()) std::abort();
  for (const std::string& name : ads->MenuAdTextures)
    if (!SlotOk(engine, name)) std::abort();
  for (const std::string& name : ads->MgImgList)
    if (!SlotOk(engine, name)) std::abort();
  const int count = static_cast<int>(ads->MenuAdTextures.size());
  if (ads->CurrentMenuAdIndex < -1 || ads->CurrentMenuAdIndex >= std::max(count, 1)) std::abort();

  // The menu page's hook, then a press on whatever it shows.
  // (its page shows after menuAdDelay; larger steps get there sooner)
  ads->RunActions(game::AdManager::PageType::Menu, 1, 0);
  Steps(engine, 24, 1.0 / 16.0);
  if (game::MenuAdPageHandler* page = game::MenuAdPageHandler::instance.get()) {
    if (page->showing() && !SlotOk(engine, page->imageName())) std::abort();
    page->MenuAdClick();
    Steps(engine, 2, kDt);
  }
  ads = game::AdManager::instance.get();
  if (ads)
    for (const std::string& url : eng::LinkOpener::Of(engine).opened())
      if (std::find(ads->MenuAdLinkTo.begin(), ads->MenuAdLinkTo.end(), url) == ads->MenuAdLinkTo.end() &&
          url != ads->MgLink && url != ads->ExitLink)
        std::abort();

  for (const std::string& l : log.Lines())
    if (l.rfind("Exception in ", 0) == 0) std::abort();
  game::SetWorld(nullptr);
  return 0;
}

#ifdef GOAT_FUZZER
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::MenuAd(data, size);
}
#endif
