#pragma once
// The goat level scenes: "Village_Theme" and "Jungle_Theme" (timed) and
// "Game" and "GameJungle" (free roam: the same levels; the level controller
// reads the play mode).
#include <cstdint>
#include <string>

#include "engine/core/Engine.h"
#include "scenes/Props.h"

namespace scenes {

inline constexpr std::uint64_t kLayoutSeed = 20240611;

struct LevelOptions {
  Theme theme = Theme::Village;
  int propScale = 1;  // props x N (benchmarks)
  std::uint64_t layoutSeed = kLayoutSeed;
  int extrasScale = 1;  // bystanders, traffic and animals x N (0: none; benchmarks)
};

// Builds a whole level into the scene being loaded.
void BuildLevel(eng::Engine& engine, const LevelOptions& options);

eng::SceneBuilder LevelBuilder(const LevelOptions& options);

// The theme of a level scene by its name (the jungle scenes are
// "Jungle_Theme" and "GameJungle").
Theme ThemeOfScene(const std::string& sceneName);

}  // namespace scenes
