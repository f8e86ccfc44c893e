#pragma once
// The older settings screen: sizes the sound button and, on a tap that hits
// the 3D "Home" object, goes back to the older menu scene.
#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/physics/PhysicsService.h"
#include "engine/ui/ScreenTexture.h"

namespace game {

class settings : public eng::Component {
 public:
  eng::Ref<eng::ScreenTexture> audioBtn;  // the texture of the object "mute"
  eng::RaycastHit hit;                    // the last pointer ray's hit
  eng::Ray ray;                           // the last pointer ray

  void Start() override;
  void Update() override;
};

}  // namespace game
