#include "game/level/flow/LevelBounds.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "game/level/goat/CharacterController1.h"
#include "game/level/life/EnemyGoatCharacter.h"
#include "game/level/life/HumoidCollision.h"
#include "game/level/props/ObjectID.h"

namespace game {

void LevelBounds::LateUpdate() {
  CheckGoat();
  if (othersEveryFrames <= 1 || ++frame_ % othersEveryFrames == 0) CheckOthers();
}

void LevelBounds::CheckGoat() {
  CharacterController1* goat = CharacterController1::Instance();
  if (!goat || goat->mb_CarDriving) return;  // a riding goat goes with its vehicle
  eng::Transform& t = goat->gameObject()->transform();
  const glm::vec3 at = t.position();
  if (at.y >= floorY) {
    glm::vec3 held{at.x, std::max(at.y, goatLowest), at.z};
    if (reach > 0.0f) held = {std::clamp(at.x, -reach, reach), held.y, std::clamp(at.z, -reach, reach)};
    if (held != at) t.SetPosition(held);
    return;
  }
  char line[160];
  std::snprintf(line, sizeof line, "level: goat fell out at (%.1f, %.1f, %.1f); back at the start",
                static_cast<double>(at.x), static_cast<double>(at.y), static_cast<double>(at.z));
  log().Write(line);
  t.SetPosition(startPoint);
  if (auto* body = goat->GetComponent<eng::Rigidbody>()) body->SetVelocity(glm::vec3(0.0f));
}

bool LevelBounds::Below(const eng::GameObject& obj) const {
  if (obj.transform().position().y < floorY) return true;
  const eng::Transform& t = obj.transform();
  for (int i = 0; i < t.childCount(); ++i)
    if (Below(*t.GetChild(i)->gameObject())) return true;
  return false;
}

void LevelBounds::CheckOthers() {
  auto drop = [this](eng::GameObject* obj) {
    if (!obj || obj->destroyMarked() || !Below(*obj)) return;
    log().Write("level: " + obj->name() + " fell out; removed");
    engine().Destroy(obj);
  };
  for (ObjectID* id : engine().FindObjectsOfType<ObjectID>()) drop(id->gameObject());
  for (HumoidCollision* person : engine().FindObjectsOfType<HumoidCollision>()) drop(person->gameObject());
  for (EnemyGoatCharacter* enemy : engine().FindObjectsOfType<EnemyGoatCharacter>())
    drop(enemy->gameObject());
}

}  // namespace game
