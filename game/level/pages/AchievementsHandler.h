#pragma once
// The achievements' bookkeeping and their list page. The first-run targets,
// the progress reset of unfinished achievements when it wakes, the instance
// (set each time it is enabled: the level's achievement check runs only while
// that reads a live component), the list rows, a silent "done" check while the
// list is shown, and drag scrolling of the rows.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class AchievementsHandler : public eng::Component {
 public:
  // How many achievements this component handles (numbers 1 to this).
  int m_iTotalAchievements = 5;

  // The first-run targets of achievements 1 to 10.
  static constexpr int kTargets[10] = {200, 500, 1, 15, 30, 20, 15, 5, 5, 10};

  // The list: one row per achievement (entry i - 1 for achievement i); a row's
  // child 1 is the title text, child 2 the description, child 3 the progress.
  std::vector<eng::Ref<eng::GameObject>> achievementObjects;
  std::vector<std::string> AchievementsTitle, AchievementsDescription;

  // Drag scrolling: the object carrying the rows and the limits of its local y.
  eng::Ref<eng::GameObject> dragObj;
  float UpperLimit = 0.0f, LowerLimit = 0.0f;
  float initx = 0.0f;  // the pointer's y in pixels at the last frame
  float ydiff = 0.0f;
  float offset = 0.0f;  // the scroll step per frame
  bool onpress = false;

  // The last enabled handler; empty once its object is gone.
  static AchievementsHandler* Instance();

  // Unfinished achievements start again from 0 in the scene that wakes it.
  void Awake() override;
  // Writes the targets on the first run, stores itself, fills the rows.
  void OnEnable() override;
  // After the frame's other work: the done check, then the drag.
  void LateUpdate() override;

  void setAchievemntTargetFirstTime(int achievementCount, int targetVal);
  void setValuesOnAchievement();
  void checkForAchievementsComplete();
  // Clears the done marks of achievements 1 to m_iTotalAchievements.
  void ResetAchievement();

  static void Describe(eng::TypeInfo<AchievementsHandler>& t);

 private:
  void Drag();
  static inline eng::Ref<AchievementsHandler> instance_;
};

}  // namespace game
