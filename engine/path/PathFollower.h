#pragma once
// A waypoint path follower: moves its object along a path at a steady speed
// (units per second), waypoint to waypoint in straight legs, optionally
// turning to face the way it goes. The path is a named TweenPath placed in
// the scene (looked up when the follower starts) or, with no name, its own
// list of world positions.
//
// Start begins at the first waypoint; Pause holds the object where it is and
// Resume goes on from there; Stop ends the run (a later start begins again at
// the first waypoint). Switching the component off also holds it, since the
// follower moves only in its own Update. A path that cannot be found, or one
// with fewer than two waypoints, writes a log line and leaves the follower
// idle.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace eng {

enum class PathLoop {
  None,      // stop on the last waypoint
  Loop,      // jump back to the first waypoint and run again
  Cycle,     // drive on from the last waypoint to the first (a closed road)
  PingPong,  // back and forth
};

class PathFollower : public Component {
 public:
  std::string pathName;              // a TweenPath in the scene; empty: `waypoints`
  std::vector<glm::vec3> waypoints;  // world positions, used without a path name
  float speed = 5.0f;                // units per second along the path
  PathLoop loopType = PathLoop::Cycle;
  bool playOnStart = true;  // start moving at the component's Start
  bool orientToPath = true;
  float turnSpeed = 0.0f;  // degrees per second toward the way ahead; 0 turns at once

  // Starts at the first waypoint (again, when it already ran). False when
  // there is no usable path.
  bool StartMove();
  void Pause();
  void Resume();
  void Stop();

  bool moving() const { return running_ && !paused_; }
  bool paused() const { return running_ && paused_; }
  bool running() const { return running_; }
  bool finished() const { return finished_; }
  // The waypoint the object is heading for (-1 when not running).
  int targetWaypoint() const { return running_ ? to_ : -1; }
  // Units travelled since the last start.
  float distanceTravelled() const { return travelled_; }
  const std::vector<glm::vec3>& points() const { return points_; }

  void Start() override;
  void Update() override;

  static void Describe(TypeInfo<PathFollower>& t);

 private:
  bool LoadPoints();
  // Moves `distance` along the path from the current leg.
  void Advance(float distance);
  // The leg after reaching `to_`; false at the end of a path that does not loop.
  bool NextLeg();
  void Place();
  void Face(const glm::vec3& direction, float dt);

  std::vector<glm::vec3> points_;
  int from_ = 0, to_ = 1;
  float along_ = 0.0f;  // distance into the current leg
  bool backward_ = false;
  bool running_ = false, paused_ = false, finished_ = false;
  float travelled_ = 0.0f;
};

}  // namespace eng
