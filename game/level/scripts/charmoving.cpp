#include "game/level/scripts/charmoving.h"

#include "engine/anim/Animator.h"

namespace game {

void charmoving::Start() { MyAnim = GetComponent<eng::Animator>(); }

}  // namespace game
