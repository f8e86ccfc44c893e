#include "game/level/flow/TaskHandler.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/ScreenText.h"
#include "game/core/World.h"
#include "game/level/flow/GameplayManager.h"

namespace game {

namespace {

const char* const kTaskIndexKey = "taskIndex";
const char* const kTaskIndexJungleKey = "taskIndex_Jungle";
const char* const kSelectedLevelKey = "SelectedLevel";

// The first levels teach one task after another; the later ones ask for all
// four kinds and grow towards what a scene holds.
TaskHandler::LevelTable MakeVillage() {
  TaskHandler::LevelTable t;
  t.time = {60, 75, 90, 100, 110, 120, 130, 140, 150, 160, 170, 180, 190, 200, 210};
  t.first = {1, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3};
  t.second = {0, 1, 1, 1, 2, 2, 3, 3, 4, 4, 4, 5, 5, 6, 6};
  t.third = {0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 6, 6, 7, 7, 8};
  t.fourth = {0, 0, 0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 10, 11, 12};
  return t;
}

TaskHandler::LevelTable MakeJungle() {
  TaskHandler::LevelTable t;
  t.time = {60, 75, 90, 100, 110, 120, 130, 140, 150, 160, 170, 180, 190, 200, 210};
  t.first = {0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  t.second = {0, 0, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  t.third = {0, 1, 1, 1, 1, 2, 3, 3, 4, 5, 6, 7, 8, 9, 10};
  t.fourth = {1, 1, 1, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14};
  return t;
}

int At(const std::vector<int>& v, int i) {
  return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<size_t>(i)] : 0;
}

}  // namespace

const TaskHandler::LevelTable& TaskHandler::VillageLevels() {
  static const LevelTable table = MakeVillage();
  return table;
}

const TaskHandler::LevelTable& TaskHandler::JungleLevels() {
  static const LevelTable table = MakeJungle();
  return table;
}

int TaskHandler::LevelCount() { return static_cast<int>(VillageLevels().time.size()); }

TaskHandler* TaskHandler::Instance() {
  if (TaskHandler* t = _instance.get(); t && !t->gameObject()->destroyMarked()) return t;
  eng::Engine* world = World();
  _instance = world ? world->FindObjectOfType<TaskHandler>() : nullptr;
  return _instance.get();
}

void TaskHandler::UseLevels(const LevelTable& table) {
  mTime = table.time;
  mFrist = table.first;
  mSecond = table.second;
  mThird = table.third;
  mFourth = table.fourth;
}

void TaskHandler::Start() {
  if (!prefs().HasKey(kTaskIndexKey)) prefs().SetInt(kTaskIndexKey, 0);
  if (!prefs().HasKey(kTaskIndexJungleKey)) prefs().SetInt(kTaskIndexJungleKey, 0);
}

void TaskHandler::LateUpdate() {
  GameplayManager* gm = GameplayManager::Instance();
  if (!gm && !warnedNoLevel_) {
    log().Write("TaskHandler: no level controller, done task texts stay");
    warnedNoLevel_ = true;
  }
  const int targets[4] = {task1, task2, task3, task4};
  const int counters[4] = {mtFrist, mtSecond, mtThird, mtFourth};
  for (size_t i = 0; i < 4; ++i) {
    if (targets[i] != counters[i]) continue;
    for (size_t slot : {i, i + 4}) {
      if (slot < targetHideTexture.size() && targetHideTexture[slot])
        targetHideTexture[slot]->SetActive(true);
      if (gm && slot < gm->UIGUIText.size() && gm->UIGUIText[slot]) gm->UIGUIText[slot]->text.clear();
    }
  }
}

int TaskHandler::levelsInData() const {
  size_t n = mTime.size();
  for (const auto* v : {&mFrist, &mSecond, &mThird, &mFourth}) n = std::min(n, v->size());
  return static_cast<int>(n);
}

int TaskHandler::TargetOf(int task) const {
  switch (task) {
    case 1:
      return At(mFrist, currentTaskIndex);
    case 2:
      return At(mSecond, currentTaskIndex);
    case 3:
      return At(mThird, currentTaskIndex);
    case 4:
      return At(mFourth, currentTaskIndex);
    default:
      return 0;
  }
}

void TaskHandler::resetTask() {
  for (int i = 0; i < 4; ++i) TASK.emplace_back("0");
  mtFrist = mtSecond = mtThird = mtFourth = 0;
  SetToTask(GetCurrentTaskIndex());
}

int TaskHandler::GetCurrentTaskIndex() {
  const bool jungle = engine().activeSceneName() == "Jungle_Theme";
  const int index = prefs().GetInt(jungle ? kTaskIndexJungleKey : kTaskIndexKey, 0);
  log().Write(std::string(jungle ? kTaskIndexJungleKey : kTaskIndexKey) + " " + std::to_string(index));
  return index;
}

void TaskHandler::SetToTask(int _cIndex) {
  log().Write("SetToTask " + std::to_string(_cIndex));
  const int selected = prefs().GetInt(kSelectedLevelKey, 0);
  const int levels = levelsInData();
  currentTaskIndex = selected - 1;
  // A stored level outside the data (a missing key reads 0, or a level beyond
  // the last one) plays the nearest level there is.
  if (levels == 0) {
    log().Write("reset task: no level data in this scene; every target is 0");
    currentTaskIndex = 0;
  } else if (currentTaskIndex < 0 || currentTaskIndex >= levels) {
    const int clamped = std::clamp(currentTaskIndex, 0, levels - 1);
    log().Write("reset task: SelectedLevel " + std::to_string(selected) + " is outside levels 1 to " +
                std::to_string(levels) + ", playing level " + std::to_string(clamped + 1));
    currentTaskIndex = clamped;
    // The stored level names the one played: the win unlocks from it and
    // Next goes on from it (a fresh save would otherwise win level 1 as
    // "level 0", unlock nothing, and replay level 1).
    prefs().SetInt(kSelectedLevelKey, clamped + 1);
  }
  task1 = TargetOf(1);
  task2 = TargetOf(2);
  task3 = TargetOf(3);
  task4 = TargetOf(4);

  GameplayManager* gm = GameplayManager::Instance();
  const int targets[4] = {task1, task2, task3, task4};
  for (int i = 0; i < 4; ++i) {
    eng::ScreenText* text = gm && i < static_cast<int>(gm->UIGUIText.size())
                                ? gm->UIGUIText[static_cast<size_t>(i)].get()
                                : nullptr;
    if (text)
      text->text = "0 / " + std::to_string(targets[i]);
    else
      log().Write("reset task: no task text " + std::to_string(i));
  }
  log().Write("reset task" + std::to_string(currentTaskIndex));
}

}  // namespace game
