#include "game/ads/popups/SharePopHandler.h"

#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Widgets.h"
#include "game/ads/AdManager.h"
#include "game/ads/popups/PopUpEntrance.h"

namespace game {

void SharePopHandler::Awake() {
  instance = this;
  if (eng::GameObject* r = Root.get()) r->SetActive(false);
}

bool SharePopHandler::showing() const {
  eng::GameObject* r = Root.get();
  return r && r->activeSelf();
}

void SharePopHandler::Open() {
  if (eng::GameObject* r = Root.get()) r->SetActive(true);
  AdManager* ads = AdManager::instance.get();
  if (ads && !ads->ShareDesc.empty())
    if (eng::GameObject* d = Desc.get())
      if (auto* t = d->GetComponent<eng::Text>()) t->text = ads->ShareDesc;
  PopUpEntrance(PopUp.get());
  SpringIn(CloseBtn.get(), 0.5f, 2.5f);
}

void SharePopHandler::ShareClick() {
  prefs().SetString("IsFBShared", "true");
  if (AdManager* ads = AdManager::instance.get()) {
    ads->FacebookShare(0);
    if (ads->ShareCoins > 0)
      ads->StartReward(ads->ShareCoins, AdManager::RewardDescType::Sharing, "ShareCoinsPaid");
  }
  Close();
}

void SharePopHandler::Close() {
  if (eng::GameObject* r = Root.get()) r->SetActive(false);
}

}  // namespace game
