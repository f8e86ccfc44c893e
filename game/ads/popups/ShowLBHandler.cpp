#include "game/ads/popups/ShowLBHandler.h"

#include "engine/core/Log.h"
#include "engine/ui/Widgets.h"
#include "game/ads/AdManager.h"

namespace game {

void ShowLBHandler::Start() {
  if (auto* b = GetComponent<eng::Button>()) {
    eng::Ref<ShowLBHandler> self(this);
    b->onClick.AddListener([self] {
      if (ShowLBHandler* h = self.get()) h->OnClick();
    });
  }
}

void ShowLBHandler::OnClick() {
  log().Write("------ ShowLBHandler click");
  if (AdManager* ads = AdManager::instance.get()) ads->ShowLeaderBoards();
}

}  // namespace game
