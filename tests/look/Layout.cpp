#include "look/Layout.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Contrast.h"
#include "engine/ui/ScreenTexture.h"
#include "engine/ui/Widgets.h"
#include "game/core/ButtonScalingAnimation.h"

namespace look {

namespace {

bool IsPicture(eng::DrawKind k) {
  return k == eng::DrawKind::ScreenTexture || k == eng::DrawKind::Image || k == eng::DrawKind::RawImage ||
         k == eng::DrawKind::GuiTexture;
}

eng::Rect Bounds(const eng::DrawItem& d) {
  float x0 = d.quad[0].x, x1 = x0, y0 = d.quad[0].y, y1 = y0;
  for (const glm::vec2& p : d.quad) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  if (x1 <= x0 || y1 <= y0) return d.rect;
  return eng::Rect(x0, y0, x1 - x0, y1 - y0);
}

// A text block hung in `box` by its anchor, as the window places it.
eng::Rect Hang(const eng::Rect& box, glm::vec2 size, eng::TextAnchor anchor) {
  const float x = box.x + eng::AnchorX(anchor) * (box.width - size.x);
  const float y = box.y + eng::AnchorYFromBottom(anchor) * (box.height - size.y);
  return eng::Rect(x, y, size.x, size.y);
}

// Names that read as code rather than words: "HealthbarFill", "mg_Title".
bool LooksLikeAnIdentifier(const std::string& s) {
  if (s.size() < 4 || s.find(' ') != std::string::npos) return false;
  if (s.find('_') != std::string::npos) return true;
  for (size_t i = 1; i < s.size(); ++i)
    if (std::islower(static_cast<unsigned char>(s[i - 1])) && std::isupper(static_cast<unsigned char>(s[i])))
      return true;
  return false;
}

std::string Describe(const eng::Rect& r) {
  std::ostringstream o;
  o << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
  return o.str();
}

}  // namespace

glm::vec2 MeasureDrawn(const std::string& text, float fontSize) {
  float w = 0.0f, widest = 0.0f;
  int lines = 1;
  for (unsigned char c : text) {
    if (c == '\n') {
      widest = std::max(widest, w), w = 0.0f, ++lines;
      continue;
    }
    if ((c & 0xC0) == 0x80) continue;  // a UTF-8 continuation byte
    float em = 0.6f;
    if (std::isupper(c))
      em = 0.72f;
    else if (std::islower(c))
      em = 0.58f;
    else if (std::isdigit(c))
      em = 0.64f;
    else if (c == ' ')
      em = 0.32f;
    else if (c == '/' || c == ':' || c == '.' || c == ',' || c == '!' || c == 'i' || c == 'l')
      em = 0.35f;
    w += em * fontSize;
  }
  widest = std::max(widest, w);
  return {widest, 1.17f * fontSize * static_cast<float>(lines)};
}

Frame Read(eng::Engine& engine) {
  Frame f;
  f.width = static_cast<float>(engine.screen().width);
  f.height = static_cast<float>(engine.screen().height);
  const auto* list = engine.GetService<eng::DrawList>();
  if (!list) return f;
  f.items = list->Collect();

  // Which items belong to controls, by their object's name.
  std::map<std::string, bool> pressable;
  for (const eng::LiveElement& le : eng::LiveScreenElements(engine)) {
    const eng::GameObject* o = le.component->gameObject();
    if (o->GetComponent<game::ButtonScalingAnimation>() ||
        (dynamic_cast<const eng::Image*>(le.component) && o->GetComponent<eng::Button>()))
      pressable[o->name()] = true;
  }

  const auto* res = engine.GetService<eng::Resources>();
  for (const eng::DrawItem& d : f.items) {
    const eng::Texture* tex = res && !d.texture.empty() ? res->LoadTexture(d.texture) : nullptr;
    f.faces.push_back(tex ? d.color * tex->color : d.color);
  }
  for (size_t i = 0; i < f.items.size(); ++i) {
    const eng::DrawItem& d = f.items[i];
    if (d.color.w <= 0.02f) continue;  // faded out: not seen
    // What shows of it: its outline, cut by a clip of its own (a scroll
    // list's window); the screen's edge does not cut it, so that the rules
    // see what the edge cuts off.
    const bool ownClip = d.clip != eng::Rect(0, 0, f.width, f.height);
    const auto cut = [&](const eng::Rect& r) { return ownClip ? r.Intersect(d.clip) : r; };
    const eng::Rect bounds = cut(Bounds(d));
    if (bounds.empty()) continue;
    if (IsPicture(d.kind) && pressable.count(d.name)) f.controls.push_back({d.name, bounds});
    if (d.kind == eng::DrawKind::GuiButton) f.controls.push_back({d.name, bounds});

    const auto blank = [](const std::string& t) { return t.find_first_not_of(" \t\n") == std::string::npos; };
    if (!d.text.empty()) {
      if (blank(d.text)) continue;
      const glm::vec2 size = MeasureDrawn(d.text, d.fontSize > 0 ? d.fontSize : 16.0f);
      const eng::Rect box = cut(Hang(Bounds(d), size, d.alignment));
      if (!box.empty()) f.words.push_back({d.text, d.name, box, d.color, i, {}});
      continue;
    }
    const eng::Texture* tex = res && !d.texture.empty() ? res->LoadTexture(d.texture) : nullptr;
    if (!tex || blank(tex->label) || !(IsPicture(d.kind) || d.kind == eng::DrawKind::GuiButton)) continue;
    // The label's size and ink as the window writes it across the picture.
    const glm::vec2 at32 = MeasureDrawn(tex->label, 32.0f);
    const eng::Rect whole = Bounds(d);
    const float size =
        std::clamp(std::min(whole.height * 0.5f, 32.0f * 0.9f * whole.width / at32.x), 6.0f, 64.0f);
    const eng::Rect box = cut(Hang(whole, MeasureDrawn(tex->label, size), eng::TextAnchor::MiddleCenter));
    if (!box.empty()) f.words.push_back({tex->label, d.name, box, eng::LabelInk(f.faces[i]), i, {}});
  }
  // A word wholly under an opaque picture drawn after it is not seen (a page
  // over another one, a mark over a row); one partly under it is cut.
  std::erase_if(f.words, [&](Word& w) {
    for (size_t i = w.order + 1; i < f.items.size(); ++i) {
      const eng::DrawItem& d = f.items[i];
      if (!IsPicture(d.kind) || f.faces[i].w < 0.99f) continue;
      const eng::Rect x = Bounds(d).Intersect(d.clip).Intersect(w.box);
      if (x.width >= w.box.width - 0.5f && x.height >= w.box.height - 0.5f) return true;
      if (x.width > 1.0f && x.height > 1.0f && w.cutBy.empty()) w.cutBy = d.name;
    }
    return false;
  });
  return f;
}

glm::vec3 BackgroundAt(const Frame& frame, glm::vec2 point, size_t upTo, glm::vec4 backdrop) {
  glm::vec3 c(backdrop);
  for (size_t i = 0; i < upTo && i < frame.items.size(); ++i) {
    const eng::DrawItem& d = frame.items[i];
    if (!IsPicture(d.kind) && d.kind != eng::DrawKind::GuiButton) continue;
    if (!Bounds(d).Contains(point) || !d.clip.Contains(point)) continue;
    const glm::vec4 face = frame.faces[i];
    c = glm::mix(c, glm::vec3(face), std::clamp(face.w, 0.0f, 1.0f));
  }
  return c;
}

std::vector<const Word*> Find(const Frame& frame, const std::string& text) {
  std::vector<const Word*> out;
  for (const Word& w : frame.words)
    if (w.text == text) out.push_back(&w);
  return out;
}

std::vector<std::string> Check(const Frame& frame, const Rules& rules) {
  std::vector<std::string> out;
  const float t = rules.tolerance;
  auto inside = [&](const eng::Rect& r) {
    return r.x >= -t && r.y >= -t && r.xMax() <= frame.width + t && r.yMax() <= frame.height + t;
  };
  for (const Control& c : frame.controls)
    if (!inside(c.box)) out.push_back("button " + c.element + " leaves the screen: " + Describe(c.box));
  for (const Word& w : frame.words) {
    if (!inside(w.box))
      out.push_back("text \"" + w.text + "\" of " + w.element + " leaves the screen: " + Describe(w.box));
    const eng::DrawKind kind = frame.items[w.order].kind;
    const bool gui = kind == eng::DrawKind::GuiLabel || kind == eng::DrawKind::GuiButton ||
                     kind == eng::DrawKind::GuiTexture;  // named by their text
    if ((!gui && w.text == w.element) || LooksLikeAnIdentifier(w.text))
      out.push_back("raw name \"" + w.text + "\" on screen (" + w.element + ")");
    if (!w.cutBy.empty())
      out.push_back("text \"" + w.text + "\" of " + w.element + " is partly hidden under " + w.cutBy);
    const glm::vec2 at = w.box.center();
    const glm::vec3 bg = BackgroundAt(frame, at, w.order + 1, rules.backdrop);
    const glm::vec3 ink = glm::mix(bg, glm::vec3(w.ink), std::clamp(w.ink.w, 0.0f, 1.0f));
    const float ratio = eng::ContrastRatio(ink, bg);
    if (ratio < rules.minContrast) {
      std::ostringstream o;
      o << "text \"" << w.text << "\" of " << w.element << " reads at " << ratio
        << ":1 against its background";
      out.push_back(o.str());
    }
  }
  for (size_t i = 0; i < frame.words.size(); ++i)
    for (size_t j = i + 1; j < frame.words.size(); ++j) {
      const Word &a = frame.words[i], &b = frame.words[j];
      const eng::Rect x = a.box.Intersect(b.box);
      if (x.width > 1.0f && x.height > 1.0f)
        out.push_back("texts \"" + a.text + "\" (" + a.element + ") and \"" + b.text + "\" (" + b.element +
                      ") overlap at " + Describe(x));
    }
  return out;
}

}  // namespace look
