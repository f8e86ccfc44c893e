#include "game/ads/popups/InstagramFollowHandler.h"

#include "engine/core/Log.h"
#include "engine/ui/Widgets.h"
#include "game/ads/AdManager.h"

namespace game {

void InstagramFollowHandler::Start() {
  if (auto* b = GetComponent<eng::Button>()) {
    eng::Ref<InstagramFollowHandler> self(this);
    b->onClick.AddListener([self] {
      if (InstagramFollowHandler* h = self.get()) h->OnClick();
    });
  }
}

void InstagramFollowHandler::OnClick() {
  log().Write("------ InstagramFollowHandler click");
  if (AdManager* ads = AdManager::instance.get()) ads->InstagramFollow(RewardCoins);
}

}  // namespace game
