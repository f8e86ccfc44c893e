#pragma once
// The frame services every scene of the game relies on. Installing them is
// idempotent, so each scene builder calls it and a run that starts in any
// scene has them.
namespace eng {
class Engine;
}

namespace scenes {

// Resources, screen space (GUI, UI events, draw list, the script's `tap`),
// tweens, physics, audio and animation; each added only when missing.
void InstallServices(eng::Engine& engine);

}  // namespace scenes
