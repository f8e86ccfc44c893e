#include "game/ads/popups/SocialBtnsController.h"

#include <array>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Widgets.h"
#include "game/ads/AdManager.h"

namespace game {

namespace {

constexpr std::array<const char*, 4> kUsedKeys = {"FacebookUsed", "YoutubeUsed", "TwitterUsed",
                                                  "InstagramUsed"};

void SetText(const eng::Ref<eng::GameObject>& o, const std::string& text) {
  if (eng::GameObject* g = o.get())
    if (auto* t = g->GetComponent<eng::Text>()) t->text = text;
}

}  // namespace

void SocialBtnsController::Awake() {
  instance = this;
  if (eng::GameObject* r = Root.get()) r->SetActive(false);
}

bool SocialBtnsController::showing() const {
  eng::GameObject* r = Root.get();
  return r && r->activeSelf();
}

void SocialBtnsController::Open() {
  if (eng::GameObject* r = Root.get()) r->SetActive(true);
  SetText(FBCoinsTxt, std::to_string(FBRewardCoins));
  SetText(YoutubeCoinsTxt, std::to_string(YoutubeRewardCoins));
  SetText(TwitterCoinsTxt, std::to_string(TwitterRewardCoins));
  SetText(InstagramCoinsTxt, std::to_string(InstagramRewardCoins));
  BtnType = prefs().GetInt("ScocialBtnType", 0);
  hideAllBtns();
  GetBtnDisplay();
}

void SocialBtnsController::Close() {
  if (eng::GameObject* r = Root.get()) r->SetActive(false);
}

void SocialBtnsController::hideAllBtns() {
  for (const auto* b : {&FacebookBtn, &YoutubeBtn, &TwitterBtn, &InstagramBtn})
    if (eng::GameObject* g = b->get()) g->SetActive(false);
}

void SocialBtnsController::GetBtnDisplay() {
  const std::array<eng::Ref<eng::GameObject>*, 4> buttons = {&FacebookBtn, &YoutubeBtn, &TwitterBtn,
                                                             &InstagramBtn};
  // Each round either shows a button or moves on by one; with at least one
  // network unused, four rounds reach it.
  for (int round = 0; round <= 4; ++round) {
    hideAllBtns();
    IsFoundPossibility = false;
    bool anyUnused = false;
    for (const char* key : kUsedKeys) anyUnused = anyUnused || prefs().GetString(key, "false") == "false";
    if (!anyUnused) return;
    BtnType = prefs().GetInt("ScocialBtnType", 0);
    if (BtnType >= 0 && BtnType <= 3 &&
        prefs().GetString(kUsedKeys[static_cast<std::size_t>(BtnType)], "false") == "false") {
      if (eng::GameObject* g = buttons[static_cast<std::size_t>(BtnType)]->get()) g->SetActive(true);
      IsFoundPossibility = true;
      prefs().SetInt("ScocialBtnType", BtnType + 1);
      return;
    }
    if (BtnType < 0 || BtnType > 3)
      log().Write("------ ScocialBtnType " + std::to_string(BtnType) + " is no network");
    ++BtnType;
    if (BtnType > 3 || BtnType < 0) BtnType = 0;
    prefs().SetInt("ScocialBtnType", BtnType);
  }
}

void SocialBtnsController::FacebookBtnClick() {
  if (AdManager* ads = AdManager::instance.get()) ads->FBLike(FBRewardCoins);
  GetBtnDisplay();
}

void SocialBtnsController::YoutubeBtnClick() {
  if (AdManager* ads = AdManager::instance.get()) ads->YoutubeSubscribe(YoutubeRewardCoins);
  GetBtnDisplay();
}

void SocialBtnsController::TwitterBtnClick() {
  if (AdManager* ads = AdManager::instance.get()) ads->TwitterFollow(TwitterRewardCoins);
  GetBtnDisplay();
}

void SocialBtnsController::InstagramBtnClick() {
  if (AdManager* ads = AdManager::instance.get()) ads->InstagramFollow(InstagramRewardCoins);
  GetBtnDisplay();
}

}  // namespace game
