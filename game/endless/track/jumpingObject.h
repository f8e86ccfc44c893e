#pragma once
// A prop that leaps sideways and up, and every `delay` seconds is put back
// and leaps again.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace game {

class jumpingObject : public eng::Component {
 public:
  glm::vec3 startPos{0.0f};
  bool ToLeft = false;
  int delay = 4;

  void Start() override;
  void Leap();

 private:
  eng::Routine Again();
};

}  // namespace game
