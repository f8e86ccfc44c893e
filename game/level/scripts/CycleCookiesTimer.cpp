#include "game/level/scripts/CycleCookiesTimer.h"

#include "engine/core/Engine.h"
#include "engine/fx/Light.h"

namespace game {

void CycleCookiesTimer::Show(int index) {
  if (auto* light = GetComponent<eng::Light>()) light->cookie = cookies[static_cast<size_t>(index)];
}

void CycleCookiesTimer::Start() {
  if (!GetComponent<eng::Light>()) log().Write("CycleCookiesTimer: no light on " + name());
  if (cookies.empty()) {
    log().Write("CycleCookiesTimer: no cookies on " + name());
    SetEnabled(false);
    return;
  }
  Show(0);
  t = interval;
}

void CycleCookiesTimer::Update() {
  t -= time().deltaTime();
  if (t > 0.0f) return;
  i += 1;
  if (i >= static_cast<int>(cookies.size())) i = 0;
  Show(i);
  t = interval;
}

}  // namespace game
