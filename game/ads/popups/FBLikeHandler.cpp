#include "game/ads/popups/FBLikeHandler.h"

#include "engine/core/Log.h"
#include "engine/ui/Widgets.h"
#include "game/ads/AdManager.h"

namespace game {

void FBLikeHandler::Start() {
  if (auto* b = GetComponent<eng::Button>()) {
    eng::Ref<FBLikeHandler> self(this);
    b->onClick.AddListener([self] {
      if (FBLikeHandler* h = self.get()) h->OnClick();
    });
  }
}

void FBLikeHandler::OnClick() {
  log().Write("------ FBLikeHandler click");
  if (AdManager* ads = AdManager::instance.get()) ads->FBLike(RewardCoins);
}

}  // namespace game
