#pragma once
// Marks its object to survive scene loads.
#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace game {

class SurviveSceneLoads : public eng::Component {
 public:
  void Awake() override { engine().DontDestroyOnLoad(gameObject()); }
};

}  // namespace game
