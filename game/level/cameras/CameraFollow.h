#pragma once
// A chase camera for a target that runs along the world z axis: it holds a
// fixed distance behind the target in z, follows its x and height smoothly,
// and can shake briefly. CameraFollow and CameraFollow1 are the same camera,
// each with its own static instace.
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "game/level/cameras/SmooothFollowCamera.h"

namespace game {

template <class Self>
class ChaseCamera : public eng::Component {
 public:
  static inline eng::Ref<Self> instace;  // set at start

  eng::Ref<eng::GameObject> target;  // set in the scene
  float angle = 15.0f;
  float distance = -4.0f;
  float height = 2.5f;
  glm::vec3 posCamera{0.0f};
  glm::vec3 angleCam{0.0f};
  bool shaking = false;

  void Start() override {
    instace = static_cast<Self*>(this);
    posCamera = gameObject()->transform().position();
    angleCam = gameObject()->transform().eulerAngles();
  }

  void LateUpdate() override {
    if (!target || shaking) return;
    eng::Transform& cam = gameObject()->transform();
    const glm::vec3 tp = target->transform().position();
    const glm::vec3 e = cam.eulerAngles();
    const float k = 5.0f * time().deltaTime();
    if (tp.z < 0.0f) {
      posCamera.x = CameraMath::Lerp(posCamera.x, 0.0f, k);
      posCamera.y = CameraMath::Lerp(posCamera.y, height, k);
      posCamera.z = distance;
      cam.SetPosition(posCamera);
      cam.SetEulerAngles({angle, e.y, e.z});
      angleCam = cam.eulerAngles();
    } else {
      posCamera.x = CameraMath::Lerp(posCamera.x, tp.x, k);
      posCamera.y = CameraMath::Lerp(posCamera.y, tp.y + height, k);
      posCamera.z = tp.z + distance;
      cam.SetPosition(posCamera);
      const float dt = time().deltaTime();
      const glm::vec3 goal{angle, CameraMath::LerpAngle(angleCam.y, 0.0f, dt), e.z};
      angleCam = {CameraMath::LerpAngle(e.x, goal.x, dt), CameraMath::LerpAngle(e.y, goal.y, dt),
                  CameraMath::LerpAngle(e.z, goal.z, dt)};
      cam.SetEulerAngles(angleCam);
    }
  }

  void Reset() {
    shaking = false;
    eng::Transform& cam = gameObject()->transform();
    posCamera = {0.0f, height, distance};
    cam.SetPosition(posCamera);
    const glm::vec3 e = cam.eulerAngles();
    cam.SetEulerAngles({angle, e.y, e.z});
  }

  void ActiveShake() {
    shaking = true;
    StartCoroutine(ShakeCamera());
  }

  static void Describe(eng::TypeInfo<Self>& t) {
    t.Method("Reset", &ChaseCamera::Reset);
    t.Method("ActiveShake", &ChaseCamera::ActiveShake);
  }

 private:
  eng::Routine ShakeCamera() {
    eng::Transform& cam = gameObject()->transform();
    float elapsed = 0.0f;
    while (elapsed <= 0.2f) {
      if (target) {
        const glm::vec3 tp = target->transform().position();
        cam.SetPosition({cam.position().x + random().Range(-0.05f, 0.05f), tp.y + height, tp.z + distance});
      }
      elapsed += time().deltaTime();
      co_await eng::WaitForNextFrame();
    }
    if (target) {
      const glm::vec3 tp = target->transform().position();
      posCamera = {cam.position().x, tp.y + height, tp.z + distance};
      cam.SetPosition(posCamera);
    }
    const glm::vec3 e = cam.eulerAngles();
    cam.SetEulerAngles({angle, e.y, e.z});
    shaking = false;
  }
};

class CameraFollow : public ChaseCamera<CameraFollow> {};

}  // namespace game
