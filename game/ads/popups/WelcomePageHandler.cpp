#include "game/ads/popups/WelcomePageHandler.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Widgets.h"
#include "game/ads/AdManager.h"
#include "game/ads/popups/PopUpEntrance.h"
#include "game/core/GlobalVariables.h"

namespace game {

void WelcomePageHandler::Awake() {
  instance = this;
  gameObject()->SetActive(false);
}

bool WelcomePageHandler::showing() const { return gameObject()->activeInHierarchy(); }

void WelcomePageHandler::SetClaimInteractable(bool on) {
  if (eng::GameObject* b = ClaimBtn.get())
    if (eng::Button* button = b->GetComponent<eng::Button>()) button->interactable = on;
}

void WelcomePageHandler::Open() {
  log().Write("------ WelcomePageHandler Open");
  gameObject()->SetActive(true);
  SetClaimInteractable(prefs().GetInt(kClaimedKey) == 0);
  PopUpEntrance(PopUp.get());
}

void WelcomePageHandler::Close() {
  gameObject()->SetActive(false);
  if (AdManager* ads = AdManager::instance.get()) ads->LoadFirstScene();
}

void WelcomePageHandler::Acceptbuttonclicked() {
  prefs().SetString("IsGotWelcomeGift", "true");
  Close();
}

void WelcomePageHandler::claimBtnClick() {
  AdManager* ads = AdManager::instance.get();
  // The claim pays what the page shows, once per save.
  if (ads && prefs().GetInt(kClaimedKey) == 0) {
    prefs().SetInt(kClaimedKey, 1);
    prefs().SetInt(GlobalVariables::g_sTotalPointsScored,
                   prefs().GetInt(GlobalVariables::g_sTotalPointsScored) + ads->WelcomeGiftReward);
    log().Write("------ welcome gift claimed: " + std::to_string(ads->WelcomeGiftReward));
  }
  SetClaimInteractable(false);
  Close();
}

void WelcomePageHandler::Closeappclicked() {
  log().Write("------ close app: the game leaves the foreground");
  engine().RequestQuit();
}

void WelcomePageHandler::Termsbuttonclicked() {
  if (AdManager* ads = AdManager::instance.get()) ads->Termsofserviceuttonfunction();
}

void WelcomePageHandler::Privacypolicyclicked() {
  if (AdManager* ads = AdManager::instance.get()) ads->Privacypolicybuttonfunction();
}

}  // namespace game
