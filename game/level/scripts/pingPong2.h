#pragma once
// Bobs up and down: its height rises from yCenter - hight / 2 to
// yCenter + hight / 2 and falls back at 2 units per second.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class pingPong2 : public eng::Component {
 public:
  int hight = 10;
  float yCenter = 0.0f;
  eng::Ref<eng::GameObject> attacher;  // the child "SmashBoxAttacher" (not used)

  void Start() override;
  void Update() override;

  // 0 rising to `length` and back, as t grows.
  static float PingPong(float t, float length);
};

}  // namespace game
