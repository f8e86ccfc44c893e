#pragma once
// The record on each breakable prop: its kind (points and piece mass), where
// it stood, whether it has been reported for points, its hit effect and its
// pieces (the children that break off).
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/level/props/ObjectType.h"

namespace game {

class ObjectID : public eng::Component {
 public:
  eOBJECT_TYPE mObjectType = eOBJECT_TYPE::NONE;
  glm::vec3 mv_ObjectPosition{0.0f};  // world position when the prop starts
  glm::vec3 mv_ObjectRotation{0.0f};  // Euler angles when the prop starts
  bool mb_ISCollided = false;         // reported for points
  eng::Ref<eng::GameObject> mg_Particle;
  std::vector<eng::Ref<eng::GameObject>> objChildren;  // the pieces
  float delayTime = 0.0f;                              // debris clock of the vehicle mode
  float RestTime = 4.0f;

  void Start() override;

  // Mass of one piece of this kind (a third of it while a car is driven);
  // also restarts the debris clock.
  float getMassBasedOnObjectType();
  // The mass table on its own, without the car's divisor.
  static float MassOfKind(eOBJECT_TYPE kind);

  // One physics step of a vehicle still touching the prop: after RestTime of
  // contact with a reported prop, the pieces lose their colliders.
  void CustomUpdateUpdate();
  void destroyRigidBodiesOfAllChild();

 private:
  bool warnedNoLevel_ = false;
};

}  // namespace game
