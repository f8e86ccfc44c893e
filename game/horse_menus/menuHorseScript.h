#pragma once
// The menu's decorative horse: it walks in along two waypoints (the first at
// 5 units a second, the second at 20), then plays a random idle clip every
// 3 s and holds its rider still. A static horse only idles.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class menuHorseScript : public eng::Component {
 public:
  std::vector<eng::Ref<eng::GameObject>> targetPos;  // waypoints; the first two are walked
  eng::Ref<eng::GameObject> horse;                   // plays the horse's clips
  eng::Ref<eng::GameObject> cowBoy;                  // the rider, stopped at each idle
  bool staticHorse = false;
  int i = 0;
  int speed = 5;
  bool stopMoving = false;
  std::vector<std::string> animNames{"Horse2ForwardHit", "Horse2Idle1", "Horse2Idle2", "Horse2Eating"};

  static constexpr float kArrive = 0.5f;
  static constexpr int kIdleChoices = 3;

  void Start() override;
  void Update() override;
  void callAnim();

  static void Describe(eng::TypeInfo<menuHorseScript>& t);

 private:
  eng::GameObject* Waypoint(int n) const;
  void Idle();
};

}  // namespace game
