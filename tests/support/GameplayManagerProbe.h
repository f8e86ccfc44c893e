#pragma once
// Puts a level straight into a state, past GameplayManager::ChangeState's
// table: for tests that start from a given state (the game itself has only
// the one door).
#include "game/core/GameEnumerations.h"
#include "game/level/flow/GameplayManager.h"

namespace game {

struct GameplayManagerProbe {
  static void SetState(GameplayManager& gm, eGAME_STATE s) { gm.mGameState = s; }
};

}  // namespace game
