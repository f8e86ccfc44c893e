#include "game/ads/popups/ExitPopHandler.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/ads/AdManager.h"
#include "game/ads/popups/PopUpEntrance.h"
#include "game/ads/webview/WebViewController.h"
#include "game/level/flow/GameplayManager.h"
#include "game/menu/GoatMenuHandler.h"

namespace game {

void ExitPopHandler::Awake() {
  instance = this;
  if (eng::GameObject* o = ExitInNoNet.get()) o->SetActive(false);
}

bool ExitPopHandler::BackKeyIsOurs() const {
  if (isNativeExtiOpened) return true;
  if (GoatMenuHandler* menu = GoatMenuHandler::Instance()) return menu->mCurrentPage == eCURRENTPAGE::Menu;
  if (GameplayManager* level = GameplayManager::Instance()) {
    switch (level->mGameState) {  // these states' pages take the back key themselves
      case eGAME_STATE::PlayState:
      case eGAME_STATE::PauseState:
      case eGAME_STATE::TaskState:
      case eGAME_STATE::GameOverState:
      case eGAME_STATE::GameWinState:
        return false;
      default:
        return true;
    }
  }
  return false;
}

bool ExitPopHandler::LeavesBackKeyToWebView() const {
  AdManager* ads = AdManager::instance.get();
  const WebViewController* web = WebViewController::instance.get();
  const bool views = web && (web->showWebView || web->showExitView);
  if (!views && !BackKeyIsOurs()) return false;
  const bool online = ads && ads->isWifi_OR_Data_Availble();
  return (online || views) && !isNativeExtiOpened && ads && !ads->ExitLink.empty();
}

void ExitPopHandler::Update() {
  if (!input().GetKeyDown("Escape") || !BackKeyIsOurs()) return;
  if (LeavesBackKeyToWebView()) return;  // the web view's back
  if (isNativeExtiOpened) {
    NoClick();
    return;
  }
  if (eng::GameObject* o = ExitInNoNet.get()) o->SetActive(true);
  PopUpEntrance(PopUp.get());
  SpringIn(YesBtn.get(), 0.5f, 0.4f);
  SpringIn(NoBtn.get(), 0.5f, 0.5f);
  isNativeExtiOpened = true;
  log().Write("------ exit pop-up opened");
}

void ExitPopHandler::NoClick() {
  if (eng::GameObject* o = ExitInNoNet.get()) o->SetActive(false);
  isNativeExtiOpened = false;
}

void ExitPopHandler::YesClick() {
  log().Write("------ exit: the game leaves the foreground");
  engine().RequestQuit();
}

}  // namespace game
