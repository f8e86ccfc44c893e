#include "game/level/AchievementAnimationScript.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

AchievementAnimationScript* AchievementAnimationScript::Instance() {
  AchievementAnimationScript* a = instance_.get();
  return a && !a->gameObject()->destroyMarked() ? a : nullptr;
}

void AchievementAnimationScript::Awake() { instance_ = this; }

void AchievementAnimationScript::StartAnimationForAchievements(int achievementID) {
  log().Write("StartAnimationForAchievements " + std::to_string(achievementID));
}

}  // namespace game
