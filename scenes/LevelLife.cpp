#include "scenes/LevelLife.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/MeshRenderer.h"
#include "engine/fx/Light.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/path/PathFollower.h"
#include "engine/path/TweenComponent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/Ragdoll.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TweenPath.h"
#include "engine/ui/ScreenTexture.h"
#include "game/level/life/CarAIMovementController.h"
#include "game/level/life/CharacterAnimator.h"
#include "game/level/life/EnemyGoatCharacter.h"
#include "game/level/life/HumoidCollision.h"
#include "game/level/life/RagdollController.h"
#include "game/level/life/RoamAnim1.h"
#include "game/level/life/attackingAnimalScript.h"
#include "game/level/scripts/CandleLight.h"
#include "game/level/scripts/Rotate.h"
#include "game/level/scripts/TriggerParticlesTimer.h"
#include "game/level/scripts/pingPongMove.h"
#include "game/level/scripts/rotateKey.h"
#include "scenes/Models.h"

namespace scenes {

namespace {

using eng::AnimationClip;
using eng::GameObject;
using eng::WrapMode;

// How far ahead of its centre the rhino's horn reaches.
constexpr float kRhinoHornTip = 2.4f;

// With a null `parent` the object becomes a root and `at` is then a world position. The size is
// applied as scale, so anything later attached to or hung under the shape is scaled with it.
GameObject* Shape(eng::Engine& e, const std::string& name, GameObject* parent, glm::vec3 at, glm::vec3 size,
                  eng::PrimitiveType mesh, glm::vec4 color) {
  GameObject* o = e.CreateObject(name, parent ? &parent->transform() : nullptr);
  o->transform().SetLocalPosition(at);
  o->transform().SetLocalScale(size);
  auto* m = o->AddComponent<eng::MeshRenderer>();
  m->mesh = mesh;
  m->color = color;
  return o;
}

// A point on the band between the props and the ring: `t` (0..1) goes once
// round a square of half side `r`.
glm::vec3 OnSquare(float r, float t) {
  t -= std::floor(t);
  const float s = t * 4.0f;
  const int side = static_cast<int>(s);
  const float f = (s - static_cast<float>(side)) * 2.0f - 1.0f;
  switch (side) {
    case 0:
      return {f * r, 0, -r};
    case 1:
      return {r, 0, f * r};
    case 2:
      return {-f * r, 0, r};
    default:
      return {-r, 0, -f * r};
  }
}

// ------------------------------------------------------------ village --

// A bystander's states: the walk it strolls in, and the idle, run, fly and
// get-up poses beside it for whoever plays them. Every bystander is of one
// height, so they share one controller.
constexpr float kBystanderHeight = 1.75f;

std::shared_ptr<eng::AnimatorController> WalkController() {
  static const auto ctl = [] {
    const eng::RagdollSpec spec = eng::HumanoidRagdoll(kBystanderHeight);
    auto c = std::make_shared<eng::AnimatorController>();
    c->name = "Bystander";
    c->AddParameter("IdleNumber", eng::AnimatorParameterType::Int);
    eng::AnimatorStateDef& walk = c->AddState("Walk", 1.1f, true);
    walk.clip = "walk";
    walk.motion = PersonClip("walk", 1.1f, WrapMode::Loop, spec);
    walk.events.push_back({0.55f, "SetRandomIdleNumber", {}});
    c->AddState("Idle", PersonClip("Idle", 3.0f, WrapMode::Loop, spec));
    c->AddState("Run", PersonClip("Run", 0.7f, WrapMode::Loop, spec));
    c->AddState("Fly", PersonClip("Fly", 0.6f, WrapMode::Loop, spec));
    c->AddState("GetUp", PersonClip("GetUp", 1.5f, WrapMode::Once, spec));
    return c;
  }();
  return ctl;
}

// One template serves all bystanders of the level. It doesn't loop: it emits for 0.6 seconds and a
// particle lives 1.5, so a burst has faded about 2.1 seconds after it starts.
GameObject* BloodTemplate(eng::Engine& e) {
  GameObject* blood = e.CreateObject("BloodParticle");
  auto* fx = blood->AddComponent<eng::ParticleSystem>();
  fx->loop = false;
  fx->duration = 0.6f;
  fx->startLifetime = 1.5f;
  fx->startColor = {0.7f, 0.05f, 0.05f, 1.0f};
  e.MarkTemplate(blood);
  return blood;
}

void Bystander(eng::Engine& e, int n, glm::vec3 a, glm::vec3 b, GameObject* blood, bool tweenRoute) {
  const std::string id = std::to_string(n);
  GameObject* root = e.CreateObject("Bystander" + id);
  root->SetTag("Character");
  root->transform().SetPosition(a);
  auto* capsule = root->AddComponent<eng::CapsuleCollider>();
  capsule->SetCenter({0, 0.9f, 0});
  capsule->SetHeight(1.8f);
  capsule->SetRadius(0.35f);
  root->AddComponent<eng::Animator>()->SetController(WalkController());
  root->AddComponent<game::CharacterAnimator>()->walk = true;
  if (tweenRoute) {
    auto* path = e.CreateObject("StrollPath" + id)->AddComponent<eng::TweenPath>();
    path->pathName = "Stroll" + id;
    path->nodes = {a, (a + b) * 0.5f + glm::vec3(0.8f, 0, 0.8f), b};
    auto* tween = root->AddComponent<eng::TweenComponent>();
    tween->pathName = path->pathName;
    tween->args.time = glm::distance(a, b) / 1.2f;
    tween->args.ease = eng::EaseType::Linear;
    tween->args.loop = eng::LoopType::PingPong;
    tween->args.orientToPath = true;
  } else {
    auto* walk = root->AddComponent<eng::PathFollower>();
    walk->waypoints = {a, b};
    walk->speed = 1.2f;
    walk->loopType = eng::PathLoop::PingPong;
    walk->turnSpeed = 360.0f;
  }
  eng::RagdollSpec spec = eng::HumanoidRagdoll(kBystanderHeight);
  const float hue = static_cast<float>(n % 5) / 5.0f;
  spec.color = {0.4f + 0.5f * hue, 0.35f, 0.8f - 0.5f * hue, 1.0f};
  DressPerson(e, root, spec, eng::BuildRagdoll(e, *root, spec), PersonLookOf(n));
  root->AddComponent<game::RagdollController>();
  root->AddComponent<game::HumoidCollision>()->BloodParticle = blood;
}

void EnemyGoat(eng::Engine& e, glm::vec3 at) {
  GameObject* root = e.CreateObject("EnemyGoat");
  root->SetTag("EnemyGoat");
  root->transform().SetPosition(at);
  root->transform().SetEulerAngles({0, 200, 0});
  // The tagged body box holds every bone (head and hooves included), so a
  // rammer meets it before any untagged bone.
  auto* box = root->AddComponent<eng::BoxCollider>();
  box->SetSize({0.6f, 1.3f, 1.6f});
  box->SetCenter({0, 0.65f, 0});
  auto* clips = root->AddComponent<eng::Animation>();
  auto* goat = root->AddComponent<game::EnemyGoatCharacter>();
  goat->m_Animtion = clips;
  goat->_boxCollider = box;
  // The goat's look rides on the body bone (it is what flies when the goat is thrown).
  const BeastShape shape = ShapeOf(Beast::Goat, 1.15f);
  auto clip = [&](const char* n, float len) { return BeastClip(n, len, WrapMode::Loop, shape); };
  goat->idleAnimation1 = clip("enemy_idle1", 2.0f);
  goat->idleAnimation2 = clip("enemy_idle2", 2.5f);
  goat->idleAnimation3 = clip("enemy_idle3", 1.8f);
  goat->idleAnimation4 = clip("enemy_idle4", 3.0f);
  goat->idleAnimation5 = clip("enemy_idle5", 2.2f);
  goat->eatAnimtion = clip("enemy_eat", 3.0f);
  goat->roarAniamtion = clip("enemy_roar", 1.6f);
  goat->deathAniamtion = BeastClip("enemy_death", 1.5f, WrapMode::ClampForever, shape);
  goat->mf_EatSpeed = 0.8f;
  goat->mf_RoarSpeed = 1.2f;
  eng::RagdollSpec spec = eng::QuadrupedRagdoll(1.3f, 35.0f);
  spec.color = {0.3f, 0.25f, 0.25f, 1.0f};
  const std::vector<GameObject*> bones = eng::BuildRagdoll(e, *root, spec);
  for (GameObject* bone : bones)
    if (auto* mesh = bone->GetComponent<eng::MeshRenderer>()) mesh->SetEnabled(false);
  BeastLook look;
  look.coat = {0.32f, 0.26f, 0.24f, 1.0f};
  look.accent = {0.15f, 0.12f, 0.1f, 1.0f};
  // The model's feet on the ground below the body bone.
  GameObject* body = bones.front();
  BuildBeast(e,
             UnscaledSpace(e, "EnemyGoatLook", body,
                           -body->transform().localPosition() / body->transform().localScale()),
             Beast::Goat, shape, look);
}

void TrafficCar(eng::Engine& e, int n, const std::string& road) {
  const std::string id = std::to_string(n);
  GameObject* car = e.CreateObject("TrafficCar" + id);
  car->SetTag("Car");
  auto* body = car->AddComponent<eng::BoxCollider>();
  body->SetSize({1.8f, 1.3f, 3.8f});
  body->SetCenter({0, 0.75f, 0});
  const glm::vec4 paint[4] = {
      {0.8f, 0.1f, 0.1f, 1}, {0.1f, 0.3f, 0.8f, 1}, {0.9f, 0.8f, 0.2f, 1}, {0.2f, 0.6f, 0.3f, 1}};
  Shape(e, "Body", car, {0, 0.6f, 0}, {1.8f, 0.8f, 3.8f}, eng::PrimitiveType::Box, paint[n % 4]);
  Shape(e, "Cabin", car, {0, 1.25f, -0.2f}, {1.6f, 0.6f, 2.0f}, eng::PrimitiveType::Box, paint[n % 4] * 0.9f);
  DressCar(e, car, {0, 0.6f, 0}, {1.8f, 0.8f, 3.8f}, true);
  car->AddComponent<game::CarAIMovementController>();
  auto* drive = car->AddComponent<eng::PathFollower>();
  drive->pathName = road;
  drive->speed = 6.0f;
  drive->loopType = eng::PathLoop::Cycle;
  drive->turnSpeed = 180.0f;
}

void BuildVillage(eng::Engine& e, float half, int scale) {
  const LifeCounts mix = LifeMix(Theme::Village, scale);
  GameObject* blood = BloodTemplate(e);

  // Two bystanders stroll beside and behind the start, clear of the goat's
  // lane and the car; the others walk short beats on the band round the
  // props, frozen until the goat comes within 40 units.
  const float band = half + 4.0f;
  Bystander(e, 1, {5.5f, 0, -6.0f}, {5.5f, 0, 2.0f}, blood, false);
  Bystander(e, 2, {-5.0f, 0, -6.5f}, {-1.5f, 0, -6.5f}, blood, true);
  const int onBand = mix.bystanders - 2;
  for (int i = 0; i < onBand; ++i) {
    const float t = (static_cast<float>(i) + 0.3f) / static_cast<float>(onBand);
    const glm::vec3 a = OnSquare(band, t);
    const glm::vec3 b = OnSquare(band, t + 0.03f);
    Bystander(e, i + 3, a, b, blood, i % 3 == 2);
  }
  for (int i = 0; i < mix.enemyGoats; ++i) EnemyGoat(e, {7.0f + 3.0f * static_cast<float>(i), 0, 9.0f});

  // Traffic: one named road per car, the same loop entered at another corner.
  const float road = half + 6.0f;
  for (int i = 0; i < mix.cars; ++i) {
    auto* path = e.CreateObject("Road" + std::to_string(i + 1))->AddComponent<eng::TweenPath>();
    path->pathName = "VillageRoad" + std::to_string(i + 1);
    const float start = static_cast<float>(i) / static_cast<float>(mix.cars);
    for (int k = 0; k < 4; ++k)
      path->nodes.push_back(OnSquare(road, start + 0.125f + 0.25f * static_cast<float>(k)));
    TrafficCar(e, i + 1, path->pathName);
  }

  // Scenery: a windmill, a weathervane, a candle lantern and a fountain.
  GameObject* mill = Shape(e, "WindmillSails", nullptr, {-band, 6.0f, band}, {0.4f, 6.0f, 0.4f},
                           eng::PrimitiveType::Box, {0.9f, 0.9f, 0.85f, 1});
  mill->transform().SetEulerAngles({0, 0, 90});
  mill->AddComponent<game::Rotate>()->speed = 45.0f;
  Shape(e, "Weathervane", nullptr, {band, 5.5f, -band}, {0.1f, 0.1f, 1.2f}, eng::PrimitiveType::Box,
        {0.3f, 0.3f, 0.3f, 1})
      ->AddComponent<game::rotateKey>();
  GameObject* lantern = Shape(e, "Lantern", nullptr, {3.0f, 1.6f, -band}, {0.3f, 0.4f, 0.3f},
                              eng::PrimitiveType::Cylinder, {1.0f, 0.85f, 0.4f, 1});
  auto* flame = lantern->AddComponent<eng::Light>();
  flame->type = eng::LightType::Point;
  flame->range = 6.0f;
  lantern->AddComponent<game::CandleLight>();
  GameObject* fountain = e.CreateObject("FountainSpray");
  fountain->transform().SetPosition({6.0f, 1.2f, -6.0f});
  auto* spray = fountain->AddComponent<eng::ParticleSystem>();
  spray->playOnAwake = false;
  spray->loop = false;
  spray->duration = 2.0f;
  auto* timer = fountain->AddComponent<game::TriggerParticlesTimer>();
  timer->delay = 1.0f;
  timer->interval = 4.0f;
}

// ------------------------------------------------------------- jungle --

// Which animal a holder of that name shows.
Beast BeastNamed(const std::string& name) {
  if (name.rfind("Elephant", 0) == 0) return Beast::Elephant;
  if (name.rfind("Deer", 0) == 0) return Beast::Deer;
  if (name.rfind("Zebra", 0) == 0) return Beast::Zebra;
  if (name.rfind("Lion", 0) == 0) return Beast::Lion;
  if (name.rfind("Rhino", 0) == 0) return Beast::Rhino;
  return Beast::Dog;
}

GameObject* AnimalHolder(eng::Engine& e, const std::string& name, glm::vec3 at, glm::vec3 size,
                         glm::vec4 color, std::vector<const char*> clips) {
  GameObject* holder = e.CreateObject(name);
  holder->transform().SetPosition(at);
  holder->AddComponent<eng::Rigidbody>()->SetKinematic(true);
  GameObject* model =
      Shape(e, name + "Model", holder, {0, size.y * 0.5f, 0}, size, eng::PrimitiveType::Box, color);
  model->AddComponent<eng::BoxCollider>();
  // The box is the animal's body for the world; what a player sees is the
  // animal built in it, as long as the box, standing on its floor.
  model->GetComponent<eng::MeshRenderer>()->SetEnabled(false);
  const Beast beast = BeastNamed(name);
  const BeastShape shape = ShapeOf(beast, size.z / (ShapeOf(beast).length * 1.45f));
  BeastLook look;
  look.coat = color;
  switch (beast) {
    case Beast::Zebra:
      look.accent = {0.08f, 0.08f, 0.08f, 1};
      break;
    case Beast::Lion:
      look.accent = {0.55f, 0.32f, 0.12f, 1};
      break;
    case Beast::Deer:
      look.accent = {0.85f, 0.78f, 0.6f, 1};
      break;
    default:
      look.accent = color * 0.6f;
      break;
  }
  BuildBeast(e, UnscaledSpace(e, name + "Look", model, {0, -0.5f, 0}), beast, shape, look);
  auto* anim = model->AddComponent<eng::Animation>();
  for (const char* c : clips)
    anim->AddClip(
        BeastClip(c, 1.0f, std::string(c) == "DieNew" ? WrapMode::ClampForever : WrapMode::Loop, shape));
  return holder;
}

void Roamer(eng::Engine& e, const std::string& name, glm::vec3 at, glm::vec3 size, glm::vec4 color,
            int radius, float speed, bool towards, bool fix, bool hunt) {
  GameObject* h = AnimalHolder(e, name, at, size, color, {"WalkNew", "RunNew", "DieNew"});
  auto* r = h->AddComponent<game::RoamAnim1>();
  r->Animal1 = h->transform().GetChild(0)->gameObject();
  r->DistanceToFind = radius;
  r->Animal1Speed = speed;
  r->TowardsDino = towards;
  r->Is_ToFixAngle = fix;
  r->Is_Hunt = hunt;
}

void Chaser(eng::Engine& e, const std::string& name, glm::vec3 at, glm::vec3 size, glm::vec4 color,
            int radius, float speed) {
  GameObject* h = AnimalHolder(e, name, at, size, color, {"idle", "RunNew", "clawsAttackCombo"});
  auto* a = h->AddComponent<game::attackingAnimalScript>();
  a->Animal1 = h->transform().GetChild(0)->gameObject();
  if (name == "Rhino") {
    // The horn reaches where the rhino stops: it halts 2.7 from the goat
    // (centre to the goat's feet), which its body alone (half of 3 long)
    // would never touch from the goat's side.
    const float tip = kRhinoHornTip - size.z * 0.5f;  // beyond the body's front face
    GameObject* horn = Shape(
        e, "RhinoHorn", a->Animal1.get(), {0, 0.05f, (size.z * 0.5f + tip * 0.5f) / size.z},
        {0.2f / size.x, 0.3f / size.y, tip / size.z}, eng::PrimitiveType::Box, {0.85f, 0.82f, 0.75f, 1});
    horn->AddComponent<eng::BoxCollider>();
  }
  a->DistanceToFind = radius;
  a->Animal1Speed = speed;
}

void BuildJungle(eng::Engine& e, float half, int scale) {
  const LifeCounts mix = LifeMix(Theme::Jungle, scale);
  // The health the chasers drain: a bar at the top left, 300 pixels wide at
  // the pages' scale, under the score panel.
  eng::Resources::Of(e).RegisterTexture("HealthbarFill", 4, 4, {0.85f, 0.1f, 0.1f, 1.0f}, "");  // a bare bar
  GameObject* bar = e.CreateObject("Healthbar");
  bar->transform().SetPosition({0.03f, 0.845f, 5.0f});
  const eng::Screen& screen = e.screen();
  const float k =
      std::min(static_cast<float>(screen.width) / 1280.0f, static_cast<float>(screen.height) / 800.0f);
  auto* fill = eng::ScreenTexture::Add(*bar, eng::Rect(0, 0, 300 * k, 24 * k));
  fill->texture = "HealthbarFill";

  const float band = half + 5.0f;
  struct Kind {
    const char* name;
    glm::vec3 size;
    glm::vec4 color;
    int radius;
    float speed;
    bool towards, fix, hunt;
  };
  const Kind kinds[3] = {
      {"Elephant", {1.8f, 2.6f, 3.2f}, {0.5f, 0.5f, 0.55f, 1}, 12, 1.2f, false, false, false},
      {"Deer", {0.5f, 1.3f, 1.4f}, {0.7f, 0.45f, 0.25f, 1}, 14, 2.0f, true, false, true},
      {"Zebra", {0.6f, 1.4f, 1.8f}, {0.9f, 0.9f, 0.9f, 1}, 10, 1.5f, true, true, false},
  };
  for (int i = 0; i < mix.roamers; ++i) {
    const Kind& k = kinds[i % 3];
    const std::string name = i < 3 ? k.name : std::string(k.name) + std::to_string(i / 3 + 1);
    Roamer(e, name, OnSquare(band, (static_cast<float>(i) + 0.15f) / static_cast<float>(mix.roamers)), k.size,
           k.color, k.radius, k.speed, k.towards, k.fix, k.hunt);
  }
  // The chasers keep the names their kind is read from.
  for (int i = 0; i < mix.chasers; ++i) {
    const bool lion = i % 2 == 0;
    Chaser(e, lion ? "Lion" : "Rhino",
           OnSquare(band, 0.4f + 0.5f * static_cast<float>(i) / static_cast<float>(mix.chasers)),
           lion ? glm::vec3(0.9f, 1.2f, 2.2f) : glm::vec3(1.4f, 1.6f, 3.0f),
           lion ? glm::vec4(0.85f, 0.65f, 0.25f, 1) : glm::vec4(0.45f, 0.42f, 0.4f, 1), lion ? 16 : 13,
           lion ? 3.5f : 3.0f);
  }

  // Scenery: fireflies bobbing over the pond, a lantern on the rock.
  GameObject* flies = Shape(e, "Fireflies", nullptr, {-6.0f, 1.5f, -7.0f}, {0.2f, 0.2f, 0.2f},
                            eng::PrimitiveType::Sphere, {1.0f, 1.0f, 0.5f, 1});
  auto* bob = flies->AddComponent<game::pingPongMove>();
  bob->startPos = {0, -0.5f, 0};
  bob->endPos = {0, 0.7f, 0};
  GameObject* lantern = Shape(e, "RockLantern", nullptr, {6.0f, 1.5f, -6.0f}, {0.25f, 0.35f, 0.25f},
                              eng::PrimitiveType::Cylinder, {1.0f, 0.8f, 0.4f, 1});
  auto* flame = lantern->AddComponent<eng::Light>();
  flame->type = eng::LightType::Point;
  flame->range = 5.0f;
  lantern->AddComponent<game::CandleLight>();
}

}  // namespace

LifeCounts LifeMix(Theme theme, int scale) {
  // Zero and negative scales count as 1. This also keeps the counts above zero, which the builders
  // rely on when they divide a lap by them.
  scale = std::max(scale, 1);
  LifeCounts c;
  if (theme == Theme::Village) {
    // The extra 2 are the bystanders BuildVillage places by hand. Scale 1 gives 8 bystanders and 3
    // cars, scale 2 gives 14 and 6, while the enemy goat stays single.
    c.bystanders = 6 * scale + 2;
    c.enemyGoats = 1;
    c.cars = 3 * scale;
  } else {
    // Any theme but Village lands here. The roamers come in threes, one of each kind per step of
    // scale, and the chasers stay at one lion and one rhino.
    c.roamers = 3 * scale;
    c.chasers = 2;
  }
  return c;
}

// `half` is half the side of the area taken by the props; the builders add their own margins to
// it. Call this once per level, since a second call would create every object and route name
// again.
void BuildLevelLife(eng::Engine& engine, Theme theme, float half, int scale) {
  if (theme == Theme::Village)
    BuildVillage(engine, half, scale);
  else
    BuildJungle(engine, half, scale);
}

}  // namespace scenes
