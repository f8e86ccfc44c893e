#include "scenes/MiniVideoTile.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Widgets.h"
#include "game/ads/videos/MiniVideoAdController.h"

namespace scenes {

eng::GameObject* AddMiniVideoTile(eng::Engine& e, eng::GameObject* page, game::AdManager::PageType type,
                                  glm::vec2 centre, float width) {
  const float s = std::min(e.screen().width / 1280.0f, e.screen().height / 800.0f);
  eng::GameObject* tile = e.CreateObject("MiniVideoTile", page ? &page->transform() : nullptr);
  const bool wasActive = tile->activeSelf();
  tile->SetActive(false);  // it wakes with its references set
  tile->transform().SetPosition({centre.x * static_cast<float>(e.screen().width),
                                 centre.y * static_cast<float>(e.screen().height), 0.0f});
  auto* picture = tile->AddComponent<eng::RawImage>();
  picture->size = glm::vec2(width, width * 9.0f / 16.0f) * s;
  tile->AddComponent<eng::Button>();
  auto* controller = tile->AddComponent<game::MiniVideoAdController>();
  controller->m_rawImage = eng::Ref<eng::RawImage>(picture);
  controller->currentPageType = type;
  tile->SetActive(wasActive);
  return tile;
}

}  // namespace scenes
