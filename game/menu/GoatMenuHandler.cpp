#include "game/menu/GoatMenuHandler.h"

#include "engine/core/Engine.h"
#include "game/core/World.h"

namespace game {

GoatMenuHandler* GoatMenuHandler::Instance() {
  if (GoatMenuHandler* m = _instance.get(); m && !m->gameObject()->destroyMarked()) return m;
  eng::Engine* world = World();
  _instance = world ? world->FindObjectOfType<GoatMenuHandler>() : nullptr;
  return _instance.get();
}

void GoatMenuHandler::GoatMenuScene() {
  log().Write(std::string("GoatMenuScene: loading is over") + (isRetryPress ? " (retry)" : ""));
}

}  // namespace game
