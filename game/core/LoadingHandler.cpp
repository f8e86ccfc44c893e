/*
 * Creates the loading overlay on wake, then triggers the page action and the banner at start; a
 * missing template is logged and does not stop those two.
 */
#include "game/core/LoadingHandler.h"

#include "engine/core/Engine.h"
#include "game/ads/AdManager.h"
#include "game/ads/bannerAd.h"

namespace game {

void LoadingHandler::Awake() {
  const eng::GameObject* tmpl = LoadingPage.get();
  if (!tmpl) {
    log().Write("LoadingHandler: no LoadingPage template");
    return;
  }
  engine().Instantiate(*tmpl)->SetName("LoadingPage");
}

void LoadingHandler::Start() {
  if (AdManager* ads = AdManager::instance.get()) ads->RunActions(AdManager::PageType::RunShowAd, 1, 0);
  if (bannerAd* banner = bannerAd::instance.get()) banner->showMediumBanner();
}

}  // namespace game
