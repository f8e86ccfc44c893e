#include "engine/ui/ScreenText.h"

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"

namespace eng {

Rect ScreenText::GetScreenRect() const {
  const Screen& sc = screen();
  const glm::vec3 p = transform()->position();
  const glm::vec2 at =
      glm::vec2(p.x * static_cast<float>(sc.width), p.y * static_cast<float>(sc.height)) + pixelOffset;
  const glm::vec2 size = MeasureText(text, effectiveFontSize(), lineSpacing);
  // For UpperLeft the fractions are 0 and 1, so a 40 x 16 block at (100, 200) has its bottom-left
  // corner at (100, 184).
  return {at.x - AnchorX(anchor) * size.x, at.y - AnchorYFromBottom(anchor) * size.y, size.x, size.y};
}

void ScreenText::AppendDraw(std::vector<DrawItem>& out) const {
  if (!isActiveAndEnabled() || text.empty()) return;
  DrawItem d;
  d.kind = DrawKind::ScreenText;
  d.name = name();
  d.rect = GetScreenRect();
  d.text = text;
  d.fontSize = effectiveFontSize();
  d.alignment = anchor;
  d.color = color;
  d.layer = transform()->position().z;
  const float w = static_cast<float>(screen().width), h = static_cast<float>(screen().height);
  SetPlainOutline(d, Rect(0, 0, w, h));
  d.clip = d.clip.Intersect(Rect(clipArea.x * w, clipArea.y * h, clipArea.width * w, clipArea.height * h));
  if (d.rect.Intersect(d.clip).empty()) return;  // wholly cut away
  out.push_back(std::move(d));
}

void TextMesh3D::LateUpdate() {
  if (!faceCamera) return;
  if (const Camera* cam = Camera::main(engine())) transform()->SetRotation(cam->transform()->rotation());
}

}  // namespace eng
