#include "game/endless/older/cameraShake.h"

#include "engine/core/Engine.h"
#include "engine/ui/Gui.h"

namespace game {

void cameraShake::OnGUI() {
  if (eng::GuiService::Of(engine()).Button(eng::Rect(20, 40, 80, 20), "Shake")) Shake();
}

void cameraShake::Shake() {
  originPosition = transform()->position();
  originRotation = transform()->rotation();
  shake_intensity = 0.3f;
  shake_decay = 0.002f;
}

void cameraShake::Update() {
  if (shake_intensity <= 0.0f) return;
  eng::Random& r = random();
  glm::vec3 inSphere;
  do {
    inSphere = {r.Range(-1.0f, 1.0f), r.Range(-1.0f, 1.0f), r.Range(-1.0f, 1.0f)};
  } while (glm::dot(inSphere, inSphere) > 1.0f);
  transform()->SetPosition(originPosition + inSphere * shake_intensity);
  glm::quat q = originRotation;
  q.x += r.Range(-shake_intensity, shake_intensity) * 0.2f;
  q.y += r.Range(-shake_intensity, shake_intensity) * 0.2f;
  q.z += r.Range(-shake_intensity, shake_intensity) * 0.2f;
  q.w += r.Range(-shake_intensity, shake_intensity) * 0.2f;
  transform()->SetRotation(q);  // taken as it is (the transform normalises it)
  shake_intensity -= shake_decay;
}

}  // namespace game
