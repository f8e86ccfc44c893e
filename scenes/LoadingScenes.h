#pragma once
// The scenes around every scene change: the start scene (build position 0, a
// stand-in until the launch sequence is built: it sets up the objects that
// live for the whole run and hands over to build position 1 in its first
// frame) and the loading scene (build position 1) with its overlay template,
// goat head and camera.
#include "engine/core/Component.h"

namespace eng {
class Engine;
}

namespace scenes::loading {

// Names of the loading scene's resources.
inline constexpr const char* kOverlayPrefab = "LoadingPage";
inline constexpr const char* kBarFrameTexture = "LoadingBarFrame";
inline constexpr const char* kBarFillTexture = "LoadingBarFill";

// Loads the scene at build position `buildIndex` in its first frame.
class StartHandOff : public eng::Component {
 public:
  int buildIndex = 1;
  void Start() override;
};

// The overlay's textures and template; registered once per engine.
void RegisterOverlayPrefab(eng::Engine& engine);

void BuildStartScene(eng::Engine& engine);
void BuildLoadingScene(eng::Engine& engine);

}  // namespace scenes::loading
