#include "game/level/AchievementsHandler.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/GlobalVariables.h"

namespace game {

namespace {
const char* const kFirstRunKey = "SetGameDataFirstTime - Achievemnts";
}

AchievementsHandler* AchievementsHandler::Instance() {
  AchievementsHandler* h = instance_.get();
  return h && !h->gameObject()->destroyMarked() ? h : nullptr;
}

void AchievementsHandler::Awake() {
  for (int i = 1; i <= m_iTotalAchievements; ++i)
    if (prefs().GetInt(GlobalVariables::AchievementKey(GlobalVariables::g_sAchievementBool, i), 0) == 0)
      prefs().SetInt(GlobalVariables::AchievementKey(GlobalVariables::g_sAchievementCurVal, i), 0);
}

void AchievementsHandler::OnEnable() {
  if (prefs().GetInt(kFirstRunKey, 0) == 0) {
    prefs().SetInt(kFirstRunKey, 1);
    for (int i = 1; i <= 10; ++i) setAchievemntTargetFirstTime(i, kTargets[i - 1]);
  }
  instance_ = this;
}

void AchievementsHandler::setAchievemntTargetFirstTime(int achievementCount, int targetVal) {
  prefs().SetInt(GlobalVariables::AchievementKey(GlobalVariables::g_sAchievementTarget, achievementCount), targetVal);
}

}  // namespace game
