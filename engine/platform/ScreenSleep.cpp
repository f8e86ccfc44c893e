#include "engine/platform/ScreenSleep.h"

#include "engine/core/Engine.h"

namespace eng {

void SetNeverSleep(Engine& engine, bool on) {
  if (engine.screen().neverSleep == on) return;
  engine.screen().neverSleep = on;
  engine.log().Write(on ? "Screen: never sleep on" : "Screen: never sleep off");
}

}  // namespace eng
