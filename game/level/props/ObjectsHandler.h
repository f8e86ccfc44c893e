#pragma once
// The queue of hit props of a level. The oldest hit prop is removed once the
// goat is far from where it stood and that spot is out of the camera's view;
// templates per prop kind allow a removed prop to be built again.
#include <deque>
#include <glm/glm.hpp>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/level/props/ObjectType.h"

namespace game {

// One queued hit prop: its root object and where and how it stood.
struct ObjectRecreationClass {
  eng::Ref<eng::GameObject> mg_RefObject;
  eOBJECT_TYPE mObjectType = eOBJECT_TYPE::NONE;
  glm::vec3 mv_ObjectPos{0.0f};
  glm::vec3 mv_ObjectRotation{0.0f};
};

class ObjectsHandler : public eng::Component {
 public:
  static constexpr float kRemoveDistance = 34.0f;
  static constexpr float kRecreateDistance = 35.0f;

  static ObjectsHandler* Instance();

  // One template per re-creatable prop kind (scene data).
  eng::Ref<eng::GameObject> mp_WoodenBox, mp_AppleBox, mp_WaterMelonBox, mp_MangoBox, mp_Cart, mp_CartWheel,
      mp_BananaTree, mp_Fence, mp_Grapes, mp_Pumpkin, mp_Cabbage, mp_SunFlower, mp_RedFlower, mp_WoodBunch,
      mp_Pot, mp_FruitBox, mp_Barrel, mp_WoodenBucket, mp_WoodenBox1, mp_WoodenBox2, mp_WoodenBox3;
  eng::Ref<eng::GameObject> mp_CITY_MailBox, mp_CITY_StreetSign1, mp_CITY_StreetSign2, mp_CITY_StreetSign3,
      mp_CITY_StreetSign4, mp_CITY_StreetSign5, mp_CITY_StreetSign6, mp_CITY_StreetSign7, mp_CITY_StreetSign8,
      mp_CITY_StreetSign9, mp_CITY_StreetSign10, mp_CITY_StreetSign11, mp_CITY_StreetSign12,
      mp_CITY_StreetSign13, mp_CITY_StreetSign14, mp_CITY_GarbbageCollector, mp_CITY_PaperBox,
      mp_CITY_DustBin, mp_CITY_GarbbageBag, mp_CITY_PathBlocker, mp_CITY_WoodenCarte, mp_CITY_Barriacade,
      mp_CITY_FireHydrant, mp_CITY_StreetLamp, mp_CITY_BiCycle, mp_CITY_Humans;
  eng::Ref<eng::GameObject> mp_Jungle_Elephant, mp_Jungle_Hippo, mp_Jungle_Deer, mp_Jungle_Zebra,
      mp_Jungle_Sheep, mp_Jungle_Rhino, mp_Jungle_Lion, mp_Jungle_Beer, mp_Jungle_Cow;

  eng::Ref<eng::GameObject> Character;  // the goat, taken at start
  // Hit props, oldest first; created on first use.
  std::optional<std::deque<ObjectRecreationClass>> mc_ObjectsToBeCreated;

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

  // Queues a hit prop (its root); a prop already queued, or one without an
  // ObjectID, is not queued.
  void OnDestroyObject(eng::GameObject* parentObject);
  bool checkForObjectAlreadyAddedInQueueForRecreation(const eng::GameObject* recreationObj) const;
  // Removal of the oldest hit prop once it is out of reach and out of view.
  void DestroyCollidedObject();
  // Builds the oldest removed prop again from its kind's template.
  void createObjectAfterSomeDelay();
  eng::GameObject* getTemplateToInstanciate(eOBJECT_TYPE type) const;

  size_t queued() const { return mc_ObjectsToBeCreated ? mc_ObjectsToBeCreated->size() : 0; }

  static void Describe(eng::TypeInfo<ObjectsHandler>& t) {
    t.Method("DestroyCollidedObject", &ObjectsHandler::DestroyCollidedObject);
    t.Method("createObjectAfterSomeDelay", &ObjectsHandler::createObjectAfterSomeDelay);
  }

 private:
  // Out of the goat's reach and not in front of the main camera.
  bool OutOfSight(const glm::vec3& pos, float reach) const;
  static inline eng::Ref<ObjectsHandler> instance_;
};

}  // namespace game
