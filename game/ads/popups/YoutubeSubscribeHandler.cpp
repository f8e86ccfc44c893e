#include "game/ads/popups/YoutubeSubscribeHandler.h"

#include "engine/core/Log.h"
#include "engine/ui/Widgets.h"
#include "game/ads/AdManager.h"

namespace game {

void YoutubeSubscribeHandler::Start() {
  if (auto* b = GetComponent<eng::Button>()) {
    eng::Ref<YoutubeSubscribeHandler> self(this);
    b->onClick.AddListener([self] {
      if (YoutubeSubscribeHandler* h = self.get()) h->OnClick();
    });
  }
}

void YoutubeSubscribeHandler::OnClick() {
  log().Write("------ YoutubeSubscribeHandler click");
  if (AdManager* ads = AdManager::instance.get()) ads->YoutubeSubscribe(RewardCoins);
}

}  // namespace game
