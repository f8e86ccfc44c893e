#include "engine/ragdoll/Ragdoll.h"

#include "engine/core/Engine.h"
#include "engine/core/MeshRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joints.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

namespace {

RagdollBone Bone(std::string name, int parent, glm::vec3 pos, glm::vec3 size, float share, RagdollJoint joint,
                 glm::vec3 jointPoint, glm::vec3 axis = {1, 0, 0}) {
  RagdollBone b;
  b.name = std::move(name);
  b.parent = parent;
  b.position = pos;
  b.size = size;
  b.massShare = share;
  b.joint = joint;
  b.jointPoint = jointPoint;
  b.axis = axis;
  return b;
}

// Positions, box sizes and joint points change together, so the boxes still meet at their joints.
// Mass and angle limits are left as they are.
void Scale(RagdollSpec& spec, float s) {
  for (RagdollBone& b : spec.bones) {
    b.position *= s;
    b.size *= s;
    b.jointPoint *= s;
  }
}

}  // namespace

RagdollSpec HumanoidRagdoll(float height, float mass) {
  using J = RagdollJoint;
  const glm::vec3 up{0, 1, 0};
  RagdollSpec spec;
  spec.mass = mass;
  auto& b = spec.bones;
  // The shares add up to 1: 0.48 for pelvis, chest and head, plus 0.26 for the arm and leg of each
  // side. The pelvis box ends at 1.0 + 0.11 = 1.11, which is where the chest's joint sits.
  b.push_back(Bone("Pelvis", -1, {0, 1.0f, 0}, {0.34f, 0.22f, 0.2f}, 0.15f, J::None, {}));
  b.push_back(Bone("Chest", 0, {0, 1.32f, 0}, {0.38f, 0.42f, 0.22f}, 0.25f, J::Character, {0, 1.11f, 0}, up));
  b.push_back(Bone("Head", 1, {0, 1.66f, 0}, {0.22f, 0.24f, 0.22f}, 0.08f, J::Character, {0, 1.53f, 0}, up));
  for (int side = 0; side < 2; ++side) {
    const float x = side == 0 ? -1.0f : 1.0f;
    const std::string s = side == 0 ? "L" : "R";
    // Taken before the push, so it is the index the new upper arm will get: 3 on the left, 7 on
    // the right.
    const int upperArm = static_cast<int>(b.size());
    b.push_back(Bone("UpperArm" + s, 1, {0.25f * x, 1.38f, 0}, {0.1f, 0.3f, 0.1f}, 0.04f, J::Character,
                     {0.25f * x, 1.52f, 0}, up));
    b.push_back(Bone("Forearm" + s, upperArm, {0.25f * x, 1.08f, 0}, {0.09f, 0.3f, 0.09f}, 0.03f, J::Hinge,
                     {0.25f * x, 1.23f, 0}));
    const int thigh = static_cast<int>(b.size());
    b.push_back(Bone("Thigh" + s, 0, {0.1f * x, 0.67f, 0}, {0.14f, 0.44f, 0.14f}, 0.1f, J::Character,
                     {0.1f * x, 0.89f, 0}, up));
    b.push_back(Bone("Shin" + s, thigh, {0.1f * x, 0.23f, 0}, {0.12f, 0.44f, 0.12f}, 0.09f, J::Hinge,
                     {0.1f * x, 0.45f, 0}));
  }
  for (RagdollBone& bone : b)
    if (bone.joint == J::Hinge) {
      bone.limitLow = -120.0f;
      bone.limitHigh = 0.0f;
    }
  // The table is laid out for a height of 1.8, so asking for 0.9 halves it.
  Scale(spec, height / 1.8f);
  return spec;
}

RagdollSpec QuadrupedRagdoll(float length, float mass) {
  using J = RagdollJoint;
  RagdollSpec spec;
  spec.mass = mass;
  spec.color = {0.55f, 0.45f, 0.35f, 1.0f};
  auto& b = spec.bones;
  b.push_back(Bone("Body", -1, {0, 0.8f, 0}, {0.45f, 0.45f, 1.1f}, 0.55f, J::None, {}));
  b.push_back(Bone("Head", 0, {0, 1.15f, 0.65f}, {0.25f, 0.3f, 0.35f}, 0.1f, J::Character, {0, 1.0f, 0.5f},
                   {0, 0, 1}));
  const char* names[4] = {"LegFL", "LegFR", "LegBL", "LegBR"};
  for (int i = 0; i < 4; ++i) {
    const float x = i % 2 == 0 ? -0.15f : 0.15f;
    const float z = i < 2 ? 0.42f : -0.42f;
    // The mass again adds up to 1: 0.55 + 0.1 + 4 * 0.0875.
    RagdollBone leg = Bone(names[i], 0, {x, 0.32f, z}, {0.12f, 0.6f, 0.12f}, 0.0875f, J::Hinge, {x, 0.6f, z});
    leg.limitLow = -45.0f;
    leg.limitHigh = 45.0f;
    b.push_back(leg);
  }
  Scale(spec, length / 1.4f);
  return spec;
}

std::vector<GameObject*> BuildRagdoll(Engine& engine, GameObject& figure, const RagdollSpec& spec) {
  std::vector<GameObject*> bones;
  std::vector<Rigidbody*> bodies;
  for (const RagdollBone& def : spec.bones) {
    GameObject* o = engine.CreateObject(def.name, &figure.transform());
    o->SetTag(spec.boneTag);
    o->transform().SetLocalPosition(def.position);
    o->transform().SetLocalScale(def.size);
    auto* mesh = o->AddComponent<MeshRenderer>();
    mesh->mesh = PrimitiveType::Box;
    mesh->color = spec.color;
    o->AddComponent<BoxCollider>();
    auto* rb = o->AddComponent<Rigidbody>();
    rb->SetMass(std::max(0.01f, spec.mass * def.massShare));
    rb->SetKinematic(spec.kinematic);
    Rigidbody* parent = def.parent >= 0 && def.parent < static_cast<int>(bodies.size())
                            ? bodies[static_cast<size_t>(def.parent)]
                            : nullptr;
    if (parent && def.joint != RagdollJoint::None) {
      // The joint point in the bone's own (scaled) space.
      const glm::vec3 anchor = (def.jointPoint - def.position) / def.size;
      if (def.joint == RagdollJoint::Hinge) {
        auto* j = o->AddComponent<HingeJoint>();
        j->connectedBody = parent;
        j->anchor = anchor;
        j->axis = def.axis;
        j->useLimits = def.limitLow != 0.0f || def.limitHigh != 0.0f;
        j->minAngle = def.limitLow;
        j->maxAngle = def.limitHigh;
      } else {
        auto* j = o->AddComponent<CharacterJoint>();
        j->connectedBody = parent;
        j->anchor = anchor;
        j->axis = def.axis;
        j->swingAxis = std::abs(def.axis.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        j->twistLimit = def.twist;
        j->swing1Limit = def.swing;
        j->swing2Limit = def.swing;
      }
    }
    bones.push_back(o);
    bodies.push_back(rb);
  }
  return bones;
}

void SetRagdollKinematic(GameObject& figure, bool kinematic) {
  for (Rigidbody* rb : figure.GetComponentsInChildren<Rigidbody>(true)) rb->SetKinematic(kinematic);
}

}  // namespace eng
