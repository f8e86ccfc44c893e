#include "game/core/LoadingPage.h"

#include "engine/core/Engine.h"
#include "engine/fx/Light.h"
#include "game/core/World.h"

namespace game {

LoadingPage* LoadingPage::Instance() {
  if (LoadingPage* p = _instance.get(); p && !p->gameObject()->destroyMarked()) return p;
  eng::Engine* world = World();
  _instance = world ? world->FindObjectOfType<LoadingPage>() : nullptr;
  return _instance.get();
}

void LoadingPage::DisableDirectionLight() {
  eng::Light* light = dLight ? dLight->GetComponent<eng::Light>() : nullptr;
  if (!light) {
    log().Write("LoadingPage: no directional light to switch off");
    return;
  }
  light->SetEnabled(false);
}

}  // namespace game
