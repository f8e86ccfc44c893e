#pragma once
// The task data of a timed level scene: per level a time limit and up to four
// targets (knock over so many props of one kind), the running level's targets,
// hit counters and done marks. The hit scoring raises the counters and marks
// tasks done; the countdown takes its start value from mTime.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class TaskHandler : public eng::Component {
 public:
  // How many props of each task kind a level scene holds at most. Targets
  // never ask for more, and the scene builders place no more than this.
  // Village: task 1 fruit shops, 2 carts, 3 banana trees, 4 sunflowers.
  static constexpr int kVillageMaxFruitShops = 3;
  static constexpr int kVillageMaxCarts = 6;
  static constexpr int kVillageMaxBananaTrees = 8;
  static constexpr int kVillageMaxSunflowers = 12;
  // Jungle: task 1 green plants, 2 red flowers, 3 banana trees, 4 sunflowers.
  static constexpr int kJungleMaxGreenPlants = 15;
  static constexpr int kJungleMaxRedFlowers = 15;
  static constexpr int kJungleMaxBananaTrees = 10;
  static constexpr int kJungleMaxSunflowers = 15;

  // The per-level data of one timed scene; entry n - 1 belongs to level n.
  struct LevelTable {
    std::vector<float> time;
    std::vector<int> first, second, third, fourth;
  };
  // The level data of "Village_Theme" and of "Jungle_Theme" (the same number
  // of levels in both).
  static const LevelTable& VillageLevels();
  static const LevelTable& JungleLevels();
  static int LevelCount();

  // Per level: time limit in seconds and the targets of tasks 1 to 4 (0: the
  // level has no such task). Scene data; see UseLevels.
  std::vector<float> mTime;
  std::vector<int> mFrist, mSecond, mThird, mFourth;

  int currentTaskIndex = 0;                                  // the running level's entry: "SelectedLevel" - 1
  int task1 = 0, task2 = 0, task3 = 0, task4 = 0;            // targets of the running level
  int mtFrist = 0, mtSecond = 0, mtThird = 0, mtFourth = 0;  // hit counters
  std::vector<std::string> TASK;                             // "0" open, "1" done, tasks 1 to 4

  // Done overlays of the task rows (8 slots: rows 1 to 4 of the briefing, then
  // of the task panel).
  std::vector<eng::Ref<eng::GameObject>> targetHideTexture = std::vector<eng::Ref<eng::GameObject>>(8);

  // The stored instance, else the first one found in the loaded scenes.
  static TaskHandler* Instance();

  // Copies a level table into the scene data arrays.
  void UseLevels(const LevelTable& table);

  void Start() override;
  // The done marks: every task whose counter equals its target shows its two
  // overlays and empty count texts, after all other per-frame work.
  void LateUpdate() override;

  // Called by the level controller when a timed level starts.
  void resetTask();
  // Steps of the reset: the completion counter of the loaded scene, read and
  // logged; then the running level's entry and targets.
  int GetCurrentTaskIndex();
  void SetToTask(int _cIndex);

  // The target of task `task` (1 to 4) in the per-level array at
  // currentTaskIndex; 0 when the array has no such entry.
  int TargetOf(int task) const;
  // Number of levels the data arrays cover (the shortest of the five).
  int levelsInData() const;

 private:
  bool warnedNoLevel_ = false;
  static inline eng::Ref<TaskHandler> _instance;
};

}  // namespace game
