#include "game/ads/menuad/Internaladvertisement.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/LinkOpener.h"
#include "engine/ui/Widgets.h"
#include "game/ads/AdManager.h"

namespace game {

void Internaladvertisement::Hide() { gameObject()->SetActive(false); }

void Internaladvertisement::Start() {
  // The press is attached once, however often the tile is shown.
  if (attached_) return;
  if (auto* b = GetComponent<eng::Button>()) {
    eng::Ref<Internaladvertisement> self(this);
    b->onClick.AddListener([self] {
      if (Internaladvertisement* t = self.get()) t->Advertisementgamesbuttonclicked();
    });
    attached_ = true;
  }
}

void Internaladvertisement::OnEnable() {
  try {
    AdManager* ads = AdManager::instance.get();
    if (!ads || ads->IsMoreGamesOn == 0 || ads->MgLinkToList.empty() || ads->MgImgList.empty()) {
      Hide();
      return;
    }
    const int slot = static_cast<int>(Advertisementgames);
    Gameindexvalue = slot < static_cast<int>(ads->MgLinkToList.size()) ? slot : 0;
    for (std::size_t i = 0; i < ads->MgLinkToList.size() && i < Gamenavigationlinks.size(); ++i)
      Gamenavigationlinks[i] = ads->MgLinkToList[i];
    const std::size_t at = static_cast<std::size_t>(Gameindexvalue);
    if (at >= ads->MgImgList.size() || ads->MgImgList[at].empty()) {
      log().Write("------ MoreGame Image not loaded yet");
      Hide();
      return;
    }
    if (eng::Image* img = Gameimage.get()) {
      img->sprite = ads->MgImgList[at];
      img->color = glm::vec4(1.0f);
    }
  } catch (const std::exception& e) {
    log().Write(std::string("--------- Internal Advertisement Got Error =") + e.what());
  }
}

void Internaladvertisement::Advertisementgamesbuttonclicked() {
  const std::size_t at = static_cast<std::size_t>(Gameindexvalue);
  if (at >= Gamenavigationlinks.size()) return;
  eng::LinkOpener::Of(engine()).Open(Gamenavigationlinks[at]);
}

}  // namespace game
