#include "engine/ui/ScreenTexture.h"

#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"

namespace eng {

ScreenTexture* ScreenTexture::Add(GameObject& obj, const Rect& inset) {
  obj.transform().SetLocalScale({0.0f, 0.0f, 1.0f});
  auto* t = obj.AddComponent<ScreenTexture>();
  t->pixelInset = inset;
  return t;
}

// Only the name and pixel size change; pixelInset keeps its value, so a picture of another size is
// stretched to the old rectangle.
void ScreenTexture::SetTexture(const Texture* t) {
  texture = t ? t->name : std::string();
  textureWidth = t ? t->width : 0;
  textureHeight = t ? t->height : 0;
}

Rect ScreenTexture::ScreenRect(glm::vec2 p, glm::vec2 s, const Rect& i, float W, float H) {
  // With W 1000, p.x 0.5 and an inset of x -50 and width 100, scale 0 gives 450..550 and scale 0.1
  // gives 400..600, both centred on 500.
  return {p.x * W + i.x - s.x * W * 0.5f, p.y * H + i.y - s.y * H * 0.5f, i.width + s.x * W,
          i.height + s.y * H};
}

Rect ScreenTexture::GetScreenRect() const {
  const Screen& sc = screen();
  const Transform* t = transform();
  return ScreenRect(glm::vec2(t->position()), glm::vec2(t->localScale()), pixelInset,
                    static_cast<float>(sc.width), static_cast<float>(sc.height));
}

glm::vec4 ScreenTexture::drawColor() const {
  return glm::clamp(color * 2.0f, glm::vec4(0.0f), glm::vec4(1.0f));
}

void ScreenTexture::AppendDraw(std::vector<DrawItem>& out) const {
  if (!isActiveAndEnabled()) return;
  DrawItem d;
  d.kind = DrawKind::ScreenTexture;
  d.name = name();
  d.rect = GetScreenRect();
  d.texture = texture;
  d.color = drawColor();
  d.layer = transform()->position().z;
  const float w = static_cast<float>(screen().width), h = static_cast<float>(screen().height);
  SetPlainOutline(d, Rect(0, 0, w, h));
  d.clip = d.clip.Intersect(Rect(clipArea.x * w, clipArea.y * h, clipArea.width * w, clipArea.height * h));
  if (d.rect.Intersect(d.clip).empty()) return;  // wholly cut away
  out.push_back(std::move(d));
}

}  // namespace eng
