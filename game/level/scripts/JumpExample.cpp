#include "game/level/scripts/JumpExample.h"

#include "engine/core/Engine.h"

namespace game {

void JumpExample::Start() {
  groundPos = transform()->position();
  groundHeight = groundPos.y;
  maxJumpHeight = groundPos.y + maxJumpHeight;
}

void JumpExample::Update() {
  if (input().GetKeyDown("Space") && grounded) {
    groundPos = transform()->position();
    inputJump = true;
    StartCoroutine(Jump());
  }
  grounded = transform()->position() == groundPos;
}

eng::Routine JumpExample::Jump() {
  for (;;) {
    eng::Transform& tr = *transform();
    if (tr.position().y >= maxJumpHeight) inputJump = false;
    const float dt = time().deltaTime();
    if (inputJump) {
      tr.Translate({0.0f, jumpSpeed * dt, 0.0f}, eng::Space::World);
    } else {
      tr.Translate({0.0f, -fallSpeed * dt, 0.0f}, eng::Space::World);
      if (tr.position().y < groundHeight) {
        tr.SetPosition(groundPos);
        StopAllCoroutines();
        co_return;
      }
    }
    co_await eng::WaitForEndOfFrame();
  }
}

}  // namespace game
