#pragma once
// The guide arrow of a timed level: it collects the task targets of the
// scene once and every frame turns to face the nearest one that is left.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class ArrowScript : public eng::Component {
 public:
  // The tags the arrow looks for, tasks 1 to 4.
  static constexpr const char* kJungleTags[4] = {"GreenPlant", "RedFlower", "BananaTree", "Sunflower"};
  static constexpr const char* kVillageTags[4] = {"FruitShop", "Cart", "BananaTree", "Sunflower"};

  std::vector<eng::Ref<eng::GameObject>> firstObj, secondObj, thirdObj, fourthObj;
  std::vector<eng::Ref<eng::GameObject>> allObjs;  // task 1's first
  std::vector<float> dist;                         // this frame's distances, one per entry of allObjs
  bool stopSeraching = false;

  void Update() override;

  // The target faced this frame (none when no target is left).
  eng::GameObject* currentTarget() const { return current_.get(); }

 private:
  void CollectTargets();
  eng::Ref<eng::GameObject> current_;
  bool warnedNoTasks_ = false;
};

}  // namespace game
