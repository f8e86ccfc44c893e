#include "look/Layout.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <sstream>

#include "engine/adnet/AdNetworks.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Contrast.h"
#include "engine/ui/ScreenText.h"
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

std::vector<eng::DrawItem> WorldTexts(eng::Engine& engine) {
  std::vector<eng::DrawItem> out;
  const eng::Camera* cam = eng::Camera::main(engine);
  if (!cam) return out;
  const glm::vec2 screen(static_cast<float>(engine.screen().width),
                         static_cast<float>(engine.screen().height));
  const glm::mat4 viewProj = cam->projectionMatrix(screen.x / std::max(screen.y, 1.0f)) * cam->viewMatrix();
  for (const eng::TextMesh3D* t : engine.FindObjectsOfType<eng::TextMesh3D>()) {
    if (!t->enabled() || t->text.empty() || t->color.w <= 0.0f) continue;
    const glm::vec3 at3 = t->transform()->position();
    const glm::vec4 clip = viewProj * glm::vec4(at3, 1.0f);
    if (clip.w <= 1e-4f) continue;  // behind the eye
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    if (ndc.z < -1.0f || ndc.z > 1.0f) continue;
    // One line: the text's world height projected at its depth.
    const glm::vec4 up = viewProj * glm::vec4(at3 + t->transform()->up() * t->characterSize, 1.0f);
    const float line =
        up.w > 1e-4f ? glm::length(glm::vec2(up) / up.w - glm::vec2(ndc)) * 0.5f * screen.y : 0.0f;
    if (line < 2.0f) continue;  // too small to be drawn
    const glm::vec2 at{(ndc.x * 0.5f + 0.5f) * screen.x, (ndc.y * 0.5f + 0.5f) * screen.y};
    // The text block's anchor point falls on `at`.
    const glm::vec2 size = MeasureDrawn(t->text, line);
    const float x0 = at.x - eng::AnchorX(t->anchor) * size.x;
    const float y0 = at.y - eng::AnchorYFromBottom(t->anchor) * size.y;
    eng::DrawItem d;
    d.kind = eng::DrawKind::ScreenText;
    d.name = t->gameObject()->name();
    d.rect = eng::Rect(x0, y0, size.x, size.y);
    d.quad = {glm::vec2(x0, y0 + size.y), glm::vec2(x0 + size.x, y0 + size.y), glm::vec2(x0 + size.x, y0),
              glm::vec2(x0, y0)};
    d.clip = eng::Rect(0, 0, screen.x, screen.y);
    d.text = t->text;
    d.fontSize = line;
    d.alignment = t->anchor;
    d.color = t->color;
    out.push_back(std::move(d));
  }
  return out;
}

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
  // The texts standing in the world are drawn first, under every screen element.
  f.items = WorldTexts(engine);
  f.worldTexts = f.items.size();
  if (list) {
    std::vector<eng::DrawItem> screenItems = list->Collect();
    f.items.insert(f.items.end(), screenItems.begin(), screenItems.end());
  }
  // Over everything, as the window draws them: the ad networks' banners and
  // full-screen ad.
  f.adItems = f.items.size();
  if (const auto* ads = engine.GetService<eng::AdNetworks>()) {
    std::vector<eng::DrawItem> adItems = ads->OverlayItems(engine.screen().width, engine.screen().height);
    f.items.insert(f.items.end(), adItems.begin(), adItems.end());
  }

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
      const eng::Rect whole = Hang(Bounds(d), size, d.alignment), box = cut(whole);
      if (!box.empty()) f.words.push_back({d.text, d.name, box, d.color, i, {}, box != whole, {}});
      continue;
    }
    const eng::Texture* tex = res && !d.texture.empty() ? res->LoadTexture(d.texture) : nullptr;
    if (!tex || blank(tex->label) || !(IsPicture(d.kind) || d.kind == eng::DrawKind::GuiButton)) continue;
    // The label's size and ink as the window writes it across the picture.
    const glm::vec2 at32 = MeasureDrawn(tex->label, 32.0f);
    const eng::Rect whole = Bounds(d);
    const float size =
        std::clamp(std::min(whole.height * 0.5f, 32.0f * 0.9f * whole.width / at32.x), 6.0f, 64.0f);
    const eng::Rect hung = Hang(whole, MeasureDrawn(tex->label, size), eng::TextAnchor::MiddleCenter);
    const eng::Rect box = cut(hung);
    if (!box.empty())
      f.words.push_back({tex->label, d.name, box, eng::LabelInk(f.faces[i]), i, {}, box != hung, {}});
  }
  // A word wholly under an opaque picture drawn after it is not seen (a page
  // over another one, a mark over a row); one partly under it is cut.
  std::erase_if(f.words, [&](Word& w) {
    for (size_t i = w.order + 1; i < f.items.size(); ++i) {
      const eng::DrawItem& d = f.items[i];
      if (!IsPicture(d.kind) || f.faces[i].w <= 0.02f) continue;
      if (f.faces[i].w < 0.99f) {
        if (w.veiledBy.empty() && Bounds(d).Intersect(d.clip).Contains(w.box.center())) w.veiledBy = d.name;
        continue;
      }
      const eng::Rect x = Bounds(d).Intersect(d.clip).Intersect(w.box);
      // An ad over the game's own writing hides what the player came to
      // read: a fault, however much of it the ad covers.
      const bool ad = i >= f.adItems && w.order < f.adItems;
      if (!ad && x.width >= w.box.width - 0.5f && x.height >= w.box.height - 0.5f) return true;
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

namespace {

// The drawn pixels of `box` (screen pixels, origin bottom-left), each as a colour 0..1.
template <class F>
void ForEachPixel(const eng::render::Image& drawn, const eng::Rect& box, F&& f) {
  const int x0 = std::max(0, static_cast<int>(std::ceil(box.x)));
  const int y0 = std::max(0, static_cast<int>(std::ceil(box.y)));
  const int x1 = std::min(drawn.width, static_cast<int>(std::floor(box.xMax())));
  const int y1 = std::min(drawn.height, static_cast<int>(std::floor(box.yMax())));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) f(glm::vec3(glm::vec4(drawn.atScreenPoint(x, y))) / 255.0f);
}

}  // namespace

std::optional<glm::vec3> DrawnBackground(const eng::render::Image& drawn, const eng::Rect& box,
                                         glm::vec3 ink) {
  // Colours counted in bins of 1/16 a channel; the fullest bin's mean wins.
  struct Bin {
    int count = 0;
    glm::vec3 sum{0.0f};
  };
  std::map<int, Bin> bins;
  ForEachPixel(drawn, box, [&](glm::vec3 c) {
    if (glm::length(c - ink) < 0.2f) return;  // a letter's own pixel
    const glm::ivec3 q = glm::min(glm::ivec3(c * 16.0f), glm::ivec3(15));
    Bin& b = bins[(q.x * 16 + q.y) * 16 + q.z];
    ++b.count;
    b.sum += c;
  });
  const Bin* best = nullptr;
  for (const auto& [key, bin] : bins)
    if (!best || bin.count > best->count) best = &bin;
  if (!best) return std::nullopt;
  return best->sum / static_cast<float>(best->count);
}

float InkShare(const eng::render::Image& drawn, const eng::Rect& box, glm::vec3 ink, glm::vec3 background) {
  long all = 0, inked = 0;
  ForEachPixel(drawn, box, [&](glm::vec3 c) {
    ++all;
    if (glm::length(c - ink) < glm::length(c - background)) ++inked;
  });
  return all ? static_cast<float>(inked) / static_cast<float>(all) : 0.0f;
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
  // What lies wholly outside the screen is not seen (waiting for its entry):
  // only what shows in part is cut by the edge.
  const eng::Rect screen(0, 0, frame.width, frame.height);
  for (const Control& c : frame.controls)
    if (c.box.Overlaps(screen) && !inside(c.box))
      out.push_back("button " + c.element + " leaves the screen: " + Describe(c.box));
  for (const Word& w : frame.words) {
    if (!w.box.Overlaps(screen)) continue;
    if (!inside(w.box))
      out.push_back("text \"" + w.text + "\" of " + w.element + " leaves the screen: " + Describe(w.box));
    const eng::DrawKind kind = frame.items[w.order].kind;
    const bool gui = kind == eng::DrawKind::GuiLabel || kind == eng::DrawKind::GuiButton ||
                     kind == eng::DrawKind::GuiTexture;  // named by their text
    if ((!gui && w.text == w.element) || LooksLikeAnIdentifier(w.text))
      out.push_back("raw name \"" + w.text + "\" on screen (" + w.element + ")");
    if (!w.cutBy.empty())
      out.push_back("text \"" + w.text + "\" of " + w.element + " is (partly) hidden under " + w.cutBy);
    // Set back on purpose: under a shade, or faded (a greyed-out arrow, a
    // text on its way in or out). Such a word must lie inside the screen and
    // clear of the others, not read at full contrast.
    if (!w.veiledBy.empty() || w.ink.w < 0.5f) continue;
    const glm::vec2 at = w.box.center();
    glm::vec3 bg = BackgroundAt(frame, at, w.order + 1, rules.backdrop);
    if (rules.drawn)
      if (auto under = DrawnBackground(*rules.drawn, w.box, glm::vec3(w.ink))) bg = *under;
    const glm::vec3 ink = glm::mix(bg, glm::vec3(w.ink), std::clamp(w.ink.w, 0.0f, 1.0f));
    // The window drew its letters there (a text the tree holds but the
    // frame lacks reads as nothing to the player).
    if (rules.drawn && inside(w.box) && !w.clipped && InkShare(*rules.drawn, w.box, ink, bg) < 0.01f)
      out.push_back("text \"" + w.text + "\" of " + w.element + " is not drawn where it stands");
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
