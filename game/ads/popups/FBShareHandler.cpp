#include "game/ads/popups/FBShareHandler.h"

#include "engine/core/Log.h"
#include "engine/ui/Widgets.h"
#include "game/ads/AdManager.h"

namespace game {

void FBShareHandler::Start() {
  if (auto* b = GetComponent<eng::Button>()) {
    eng::Ref<FBShareHandler> self(this);
    b->onClick.AddListener([self] {
      if (FBShareHandler* h = self.get()) h->OnClick();
    });
  }
}

void FBShareHandler::OnClick() {
  log().Write("------ FBShareHandler click");
  if (AdManager* ads = AdManager::instance.get()) ads->FacebookShare(RewardCoins);
}

}  // namespace game
