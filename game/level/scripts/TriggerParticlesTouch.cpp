#include "game/level/scripts/TriggerParticlesTouch.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsService.h"

namespace game {

bool TriggerParticlesTouch::PressedThisFrame(eng::GameObject& obj) {
  eng::Engine& e = obj.engine();
  if (!e.input().GetMouseButtonDown(0)) return false;
  eng::Camera* cam = eng::Camera::main(e);
  eng::PhysicsService* physics = e.GetService<eng::PhysicsService>();
  if (!cam || !physics) return false;
  eng::RaycastHit hit;
  if (!physics->Raycast(cam->ScreenPointToRay(e.input().mousePosition()), cam->farClipPlane, hit))
    return false;
  return hit.gameObject == &obj;
}

void TriggerParticlesTouch::Restart(eng::GameObject& obj) {
  if (auto* fx = obj.GetComponent<eng::ParticleSystem>()) {
    fx->Stop();
    fx->Play();
  } else {
    obj.engine().log().Write("TriggerParticles: no particle effect on " + obj.name());
  }
  if (auto* sound = obj.GetComponent<eng::AudioSource>()) sound->Play();
}

void TriggerParticlesTouch::Update() {
  if (PressedThisFrame(*gameObject())) Restart(*gameObject());
}

}  // namespace game
