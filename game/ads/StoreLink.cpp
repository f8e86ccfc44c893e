#include "game/ads/StoreLink.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/LinkOpener.h"

namespace game {

bool IsPackageName(std::string_view id) {
  if (id.empty() || id.size() > 255) return false;
  for (char c : id) {
    const bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
    if (!ok) return false;
  }
  return true;
}

bool OpenStorePage(eng::Engine& engine, const std::string& id) {
  if (!IsPackageName(id)) {
    engine.log().Write("------ not a package name: '" + id + "'; no store page opens");
    return false;
  }
  return eng::LinkOpener::Of(engine).Open("market://details?id=" + id);
}

}  // namespace game
