#include "game/level/pages/ArrowScript.h"

#include <algorithm>
#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "game/level/flow/TaskHandler.h"

namespace game {

namespace {

const char* const kJungle = "Jungle_Theme";
const char* const kVillage = "Village_Theme";

}  // namespace

void ArrowScript::CollectTargets() {
  const std::string& scene = engine().activeSceneName();
  const bool jungle = scene == kJungle, village = scene == kVillage;
  if (!jungle && !village) return;
  TaskHandler* tasks = TaskHandler::Instance();
  if (!tasks) log().Write("ArrowScript: no TaskHandler, no task targets");
  const int targets[4] = {tasks ? tasks->task1 : 0, tasks ? tasks->task2 : 0, tasks ? tasks->task3 : 0,
                          tasks ? tasks->task4 : 0};
  std::vector<eng::Ref<eng::GameObject>>* lists[4] = {&firstObj, &secondObj, &thirdObj, &fourthObj};
  for (int i = 0; i < 4; ++i) {
    if (jungle) {
      if (targets[i] != 1) continue;
      for (eng::GameObject* o : engine().FindGameObjectsWithTag(kJungleTags[i])) lists[i]->emplace_back(o);
    } else {
      for (eng::GameObject* o : engine().FindGameObjectsWithTag(kVillageTags[i]))
        if (o->name() == kVillageTags[i]) lists[i]->emplace_back(o);
    }
  }
  for (auto* list : lists) allObjs.insert(allObjs.end(), list->begin(), list->end());
}

void ArrowScript::Update() {
  if (!stopSeraching) {
    CollectTargets();
    stopSeraching = true;
  }

  std::erase_if(allObjs, [](const eng::Ref<eng::GameObject>& o) { return !o || o->destroyMarked(); });
  const glm::vec3 at = transform()->position();
  dist.clear();
  for (const auto& o : allObjs) dist.push_back(glm::distance(at, o->transform().position()));

  current_ = nullptr;
  float best = 0.0f;
  for (size_t i = 0; i < allObjs.size(); ++i)
    if (!current_ || dist[i] <= best) {  // the last of equal distances wins
      best = dist[i];
      current_ = allObjs[i];
    }
  if (current_) transform()->LookAt(current_->transform().position());

  if (engine().activeSceneName() != kJungle) return;
  TaskHandler* tasks = TaskHandler::Instance();
  if (!tasks) {
    if (!warnedNoTasks_) log().Write("ArrowScript: no TaskHandler, done targets stay");
    warnedNoTasks_ = true;
    return;
  }
  const int counters[4] = {tasks->mtFrist, tasks->mtSecond, tasks->mtThird, tasks->mtFourth};
  const int targets[4] = {tasks->task1, tasks->task2, tasks->task3, tasks->task4};
  for (int i = 0; i < 4; ++i)
    if (targets[i] == counters[i])
      std::erase_if(allObjs,
                    [tag = kJungleTags[i]](const eng::Ref<eng::GameObject>& o) { return o->tag() == tag; });
}

}  // namespace game
