#include "game/endless/track/MovingObstacle.h"

#include "engine/core/Engine.h"

namespace game {

void MovingObstacle::Start() {
  targetwaypoint = 0;
  StartCoroutine(Begin());
}

eng::Routine MovingObstacle::Begin() {
  co_await eng::WaitForSeconds(0.1);
  isstart = true;
}

void MovingObstacle::Update() {
  if (waypoints.empty()) return;
  eng::Transform& me = *transform();
  auto point = [&](int i) -> eng::GameObject* { return waypoints[static_cast<size_t>(i)].get(); };
  if (isstart) {
    eng::GameObject* w = point(targetwaypoint);
    if (w && glm::distance(me.position(), w->transform().position()) <= waypointRadius) {
      ++targetwaypoint;
      if (targetwaypoint >= static_cast<int>(waypoints.size())) {
        targetwaypoint = 0;
        if (!loop) {
          SetEnabled(false);
          return;
        }
      }
    }
  }
  eng::GameObject* w = point(targetwaypoint);
  if (!w) return;
  const glm::vec3 to = w->transform().position() - me.position();
  const float step = speed * time().deltaTime(), len = glm::length(to);
  me.SetPosition(len <= step ? w->transform().position() : me.position() + to / len * step);
}

}  // namespace game
