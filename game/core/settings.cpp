/*
 * Sizes the sound button at the start, then turns a press into a ray from the main camera and
 * loads "Menu" when the first thing reported is named "Home".
 */
#include "game/core/settings.h"

#include "engine/core/Engine.h"

namespace game {

void settings::Start() {
  eng::GameObject* mute = engine().Find("mute");
  audioBtn = mute ? mute->GetComponent<eng::ScreenTexture>() : nullptr;
  if (!audioBtn) {
    log().Write("settings: no screen texture named \"mute\"");
    return;
  }
  // Both sides come from the width, so the button stays square: a 1200-pixel-wide screen gives 200
  // x 200.
  const float side = static_cast<float>(screen().width / 6);
  audioBtn->pixelInset = eng::Rect(0.0f, 0.0f, side, side);
}

void settings::Update() {
  if (!input().GetMouseButtonDown(0)) return;
  const eng::Camera* cam = eng::Camera::main(engine());
  if (!cam) {
    log().Write("settings: no main camera to cast the pointer ray from");
    return;
  }
  ray = cam->ScreenPointToRay(input().mousePosition());
  // Cleared so that a miss does not leave an older hit in the field.
  hit = {};
  if (!eng::Raycast(engine(), ray.origin, ray.direction, std::numeric_limits<float>::infinity(), hit)) return;
  if (hit.gameObject && hit.gameObject->name() == "Home") engine().LoadScene("Menu");
}

}  // namespace game
