/*
 * Keeps one instance across scenes: Awake claims the cached handle or removes the duplicate, while
 * Instance refills it by searching on demand.
 */
#include "game/core/GameManager.h"

#include "engine/core/Engine.h"
#include "game/core/World.h"

namespace game {

// A marked object can still resolve through the handle until the frame ends, so a null test alone
// is not enough.
bool GameManager::Live(const GameManager* g) { return g && !g->gameObject()->destroyMarked(); }

GameManager* GameManager::Instance() {
  if (GameManager* g = _instance.get(); Live(g)) return g;
  eng::Engine* world = World();
  _instance = world ? world->FindObjectOfType<GameManager>(/*includeInactive=*/true) : nullptr;
  return _instance.get();
}

void GameManager::Awake() {
  GameManager* stored = _instance.get();
  if (Live(stored) && stored != this) {
    engine().Destroy(gameObject());
    return;
  }
  engine().DontDestroyOnLoad(gameObject());
  _instance = this;
}

}  // namespace game
