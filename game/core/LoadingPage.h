#pragma once
// The loading overlay that survives the scene load it performs. For now it
// carries what the level and the menu use when they wake: its directional
// light, which they switch off.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class LoadingPage : public eng::Component {
 public:
  // The object of the overlay that carries its directional light.
  eng::Ref<eng::GameObject> dLight;

  // The stored overlay, else the first one found in the loaded scenes.
  static LoadingPage* Instance();

  // Switches off the light component of dLight.
  void DisableDirectionLight();

 private:
  static inline eng::Ref<LoadingPage> _instance;
};

}  // namespace game
