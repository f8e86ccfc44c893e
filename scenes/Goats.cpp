#include "scenes/Goats.h"

#include <memory>

#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/core/MeshRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/resources/Resources.h"
#include "game/level/goat/CarCollisionHandler.h"
#include "game/level/goat/CarUserControl.h"
#include "game/level/goat/CharacterController1.h"
#include "game/level/goat/GoatCollisionController.h"
#include "game/level/goat/ObjectRotationScript.h"
#include "scenes/Models.h"

namespace scenes {

namespace {

using eng::AnimationClip;
using eng::WrapMode;

// Coat colours of the five goats.
constexpr glm::vec4 kCoats[5] = {{0.95f, 0.95f, 0.92f, 1},
                                 {0.55f, 0.38f, 0.25f, 1},
                                 {0.25f, 0.22f, 0.20f, 1},
                                 {0.80f, 0.70f, 0.45f, 1},
                                 {0.65f, 0.65f, 0.70f, 1}};

// Position and scale are local to `parent`, which is dereferenced and so must not be null. The
// scale sits on the part alone, so parts that share a parent don't stretch one another.
eng::GameObject* Part(eng::Engine& e, const char* name, eng::GameObject* parent, glm::vec3 at, glm::vec3 size,
                      eng::PrimitiveType mesh, glm::vec4 color) {
  eng::GameObject* o = e.CreateObject(name, &parent->transform());
  o->transform().SetLocalPosition(at);
  o->transform().SetLocalScale(size);
  auto* m = o->AddComponent<eng::MeshRenderer>();
  m->mesh = mesh;
  m->color = color;
  return o;
}

// The effect hangs on the goat and moves along with it. The caller gets the object rather than the
// particle system, because showing the dust means activating the object.
eng::GameObject* Dust(eng::Engine& e, const char* name, eng::GameObject* goat, glm::vec3 at) {
  eng::GameObject* o = e.CreateObject(name, &goat->transform());
  o->transform().SetLocalPosition(at);
  auto* fx = o->AddComponent<eng::ParticleSystem>();
  fx->duration = 1.0f;
  fx->startLifetime = 0.8f;
  fx->startColor = {0.75f, 0.65f, 0.50f, 0.6f};
  o->SetActive(false);  // shown while trotting
  return o;
}

}  // namespace

// BuildGoat names its object through this too, so a lookup by GoatName(3) finds the "_Goat3" that
// was built. The number is not range-checked.
std::string GoatName(int number) { return "_Goat" + std::to_string(number); }

eng::GameObject* BuildGoat(eng::Engine& e, int number, const glm::vec3& position) {
  const int coat = (number - 1) % 5;
  eng::GameObject* goat = e.CreateObject(GoatName(number));
  goat->SetActive(false);
  goat->SetTag("GOAT");
  goat->transform().SetPosition(position);

  // Body and head trigger.
  auto* body = goat->AddComponent<eng::BoxCollider>();
  body->SetSize({0.8f, 1.0f, 1.6f});
  body->SetCenter({0.0f, 0.55f, 0.0f});
  auto* rb = goat->AddComponent<eng::Rigidbody>();
  rb->SetMass(40.0f);
  rb->SetConstraints(eng::RigidbodyConstraints::FreezeRotation);
  eng::GameObject* head = e.CreateObject("Head", &goat->transform());
  head->transform().SetLocalPosition({0.0f, 0.9f, 0.95f});
  auto* trigger = head->AddComponent<eng::SphereCollider>();
  trigger->SetRadius(0.4f);
  trigger->SetTrigger(true);

  // The model and its clip player: a goat of primitives posed by its clips.
  const std::string skin = "GoatSkin" + std::to_string(number);
  eng::GameObject* model = e.CreateObject("Horse_new animation", &goat->transform());
  const BeastShape shape = ShapeOf(Beast::Goat);
  BeastLook look;
  look.coat = kCoats[coat];
  look.skin = skin;
  look.accent = {0.35f, 0.3f, 0.25f, 1};
  eng::GameObject* torso = BuildBeast(e, model, Beast::Goat, shape, look).trunk;

  auto* anim = model->AddComponent<eng::Animation>();
  anim->playAutomatically = true;
  auto clip = [&](const char* name, float length, WrapMode mode) {
    std::shared_ptr<const AnimationClip> c = BeastClip(name, length, mode, shape);
    anim->AddClip(c);
    return c;
  };

  auto* ctl = goat->AddComponent<game::CharacterController1>();
  ctl->m_Animation = anim;
  ctl->Walk_Animation = clip(GoatClips::kWalk, 1.0f, WrapMode::Loop);
  ctl->Run_Animation = clip(GoatClips::kTrot, 0.6f, WrapMode::Loop);
  ctl->WalkBack_Animation = clip(GoatClips::kWalkBack, 1.0f, WrapMode::Loop);
  ctl->Jump_Animation = clip("horse_jump", 0.8f, WrapMode::Once);
  ctl->TurnLeft_Animation = clip("horse_turn_left", 0.8f, WrapMode::Loop);
  ctl->TurnRight_Animation = clip("horse_turn_right", 0.8f, WrapMode::Loop);
  ctl->Idle1_Animation = clip("horse_idle1", 2.0f, WrapMode::Loop);
  ctl->Idle2_Animation = clip("horse_idle2", 2.5f, WrapMode::Loop);
  ctl->Idle3_Animation = clip("horse_idle3", 3.0f, WrapMode::Loop);
  ctl->Surprised_Animation = clip("horse_surprised", 1.2f, WrapMode::Loop);
  ctl->IdleEat_Animation = clip("horse_eat", 3.0f, WrapMode::Loop);
  ctl->Attack1_Animation = clip(GoatClips::kButt, 0.6f, WrapMode::Once);
  ctl->Attact2_Animation = clip("horse_attack2", 0.6f, WrapMode::Once);
  ctl->ButtHitting_Animation = clip("horse_butt_hit", 0.5f, WrapMode::Once);
  ctl->Death_Animation = clip(GoatClips::kDie, 1.5f, WrapMode::ClampForever);
  ctl->Roar_Animation = clip("horse_roar", 1.5f, WrapMode::Once);
  ctl->Stand_Animation = clip("horse_stand", 2.0f, WrapMode::Loop);
  ctl->CarDriving_Aniamtion = clip("CarDriving", 1.0f, WrapMode::Loop);
  ctl->BikeDriving_Animation = clip("BikeDriving", 1.0f, WrapMode::Loop);
  anim->clip = ctl->Idle1_Animation;

  ctl->mc_Colliders = {body};
  ctl->Particle1 = Dust(e, "Dust1", goat, {-0.25f, 0.05f, -0.6f});
  ctl->Particle2 = Dust(e, "Dust2", goat, {0.25f, 0.05f, -0.6f});
  eng::Resources::Of(e).RegisterTexture(skin, 256, 256, kCoats[coat], skin);
  ctl->GoatTextures = {skin};
  ctl->_GoatMat = torso->GetComponent<eng::MeshRenderer>();
  ctl->_GoatModel = model;

  goat->AddComponent<game::GoatCollisionController>();

  // Camera anchors: the follow point above the goat, the backing view ahead and aside.
  e.CreateObject("CamLookAt", &goat->transform())->transform().SetLocalPosition({0.0f, 1.2f, 0.0f});
  e.CreateObject("MoveBackPos", &goat->transform())->transform().SetLocalPosition({2.5f, 2.2f, 4.0f});
  return goat;
}

eng::GameObject* BuildCar(eng::Engine& e, const glm::vec3& position) {
  eng::GameObject* car = e.CreateObject("Car");
  car->SetTag("Vehicles");
  car->transform().SetPosition(position + glm::vec3(0.0f, 0.9f, 0.0f));
  car->transform().SetEulerAngles({0.0f, 30.0f, 0.0f});
  auto* chassis = car->AddComponent<eng::BoxCollider>();
  chassis->SetSize({1.8f, 0.8f, 4.0f});
  auto* rb = car->AddComponent<eng::Rigidbody>();
  rb->SetMass(800.0f);
  auto* vehicle = car->AddComponent<eng::WheelVehicle>();
  Part(e, "CarBody", car, {0, 0, 0}, {1.8f, 0.8f, 4.0f}, eng::PrimitiveType::Box, {0.15f, 0.35f, 0.80f, 1});
  Part(e, "CarCabin", car, {0, 0.7f, -0.3f}, {1.6f, 0.6f, 2.0f}, eng::PrimitiveType::Box,
       {0.13f, 0.3f, 0.7f, 1});
  DressCar(e, car, {0, 0, 0}, {1.8f, 0.8f, 4.0f}, false);

  auto* control = car->AddComponent<game::CarUserControl>();
  control->isCar = true;
  const char* wheelNames[4] = {"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"};
  for (size_t i = 0; i < vehicle->wheels.size() && i < 4; ++i) {
    eng::GameObject* w = Part(e, wheelNames[i], car, vehicle->wheels[i].position, {0.3f, 0.8f, 0.8f},
                              eng::PrimitiveType::Cylinder, {0.1f, 0.1f, 0.1f, 1});
    DressWheel(e, w);
    vehicle->wheels[i].visual = w;
    control->_wheelColliders.emplace_back(w);
  }
  eng::GameObject* seat = e.CreateObject("GoatSitPos", &car->transform());
  seat->transform().SetLocalPosition({0.0f, 1.1f, -0.3f});
  control->GoatSitPos = seat;
  eng::GameObject* out = e.CreateObject("GoatRemovePos", &car->transform());
  out->transform().SetLocalPosition({2.5f, 0.0f, 0.0f});
  control->GoatRemovePos = out;

  car->AddComponent<game::CarCollisionHandler>();
  car->AddComponent<game::ObjectRotationScript>();
  return car;
}

}  // namespace scenes
