#include "game/endless/track/Obstacle.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "game/endless/run/LoopTrackCs.h"

namespace game {

void Obstacle::Start() { StartCoroutine(TakeRunner()); }

eng::Routine Obstacle::TakeRunner() {
  co_await eng::WaitForSeconds(1.0);
  if (LoopTrackCs* d = LoopTrackCs::looptrackCs.get()) player = d->Player;
}

void Obstacle::Update() {
  eng::GameObject* p = player.get();
  if (!p) return;
  PlayerXpos = p->transform().position().z - 100.0f;
  eng::Transform& me = *transform();
  if (PlayerXpos <= me.position().z) return;
  RandomX = random().Range(0, 3);
  RandomZ = static_cast<float>(random().Range(500, 1000));
  me.SetPosition({static_cast<float>(coinPos[RandomX]), me.position().y, PlayerXpos + RandomZ});
}

void Obstacle::OnTriggerStay(eng::Collider* other) {
  if (!other) return;
  eng::GameObject* o = other->gameObject();
  const bool obstacle = o->CompareTag("Obstacle"), wood = o->CompareTag("Wood");
  if (!obstacle && !wood) return;
  // Of two obstacles the younger one makes way; the older one stays.
  if (o->GetComponent<Obstacle>() && o->GetInstanceID() > gameObject()->GetInstanceID()) return;
  transform()->Translate({0.0f, 0.0f, obstacle ? 30.0f : 40.0f}, eng::Space::World);
}

}  // namespace game
