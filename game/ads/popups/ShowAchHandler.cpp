#include "game/ads/popups/ShowAchHandler.h"

#include "engine/core/Log.h"
#include "engine/ui/Widgets.h"
#include "game/ads/AdManager.h"

namespace game {

void ShowAchHandler::Start() {
  if (auto* b = GetComponent<eng::Button>()) {
    eng::Ref<ShowAchHandler> self(this);
    b->onClick.AddListener([self] {
      if (ShowAchHandler* h = self.get()) h->OnClick();
    });
  }
}

void ShowAchHandler::OnClick() {
  log().Write("------ ShowAchHandler click");
  if (AdManager* ads = AdManager::instance.get()) ads->ShowAchievements();
}

}  // namespace game
