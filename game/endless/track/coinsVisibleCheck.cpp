#include "game/endless/track/coinsVisibleCheck.h"

#include "engine/core/Engine.h"
#include "game/endless/run/LoopTrackCs.h"

namespace game {

void coinsVisibleCheck::Update() {
  LoopTrackCs* d = LoopTrackCs::looptrackCs.get();
  eng::GameObject* runner = d ? d->Player.get() : nullptr;
  if (!runner) return;
  PlayerXpos = runner->transform().position().z - 150.0f;
  if (PlayerXpos <= transform()->position().z) return;
  if (random().Range(0, 2) != 1) return;
  for (eng::Transform* ch : transform()->children())
    if (!ch->gameObject()->activeSelf()) ch->gameObject()->SetActive(true);
}

}  // namespace game
