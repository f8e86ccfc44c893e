#pragma once
// Ragdolls from the physics joints: a figure (a bystander, an animal) is a
// root object whose child bones each carry a box, a rigid body and a joint to
// the bone they hang from: ball joints with twist and swing limits
// (CharacterJoint) at the hips, shoulders, spine and neck, hinges
// (HingeJoint) at the knees and elbows. Kinematic, the bones follow the
// figure as it is moved or animated; loose, the figure goes limp and falls by
// physics, the joints holding it together.
//
// The bones are direct children of the figure, so moving the figure moves
// them all; the figure itself carries no body of its own (its own collider,
// when it has one, is the one the rest of the world bumps into while it walks).
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

class Engine;
class GameObject;

enum class RagdollJoint { None, Hinge, Character };

struct RagdollBone {
  std::string name;
  int parent = -1;         // the bone it hangs from (-1: none, the root bone)
  glm::vec3 position{};    // centre, in the figure's space
  glm::vec3 size{1.0f};    // the box
  float massShare = 0.0f;  // of the figure's mass
  RagdollJoint joint = RagdollJoint::None;
  glm::vec3 jointPoint{};                   // where it joins its parent, in the figure's space
  glm::vec3 axis{1.0f, 0.0f, 0.0f};         // hinge axis, or twist axis (bone space)
  float limitLow = 0.0f, limitHigh = 0.0f;  // hinge limits, degrees
  float twist = 20.0f, swing = 40.0f;       // ball-joint limits, degrees
};

struct RagdollSpec {
  std::vector<RagdollBone> bones;
  float mass = 60.0f;
  bool kinematic = true;  // built following the figure
  std::string boneTag = "Untagged";
  glm::vec4 color{0.8f, 0.6f, 0.5f, 1.0f};
};

// A standing person of `height` units, feet at the figure's origin, facing +z.
RagdollSpec HumanoidRagdoll(float height = 1.8f, float mass = 60.0f);
// A four-legged animal `length` units long, feet at the origin, facing +z.
RagdollSpec QuadrupedRagdoll(float length = 1.4f, float mass = 40.0f);

// Builds the bones under `figure`; returns them in the spec's order.
std::vector<GameObject*> BuildRagdoll(Engine& engine, GameObject& figure, const RagdollSpec& spec);

// Every rigid body on `figure` and below it kinematic (true) or loose.
void SetRagdollKinematic(GameObject& figure, bool kinematic);

}  // namespace eng
