/*
 * Repeats one fixed scene request in every update and keeps no state.
 */
#include "game/core/screenTransition.h"

#include "engine/core/Engine.h"
#include "engine/scene/FadeLoader.h"

namespace game {

void screenTransition::Update() {
  eng::FadeLoader::Of(engine()).LoadScene(kScene, 1.0f, 1.0f, glm::vec4(0.0f, 1.0f, 1.0f, 1.0f));
}

}  // namespace game
