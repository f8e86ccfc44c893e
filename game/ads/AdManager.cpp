/*
 * Gives pages one place to report their actions and ask for ads, and writes each request to the
 * log. Awake publishes the object through the static instance, so callers find no hub before that.
 * A reward callback is stored rather than run.
 */
#include "game/ads/AdManager.h"

#include "engine/core/Log.h"

namespace game {

void AdManager::Awake() { instance = this; }

const char* AdManager::PageName(PageType page) {
  // There is no default case; a number outside 0..13 cast to PageType falls through to "Unknown".
  switch (page) {
    case PageType::Menu: return "Menu";
    case PageType::LvlSelection: return "LvlSelection";
    case PageType::Upgrade: return "Upgrade";
    case PageType::InGame: return "InGame";
    case PageType::LC: return "LC";
    case PageType::LF: return "LF";
    case PageType::PreLF: return "PreLF";
    case PageType::PLFToLF: return "PLFToLF";
    case PageType::PLFToGame: return "PLFToGame";
    case PageType::PauseReset: return "PauseReset";
    case PageType::LCPage: return "LCPage";
    case PageType::RunRequestAd: return "RunRequestAd";
    case PageType::RunShowAd: return "RunShowAd";
    case PageType::LFPage: return "LFPage";
  }
  return "Unknown";
}

void AdManager::RunActions(PageType CurrentPage, int LvlNo, int score) {
  log().Write(std::string("------- RunActions ") + PageName(CurrentPage) + " level " + std::to_string(LvlNo));
}

void AdManager::ShowMoreGames() { log().Write("------- ShowMoreGames"); }

// One callback is held at a time: a second request replaces the first.
void AdManager::ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback) {
  // No network is wired in yet, so no video can be shown: the callback stays
  // pending and is not called.
  RewardSuccessEvent = std::move(SuccessCallback);
  log().Write("------------ ShowRewardVideoWithCallback Ad ----------- no video to show");
}

}  // namespace game
