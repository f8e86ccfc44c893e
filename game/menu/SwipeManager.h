#pragma once
// Lays a strip of items out along x from the swipe handler's position: item i
// stands at minXPos when the strip is at slot i, and its neighbours follow at
// xDist / (items - maxValue). The manager sets the handler up for its items
// (no tap stepping, a 1280 x 480 input band from y 145 of the reference
// screen) and brings the strip back to slot 0 whenever it is enabled.
//
// A strip of maxValue items or fewer fits on screen as it is: it does not
// scroll, and its items keep the places the scene gave them.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class SwipeHandler;

class SwipeManager : public eng::Component {
 public:
  static SwipeManager* SharedInstance();

  std::vector<eng::Ref<eng::GameObject>> obj;  // the items (scene data)
  float minXPos = 0.0f;
  float maxXPos = 115.0f;
  int maxValue = 3;  // items the last slot keeps in view
  float xDist = 0.0f;
  float swipeSmoothFactor = 0.0f;

  void Start() override;
  void OnEnable() override;
  void LateUpdate() override;

  // The strip has more items than fit in view.
  bool scrolls() const { return scrolls_; }

 private:
  bool scrolls_ = false;
  bool configured_ = false;
  static inline eng::Ref<SwipeManager> sharedInstance_;
};

}  // namespace game
