#include "scenes/Models.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <map>

#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"

namespace scenes {

using eng::AnimationClip;
using eng::GameObject;
using eng::KeyEase;
using eng::PoseProperty;
using eng::WrapMode;
using P = eng::PrimitiveType;

namespace {

constexpr float kTau = 6.2831853f;
constexpr glm::vec4 kBlack{0.05f, 0.05f, 0.05f, 1.0f};
constexpr glm::vec4 kWhite{0.95f, 0.95f, 0.95f, 1.0f};
constexpr glm::vec4 kPink{0.85f, 0.55f, 0.55f, 1.0f};

// ------------------------------------------------------------ keying --

// Keys `part`'s `property` with base + amp * sin(2 pi (cycles * t / length + phase)),
// eight linear keys a cycle (smooth enough at a frame's step).
void Wave(AnimationClip& c, const std::string& part, PoseProperty property, glm::vec3 base, glm::vec3 amp,
          float phase = 0.0f, int cycles = 1) {
  const int n = 8 * std::max(cycles, 1);
  for (int k = 0; k <= n; ++k) {
    const float u = static_cast<float>(k) / static_cast<float>(n);
    const float s = std::sin(kTau * (u * static_cast<float>(cycles) + phase));
    c.Key(part, property, u * c.length, base + amp * s);
  }
}

// Eased keys at the given fractions of the clip: {fraction, value}.
void Keys(AnimationClip& c, const std::string& part, PoseProperty property,
          std::initializer_list<std::pair<float, glm::vec3>> keys) {
  for (const auto& [f, v] : keys) c.Key(part, property, f * c.length, v, KeyEase::EaseInOut);
}

void Turn(AnimationClip& c, const std::string& part,
          std::initializer_list<std::pair<float, glm::vec3>> keys) {
  Keys(c, part, PoseProperty::Rotation, keys);
}

std::shared_ptr<AnimationClip> NewClip(const std::string& name, float length, WrapMode mode) {
  auto c = std::make_shared<AnimationClip>();
  c->name = name;
  c->length = length > 0 ? length : 1.0f;
  c->wrapMode = mode;
  return c;
}

// ------------------------------------------------------- beast motions --

enum class Motion {
  Idle,
  IdleLook,
  Lick,
  Eat,
  Surprised,
  Roar,
  Walk,
  WalkBack,
  TurnLeft,
  TurnRight,
  Trot,
  Run,
  Jump,
  Butt,
  Attack,
  Collapse,
  Stand,
  Sit
};

Motion MotionOf(const std::string& name) {
  static const std::map<std::string, Motion> table = {
      {"horse_walk", Motion::Walk},
      {"WalkNew", Motion::Walk},
      {"Walk", Motion::Walk},
      {"walk", Motion::Walk},
      {"WalkBack", Motion::WalkBack},
      {"horse_turn_left", Motion::TurnLeft},
      {"horse_turn_right", Motion::TurnRight},
      {"horse_trot", Motion::Trot},
      {"Trot", Motion::Trot},
      {"RunNew", Motion::Run},
      {"Run", Motion::Run},
      {"horse_jump", Motion::Jump},
      {"Jump", Motion::Jump},
      {"ButtingHead", Motion::Butt},
      {"horse_attack2", Motion::Butt},
      {"horse_butt_hit", Motion::Butt},
      {"clawsAttackCombo", Motion::Attack},
      {"Horse2Die", Motion::Collapse},
      {"DieNew", Motion::Collapse},
      {"enemy_death", Motion::Collapse},
      {"Collapse", Motion::Collapse},
      {"horse_idle2", Motion::IdleLook},
      {"Idle2", Motion::IdleLook},
      {"enemy_idle2", Motion::IdleLook},
      {"horse_idle3", Motion::Lick},
      {"enemy_idle3", Motion::Lick},
      {"horse_surprised", Motion::Surprised},
      {"enemy_idle4", Motion::Surprised},
      {"horse_eat", Motion::Eat},
      {"Eat", Motion::Eat},
      {"enemy_eat", Motion::Eat},
      {"horse_roar", Motion::Roar},
      {"Roar", Motion::Roar},
      {"enemy_roar", Motion::Roar},
      {"horse_stand", Motion::Stand},
      {"CarDriving", Motion::Sit},
      {"BikeDriving", Motion::Sit},
  };
  const auto it = table.find(name);
  return it == table.end() ? Motion::Idle : it->second;
}

const char* const kLegs[4] = {"FrontLegL", "FrontLegR", "HindLegL", "HindLegR"};

// Legs swinging about x (positive: the hoof goes back) by `amp` degrees, each at its phase.
void Gait(AnimationClip& c, float amp, const float phase[4], float bob, int bobCycles = 2) {
  for (int i = 0; i < 4; ++i) Wave(c, kLegs[i], PoseProperty::Rotation, {}, {amp, 0, 0}, phase[i]);
  Wave(c, "Spine", PoseProperty::Position, {}, {0, bob, 0}, 0.25f, bobCycles);
  Wave(c, "Neck", PoseProperty::Rotation, {}, {amp * 0.15f, 0, 0}, 0.1f, bobCycles);
  Wave(c, "Tail", PoseProperty::Rotation, {}, {0, 0, 12}, 0.0f, 1);
}

void BuildMotion(AnimationClip& c, Motion m, const BeastShape& s) {
  using PP = PoseProperty;
  const float walk[4] = {0.0f, 0.5f, 0.75f, 0.25f};
  const float diag[4] = {0.0f, 0.5f, 0.5f, 0.0f};
  const float gallop[4] = {0.0f, 0.12f, 0.5f, 0.62f};
  switch (m) {
    case Motion::Walk:
      Gait(c, 22, walk, 0.02f * s.hip / 0.55f);
      break;
    case Motion::WalkBack: {
      const float back[4] = {0.0f, 0.5f, 0.25f, 0.75f};
      Gait(c, -18, back, 0.015f * s.hip / 0.55f);
      break;
    }
    case Motion::TurnLeft:
    case Motion::TurnRight: {
      const float side = m == Motion::TurnLeft ? -1.0f : 1.0f;
      for (int i = 0; i < 4; ++i)
        Wave(c, kLegs[i], PP::Rotation, {0, 0, (i % 2 ? 6.0f : -6.0f) * side}, {16, 0, 0}, walk[i]);
      Wave(c, "Neck", PP::Rotation, {0, 25 * side, 0}, {4, 0, 0}, 0.0f, 2);
      Wave(c, "Tail", PP::Rotation, {}, {0, 0, 15}, 0.0f, 1);
      break;
    }
    case Motion::Trot:
      Gait(c, 32, diag, 0.045f * s.hip / 0.55f);
      break;
    case Motion::Run:
      Gait(c, 45, gallop, 0.07f * s.hip / 0.55f, 1);
      Wave(c, "Spine", PP::Rotation, {}, {6, 0, 0}, 0.0f, 1);
      break;
    case Motion::Idle:
      Wave(c, "Spine", PP::Position, {}, {0, 0.008f, 0}, 0.0f, 1);
      Wave(c, "Neck", PP::Rotation, {}, {4, 3, 0}, 0.0f, 1);
      Wave(c, "Tail", PP::Rotation, {}, {0, 0, 22}, 0.0f, 3);
      Turn(c, "Jaw", {{0.0f, {}}, {0.6f, {}}, {0.7f, {12, 0, 0}}, {0.8f, {}}, {1.0f, {}}});
      break;
    case Motion::IdleLook:
      Turn(c, "Neck",
           {{0.0f, {}},
            {0.2f, {-10, 40, 0}},
            {0.45f, {-10, 40, 0}},
            {0.7f, {-5, -35, 0}},
            {0.9f, {-5, -35, 0}},
            {1.0f, {}}});
      Wave(c, "Tail", PP::Rotation, {}, {0, 0, 18}, 0.0f, 2);
      break;
    case Motion::Lick:
      Turn(c, "Neck", {{0.0f, {}}, {0.25f, {35, 70, 0}}, {0.8f, {35, 70, 0}}, {1.0f, {}}});
      Turn(c, "Jaw",
           {{0.0f, {}},
            {0.3f, {}},
            {0.4f, {18, 0, 0}},
            {0.5f, {}},
            {0.6f, {18, 0, 0}},
            {0.7f, {}},
            {1.0f, {}}});
      break;
    case Motion::Eat:
      Turn(c, "Neck", {{0.0f, {}}, {0.2f, {75, 0, 0}}, {0.85f, {75, 0, 0}}, {1.0f, {}}});
      Turn(c, "Skull",
           {{0.0f, {}},
            {0.3f, {}},
            {0.4f, {15, 0, 0}},
            {0.5f, {}},
            {0.6f, {15, 0, 0}},
            {0.7f, {}},
            {1.0f, {}}});
      Turn(c, "Jaw",
           {{0.0f, {}}, {0.35f, {15, 0, 0}}, {0.45f, {}}, {0.55f, {15, 0, 0}}, {0.65f, {}}, {1.0f, {}}});
      for (int i = 0; i < 2; ++i)
        Turn(c, kLegs[i], {{0.0f, {}}, {0.2f, {-8, 0, 0}}, {0.85f, {-8, 0, 0}}, {1.0f, {}}});
      break;
    case Motion::Surprised:
      Turn(c, "Neck",
           {{0.0f, {}}, {0.15f, {-30, 0, 0}}, {0.5f, {-25, 15, 0}}, {0.8f, {-25, -15, 0}}, {1.0f, {}}});
      Keys(c, "Spine", PP::Position,
           {{0.0f, {}}, {0.15f, {0, 0.04f, -0.05f}}, {0.8f, {0, 0.04f, -0.05f}}, {1.0f, {}}});
      Turn(c, "Tail", {{0.0f, {}}, {0.15f, {-45, 0, 0}}, {0.8f, {-45, 0, 0}}, {1.0f, {}}});
      break;
    case Motion::Roar:
      Turn(c, "Neck", {{0.0f, {}}, {0.2f, {-35, 0, 0}}, {0.8f, {-35, 0, 0}}, {1.0f, {}}});
      Turn(c, "Jaw",
           {{0.0f, {}},
            {0.2f, {30, 0, 0}},
            {0.35f, {10, 0, 0}},
            {0.5f, {30, 0, 0}},
            {0.65f, {10, 0, 0}},
            {0.8f, {30, 0, 0}},
            {1.0f, {}}});
      break;
    case Motion::Butt:
      // Head down, a lunge, and back.
      Turn(c, "Neck", {{0.0f, {}}, {0.3f, {55, 0, 0}}, {0.5f, {40, 0, 0}}, {1.0f, {}}});
      Turn(c, "Skull", {{0.0f, {}}, {0.3f, {20, 0, 0}}, {0.5f, {10, 0, 0}}, {1.0f, {}}});
      Keys(c, "Spine", PP::Position,
           {{0.0f, {}}, {0.3f, {0, -0.05f, -0.12f * s.length}}, {0.5f, {0, 0, 0.2f * s.length}}, {1.0f, {}}});
      for (int i = 2; i < 4; ++i)
        Turn(c, kLegs[i], {{0.0f, {}}, {0.3f, {-15, 0, 0}}, {0.5f, {30, 0, 0}}, {1.0f, {}}});
      for (int i = 0; i < 2; ++i)
        Turn(c, kLegs[i], {{0.0f, {}}, {0.3f, {-10, 0, 0}}, {0.5f, {-20, 0, 0}}, {1.0f, {}}});
      break;
    case Motion::Attack:
      // A swipe with each front leg, head low.
      Turn(c, "Neck", {{0.0f, {}}, {0.2f, {30, 0, 0}}, {0.8f, {30, 0, 0}}, {1.0f, {}}});
      Turn(c, "Jaw", {{0.0f, {}}, {0.2f, {30, 0, 0}}, {0.8f, {30, 0, 0}}, {1.0f, {}}});
      Turn(c, "Spine", {{0.0f, {}}, {0.2f, {-12, 0, 0}}, {0.8f, {-12, 0, 0}}, {1.0f, {}}});
      Turn(c, kLegs[0], {{0.0f, {}}, {0.2f, {-80, 0, 0}}, {0.4f, {10, 0, 0}}, {0.6f, {}}, {1.0f, {}}});
      Turn(c, kLegs[1], {{0.0f, {}}, {0.4f, {}}, {0.6f, {-80, 0, 0}}, {0.8f, {10, 0, 0}}, {1.0f, {}}});
      break;
    case Motion::Jump:
      Keys(c, "Spine", PP::Position,
           {{0.0f, {}},
            {0.15f, {0, -0.08f * s.hip / 0.55f, 0}},
            {0.45f, {0, 0.45f * s.hip / 0.55f, 0}},
            {0.8f, {0, -0.04f, 0}},
            {1.0f, {}}});
      Turn(c, "Spine", {{0.0f, {}}, {0.25f, {-15, 0, 0}}, {0.6f, {10, 0, 0}}, {1.0f, {}}});
      for (int i = 0; i < 2; ++i)
        Turn(c, kLegs[i], {{0.0f, {}}, {0.3f, {-60, 0, 0}}, {0.7f, {-20, 0, 0}}, {1.0f, {}}});
      for (int i = 2; i < 4; ++i)
        Turn(c, kLegs[i], {{0.0f, {}}, {0.3f, {45, 0, 0}}, {0.7f, {20, 0, 0}}, {1.0f, {}}});
      Turn(c, "Tail", {{0.0f, {}}, {0.4f, {-40, 0, 0}}, {1.0f, {}}});
      break;
    case Motion::Collapse: {
      // Down on one side: the trunk rolls and sinks until it lies on the ground.
      const float drop = s.hip + s.girth * 0.5f - s.girth * 0.55f;
      Keys(c, "Spine", PP::Position,
           {{0.0f, {}}, {0.3f, {0, -drop * 0.3f, 0}}, {0.7f, {0, -drop, 0}}, {1.0f, {0, -drop, 0}}});
      Turn(c, "Spine", {{0.0f, {}}, {0.3f, {0, 0, 10}}, {0.7f, {0, 0, 85}}, {1.0f, {0, 0, 88}}});
      for (int i = 0; i < 4; ++i)
        Turn(c, kLegs[i],
             {{0.0f, {}}, {0.6f, {i < 2 ? -25.0f : 25.0f, 0, 0}}, {1.0f, {i < 2 ? -30.0f : 30.0f, 0, 0}}});
      Turn(c, "Neck", {{0.0f, {}}, {0.7f, {25, 0, -30}}, {1.0f, {30, 0, -35}}});
      Turn(c, "Jaw", {{0.0f, {}}, {0.8f, {}}, {1.0f, {15, 0, 0}}});
      break;
    }
    case Motion::Stand:
      Turn(c, "Spine", {{0.0f, {}}, {0.3f, {-35, 0, 0}}, {0.7f, {-35, 0, 0}}, {1.0f, {}}});
      Keys(c, "Spine", PP::Position,
           {{0.0f, {}}, {0.3f, {0, 0.25f * s.hip, 0}}, {0.7f, {0, 0.25f * s.hip, 0}}, {1.0f, {}}});
      for (int i = 0; i < 2; ++i) Wave(c, kLegs[i], PP::Rotation, {-50, 0, 0}, {25, 0, 0}, i * 0.5f, 2);
      for (int i = 2; i < 4; ++i)
        Turn(c, kLegs[i], {{0.0f, {}}, {0.3f, {35, 0, 0}}, {0.7f, {35, 0, 0}}, {1.0f, {}}});
      break;
    case Motion::Sit:
      Keys(c, "Spine", PP::Position, {{0.0f, {0, -0.2f * s.hip, 0}}, {1.0f, {0, -0.2f * s.hip, 0}}});
      for (int i = 0; i < 4; ++i) Turn(c, kLegs[i], {{0.0f, {-70, 0, 0}}, {1.0f, {-70, 0, 0}}});
      Wave(c, "Neck", PP::Rotation, {}, {0, 10, 0}, 0.0f, 1);
      break;
  }
}

// -------------------------------------------------------- person rig --

// Forward kinematics over a ragdoll spec: each bone turns at its joint by its
// angles, carrying the bones that hang from it. Writes every bone's pivot
// pose (how far its joint moved from rest, and its rotation) into the clip.
using Angles = std::function<glm::vec3(const std::string& bone, float u)>;
using Offset = std::function<glm::vec3(float u)>;

float Unwrap(float v, float prev) {
  while (v - prev > 180.0f) v -= 360.0f;
  while (v - prev < -180.0f) v += 360.0f;
  return v;
}

void KeyRig(AnimationClip& c, const eng::RagdollSpec& spec, int keys, const Angles& angles,
            const Offset& offset, bool eased = false) {
  const size_t n = spec.bones.size();
  std::vector<glm::vec3> lastEuler(n, glm::vec3(0.0f));
  for (int k = 0; k <= keys; ++k) {
    const float u = static_cast<float>(k) / static_cast<float>(keys);
    std::vector<glm::vec3> pos(n);
    std::vector<glm::quat> rot(n);
    for (size_t i = 0; i < n; ++i) {
      const eng::RagdollBone& b = spec.bones[i];
      const glm::quat q = eng::Transform::FromEuler(angles(b.name, u));
      glm::vec3 joint = b.parent < 0 ? b.position : b.jointPoint;
      glm::vec3 moved;
      if (b.parent < 0) {
        rot[i] = q;
        moved = joint + offset(u);
      } else {
        const size_t p = static_cast<size_t>(b.parent);
        const eng::RagdollBone& pb = spec.bones[p];
        moved = pos[p] + rot[p] * (b.jointPoint - pb.position);
        rot[i] = rot[p] * q;
      }
      pos[i] = b.parent < 0 ? moved : moved + rot[i] * (b.position - b.jointPoint);
      glm::vec3 e = eng::Transform::ToEuler(rot[i]);
      for (int a = 0; a < 3; ++a) e[a] = Unwrap(e[a], lastEuler[i][a]);
      lastEuler[i] = e;
      const std::string pivot = b.name + "Pose";
      const KeyEase ease = eased ? KeyEase::EaseInOut : KeyEase::Linear;
      c.Key(pivot, PoseProperty::Position, u * c.length, moved - joint, ease);
      c.Key(pivot, PoseProperty::Rotation, u * c.length, e, ease);
    }
  }
}

float Sin(float u, float cycles = 1.0f, float phase = 0.0f) { return std::sin(kTau * (u * cycles + phase)); }

bool Is(const std::string& bone, const char* stem, float& side) {
  if (bone.rfind(stem, 0) != 0) return false;
  side = bone.back() == 'L' ? -1.0f : 1.0f;
  return true;
}

}  // namespace

// -------------------------------------------------------------- parts --

GameObject* ModelPart(eng::Engine& e, const std::string& name, GameObject* parent, glm::vec3 at,
                      glm::vec3 size, eng::PrimitiveType mesh, glm::vec4 color, glm::vec3 euler) {
  GameObject* o = e.CreateObject(name, parent ? &parent->transform() : nullptr);
  o->transform().SetLocalPosition(at);
  if (euler != glm::vec3(0.0f)) o->transform().SetLocalEulerAngles(euler);
  o->transform().SetLocalScale(size);
  auto* m = o->AddComponent<eng::MeshRenderer>();
  m->mesh = mesh;
  m->color = color;
  return o;
}

GameObject* ModelPivot(eng::Engine& e, const std::string& name, GameObject* parent, glm::vec3 at,
                       glm::vec3 euler) {
  GameObject* o = e.CreateObject(name, parent ? &parent->transform() : nullptr);
  o->transform().SetLocalPosition(at);
  if (euler != glm::vec3(0.0f)) o->transform().SetLocalEulerAngles(euler);
  return o;
}

GameObject* UnscaledSpace(eng::Engine& e, const std::string& name, GameObject* scaled, glm::vec3 at) {
  const glm::vec3 s = scaled->transform().localScale();
  GameObject* o = e.CreateObject(name, &scaled->transform());
  o->transform().SetLocalPosition(at);
  o->transform().SetLocalScale(
      {s.x != 0 ? 1.0f / s.x : 1.0f, s.y != 0 ? 1.0f / s.y : 1.0f, s.z != 0 ? 1.0f / s.z : 1.0f});
  return o;
}

// ------------------------------------------------------------ animals --

BeastShape ShapeOf(Beast beast, float k) {
  BeastShape s;
  switch (beast) {
    case Beast::Goat:
      break;
    case Beast::Dog:
      s = {0.38f, 0.75f, 0.36f, 0.09f, 0.22f, 40.0f, 0.26f, 0.3f};
      break;
    case Beast::Deer:
      s = {0.75f, 1.0f, 0.42f, 0.08f, 0.5f, 25.0f, 0.26f, 0.15f};
      break;
    case Beast::Zebra:
      s = {0.7f, 1.3f, 0.6f, 0.12f, 0.6f, 40.0f, 0.32f, 0.45f};
      break;
    case Beast::Horse:
      s = {0.95f, 1.5f, 0.7f, 0.14f, 0.75f, 38.0f, 0.36f, 0.55f};
      break;
    case Beast::Lion:
      s = {0.55f, 1.5f, 0.62f, 0.17f, 0.3f, 55.0f, 0.45f, 0.7f};
      break;
    case Beast::Rhino:
      s = {0.55f, 2.1f, 1.1f, 0.3f, 0.25f, 70.0f, 0.62f, 0.3f};
      break;
    case Beast::Elephant:
      s = {1.05f, 2.2f, 1.5f, 0.42f, 0.2f, 70.0f, 0.9f, 0.6f};
      break;
  }
  s.hip *= k;
  s.length *= k;
  s.girth *= k;
  s.leg *= k;
  s.neck *= k;
  s.head *= k;
  s.tail *= k;
  return s;
}

BeastParts BuildBeast(eng::Engine& e, GameObject* parent, Beast beast, const BeastShape& s,
                      const BeastLook& look) {
  BeastParts out;
  const glm::vec4 coat = look.skin.empty() ? look.coat : glm::vec4(1.0f);
  auto coatPart = [&](const std::string& name, GameObject* at, glm::vec3 pos, glm::vec3 size, P mesh,
                      glm::vec3 euler = {}) {
    GameObject* o = ModelPart(e, name, at, pos, size, mesh, coat, euler);
    if (!look.skin.empty()) o->GetComponent<eng::MeshRenderer>()->texture = look.skin;
    return o;
  };
  const glm::vec4 hoof = beast == Beast::Lion || beast == Beast::Dog ? look.coat * 0.8f : look.accent;
  const float g = s.girth;
  const float spineY = s.hip + g * 0.35f;

  GameObject* base = ModelPivot(e, "SpineBase", parent, {0, spineY, 0});
  GameObject* spine = out.spine = ModelPivot(e, "Spine", base, {});
  out.trunk = coatPart("Trunk", spine, {}, {g, s.length * 0.5f, g * 1.05f}, P::Capsule, {90, 0, 0});
  if (beast == Beast::Goat || beast == Beast::Horse || beast == Beast::Zebra || beast == Beast::Deer) {
    // The belly a little lower and the chest a little deeper than the back.
    coatPart("Chest", spine, {0, -g * 0.08f, s.length * 0.3f}, {g * 0.95f, g * 1.0f, g * 0.9f}, P::Sphere);
    coatPart("Haunch", spine, {0, 0, -s.length * 0.3f}, {g * 0.95f, g * 0.95f, g * 0.9f}, P::Sphere);
  }
  if (beast == Beast::Lion) {
    // The mane round the neck.
    ModelPart(e, "Mane", spine, {0, g * 0.2f, s.length * 0.42f}, {g * 1.5f, g * 1.5f, g * 0.9f}, P::Sphere,
              look.accent);
  }
  if (beast == Beast::Zebra) {
    for (int i = 0; i < 6; ++i) {
      const float z = (static_cast<float>(i) - 2.5f) * s.length * 0.14f;
      ModelPart(e, "Stripe" + std::to_string(i + 1), spine, {0, 0, z},
                {g * 1.07f, s.length * 0.025f, g * 1.07f}, P::Cylinder, look.accent, {90, 0, 0});
    }
  }

  // Legs: upper and lower part, a hoof or paw.
  const float legTop = spineY - g * 0.2f;
  for (int i = 0; i < 4; ++i) {
    const float x = (i % 2 ? 1.0f : -1.0f) * g * 0.3f;
    const float z = (i < 2 ? 1.0f : -1.0f) * s.length * 0.36f;
    GameObject* leg = ModelPivot(e, kLegs[i], spine, {x, -g * 0.2f, z});
    const float upper = legTop * 0.5f;
    coatPart(std::string(kLegs[i]) + "Upper", leg, {0, -upper * 0.5f, 0},
             {s.leg * 1.5f, upper * 0.6f, s.leg * 1.6f}, P::Capsule);
    coatPart(std::string(kLegs[i]) + "Lower", leg, {0, -upper * 1.45f, 0}, {s.leg, upper * 0.5f, s.leg},
             P::Cylinder);
    const float hoofH = std::min(0.08f, legTop * 0.12f);
    ModelPart(e, std::string(kLegs[i]) + "Hoof", leg, {0, -legTop + hoofH * 0.5f, s.leg * 0.1f},
              {s.leg * 1.1f, hoofH, s.leg * 1.25f}, beast == Beast::Elephant ? P::Cylinder : P::Box,
              beast == Beast::Elephant ? look.coat * 0.85f : hoof);
  }

  // Neck and head.
  GameObject* neckBase =
      ModelPivot(e, "NeckBase", spine, {0, g * 0.2f, s.length * 0.42f}, {s.neckTilt, 0, 0});
  GameObject* neck = ModelPivot(e, "Neck", neckBase, {});
  const float nw = beast == Beast::Elephant || beast == Beast::Rhino ? g * 0.6f : g * 0.42f;
  coatPart("NeckMesh", neck, {0, s.neck * 0.5f, 0}, {nw, s.neck * 0.5f + nw * 0.2f, nw * 1.1f}, P::Capsule);
  if (beast == Beast::Horse || beast == Beast::Zebra) {
    ModelPart(e, "NeckMane", neck, {0, s.neck * 0.55f, -nw * 0.45f}, {nw * 0.25f, s.neck * 0.55f, nw * 0.35f},
              P::Box, beast == Beast::Zebra ? look.accent : look.accent);
  }
  GameObject* skullBase = ModelPivot(e, "SkullBase", neck, {0, s.neck, 0}, {-s.neckTilt + 10, 0, 0});
  GameObject* skull = out.skull = ModelPivot(e, "Skull", skullBase, {});
  const float h = s.head;
  coatPart("HeadMesh", skull, {0, 0, h * 0.15f}, {h * 0.8f, h * 0.8f, h * 0.95f}, P::Sphere);
  // Muzzle: long for grazers, short for the cats and the dog.
  const bool longFace =
      beast == Beast::Goat || beast == Beast::Horse || beast == Beast::Zebra || beast == Beast::Deer;
  const float muzzle = longFace ? h * 0.8f : h * 0.45f;
  coatPart("Muzzle", skull, {0, -h * 0.12f, h * 0.35f + muzzle * 0.45f}, {h * 0.5f, h * 0.45f, muzzle},
           P::Capsule, {90, 0, 0});
  ModelPart(e, "Nose", skull, {0, -h * 0.08f, h * 0.4f + muzzle * 0.9f}, {h * 0.28f, h * 0.2f, h * 0.1f},
            P::Sphere, beast == Beast::Goat ? kPink * 0.8f : kBlack);
  GameObject* jaw = ModelPivot(e, "Jaw", skull, {0, -h * 0.3f, h * 0.2f});
  coatPart("JawMesh", jaw, {0, -h * 0.02f, muzzle * 0.5f}, {h * 0.38f, h * 0.12f, muzzle * 0.8f}, P::Box);
  for (int side = 0; side < 2; ++side) {
    const float x = side ? 1.0f : -1.0f;
    const std::string sd = side ? "R" : "L";
    ModelPart(e, "Eye" + sd, skull, {x * h * 0.33f, h * 0.12f, h * 0.42f}, glm::vec3(h * 0.14f), P::Sphere,
              kBlack);
    if (beast == Beast::Elephant) {
      coatPart("Ear" + sd, skull, {x * h * 0.55f, h * 0.05f, -h * 0.05f}, {h * 0.12f, h * 0.9f, h * 0.75f},
               P::Sphere, {0, x * 25.0f, 0});
    } else if (beast != Beast::Lion && beast != Beast::Rhino) {
      const float ear =
          beast == Beast::Deer || beast == Beast::Zebra || beast == Beast::Horse ? h * 0.55f : h * 0.45f;
      coatPart("Ear" + sd, skull, {x * h * 0.42f, h * 0.32f, -h * 0.1f}, {h * 0.16f, ear * 0.5f, h * 0.1f},
               P::Capsule, {0, 0, -x * (beast == Beast::Goat ? 70.0f : 25.0f)});
    } else {
      coatPart("Ear" + sd, skull, {x * h * 0.3f, h * 0.4f, -h * 0.1f}, glm::vec3(h * 0.22f), P::Sphere);
    }
  }
  switch (beast) {
    case Beast::Goat:
      for (int side = 0; side < 2; ++side) {
        const float x = side ? 1.0f : -1.0f;
        const std::string sd = side ? "R" : "L";
        // Horns sweep up and back, the tips curling out.
        GameObject* horn =
            ModelPivot(e, "Horn" + sd, skull, {x * h * 0.2f, h * 0.35f, h * 0.05f}, {-35, 0, x * 12.0f});
        ModelPart(e, "GoatHorn" + sd, horn, {0, h * 0.28f, 0}, {h * 0.17f, h * 0.3f, h * 0.17f}, P::Capsule,
                  look.accent);
        ModelPart(e, "GoatHornTip" + sd, horn, {x * h * 0.04f, h * 0.55f, -h * 0.15f},
                  {h * 0.12f, h * 0.2f, h * 0.12f}, P::Capsule, look.accent, {-50, 0, x * 15.0f});
      }
      // The beard under the chin.
      ModelPart(e, "Beard", jaw, {0, -h * 0.22f, muzzle * 0.75f}, {h * 0.16f, h * 0.3f, h * 0.12f},
                P::Capsule, look.coat * glm::vec4(0.8f, 0.8f, 0.8f, 1.0f), {-15, 0, 0});
      break;
    case Beast::Deer:
      for (int side = 0; side < 2; ++side) {
        const float x = side ? 1.0f : -1.0f;
        const std::string sd = side ? "R" : "L";
        GameObject* a =
            ModelPivot(e, "Antler" + sd, skull, {x * h * 0.2f, h * 0.35f, 0}, {-15, 0, x * 25.0f});
        ModelPart(e, "AntlerBeam" + sd, a, {0, h * 0.5f, 0}, {h * 0.07f, h * 0.5f, h * 0.07f}, P::Cylinder,
                  look.accent);
        ModelPart(e, "AntlerTine" + sd, a, {0, h * 0.55f, h * 0.15f}, {h * 0.06f, h * 0.25f, h * 0.06f},
                  P::Cylinder, look.accent, {45, 0, 0});
        ModelPart(e, "AntlerTop" + sd, a, {x * h * 0.1f, h * 0.95f, -h * 0.05f},
                  {h * 0.06f, h * 0.2f, h * 0.06f}, P::Cylinder, look.accent, {-30, 0, x * 30.0f});
      }
      break;
    case Beast::Rhino:
      ModelPart(e, "Horn", skull, {0, h * 0.15f, h * 0.4f + muzzle * 0.8f}, {h * 0.2f, h * 0.35f, h * 0.2f},
                P::Capsule, kWhite * 0.9f, {30, 0, 0});
      ModelPart(e, "SmallHorn", skull, {0, h * 0.2f, h * 0.45f + muzzle * 0.3f},
                {h * 0.12f, h * 0.15f, h * 0.12f}, P::Capsule, kWhite * 0.9f, {20, 0, 0});
      break;
    case Beast::Elephant: {
      // The trunk hangs from the face in three parts, the tusks beside it.
      GameObject* t1 = ModelPivot(e, "TrunkTop", skull, {0, -h * 0.1f, h * 0.5f}, {20, 0, 0});
      coatPart("TrunkUpper", t1, {0, -h * 0.3f, 0}, {h * 0.28f, h * 0.3f, h * 0.28f}, P::Capsule);
      GameObject* t2 = ModelPivot(e, "TrunkMid", t1, {0, -h * 0.6f, 0}, {-10, 0, 0});
      coatPart("TrunkLower", t2, {0, -h * 0.3f, 0}, {h * 0.2f, h * 0.32f, h * 0.2f}, P::Capsule);
      for (int side = 0; side < 2; ++side) {
        const float x = side ? 1.0f : -1.0f;
        ModelPart(e, side ? "TuskR" : "TuskL", skull, {x * h * 0.22f, -h * 0.35f, h * 0.5f},
                  {h * 0.1f, h * 0.3f, h * 0.1f}, P::Capsule, kWhite, {-60, 0, 0});
      }
      break;
    }
    default:
      break;
  }

  // The tail.
  GameObject* tailBase = ModelPivot(e, "TailBase", spine, {0, g * 0.25f, -s.length * 0.5f},
                                    {beast == Beast::Goat || beast == Beast::Deer ? -30.0f : -150.0f, 0, 0});
  GameObject* tail = ModelPivot(e, "Tail", tailBase, {});
  const bool tuft =
      beast == Beast::Lion || beast == Beast::Zebra || beast == Beast::Elephant || beast == Beast::Rhino;
  const float tw = beast == Beast::Horse ? s.tail * 0.35f : std::max(0.04f, s.tail * 0.2f);
  coatPart("TailMesh", tail, {0, s.tail * 0.5f, 0}, {tw, s.tail * 0.5f, tw}, P::Capsule);
  if (tuft || beast == Beast::Horse)
    ModelPart(e, "TailTuft", tail, {0, s.tail, 0},
              {tw * 1.6f, s.tail * (beast == Beast::Horse ? 0.5f : 0.15f), tw * 1.6f}, P::Capsule,
              look.accent);
  return out;
}

std::shared_ptr<AnimationClip> BeastClip(const std::string& name, float length, WrapMode mode,
                                         const BeastShape& shape) {
  auto c = NewClip(name, length, mode);
  BuildMotion(*c, MotionOf(name), shape);
  return c;
}

// ------------------------------------------------------------ things --

void DressWheel(eng::Engine& e, GameObject* wheel) {
  if (auto* m = wheel->GetComponent<eng::MeshRenderer>()) m->SetEnabled(false);
  ModelPart(e, "Tyre", wheel, {}, {1.0f, 0.5f, 1.0f}, P::Cylinder, {0.08f, 0.08f, 0.08f, 1}, {0, 0, 90});
  ModelPart(e, "Hub", wheel, {}, {0.55f, 0.55f, 0.55f}, P::Cylinder, {0.75f, 0.75f, 0.78f, 1}, {0, 0, 90});
}

void DressCar(eng::Engine& e, GameObject* car, glm::vec3 at, glm::vec3 size, bool wheels) {
  const glm::vec4 glass{0.15f, 0.2f, 0.28f, 1}, lamp{1.0f, 0.95f, 0.7f, 1}, rear{0.85f, 0.08f, 0.06f, 1},
      chrome{0.7f, 0.7f, 0.72f, 1};
  const float top = at.y + size.y * 0.5f, front = at.z + size.z * 0.5f, back = at.z - size.z * 0.5f;
  // Windscreen, rear window and the side windows of the cabin above the body.
  ModelPart(e, "Windscreen", car, {at.x, top + size.y * 0.35f, at.z + size.z * 0.2f},
            {size.x * 0.84f, size.y * 0.55f, 0.06f}, P::Box, glass, {-25, 0, 0});
  ModelPart(e, "RearWindow", car, {at.x, top + size.y * 0.35f, at.z - size.z * 0.32f},
            {size.x * 0.84f, size.y * 0.5f, 0.06f}, P::Box, glass, {20, 0, 0});
  for (int side = 0; side < 2; ++side) {
    const float x = (side ? 1.0f : -1.0f) * size.x * 0.45f;
    const std::string sd = side ? "R" : "L";
    ModelPart(e, "SideWindow" + sd, car, {at.x + x, top + size.y * 0.4f, at.z - size.z * 0.06f},
              {0.04f, size.y * 0.45f, size.z * 0.4f}, P::Box, glass);
    ModelPart(e, "HeadLight" + sd, car, {at.x + x * 0.75f, at.y + size.y * 0.15f, front + 0.01f},
              {size.x * 0.18f, size.y * 0.2f, 0.05f}, P::Box, lamp);
    ModelPart(e, "TailLight" + sd, car, {at.x + x * 0.8f, at.y + size.y * 0.2f, back - 0.01f},
              {size.x * 0.15f, size.y * 0.15f, 0.05f}, P::Box, rear);
    if (!wheels) continue;
    for (int axle = 0; axle < 2; ++axle) {
      const float z = at.z + (axle ? -1.0f : 1.0f) * size.z * 0.32f;
      GameObject* w = ModelPivot(e, "Wheel" + sd + (axle ? "Rear" : "Front"), car,
                                 {at.x + (side ? 1.0f : -1.0f) * size.x * 0.5f, at.y - size.y * 0.35f, z});
      w->transform().SetLocalScale({0.3f, 0.75f, 0.75f});
      DressWheel(e, w);
    }
  }
  ModelPart(e, "FrontBumper", car, {at.x, at.y - size.y * 0.3f, front + 0.06f},
            {size.x * 1.02f, size.y * 0.18f, 0.12f}, P::Box, chrome);
  ModelPart(e, "RearBumper", car, {at.x, at.y - size.y * 0.3f, back - 0.06f},
            {size.x * 1.02f, size.y * 0.18f, 0.12f}, P::Box, chrome);
}

void DressHouse(eng::Engine& e, GameObject* walls, GameObject* roof) {
  const glm::vec3 w = walls->transform().localScale();
  GameObject* face =
      UnscaledSpace(e, walls->name() + "Face", walls, {0, -0.5f, 0});  // at the foot of the walls
  const glm::vec4 wood{0.45f, 0.28f, 0.15f, 1}, pane{0.35f, 0.55f, 0.75f, 1}, frame{0.95f, 0.95f, 0.9f, 1};
  // Door and windows on both long sides, so the houses look lived in from the ring's inside.
  for (int side = 0; side < 2; ++side) {
    const float z = (side ? 1.0f : -1.0f) * (w.z * 0.5f + 0.03f);
    const std::string sd = side ? "Back" : "Front";
    ModelPart(e, "Door" + sd, face, {0, 1.0f, z}, {1.1f, 2.0f, 0.08f}, P::Box, wood);
    ModelPart(e, "DoorKnob" + sd, face, {0.35f, 1.0f, z * 1.01f}, glm::vec3(0.12f), P::Sphere,
              {0.9f, 0.8f, 0.3f, 1});
    for (int k = 0; k < 2; ++k) {
      const float x = (k ? 1.0f : -1.0f) * w.x * 0.3f;
      ModelPart(e, "WindowFrame" + sd + std::to_string(k), face, {x, w.y * 0.55f, z}, {1.3f, 1.2f, 0.06f},
                P::Box, frame);
      ModelPart(e, "Window" + sd + std::to_string(k), face, {x, w.y * 0.55f, z * 1.005f}, {1.1f, 1.0f, 0.06f},
                P::Box, pane);
    }
  }
  if (!roof) return;
  // A pitched roof over the flat one: two slopes meeting at the ridge, and a chimney.
  if (auto* m = roof->GetComponent<eng::MeshRenderer>()) {
    const glm::vec4 tile = m->color;
    const glm::vec3 r = roof->transform().localScale();
    GameObject* top = UnscaledSpace(e, roof->name() + "Slopes", roof, {0, -0.5f, 0});
    const float run = r.z * 0.5f, rise = r.y * 1.6f;
    const float slope = std::sqrt(run * run + rise * rise);
    const float angle = glm::degrees(std::atan2(rise, run));
    for (int side = 0; side < 2; ++side) {
      const float s = side ? 1.0f : -1.0f;
      ModelPart(e, side ? "RoofSlopeBack" : "RoofSlopeFront", top, {0, rise * 0.5f + 0.1f, s * run * 0.5f},
                {r.x, 0.2f, slope + 0.3f}, P::Box, tile, {s * angle, 0, 0});
    }
    ModelPart(e, "Chimney", top, {r.x * 0.3f, rise * 0.8f, -run * 0.35f}, {0.7f, rise, 0.7f}, P::Box,
              {0.55f, 0.3f, 0.25f, 1});
  }
}

// ------------------------------------------------------------- people --

PersonLook PersonLookOf(int n) {
  static const PersonLook looks[6] = {
      {{0.80f, 0.20f, 0.20f, 1},
       {0.20f, 0.25f, 0.45f, 1},
       {0.95f, 0.78f, 0.62f, 1},
       {0.25f, 0.15f, 0.08f, 1}},
      {{0.20f, 0.55f, 0.30f, 1},
       {0.35f, 0.28f, 0.20f, 1},
       {0.70f, 0.50f, 0.35f, 1},
       {0.08f, 0.06f, 0.05f, 1}},
      {{0.95f, 0.80f, 0.20f, 1},
       {0.15f, 0.15f, 0.18f, 1},
       {0.90f, 0.72f, 0.58f, 1},
       {0.85f, 0.70f, 0.30f, 1}},
      {{0.30f, 0.45f, 0.85f, 1},
       {0.45f, 0.40f, 0.35f, 1},
       {0.55f, 0.38f, 0.25f, 1},
       {0.10f, 0.08f, 0.06f, 1}},
      {{0.85f, 0.45f, 0.70f, 1},
       {0.25f, 0.30f, 0.55f, 1},
       {0.97f, 0.82f, 0.70f, 1},
       {0.55f, 0.25f, 0.10f, 1}},
      {{0.95f, 0.95f, 0.92f, 1},
       {0.20f, 0.20f, 0.22f, 1},
       {0.80f, 0.60f, 0.45f, 1},
       {0.60f, 0.60f, 0.60f, 1}},
  };
  return looks[static_cast<size_t>(std::abs(n)) % 6];
}

void DressPerson(eng::Engine& e, GameObject* figure, const eng::RagdollSpec& spec,
                 const std::vector<GameObject*>& bones, const PersonLook& look) {
  for (size_t i = 0; i < spec.bones.size(); ++i) {
    const eng::RagdollBone& b = spec.bones[i];
    const glm::vec3 joint = b.parent < 0 ? b.position : b.jointPoint;
    GameObject* holder = nullptr;
    if (i < bones.size() && bones[i]) {
      GameObject* bone = bones[i];
      if (auto* box = bone->GetComponent<eng::MeshRenderer>()) box->SetEnabled(false);
      holder = UnscaledSpace(e, b.name + "Look", bone, (joint - b.position) / b.size);
    } else {
      holder = ModelPivot(e, b.name + "Joint", figure, joint);
    }
    GameObject* pose = ModelPivot(e, b.name + "Pose", holder, {});
    const glm::vec3 c = b.position - joint;  // the bone's centre from its joint
    const glm::vec3 sz = b.size;
    float side = 0;
    if (b.name == "Pelvis") {
      ModelPart(e, "Hips", pose, c, sz * glm::vec3(1.0f, 1.0f, 1.1f), P::Box, look.trousers);
      ModelPart(e, "Belt", pose, c + glm::vec3(0, sz.y * 0.45f, 0), sz * glm::vec3(1.03f, 0.18f, 1.13f),
                P::Box, look.trousers * 0.5f);
    } else if (b.name == "Chest") {
      ModelPart(e, "Torso", pose, c, sz * glm::vec3(1.0f, 1.0f, 1.0f), P::Box, look.shirt);
      ModelPart(e, "Shoulders", pose, c + glm::vec3(0, sz.y * 0.38f, 0),
                {sz.x * 1.15f, sz.y * 0.3f, sz.z * 0.95f}, P::Capsule, look.shirt, {0, 0, 90});
      ModelPart(e, "NeckSkin", pose, c + glm::vec3(0, sz.y * 0.55f, 0),
                {sz.x * 0.28f, sz.y * 0.12f, sz.x * 0.28f}, P::Cylinder, look.skinTone);
    } else if (b.name == "Head") {
      ModelPart(e, "Face", pose, c, {sz.x * 0.95f, sz.y * 1.0f, sz.z * 0.95f}, P::Sphere, look.skinTone);
      ModelPart(e, "Hair", pose, c + glm::vec3(0, sz.y * 0.2f, -sz.z * 0.08f),
                {sz.x, sz.y * 0.7f, sz.z * 0.95f}, P::Sphere, look.hair);
      ModelPart(e, "Nose", pose, c + glm::vec3(0, -sz.y * 0.02f, sz.z * 0.47f), glm::vec3(sz.x * 0.16f),
                P::Sphere, look.skinTone * 0.92f);
      for (int s = 0; s < 2; ++s)
        ModelPart(e, s ? "EyeR" : "EyeL", pose,
                  c + glm::vec3((s ? 1.0f : -1.0f) * sz.x * 0.2f, sz.y * 0.08f, sz.z * 0.42f),
                  glm::vec3(sz.x * 0.12f), P::Sphere, kBlack);
    } else if (Is(b.name, "UpperArm", side)) {
      ModelPart(e, "Sleeve" + std::string(side < 0 ? "L" : "R"), pose, c,
                {sz.x * 1.2f, sz.y * 0.55f, sz.z * 1.2f}, P::Capsule, look.shirt);
    } else if (Is(b.name, "Forearm", side)) {
      const std::string sd = side < 0 ? "L" : "R";
      ModelPart(e, "Arm" + sd, pose, c, {sz.x, sz.y * 0.55f, sz.z}, P::Capsule, look.skinTone);
      ModelPart(e, "Hand" + sd, pose, c - glm::vec3(0, sz.y * 0.55f, 0), glm::vec3(sz.x * 1.25f), P::Sphere,
                look.skinTone);
    } else if (Is(b.name, "Thigh", side)) {
      ModelPart(e, "Leg" + std::string(side < 0 ? "L" : "R"), pose, c,
                {sz.x * 1.05f, sz.y * 0.56f, sz.z * 1.05f}, P::Capsule, look.trousers);
    } else if (Is(b.name, "Shin", side)) {
      const std::string sd = side < 0 ? "L" : "R";
      ModelPart(e, "Shin" + sd + "Mesh", pose, c, {sz.x, sz.y * 0.52f, sz.z}, P::Capsule, look.trousers);
      ModelPart(e, "Shoe" + sd, pose, c + glm::vec3(0, -sz.y * 0.45f, sz.z * 0.35f),
                {sz.x * 1.1f, sz.y * 0.16f, sz.z * 2.0f}, P::Box, glm::vec4(0.15f, 0.1f, 0.08f, 1.0f));
    }
  }
}

std::shared_ptr<AnimationClip> PersonClip(const std::string& name, float length, WrapMode mode,
                                          const eng::RagdollSpec& spec) {
  auto c = NewClip(name, length, mode);
  std::string n = name;
  if (!n.empty()) n[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(n[0])));
  const float h = spec.bones.empty() ? 1.0f : spec.bones[0].position.y;  // hip height
  float side = 0;
  if (n == "Walk" || n == "Run") {
    const bool run = n == "Run";
    const float swing = run ? 42.0f : 24.0f, knee = run ? 75.0f : 35.0f, arm = run ? 40.0f : 22.0f;
    KeyRig(
        *c, spec, 16,
        [&](const std::string& b, float u) -> glm::vec3 {
          if (Is(b, "Thigh", side)) return {swing * Sin(u, 1, side < 0 ? 0.0f : 0.5f), 0, 0};
          if (Is(b, "Shin", side)) {
            // The knee bends while the leg comes forward.
            const float s = Sin(u, 1, (side < 0 ? 0.0f : 0.5f) + 0.2f);
            return {knee * std::max(0.0f, s) + 5.0f, 0, 0};
          }
          if (Is(b, "UpperArm", side)) return {-arm * Sin(u, 1, side < 0 ? 0.0f : 0.5f), 0, -side * 6.0f};
          if (Is(b, "Forearm", side)) return {run ? -80.0f : -20.0f, 0, 0};
          if (b == "Chest") return {run ? 12.0f : 3.0f, 6.0f * Sin(u, 1, 0.25f), 0};
          if (b == "Head") return {run ? -8.0f : 0.0f, 0, 0};
          return {};
        },
        [&](float u) { return glm::vec3(0, (run ? 0.06f : 0.03f) * h * std::abs(Sin(u, 1, 0.0f)), 0); });
  } else if (n == "Fly") {
    KeyRig(
        *c, spec, 8,
        [&](const std::string& b, float u) -> glm::vec3 {
          if (Is(b, "UpperArm", side))
            return {20.0f * Sin(u, 2), 0, side * (140.0f + 20.0f * Sin(u, 2, 0.25f))};
          if (Is(b, "Forearm", side)) return {-30.0f, 0, 0};
          if (Is(b, "Thigh", side)) return {-30.0f * Sin(u, 2, side < 0 ? 0.0f : 0.5f), 0, side * 20.0f};
          if (Is(b, "Shin", side)) return {40.0f, 0, 0};
          if (b == "Head") return {-20.0f, 0, 0};
          return {};
        },
        [](float) { return glm::vec3(0.0f); });
  } else if (n == "GetUp" || n == "Getup") {
    // From lying on the back to standing.
    KeyRig(
        *c, spec, 8,
        [&](const std::string& b, float u) -> glm::vec3 {
          const float lie = 1.0f - glm::smoothstep(0.1f, 0.9f, u);
          if (b == "Pelvis") return {-85.0f * lie, 0, 0};
          if (Is(b, "Thigh", side)) return {-70.0f * std::sin(3.14159f * u), 0, 0};
          if (Is(b, "Shin", side)) return {100.0f * std::sin(3.14159f * u), 0, 0};
          if (Is(b, "UpperArm", side)) return {-40.0f * lie, 0, side * 30.0f * lie};
          if (b == "Chest") return {30.0f * std::sin(3.14159f * u), 0, 0};
          return {};
        },
        [&](float u) {
          const float lie = 1.0f - glm::smoothstep(0.1f, 0.9f, u);
          return glm::vec3(0, -(h - 0.12f * h) * lie, 0);
        });
  } else if (n == "Ride") {
    KeyRig(
        *c, spec, 8,
        [&](const std::string& b, float u) -> glm::vec3 {
          if (Is(b, "Thigh", side)) return {-75.0f, 0, side * 28.0f};
          if (Is(b, "Shin", side)) return {70.0f, 0, -side * 20.0f};
          if (Is(b, "UpperArm", side)) return {-45.0f, 0, -side * 8.0f};
          if (Is(b, "Forearm", side)) return {-40.0f, 0, 0};
          if (b == "Chest") return {10.0f + 4.0f * Sin(u, 2), 0, 0};
          return {};
        },
        [&](float u) { return glm::vec3(0, 0.02f * h * Sin(u, 2), 0); });
  } else {
    // Idle: breathing, a look round, the arms hanging.
    KeyRig(
        *c, spec, 8,
        [&](const std::string& b, float u) -> glm::vec3 {
          if (b == "Chest") return {2.0f * Sin(u, 2), 0, 0};
          if (b == "Head") return {3.0f * Sin(u, 2, 0.25f), 30.0f * Sin(u), 0};
          if (Is(b, "UpperArm", side)) return {4.0f * Sin(u, 1, side < 0 ? 0.0f : 0.5f), 0, -side * 5.0f};
          if (Is(b, "Forearm", side)) return {-10.0f, 0, 0};
          return {};
        },
        [&](float u) { return glm::vec3(0, 0.005f * h * Sin(u, 2), 0); });
  }
  return c;
}

void AddCurves(AnimationClip& into, const AnimationClip& from) {
  for (const eng::PoseCurve& curve : from.curves)
    for (const eng::PoseKey& k : curve.keys)
      into.Key(curve.part, curve.property, k.time * into.length / std::max(from.length, 1e-6f), k.value,
               k.ease);
}

// ------------------------------------------------------------- riders --

glm::vec4 GoatCoat(int number) {
  static constexpr glm::vec4 kCoats[5] = {{0.95f, 0.95f, 0.92f, 1},
                                          {0.55f, 0.38f, 0.25f, 1},
                                          {0.25f, 0.22f, 0.20f, 1},
                                          {0.80f, 0.70f, 0.45f, 1},
                                          {0.65f, 0.65f, 0.70f, 1}};
  return kCoats[static_cast<size_t>(((number - 1) % 5 + 5) % 5)];
}

namespace {

struct RunClip {
  const char* name;
  const char* beast;  // the motion's name for the animal
  const char* person;
  float length;
  WrapMode mode;
};
constexpr RunClip kRunClips[] = {
    {RunClips::kIdle, "Idle", "Ride", 2.5f, WrapMode::Loop},
    {RunClips::kWalk, "Walk", "Ride", 1.1f, WrapMode::Loop},
    {RunClips::kTrot, "Trot", "Ride", 0.7f, WrapMode::Loop},
    {RunClips::kRun, "Run", "Ride", 0.55f, WrapMode::Loop},
    {RunClips::kJump, "Jump", "Ride", 0.8f, WrapMode::Once},
    {RunClips::kCollapse, "Collapse", "Ride", 1.2f, WrapMode::ClampForever},
};

eng::Animation* AddRunClips(GameObject* o, const BeastShape& shape, const eng::RagdollSpec* rider,
                            const char* first) {
  auto* anim = o->AddComponent<eng::Animation>();
  for (const RunClip& r : kRunClips) {
    auto c = BeastClip(r.beast, r.length, r.mode, shape);
    c->name = r.name;
    if (rider) AddCurves(*c, *PersonClip(r.person, r.length, r.mode, *rider));
    anim->AddClip(c);
    if (std::string(r.name) == first) anim->clip = c;
  }
  anim->Play();  // the object is awake already: its default clip starts now
  return anim;
}

}  // namespace

GameObject* BuildHorseWithRider(eng::Engine& e, const std::string& name, const glm::vec3& position,
                                int coat) {
  static constexpr glm::vec4 kHorseCoats[4] = {
      {0.45f, 0.28f, 0.15f, 1}, {0.15f, 0.12f, 0.10f, 1}, {0.85f, 0.82f, 0.78f, 1}, {0.70f, 0.50f, 0.30f, 1}};
  GameObject* root = e.CreateObject(name);
  root->transform().SetPosition(position);
  const BeastShape shape = ShapeOf(Beast::Horse);
  BeastLook look;
  look.coat = kHorseCoats[static_cast<size_t>(std::abs(coat)) % 4];
  look.accent = coat % 4 == 2 ? glm::vec4(0.6f, 0.6f, 0.6f, 1) : glm::vec4(0.1f, 0.08f, 0.06f, 1);
  BeastParts horse = BuildBeast(e, root, Beast::Horse, shape, look);
  // Saddle and rider on the horse's back, so they move with it.
  ModelPart(e, "Saddle", horse.spine, {0, shape.girth * 0.48f, shape.length * 0.05f},
            {shape.girth * 0.8f, shape.girth * 0.12f, shape.length * 0.3f}, P::Box, {0.35f, 0.15f, 0.08f, 1});
  GameObject* seat =
      ModelPivot(e, "Rider", horse.spine, {0, shape.girth * 0.5f - 0.9f * 0.95f, shape.length * 0.05f});
  const eng::RagdollSpec rider = eng::HumanoidRagdoll(1.7f);
  DressPerson(e, seat, rider, {}, PersonLookOf(0));
  // A rider's cap.
  if (eng::Transform* head = seat->transform().Find("HeadJoint/HeadPose"))
    ModelPart(e, "Cap", head->gameObject(), {0, 0.2f, 0.02f}, {0.24f, 0.1f, 0.26f}, P::Sphere,
              {0.1f, 0.1f, 0.1f, 1});
  AddRunClips(root, shape, &rider, RunClips::kIdle);
  return root;
}

GameObject* BuildGoatRunner(eng::Engine& e, const std::string& name, const glm::vec3& position, int number) {
  GameObject* root = e.CreateObject(name);
  root->transform().SetPosition(position);
  const BeastShape shape = ShapeOf(Beast::Goat);
  BeastLook look;
  look.coat = GoatCoat(number);
  look.accent = {0.35f, 0.3f, 0.25f, 1};
  BuildBeast(e, root, Beast::Goat, shape, look);
  AddRunClips(root, shape, nullptr, RunClips::kRun);
  return root;
}

}  // namespace scenes
