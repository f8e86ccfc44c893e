#include "game/level/props/ObjectID.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "game/level/flow/GameplayManager.h"

namespace game {

void ObjectID::Start() {
  mv_ObjectPosition = gameObject()->transform().position();
  mv_ObjectRotation = gameObject()->transform().eulerAngles();
}

float ObjectID::MassOfKind(eOBJECT_TYPE kind) {
  switch (kind) {
    case eOBJECT_TYPE::WOODENBOX:
      return 0.5f;
    case eOBJECT_TYPE::APPLE_FRUIT_BOX:
    case eOBJECT_TYPE::WATERMELON_BOX:
    case eOBJECT_TYPE::MANGO_BOX:
      return 1.25f;
    case eOBJECT_TYPE::CART:
      return 40.0f;
    case eOBJECT_TYPE::CART_WHEEL:
      return 10.0f;
    case eOBJECT_TYPE::BANANA_TREE:
      return 5.0f;
    case eOBJECT_TYPE::FENCE:
    case eOBJECT_TYPE::GRAPES:
    case eOBJECT_TYPE::WOOD:
      return 2.0f;
    case eOBJECT_TYPE::PUMPKIN:
    case eOBJECT_TYPE::CABBAGE:
    case eOBJECT_TYPE::SUNFLOWER:
      return 1.0f;
    case eOBJECT_TYPE::REDFLOWER:
      return 4.0f;
    case eOBJECT_TYPE::POT:
    case eOBJECT_TYPE::FRUIT_SHOP:
    case eOBJECT_TYPE::WOODEN_BUCKET:
      return 25.0f;
    case eOBJECT_TYPE::BARREL:
    case eOBJECT_TYPE::WOODEN_BOX_1:
    case eOBJECT_TYPE::WOODEN_BOX_2:
    case eOBJECT_TYPE::WOODEN_BOX_3:
      return 0.25f;
    default:
      return 1.0f;
  }
}

float ObjectID::getMassBasedOnObjectType() {
  delayTime = 0.0f;
  float mass = MassOfKind(mObjectType);
  GameplayManager* gm = GameplayManager::Instance();
  if (!gm) log().Write("ObjectID: no GameplayManager, the on-foot mass for " + name());
  if (gm && gm->mGameContoller == eGAME_CONTROLLER::Car) mass /= 3.0f;
  return mass;
}

void ObjectID::CustomUpdateUpdate() {
  if (!mb_ISCollided) return;
  GameplayManager* gm = GameplayManager::Instance();
  if (!gm) {
    if (!warnedNoLevel_) log().Write("ObjectID: no GameplayManager, no debris clock for " + name());
    warnedNoLevel_ = true;
    return;
  }
  if (gm->mGameContoller != eGAME_CONTROLLER::Car) return;
  delayTime += time().deltaTime();
  if (delayTime >= RestTime) {
    delayTime = 0.0f;
    destroyRigidBodiesOfAllChild();
  }
}

void ObjectID::destroyRigidBodiesOfAllChild() {
  for (auto& piece : objChildren)
    if (piece)
      for (eng::Collider* c : piece->GetComponents<eng::Collider>()) c->SetEnabled(false);
}

}  // namespace game
