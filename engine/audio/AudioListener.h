#pragma once
// The ear of the scene (usually on the main camera). The master volume and
// the pause belong to the engine's audio service, not to any one listener, so
// they outlive scene changes; these helpers reach them by engine.
#include "engine/core/Component.h"

namespace eng {

class Engine;

class AudioListener : public Component {
 public:
  static float volume(Engine& engine);
  static void SetVolume(Engine& engine, float v);  // clamped to 0..1
  static bool paused(Engine& engine);
  static void SetPause(Engine& engine, bool paused);
};

}  // namespace eng
