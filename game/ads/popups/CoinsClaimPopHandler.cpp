#include "game/ads/popups/CoinsClaimPopHandler.h"

#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Widgets.h"
#include "game/ads/popups/PopUpEntrance.h"

namespace game {

namespace {

void SetText(const eng::Ref<eng::GameObject>& o, const std::string& text) {
  if (eng::GameObject* g = o.get())
    if (auto* t = g->GetComponent<eng::Text>()) t->text = text;
}

}  // namespace

void CoinsClaimPopHandler::Awake() {
  instance = this;
  if (eng::GameObject* r = Root.get()) r->SetActive(false);
}

bool CoinsClaimPopHandler::showing() const {
  eng::GameObject* r = Root.get();
  return r && r->activeSelf();
}

void CoinsClaimPopHandler::Open(int Coins, AdManager::RewardDescType rewardType) {
  if (eng::GameObject* r = Root.get()) r->SetActive(true);
  using D = AdManager::RewardDescType;
  switch (rewardType) {
    case D::WatchVideo:
      SetText(Desc, "Thank you for Watching!");
      break;
    case D::Sharing:
      SetText(Desc, "Thank you for Sharing!");
      break;
    case D::Rating:
      SetText(Desc, "Thank you for Rating!");
      break;
    case D::Notification:
    case D::Other:
      SetText(Desc, "");
      break;
    case D::WelcomeGift:
      break;
  }
  SetText(RewardDesc, "Your reward " + std::to_string(Coins) + " Coins");
  PopUpEntrance(PopUp.get());
  SpringIn(CloseBtn.get(), 0.5f, 2.5f);
}

void CoinsClaimPopHandler::Close() {
  if (eng::GameObject* r = Root.get()) r->SetActive(false);
}

void CoinsClaimPopHandler::WatchVideoClick() {
  AdManager* ads = AdManager::instance.get();
  if (!ads) return;
  eng::Ref<CoinsClaimPopHandler> self(this);
  ads->ShowRewardVideoWithCallback([self](bool rewarded) {
    CoinsClaimPopHandler* pop = self.get();
    AdManager* a = AdManager::instance.get();
    if (!rewarded || !pop || !a) return;
    const int reward = a->RewardToWatchAnotherVideo;
    pop->prefs().SetInt("TotalScoreInGame", pop->prefs().GetInt("TotalScoreInGame") + reward);
    a->ShowToast(std::to_string(reward) + " coins added successfully");
    pop->Close();
  });
}

}  // namespace game
