#include "game/level/props/ObjectsHandler.h"

#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "game/level/goat/CharacterController1.h"
#include "game/level/props/ObjectID.h"

namespace game {

namespace {

// The object in `copy` at the place `obj` has under `original`; `obj` itself
// when it lies outside that hierarchy.
eng::Ref<eng::GameObject> SamePlace(const eng::Ref<eng::GameObject>& obj, const eng::GameObject& original,
                                    eng::GameObject& copy) {
  if (!obj) return obj;
  std::vector<int> path;
  const eng::Transform* t = &obj->transform();
  for (; t && t != &original.transform(); t = t->parent()) {
    const eng::Transform* up = t->parent();
    if (!up) return obj;
    int i = 0;
    while (i < up->childCount() && up->GetChild(i) != t) ++i;
    path.push_back(i);
  }
  if (!t) return obj;
  eng::Transform* at = &copy.transform();
  for (auto i = path.rbegin(); i != path.rend(); ++i) {
    if (*i >= at->childCount()) return obj;
    at = at->GetChild(*i);
  }
  return eng::Ref<eng::GameObject>(at->gameObject());
}

// A copy's record still names the template's pieces and hit effect: it takes
// its own, so that the built-again prop breaks and scores by itself.
void RepointRecord(const eng::GameObject& original, eng::GameObject& copy) {
  ObjectID* id = copy.GetComponent<ObjectID>();
  if (!id) return;
  for (auto& piece : id->objChildren) piece = SamePlace(piece, original, copy);
  id->mg_Particle = SamePlace(id->mg_Particle, original, copy);
}

}  // namespace

ObjectsHandler* ObjectsHandler::Instance() { return instance_.get(); }

void ObjectsHandler::Awake() { instance_ = this; }

void ObjectsHandler::Start() {
  if (CharacterController1* goat = CharacterController1::Instance())
    Character = goat->gameObject();
  else
    log().Write("ObjectsHandler: no goat in the level");
}

void ObjectsHandler::LateUpdate() { DestroyCollidedObject(); }

bool ObjectsHandler::checkForObjectAlreadyAddedInQueueForRecreation(
    const eng::GameObject* recreationObj) const {
  if (!mc_ObjectsToBeCreated || !recreationObj) return false;
  for (const ObjectRecreationClass& r : *mc_ObjectsToBeCreated)
    if (r.mg_RefObject && r.mg_RefObject->GetInstanceID() == recreationObj->GetInstanceID()) return true;
  return false;
}

void ObjectsHandler::OnDestroyObject(eng::GameObject* parentObject) {
  if (!mc_ObjectsToBeCreated) mc_ObjectsToBeCreated.emplace();
  if (!parentObject || checkForObjectAlreadyAddedInQueueForRecreation(parentObject)) return;
  const ObjectID* id = parentObject->GetComponent<ObjectID>();
  if (!id) return;
  mc_ObjectsToBeCreated->push_back(
      {parentObject, id->mObjectType, id->mv_ObjectPosition, id->mv_ObjectRotation});
}

bool ObjectsHandler::OutOfSight(const glm::vec3& pos, float reach) const {
  // Without the goat or a main camera, reach and view can't be judged: the prop stays.
  const eng::Camera* cam = eng::Camera::main(engine());
  if (!Character || !cam) return false;
  if (glm::distance(Character->transform().position(), pos) < reach) return false;
  const eng::Transform& ct = cam->gameObject()->transform();
  return glm::dot(ct.forward(), ct.position() - pos) >= 0.0f;  // below 0: in front of the camera
}

void ObjectsHandler::DestroyCollidedObject() {
  if (engine().activeSceneName() == "Jungle_Theme") return;
  if (!mc_ObjectsToBeCreated || mc_ObjectsToBeCreated->empty()) return;
  ObjectRecreationClass& oldest = mc_ObjectsToBeCreated->front();
  eng::GameObject* obj = oldest.mg_RefObject.get();
  if (!obj || obj->destroyMarked()) {
    // Removed already: its record leaves the queue so the next prop's turn comes.
    if (!obj) mc_ObjectsToBeCreated->pop_front();
    return;
  }
  if (!OutOfSight(oldest.mv_ObjectPos, kRemoveDistance)) return;
  log().Write(name());
  engine().Destroy(obj);
}

void ObjectsHandler::createObjectAfterSomeDelay() {
  if (!mc_ObjectsToBeCreated || mc_ObjectsToBeCreated->empty()) return;
  const ObjectRecreationClass oldest = mc_ObjectsToBeCreated->front();
  if (oldest.mg_RefObject) return;
  if (!OutOfSight(oldest.mv_ObjectPos, kRecreateDistance)) return;
  eng::GameObject* tmpl = getTemplateToInstanciate(oldest.mObjectType);
  if (!tmpl) return;
  eng::GameObject* copy = engine().Instantiate(*tmpl, oldest.mv_ObjectPos, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  RepointRecord(*tmpl, *copy);
  copy->transform().SetEulerAngles(oldest.mv_ObjectRotation);
  copy->transform().SetParent(&gameObject()->transform());
  mc_ObjectsToBeCreated->pop_front();
}

eng::GameObject* ObjectsHandler::getTemplateToInstanciate(eOBJECT_TYPE type) const {
  using T = eOBJECT_TYPE;
  switch (type) {
    case T::WOODENBOX:
      return mp_WoodenBox.get();
    case T::APPLE_FRUIT_BOX:
      return mp_AppleBox.get();
    case T::WATERMELON_BOX:
      return mp_WaterMelonBox.get();
    case T::MANGO_BOX:
      return mp_MangoBox.get();
    case T::CART:
      return mp_Cart.get();
    case T::CART_WHEEL:
      return mp_CartWheel.get();
    case T::BANANA_TREE:
      return mp_BananaTree.get();
    case T::FENCE:
      return mp_Fence.get();
    case T::GRAPES:
      return mp_Grapes.get();
    case T::PUMPKIN:
      return mp_Pumpkin.get();
    case T::CABBAGE:
      return mp_Cabbage.get();
    case T::SUNFLOWER:
      return mp_SunFlower.get();
    case T::REDFLOWER:
      return mp_RedFlower.get();
    case T::WOOD:
      return mp_WoodBunch.get();
    case T::POT:
      return mp_Pot.get();
    case T::FRUIT_SHOP:
      return mp_FruitBox.get();
    case T::BARREL:
      return mp_Barrel.get();
    case T::WOODEN_BUCKET:
      return mp_WoodenBucket.get();
    case T::WOODEN_BOX_1:
      return mp_WoodenBox1.get();
    case T::WOODEN_BOX_2:
      return mp_WoodenBox2.get();
    case T::WOODEN_BOX_3:
      return mp_WoodenBox3.get();
    case T::CITY_MAILBOX:
      return mp_CITY_MailBox.get();
    case T::CITY_STREETSIGN_1:
      return mp_CITY_StreetSign1.get();
    case T::CITY_STREETSIGN_2:
      return mp_CITY_StreetSign2.get();
    case T::CITY_STREETSIGN_3:
      return mp_CITY_StreetSign3.get();
    case T::CITY_STREETSIGN_4:
      return mp_CITY_StreetSign4.get();
    case T::CITY_STREETSIGN_5:
      return mp_CITY_StreetSign5.get();
    case T::CITY_STREETSIGN_6:
      return mp_CITY_StreetSign6.get();
    case T::CITY_STREETSIGN_7:
      return mp_CITY_StreetSign7.get();
    case T::CITY_STREETSIGN_8:
      return mp_CITY_StreetSign8.get();
    case T::CITY_STREETSIGN_9:
      return mp_CITY_StreetSign9.get();
    case T::CITY_STREETSIGN_10:
      return mp_CITY_StreetSign10.get();
    case T::CITY_STREETSIGN_11:
      return mp_CITY_StreetSign11.get();
    case T::CITY_STREETSIGN_12:
      return mp_CITY_StreetSign12.get();
    case T::CITY_STREETSIGN_13:
      return mp_CITY_StreetSign13.get();
    case T::CITY_STREETSIGN_14:
      return mp_CITY_StreetSign14.get();
    case T::CITY_GARBBAGECOLLECTOR:
      return mp_CITY_GarbbageCollector.get();
    case T::CITY_PAPERBOX:
      return mp_CITY_PaperBox.get();
    case T::CITY_DUSTBIN:
      return mp_CITY_DustBin.get();
    case T::CITY_GARBBAGEBAG:
      return mp_CITY_GarbbageBag.get();
    case T::CITY_PATHBLOCKER:
      return mp_CITY_PathBlocker.get();
    case T::CITY_WOODENCARTE:
      return mp_CITY_WoodenCarte.get();
    case T::CITY_BARRICADE:
      return mp_CITY_Barriacade.get();
    case T::CITY_FIREHYDRANT:
      return mp_CITY_FireHydrant.get();
    case T::CITY_STREETLAMP:
      return mp_CITY_StreetLamp.get();
    case T::CITY_BICYCLE:
      return mp_CITY_BiCycle.get();
    case T::CITY_Humans:
      return mp_CITY_Humans.get();
    case T::JUNGLE_ELEPHANT:
      return mp_Jungle_Elephant.get();
    case T::JUNGLE_HIPPO:
      return mp_Jungle_Hippo.get();
    case T::JUNGLE_DEER:
      return mp_Jungle_Deer.get();
    case T::JUNGLE_ZEBRA:
      return mp_Jungle_Zebra.get();
    case T::JUNGLE_SHEEP:
      return mp_Jungle_Sheep.get();
    case T::JUNGLE_RHINO:
      return mp_Jungle_Rhino.get();
    case T::JUNGLE_LION:
      return mp_Jungle_Lion.get();
    case T::JUNGLE_BEAR:
      return mp_Jungle_Beer.get();
    case T::JUNGLE_COW:
      return mp_Jungle_Cow.get();
    default:
      return nullptr;  // kinds 0 to 5 and anything unknown
  }
}

}  // namespace game
