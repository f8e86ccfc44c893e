#include "scenes/Looks.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "game/level/goat/CharacterController1.h"
#include "game/level/life/HumoidCollision.h"
#include "game/level/pages/AchievementAnimationScript.h"
#include "game/level/props/ObjectID.h"

namespace scenes {

namespace {

void Sky(eng::Engine& e, float fogStart, float fogEnd) {
  for (eng::Camera* cam : e.FindObjectsOfType<eng::Camera>(true)) {
    cam->clearFlags = eng::CameraClearFlags::Skybox;
    cam->fogStart = fogStart;
    cam->fogEnd = fogEnd;
  }
}

// Every mesh whose object's name starts with `prefix` wears `texture`, tinted.
void Wear(eng::Engine& e, const std::string& prefix, const char* texture, glm::vec4 tint) {
  for (eng::MeshRenderer* m : e.FindObjectsOfType<eng::MeshRenderer>(true))
    if (m->gameObject()->name().rfind(prefix, 0) == 0 && m->texture.empty()) {
      m->texture = texture;
      m->color = tint;
    }
}

void Burst(eng::ParticleSystem& fx, int count, float speed, float size, float lifetime, float gravity) {
  fx.loop = false;
  fx.duration = 0.3f;
  fx.emissionRate = 0.0f;
  fx.burst = count;
  fx.startSpeed = speed;
  fx.startSize = size;
  fx.endSize = 1.6f;
  fx.startLifetime = lifetime;
  fx.spread = 75.0f;
  fx.gravityModifier = gravity;
}

// The puff of chips a prop gives off when the goat butts it.
void HitPuffs(eng::Engine& e, bool jungle) {
  for (game::ObjectID* id : e.FindObjectsOfType<game::ObjectID>(true)) {
    if (id->mg_Particle) continue;
    eng::GameObject* puff = e.CreateObject("HitPuff", id->transform());
    puff->transform().SetLocalPosition({0.0f, 0.6f, 0.0f});
    auto* fx = puff->AddComponent<eng::ParticleSystem>();
    Burst(*fx, 20, 4.5f, 0.45f, 0.9f, 0.8f);
    fx->startColor = jungle ? glm::vec4(0.45f, 0.60f, 0.25f, 0.9f) : glm::vec4(0.85f, 0.75f, 0.55f, 0.9f);
    puff->SetActive(false);  // shown by the hit
    id->mg_Particle = puff;
  }
}

}  // namespace

void DressLevel(eng::Engine& e, bool jungle) {
  Sky(e, 45.0f, 150.0f);
  Wear(e, "Ground", "grass", jungle ? glm::vec4(0.75f, 0.85f, 0.7f, 1) : glm::vec4(1.0f));
  // The floor takes shadows but casts none (there is nothing under it), which
  // spares the sun's pass the largest mesh of the level.
  if (eng::GameObject* ground = e.Find("Ground"))
    if (auto* m = ground->GetComponent<eng::MeshRenderer>()) m->castShadows = false;
  Wear(e, "HouseRoof", "wood", {0.95f, 0.55f, 0.45f, 1});
  Wear(e, "RoofSlope", "wood", {0.95f, 0.55f, 0.45f, 1});
  Wear(e, "Chimney", "brick", {0.75f, 0.5f, 0.45f, 1});
  Wear(e, "House", "brick", {1.0f, 0.95f, 0.9f, 1});
  Wear(e, "JungleTreeTrunk", "wood", {0.8f, 0.7f, 0.6f, 1});
  Wear(e, "Road", "road", glm::vec4(1.0f));
  HitPuffs(e, jungle);

  // The goats' trotting dust: soft, low clouds that spread as they hang.
  for (game::CharacterController1* goat : e.FindObjectsOfType<game::CharacterController1>(true))
    for (eng::GameObject* dust : {goat->Particle1.get(), goat->Particle2.get()})
      if (auto* fx = dust ? dust->GetComponent<eng::ParticleSystem>() : nullptr) {
        fx->startSize = 0.5f;
        fx->endSize = 2.6f;
        fx->startSpeed = 1.0f;
        fx->emissionRate = 18.0f;
        fx->spread = 60.0f;
      }
  for (game::HumoidCollision* h : e.FindObjectsOfType<game::HumoidCollision>(true))
    if (eng::GameObject* blood = h->BloodParticle.get())
      if (auto* fx = blood->GetComponent<eng::ParticleSystem>()) {
        Burst(*fx, 24, 3.0f, 0.25f, 1.2f, 1.0f);
        fx->duration = 0.6f;
      }
  if (eng::GameObject* fountain = e.Find("FountainSpray"))
    if (auto* fx = fountain->GetComponent<eng::ParticleSystem>()) {
      fx->startColor = {0.70f, 0.85f, 1.0f, 0.75f};
      fx->emissionRate = 70.0f;
      fx->startSpeed = 5.5f;
      fx->spread = 12.0f;
      fx->gravityModifier = 1.0f;
      fx->startSize = 0.3f;
      fx->endSize = 2.0f;
      fx->startLifetime = 1.1f;
      // Its timer plays the object's sound with each spray.
      if (!fountain->GetComponent<eng::AudioSource>())
        if (auto clip = eng::Resources::Of(e).LoadAudioClip("Splash")) {
          auto* splash = fountain->AddComponent<eng::AudioSource>();
          splash->playOnAwake = false;
          splash->SetClip(clip);
          splash->SetVolume(0.3f);
        }
    }
  for (game::AchievementAnimationScript* badge : e.FindObjectsOfType<game::AchievementAnimationScript>(true))
    if (eng::GameObject* flare = badge->_FlareParticle.get())
      if (auto* fx = flare->GetComponent<eng::ParticleSystem>()) {
        Burst(*fx, 60, 2.5f, 0.18f, 1.5f, 0.3f);
        fx->spread = 180.0f;
        fx->loop = true;
        fx->duration = 0.8f;
      }
}

void DressMenu(eng::Engine& e) { Sky(e, 60.0f, 220.0f); }

}  // namespace scenes
