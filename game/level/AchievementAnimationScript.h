#pragma once
// The unlock animation of an achievement badge. For now it carries the entry
// the level's achievement check calls; the badge animation itself is built on
// top of it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class AchievementAnimationScript : public eng::Component {
 public:
  // Set when it wakes; empty once its object is gone.
  static AchievementAnimationScript* Instance();

  void Awake() override;

  // Achievement `achievementID` (1 to 10) has just been marked done.
  void StartAnimationForAchievements(int achievementID);

 private:
  static inline eng::Ref<AchievementAnimationScript> instance_;
};

}  // namespace game
