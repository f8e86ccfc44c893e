#include "game/level/scripts/FPSHUD.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/ui/ScreenText.h"

namespace game {

std::string FPSHUD::Format(float rate) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.2f FPS", static_cast<double>(rate));
  return buf;
}

glm::vec4 FPSHUD::ColorFor(float rate) {
  if (rate < 10.0f) return {1.0f, 0.0f, 0.0f, 1.0f};
  if (rate < 30.0f) return {1.0f, 0.92f, 0.016f, 1.0f};
  return {0.0f, 1.0f, 0.0f, 1.0f};
}

void FPSHUD::Awake() { useGUILayout = false; }

void FPSHUD::Start() {
  if (!GetComponent<eng::ScreenText>()) {
    log().Write("FPSHUD: no screen text on " + name());
    SetEnabled(false);
    return;
  }
  timeleft = updateInterval;
}

void FPSHUD::Update() {
  const float dt = time().deltaTime();
  if (dt <= 0.0f) return;  // a frame without time (paused) has no rate
  timeleft -= dt;
  accum += time().timeScale / dt;
  ++frames;
  if (timeleft > 0.0f) return;
  const float rate = accum / static_cast<float>(frames);
  if (auto* text = GetComponent<eng::ScreenText>()) {
    text->text = Format(rate);
    text->color = ColorFor(rate);
  }
  accum = 0.0f;
  frames = 0;
  timeleft = updateInterval;
}

}  // namespace game
