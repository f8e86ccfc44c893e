#include "game/ads/popups/Watchvideoupgradescript.h"

#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/tween/TweenService.h"
#include "game/ads/AdManager.h"
#include "game/ads/popups/PopUpEntrance.h"

namespace game {

namespace {
constexpr const char* kKey = "Watchvideoupgradepopup";
void Show(const eng::Ref<eng::GameObject>& o, bool on) {
  if (eng::GameObject* g = o.get()) g->SetActive(on);
}
}  // namespace

void Watchvideoupgradescript::Awake() {
  Obj = this;
  Popuptype = prefs().GetInt(kKey, 0);
  if (Popuptype < 0 || Popuptype >= static_cast<int>(Rewardpopuptypes.size())) Popuptype = 0;
  for (const auto& d : Rewardpopuptypes) Show(d, false);
  gameObject()->SetActive(false);
}

void Watchvideoupgradescript::EnableWatchvideoupgradepopup() {
  gameObject()->SetActive(true);
  for (const auto& d : Rewardpopuptypes) Show(d, false);
  if (Popuptype >= 0 && Popuptype < static_cast<int>(Rewardpopuptypes.size())) {
    Show(Rewardpopuptypes[static_cast<std::size_t>(Popuptype)], true);
    PopUpEntrance(Rewardpopuptypes[static_cast<std::size_t>(Popuptype)].get());
  }
  for (const auto& b : Allclaimsbuttons)
    if (eng::GameObject* g = b.get()) {
      g->SetActive(false);
      g->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    }
  ++Popuptype;
  if (Popuptype >= static_cast<int>(Rewardpopuptypes.size())) Popuptype = 0;
  prefs().SetInt(kKey, Popuptype);
  timervalue = 0.0f;
  if (AdManager* ads = AdManager::instance.get()) ads->Sessionpopupopened = true;
}

void Watchvideoupgradescript::LateUpdate() {
  AdManager* ads = AdManager::instance.get();
  if (!Popupopened || (ads && ads->IsMenuadloaded)) return;
  timervalue += time().deltaTime();
  if (timervalue < 3.0f) return;
  for (const auto& b : Allclaimsbuttons)
    if (eng::GameObject* g = b.get(); g && !g->activeSelf()) {
      g->SetActive(true);
      SpringIn(g, 0.4f, 0.0f);
    }
  timervalue = 0.0f;
}

void Watchvideoupgradescript::Closebuttonfunction() {
  gameObject()->SetActive(false);
  if (AdManager* ads = AdManager::instance.get()) ads->UpgradeUnlockPopupCheckDone();
}

void Watchvideoupgradescript::WatchvideoUpgradebuttonfunction() {
  AdManager* ads = AdManager::instance.get();
  if (!ads) return;
  eng::Ref<Watchvideoupgradescript> self(this);
  ads->ShowRewardVideoWithCallback([self](bool rewarded) {
    if (rewarded)
      if (Watchvideoupgradescript* s = self.get()) s->Closebuttonfunction();
  });
}

}  // namespace game
