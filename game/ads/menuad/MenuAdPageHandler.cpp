#include "game/ads/menuad/MenuAdPageHandler.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/LinkOpener.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Widgets.h"
#include "game/ads/AdManager.h"
#include "game/ads/popups/PopUpEntrance.h"

namespace game {

void MenuAdPageHandler::Awake() {
  instance = this;
  if (eng::GameObject* r = Root.get()) r->SetActive(false);
}

bool MenuAdPageHandler::showing() const {
  eng::GameObject* r = Root.get();
  return r && r->activeSelf();
}

std::string MenuAdPageHandler::imageName() const {
  const eng::RawImage* img = MenuAdImgNew.get();
  return img ? img->texture : std::string();
}

void MenuAdPageHandler::Open() {
  AdManager* ads = AdManager::instance.get();
  OpenedMenuAdIndex = ads ? ads->CurrentMenuAdIndex : -1;
  Invoke("showMenuAd", ads ? ads->menuAdDelay : 1.0f);
  if (ads) ads->IsMenuadloaded = true;
}

void MenuAdPageHandler::showMenuAd() {
  if (eng::GameObject* r = Root.get()) r->SetActive(true);
  if (eng::GameObject* img = MenuAdImg.get()) {
    eng::TweenArgs a = eng::TweenArgs::Make(1.0f, 0.0f, eng::EaseType::Linear);
    a.ignoreTimeScale = true;
    eng::TweenService::Of(engine()).FadeFrom(img, 0.0f, a);
  }
  SpringIn(CloseBtn.get(), 0.4f, 2.5f);
}

void MenuAdPageHandler::MenuAdClick() {
  AdManager* ads = AdManager::instance.get();
  if (ads && OpenedMenuAdIndex >= 0 && OpenedMenuAdIndex < static_cast<int>(ads->MenuAdLinkTo.size())) {
    const std::string& link = ads->MenuAdLinkTo[static_cast<std::size_t>(OpenedMenuAdIndex)];
    log().Write("MenuAdLink=" + link);
    eng::LinkOpener::Of(engine()).Open(link);
  } else {
    log().Write("------ MenuAdClick: menu ad " + std::to_string(OpenedMenuAdIndex) + " has no link");
  }
  Close();
}

void MenuAdPageHandler::Close() {
  AdManager* ads = AdManager::instance.get();
  if (ads) ads->SetCurrentMenuAdIndex();
  if (eng::GameObject* r = Root.get()) r->SetActive(false);
  if (ads) ads->IsMenuadloaded = false;
}

}  // namespace game
