#include "game/ads/popups/TwitterFollowHandler.h"

#include "engine/core/Log.h"
#include "engine/ui/Widgets.h"
#include "game/ads/AdManager.h"

namespace game {

void TwitterFollowHandler::Start() {
  if (auto* b = GetComponent<eng::Button>()) {
    eng::Ref<TwitterFollowHandler> self(this);
    b->onClick.AddListener([self] {
      if (TwitterFollowHandler* h = self.get()) h->OnClick();
    });
  }
}

void TwitterFollowHandler::OnClick() {
  log().Write("------ TwitterFollowHandler click");
  if (AdManager* ads = AdManager::instance.get()) ads->TwitterFollow(RewardCoins);
}

}  // namespace game
