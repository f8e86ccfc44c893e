#include "app/SceneDump.h"

#include <cstdio>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ScreenText.h"
#include "engine/ui/ScreenTexture.h"

namespace app {

namespace {

std::string Format(const char* fmt, float a, float b, float c, float d = 0.0f) {
  char buf[160];
  std::snprintf(buf, sizeof buf, fmt, static_cast<double>(a), static_cast<double>(b), static_cast<double>(c),
                static_cast<double>(d));
  return buf;
}

std::optional<eng::Rect> UiRect(const eng::GameObject& obj) {
  if (const auto* tex = obj.GetComponent<eng::ScreenTexture>(); tex && tex->enabled())
    return tex->GetScreenRect();
  if (const auto* text = obj.GetComponent<eng::ScreenText>(); text && text->enabled())
    return text->GetScreenRect();
  return std::nullopt;
}

}  // namespace

std::string ObjectPath(const eng::GameObject& obj) {
  std::string path = obj.name();
  for (const eng::Transform* t = obj.transform().parent(); t; t = t->parent())
    path = t->gameObject()->name() + "/" + path;
  return path;
}

std::string DumpScene(const eng::Engine& engine) {
  std::string out;
  for (const auto& owned : engine.objects()) {
    const eng::GameObject& obj = *owned;
    if (!obj.activeInHierarchy() || obj.destroyMarked()) continue;
    const glm::vec3 p = obj.transform().position();
    out += ObjectPath(obj) + Format(" at (%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    if (const std::optional<eng::Rect> r = UiRect(obj))
      out += Format(" ui (%.0f, %.0f, %.0f, %.0f)", r->x, r->y, r->width, r->height);
    out += '\n';
  }
  return out;
}

}  // namespace app
