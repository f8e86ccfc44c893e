#include "engine/ui/DrawList.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Widgets.h"

namespace eng {

void SetPlainOutline(DrawItem& d, const Rect& screen) {
  const Rect& r = d.rect;
  // Screen y grows upward, so yMax is the top edge.
  d.quad = {glm::vec2(r.xMin(), r.yMax()), glm::vec2(r.xMax(), r.yMax()), glm::vec2(r.xMax(), r.yMin()),
            glm::vec2(r.xMin(), r.yMin())};
  d.clip = screen;
}

std::vector<LiveElement> LiveScreenElements(const Engine& engine) {
  std::vector<LiveElement> out;
  // Whether a component type draws in screen space: one type, one answer,
  // kept so that the many types that don't cost a lookup, not a cast.
  static std::unordered_map<const TypeInfoBase*, bool> drawsOnScreen;
  for (const auto& [type, list] : engine.componentsByType()) {
    if (list.empty()) continue;
    auto known = drawsOnScreen.find(type);
    if (known == drawsOnScreen.end())
      known = drawsOnScreen.emplace(type, dynamic_cast<const ScreenElement*>(list.front()) != nullptr).first;
    if (!known->second) continue;
    for (const Component* c : list) {
      const GameObject* o = c->gameObject();
      if (!o->activeInHierarchy() || o->destroyMarked()) continue;
      const auto& comps = o->components();
      size_t i = 0;
      while (i < comps.size() && comps[i].get() != c) ++i;
      out.push_back({c, dynamic_cast<const ScreenElement*>(c), i});
    }
  }
  // Objects are kept in creation order, which is the order of their ids.
  std::sort(out.begin(), out.end(), [](const LiveElement& a, const LiveElement& b) {
    const auto ia = a.component->gameObject()->GetInstanceID(),
               ib = b.component->gameObject()->GetInstanceID();
    return ia != ib ? ia < ib : a.index < b.index;
  });
  return out;
}

std::vector<DrawItem> DrawList::Collect() const {
  Engine& e = *engine_;
  const Rect screen(0, 0, static_cast<float>(e.screen().width), static_cast<float>(e.screen().height));
  std::vector<DrawItem> out;

  // 1. Screen textures and texts by z; stable sort keeps creation order.
  for (const LiveElement& l : LiveScreenElements(e))
    if (!l.element->isWidget()) l.element->AppendDraw(out);
  // This has to run before widgets and GUI commands are appended, or their layers would be sorted
  // in among the z values.
  std::stable_sort(out.begin(), out.end(),
                   [](const DrawItem& a, const DrawItem& b) { return a.layer < b.layer; });

  // 2. Widgets by canvas, then hierarchy.
  for (const Widget* w : WidgetsInDrawOrder(e)) w->AppendDraw(out);

  // 3. This frame's GUI commands.
  if (GuiService* gui = e.GetService<GuiService>()) {
    // commands() starts a new GUI frame if none has begun, so commands left from an earlier frame
    // do not show up here.
    const auto& cmds = gui->commands();
    out.insert(out.end(), cmds.begin(), cmds.end());
  }

  std::erase_if(out, [&](const DrawItem& d) { return d.rect.empty() || !d.rect.Overlaps(screen); });
  return out;
}

std::optional<Rect> DrawList::FindElement(const std::string& name) const {
  const auto items = Collect();
  const Rect screen(0, 0, static_cast<float>(engine_->screen().width),
                    static_cast<float>(engine_->screen().height));
  // Walks from the front, so of two items sharing a name at places 3 and 7, the one at 7 wins.
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    if (it->name == name) return it->rect.Intersect(screen);
  return std::nullopt;
}

void DrawList::OnPhase(Phase phase, Engine&) {
  if (phase == Phase::Draw) items_ = Collect();
}

}  // namespace eng
