/*
 * Draws the UI toolkit's widgets and routes pointer clicks to buttons. Each widget builds its draw
 * item from BaseItem and adds its own picture or text. WidgetsInDrawOrder sorts the shown widgets
 * back to front, and Raycast walks that list from the end, so what is seen in front is also what
 * gets hit. UiEventService remembers the pressed button between pointer down and pointer up, and
 * fires only if both lead to the same button.
 */
#include "engine/ui/Widgets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"

namespace eng {

// ---------------------------------------------------------------- widget --

Rect Widget::GetScreenRect() const {
  const Transform* t = transform();
  const glm::vec3 p = t->position();
  const glm::vec3 s = t->lossyScale();
  // The absolute value keeps a mirrored widget clickable, since a rectangle with negative width
  // contains no point.
  const float w = size.x * std::fabs(s.x), h = size.y * std::fabs(s.y);
  return {p.x - pivot.x * w, p.y - pivot.y * h, w, h};
}

void Widget::PlaceAt(glm::vec2 anchor, glm::vec2 offset) {
  const Screen& sc = screen();
  const glm::vec2 at =
      anchor * glm::vec2(static_cast<float>(sc.width), static_cast<float>(sc.height)) + offset;
  // The result is stored as an absolute pixel position, so a later change of screen size needs
  // another call; z is kept.
  transform()->SetPosition(glm::vec3(at, transform()->position().z));
}

bool Widget::shown() const {
  if (!isActiveAndEnabled()) return false;
  const Canvas* c = gameObject()->GetComponentInParent<Canvas>();
  return !c || c->enabled();
}

int Widget::sortOrder() const {
  const Canvas* c = gameObject()->GetComponentInParent<Canvas>();
  return c ? c->sortOrder : 0;
}

DrawItem Widget::BaseItem(DrawKind kind) const {
  DrawItem d;
  d.kind = kind;
  d.name = name();
  d.rect = GetScreenRect();
  d.color = color;
  // Widgets take their layer from the canvas, not from z as screen texts and textures do.
  d.layer = static_cast<float>(sortOrder());
  SetPlainOutline(d, Rect(0, 0, static_cast<float>(screen().width), static_cast<float>(screen().height)));
  return d;
}

void Image::SetSprite(const Sprite* s) { sprite = s ? s->name : std::string(); }

void Image::AppendDraw(std::vector<DrawItem>& out) const {
  DrawItem d = BaseItem(DrawKind::Image);
  d.texture = sprite;
  if (type == ImageType::Filled) {
    // At 0.25 a horizontal image 200 wide becomes 50 wide and shows the left quarter of its
    // picture. Rectangle and uv shrink together, so the picture is cut rather than squeezed.
    d.fill = std::clamp(fillAmount, 0.0f, 1.0f);
    d.fillMethod = fillMethod;
    if (fillMethod == FillMethod::Horizontal) {
      d.rect.width *= d.fill;
      d.uv.width = d.fill;
    } else if (fillMethod == FillMethod::Vertical) {
      d.rect.height *= d.fill;
      d.uv.height = d.fill;
    }
    if (d.fill <= 0) return;  // nothing of it shows
  }
  out.push_back(std::move(d));
}

void RawImage::SetTexture(const Texture* t) { texture = t ? t->name : std::string(); }

void RawImage::AppendDraw(std::vector<DrawItem>& out) const {
  DrawItem d = BaseItem(DrawKind::RawImage);
  d.texture = texture;
  d.uv = uvRect;
  out.push_back(std::move(d));
}

void Text::AppendDraw(std::vector<DrawItem>& out) const {
  DrawItem d = BaseItem(DrawKind::Text);
  d.text = text;
  d.fontSize = static_cast<float>(fontSize > 0 ? fontSize : kDefaultFontSize);
  d.alignment = alignment;
  d.wordWrap = true;
  out.push_back(std::move(d));
}

// ----------------------------------------------------------------- order --

namespace {

// Root creation order, then sibling indices down to the widget: sorting by
// this key gives parents before children and siblings in order.
std::vector<std::int64_t> HierarchyKey(const Transform& t) {
  // The second child of the first child of root 7 gets {7, 0, 1} and its parent {7, 0}. A prefix
  // compares as smaller, so the parent is drawn first.
  std::vector<std::int64_t> key;
  const Transform* at = &t;
  for (; at->parent(); at = at->parent()) key.push_back(at->GetSiblingIndex());
  key.push_back(at->gameObject()->GetInstanceID());
  std::reverse(key.begin(), key.end());
  return key;
}

}  // namespace

std::vector<const Widget*> WidgetsInDrawOrder(const Engine& engine) {
  struct Entry {
    int sortOrder;
    std::vector<std::int64_t> key;
    size_t index;  // components of one object in component order
    const Widget* w;
  };
  std::vector<Entry> all;
  for (const LiveElement& l : LiveScreenElements(engine)) {
    if (!l.element->isWidget()) continue;
    // The cast is not checked for null, so isWidget() may return true only for classes derived
    // from Widget.
    const auto* w = dynamic_cast<const Widget*>(l.component);
    if (w->shown()) all.push_back({w->sortOrder(), HierarchyKey(w->gameObject()->transform()), l.index, w});
  }
  std::stable_sort(all.begin(), all.end(), [](const Entry& a, const Entry& b) {
    // The canvas order outranks the hierarchy; the component index settles only widgets that share
    // one object.
    if (a.sortOrder != b.sortOrder) return a.sortOrder < b.sortOrder;
    if (a.key != b.key) return a.key < b.key;
    return a.index < b.index;
  });
  std::vector<const Widget*> out;
  out.reserve(all.size());
  for (const Entry& e : all) out.push_back(e.w);
  return out;
}

// ---------------------------------------------------------------- clicks --

void ClickEvent::Invoke() const {
  const auto copy = listeners_;  // a listener may add or remove listeners
  for (const auto& f : copy)
    if (f) f();
}

const Widget* UiEventService::Raycast(const Engine& engine, glm::vec2 p) {
  const auto order = WidgetsInDrawOrder(engine);
  // The first match from the back of the draw order is the front-most one. Widgets with
  // raycastTarget off let the point through to those behind.
  for (auto it = order.rbegin(); it != order.rend(); ++it)
    if ((*it)->raycastTarget && (*it)->Contains(p)) return *it;
  return nullptr;
}

Button* UiEventService::ButtonAt(const Engine& engine, glm::vec2 p) {
  const Widget* hit = Raycast(engine, p);
  if (!hit) return nullptr;
  // The climb starts at the hit object itself. A disabled button is passed over and the search
  // goes on upwards, but a non-interactable one is returned and so hides any button above it.
  for (const Transform* t = hit->transform(); t; t = t->parent())
    for (Button* b : t->gameObject()->GetComponents<Button>())
      if (b->isActiveAndEnabled()) return b;
  return nullptr;
}

void UiEventService::OnPhase(Phase phase, Engine& engine) {
  if (phase != Phase::Tweens) return;
  const Input& in = engine.input();
  if (in.GetMouseButtonDown(0)) {
    Button* b = ButtonAt(engine, in.mousePosition());
    // A press on nothing, or on a non-interactable button, clears the earlier one, so the next
    // release cannot fire a stale button.
    pressed_ = (b && b->interactable) ? Ref<Button>(b) : Ref<Button>();
  }
  // Down is handled before up, so a press and release within one frame still count as a click.
  if (in.GetMouseButtonUp(0)) {
    Button* down = pressed_.get();
    // Cleared before the listeners run, so one press gives at most one click whether or not the
    // checks below pass.
    pressed_.reset();
    if (down && down->interactable && down->isActiveAndEnabled() &&
        ButtonAt(engine, in.mousePosition()) == down)
      engine.Guard(down, "onClick", [&] { down->onClick.Invoke(); });
  }
}

}  // namespace eng
