#include "engine/tween/TweenPath.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace eng {

TweenPath* TweenPath::Find(const Engine& engine, std::string_view name) {
  for (TweenPath* p : engine.FindObjectsOfType<TweenPath>())
    if (p->pathName == name) return p;
  return nullptr;
}

CatmullRomPath::CatmullRomPath(const std::vector<glm::vec3>& points) {
  if (points.empty()) return;
  controls_.reserve(points.size() + 2);
  controls_.push_back(points.front());
  controls_.insert(controls_.end(), points.begin(), points.end());
  controls_.push_back(points.back());
}

glm::vec3 CatmullRomPath::PointAt(float t) const {
  if (controls_.empty()) return glm::vec3(0.0f);
  const int sections = static_cast<int>(controls_.size()) - 3;
  if (sections <= 0) return controls_[1];
  t = std::clamp(t, 0.0f, 1.0f);
  const int i = std::min(static_cast<int>(std::floor(t * static_cast<float>(sections))), sections - 1);
  const float u = t * static_cast<float>(sections) - static_cast<float>(i);
  const glm::vec3& a = controls_[static_cast<size_t>(i)];
  const glm::vec3& b = controls_[static_cast<size_t>(i) + 1];
  const glm::vec3& c = controls_[static_cast<size_t>(i) + 2];
  const glm::vec3& d = controls_[static_cast<size_t>(i) + 3];
  return 0.5f * ((-a + 3.0f * b - 3.0f * c + d) * (u * u * u) +
                 (2.0f * a - 5.0f * b + 4.0f * c - d) * (u * u) + (-a + c) * u + 2.0f * b);
}

}  // namespace eng
