/*
 * Keeps the object's place on the path as a leg, from_ to to_, plus the distance along_ it.
 * StartMove copies the points and sets up the first leg. Update then spends speed times delta time
 * in Advance, which may cross several legs through NextLeg before Place writes the position once.
 * Because points_ is a copy, changes to the waypoints take effect at the next StartMove.
 */
#include "engine/path/PathFollower.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenPath.h"

namespace eng {

void PathFollower::Describe(TypeInfo<PathFollower>& t) {
  t.Method("StartMove", &PathFollower::StartMove);
  t.Method("Pause", &PathFollower::Pause);
  t.Method("Resume", &PathFollower::Resume);
  t.Method("Stop", &PathFollower::Stop);
}

bool PathFollower::LoadPoints() {
  if (!pathName.empty()) {
    const TweenPath* path = TweenPath::Find(engine(), pathName);
    if (!path) {
      log().Write("PathFollower: no path \"" + pathName + "\" for " + name());
      return false;
    }
    points_ = path->nodes;
  } else {
    points_ = waypoints;
  }
  if (points_.size() < 2) {
    log().Write("PathFollower: " + name() + " has fewer than two waypoints");
    return false;
  }
  return true;
}

bool PathFollower::StartMove() {
  // Cleared before loading, so a failed restart also ends the run in progress.
  running_ = paused_ = finished_ = false;
  if (!LoadPoints()) return false;
  from_ = 0;
  to_ = 1;
  along_ = 0.0f;
  backward_ = false;
  travelled_ = 0.0f;
  running_ = true;
  Place();
  // A time step of 0 makes Face turn at once, whatever turnSpeed is.
  if (orientToPath) Face(points_[1] - points_[0], 0.0f);
  return true;
}

void PathFollower::Pause() {
  if (running_) paused_ = true;
}

void PathFollower::Resume() { paused_ = false; }

void PathFollower::Stop() { running_ = paused_ = false; }

void PathFollower::Start() {
  if (playOnStart) StartMove();
}

void PathFollower::Update() {
  if (!moving()) return;
  const float dt = time().deltaTime();
  if (dt <= 0.0f || speed <= 0.0f) return;
  Advance(speed * dt);
  if (orientToPath) Face(points_[static_cast<size_t>(to_)] - points_[static_cast<size_t>(from_)], dt);
}

bool PathFollower::NextLeg() {
  const int n = static_cast<int>(points_.size());
  if (backward_) {  // ping-pong, on the way back
    // With three points, PingPong runs the legs 0-1, 1-2, 2-1, 1-0 and then 0-1 again.
    if (to_ > 0) {
      from_ = to_--;
    } else {
      backward_ = false;
      from_ = 0;
      to_ = 1;
    }
    return true;
  }
  // After the closing leg of Cycle to_ is 0, so this branch also begins the next lap with leg 0-1.
  if (to_ < n - 1) {
    from_ = to_++;
    return true;
  }
  if (to_ == n - 1) {
    switch (loopType) {
      case PathLoop::None:
        return false;
      case PathLoop::Loop:
        from_ = 0;
        to_ = 1;
        return true;
      case PathLoop::Cycle:
        from_ = n - 1;
        to_ = 0;
        return true;
      case PathLoop::PingPong:
        backward_ = true;
        from_ = n - 1;
        to_ = n - 2;
        return true;
    }
  }
  // Cycle: the closing leg ended on the first waypoint.
  from_ = 0;
  to_ = 1;
  return true;
}

void PathFollower::Advance(float distance) {
  // A path whose legs all have no length would never use the distance up.
  int idleLegs = 0;
  // More than a full ping-pong round: three points allow 8 idle legs, while a round has 4. A leg
  // with length resets the count, so only a path without any reaches the limit.
  const int maxIdle = static_cast<int>(points_.size()) * 2 + 2;
  while (distance > 0.0f) {
    const glm::vec3 a = points_[static_cast<size_t>(from_)];
    const glm::vec3 b = points_[static_cast<size_t>(to_)];
    const float leg = glm::length(b - a);
    const float left = leg - along_;
    // With 3 of a 4-unit leg done and 5 to go, 1 finishes the leg and the other 4 go into the
    // next. Landing exactly on a waypoint also moves on to the next leg.
    if (distance < left) {
      along_ += distance;
      travelled_ += distance;
      break;
    }
    distance -= left;
    travelled_ += left;
    idleLegs = leg > 0.0f ? 0 : idleLegs + 1;
    if (!NextLeg()) {
      // NextLeg left from_ and to_ alone, so the full leg length puts the object exactly on the
      // last waypoint.
      along_ = leg;
      running_ = false;
      finished_ = true;
      break;
    }
    along_ = 0.0f;
    if (idleLegs > maxIdle) break;
  }
  Place();
}

void PathFollower::Place() {
  const glm::vec3 a = points_[static_cast<size_t>(from_)];
  const glm::vec3 b = points_[static_cast<size_t>(to_)];
  const float leg = glm::length(b - a);
  // A leg without length would divide by zero, so its start point is used.
  const glm::vec3 p = leg > 0.0f ? a + (b - a) * (along_ / leg) : a;
  transform()->SetPosition(p);
}

void PathFollower::Face(const glm::vec3& direction, float dt) {
  if (glm::length(direction) < 1e-6f) return;
  const glm::vec3 dir = glm::normalize(direction);
  // Looking almost straight up or down, the usual up axis would be parallel to the direction, so z
  // replaces it.
  const glm::vec3 up = std::abs(dir.y) > 0.9999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  const glm::quat want = glm::quatLookAtLH(dir, up);
  Transform& tr = *transform();
  if (turnSpeed <= 0.0f || dt <= 0.0f) {
    tr.SetRotation(want);
    return;
  }
  const glm::quat now = tr.rotation();
  // A quaternion and its negative are the same rotation, hence the absolute value. The minimum
  // below keeps rounding above 1 from making acos return NaN.
  const float d = std::abs(glm::dot(now, want));
  const float angle = glm::degrees(2.0f * std::acos(std::min(1.0f, d)));
  const float step = turnSpeed * dt;
  // With 90 degrees left and a step of 30, this turns a third of the way; the last step lands
  // exactly on the target.
  tr.SetRotation(angle <= step ? want : glm::slerp(now, want, step / angle));
}

}  // namespace eng
