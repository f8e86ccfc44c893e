/*
 * Keeps one global engine pointer without owning it; null until SetWorld runs.
 */
#include "game/core/World.h"

namespace game {

namespace {
eng::Engine* g_world = nullptr;
}

eng::Engine* World() { return g_world; }
void SetWorld(eng::Engine* engine) { g_world = engine; }

}  // namespace game
