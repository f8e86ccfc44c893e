#include "game/level/life/hippoScript.h"

#include "engine/core/Engine.h"
#include "game/level/flow/TaskHandler.h"

namespace game {

void hippoScript::Describe(eng::TypeInfo<hippoScript>& t) {
  t.Method("destroyHippo", &hippoScript::destroyHippo);
}

void hippoScript::Start() { Invoke("destroyHippo", kDelay); }

void hippoScript::destroyHippo() {
  if (engine().activeSceneName() != "Jungle_Theme") return;
  const TaskHandler* tasks = TaskHandler::Instance();
  if (!tasks) log().Write("hippoScript: no TaskHandler, the hippo goes");
  const bool onlyLastTask =
      tasks && tasks->task1 == 0 && tasks->task2 == 0 && tasks->task3 == 0 && tasks->task4 == 1;
  if (!onlyLastTask) engine().Destroy(gameObject());
}

}  // namespace game
