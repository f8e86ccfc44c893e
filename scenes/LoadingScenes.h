#pragma once
// The scenes around every scene change: the start scene (build position 0:
// the ad manager's long-lived services and pop-ups, StartScene.cpp) and the
// loading scene (build position 1) with its overlay template, goat head and
// camera.
#include "engine/core/Component.h"

namespace eng {
class Engine;
}

namespace scenes::loading {

// Names of the loading scene's resources.
inline constexpr const char* kOverlayPrefab = "LoadingPage";
inline constexpr const char* kBarFrameTexture = "LoadingBarFrame";
inline constexpr const char* kBarFillTexture = "LoadingBarFill";

// The overlay's textures and template; registered once per engine.
void RegisterOverlayPrefab(eng::Engine& engine);

void BuildStartScene(eng::Engine& engine);
void BuildLoadingScene(eng::Engine& engine);

}  // namespace scenes::loading
