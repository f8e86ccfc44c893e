#pragma once
// Moves its object from waypoint to waypoint at `speed`; past the last one it
// heads for the first again, or, without `loop`, switches itself off.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class MovingObstacle : public eng::Component {
 public:
  std::vector<eng::Ref<eng::GameObject>> waypoints;
  float waypointRadius = 1.0f;
  float speed = 2.0f;
  bool loop = false;
  int targetwaypoint = 0;
  bool isstart = false;

  void Start() override;
  void Update() override;

 private:
  eng::Routine Begin();
};

}  // namespace game
