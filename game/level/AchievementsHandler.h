#pragma once
// The achievements' bookkeeping and list. For now it carries what a level
// needs of it: the first-run targets, the progress reset when it wakes, and
// the instance, set each time it is enabled (the level's achievement check
// runs only while that reads a live component). The list page is built on top.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class AchievementsHandler : public eng::Component {
 public:
  // How many achievements this component handles (numbers 1 to this).
  int m_iTotalAchievements = 5;

  // The first-run targets of achievements 1 to 10.
  static constexpr int kTargets[10] = {200, 500, 1, 15, 30, 20, 15, 5, 5, 10};

  // The last enabled handler; empty once its object is gone.
  static AchievementsHandler* Instance();

  // Unfinished achievements start again from 0 in the scene that wakes it.
  void Awake() override;
  // Writes the targets on the first run, then stores itself.
  void OnEnable() override;

  void setAchievemntTargetFirstTime(int achievementCount, int targetVal);

 private:
  static inline eng::Ref<AchievementsHandler> instance_;
};

}  // namespace game
