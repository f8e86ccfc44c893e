#pragma once
// A named path placed in a scene: a list of world positions that path tweens
// follow on a Catmull-Rom curve through every node.
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace eng {

class Engine;

class TweenPath : public Component {
 public:
  std::string pathName;
  std::vector<glm::vec3> nodes;

  // The first path of that name on an object active in the hierarchy, in
  // creation order; null when there is none.
  static TweenPath* Find(const Engine& engine, std::string_view name);
};

// A Catmull-Rom curve through a list of points, its end points doubled so
// that it starts on the first point and ends on the last.
class CatmullRomPath {
 public:
  CatmullRomPath() = default;
  explicit CatmullRomPath(const std::vector<glm::vec3>& points);

  // The point at fraction t (0..1) of the curve; every section between two
  // neighbouring points takes an equal share of t. Point i lies at
  // t = i / (points - 1).
  glm::vec3 PointAt(float t) const;
  bool empty() const { return controls_.empty(); }

 private:
  std::vector<glm::vec3> controls_;  // the points with both ends doubled
};

}  // namespace eng
