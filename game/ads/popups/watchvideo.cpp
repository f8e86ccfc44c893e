#include "game/ads/popups/watchvideo.h"

#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Widgets.h"
#include "game/ads/AdManager.h"
#include "game/core/GlobalVariables.h"
#include "game/core/World.h"

namespace game {

void watchvideo::Start() {
  eng::TweenService& tweens = eng::TweenService::Of(engine());
  for (std::size_t i = 0; i < AllButtons.size(); ++i)
    if (eng::GameObject* b = AllButtons[i].get())
      tweens.ScaleFrom(b, {0.0f, 0.0f, 0.0f},
                       eng::TweenArgs::Make(0.3f, 0.2f * static_cast<float>(i), eng::EaseType::Linear));
}

void watchvideo::Update() {
  if (!ispopupOpen) return;
  fillamount -= 0.005f;
  if (fillamount > 0.0f) {
    if (eng::Image* bar = RoundBar.get()) bar->fillAmount = fillamount;
  } else {
    CloseThePage();
  }
}

void watchvideo::ShowBar() {
  fillamount = 1.0f;
  ispopupOpen = true;
}

void watchvideo::CloseThePage() {
  ispopupOpen = false;
  gameObject()->SetActive(false);
}

void watchvideo::ShowVideo() {
  ispopupOpen = false;
  AdManager* ads = AdManager::instance.get();
  if (!ads) return;
  ads->ShowRewardVideoWithCallback([](bool rewarded) {
    eng::Engine* world = World();
    if (!rewarded || !world) return;
    eng::PreferenceStore& p = world->prefs();
    p.SetInt(GlobalVariables::g_sTotalPointsScored, p.GetInt(GlobalVariables::g_sTotalPointsScored) + 500);
  });
}

}  // namespace game
