#pragma once
// The mini video tile of the menu, level-complete and level-failed pages: a
// small picture that plays the next downloaded mini video while its page
// shows; a press opens the promoted game.
#include <glm/glm.hpp>

#include "game/ads/AdManager.h"

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

namespace scenes {

// Adds the tile under `page`, centred at `centre` (fractions of the screen),
// `width` pixels of the 1280 x 800 layout wide (16:9).
eng::GameObject* AddMiniVideoTile(eng::Engine& e, eng::GameObject* page, game::AdManager::PageType type,
                                  glm::vec2 centre, float width = 240.0f);

}  // namespace scenes
