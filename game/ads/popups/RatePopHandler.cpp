#include "game/ads/popups/RatePopHandler.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Widgets.h"
#include "game/ads/AdManager.h"
#include "game/ads/AdSettings.h"
#include "game/ads/StoreLink.h"
#include "game/ads/popups/PopUpEntrance.h"

namespace game {

namespace {

void Show(const eng::Ref<eng::GameObject>& o, bool on) {
  if (eng::GameObject* g = o.get()) g->SetActive(on);
}

}  // namespace

RateSuccessEvent::Id RateSuccessEvent::Add(std::function<void()> f) {
  const Id id = next_++;
  subscribers_[id] = std::move(f);
  return id;
}

void RateSuccessEvent::Remove(Id id) { subscribers_.erase(id); }

void RateSuccessEvent::Invoke() const {
  // A subscriber may unsubscribe while it runs: call a copy.
  const auto copy = subscribers_;
  for (const auto& [id, f] : copy)
    if (f) f();
}

void RatePopHandler::Awake() {
  instance = this;
  Show(Root, false);
}

bool RatePopHandler::showing() const {
  eng::GameObject* r = Root.get();
  return r && r->activeSelf();
}

void RatePopHandler::Open() {
  AdManager* ads = AdManager::instance.get();
  const int reviewOn = ads ? ads->IsAppReviewOn : 0;
  log().Write("-------- RatePop reviewonoff=" + std::to_string(reviewOn));
  if (reviewOn == 1) return;
  Show(Root, true);
  for (const auto& star : FillStars) Show(star, false);
  Show(ThankYouBtn, false);
  Show(RateBtn, false);
  if (ads && !ads->RateDesc.empty())
    if (eng::GameObject* d = Desc.get())
      if (auto* t = d->GetComponent<eng::Text>()) t->text = ads->RateDesc;
  PopUpEntrance(PopUp.get());
}

void RatePopHandler::StarClick(int StarCount) {
  Show(RateBtn, false);
  Show(ThankYouBtn, false);
  for (std::size_t i = 0; i < FillStars.size(); ++i) Show(FillStars[i], static_cast<int>(i) < StarCount);
  Show(StarCount > 3 ? RateBtn : ThankYouBtn, true);
}

void RatePopHandler::RateClick() {
  prefs().SetString("IsRated", "true");
  OpenStorePage(engine(), AdSettings::Of(engine()).appId);
  if (AdManager* ads = AdManager::instance.get(); ads && ads->RateCoins > 0)
    ads->StartReward(ads->RateCoins, AdManager::RewardDescType::Rating, "RateCoinsPaid");
  RateSuccessCallBack.Invoke();
  Close();
}

void RatePopHandler::ThankYouClick() {
  prefs().SetString("IsRated", "true");
  RateSuccessCallBack.Invoke();
  Close();
}

void RatePopHandler::Close() {
  if (AdManager* ads = AdManager::instance.get()) ads->RatePopupCheckDone();
  Show(Root, false);
}

}  // namespace game
