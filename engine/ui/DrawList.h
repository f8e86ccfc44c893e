#pragma once
// What is on the screen this frame: one flat list of draw items, back to
// front, that tests read and a renderer can draw.
//
// Order (back to front):
//   1. screen textures and screen texts, by their z (larger in front), ties in
//      creation order;
//   2. UI-toolkit widgets, by the sort order of their canvas, then in
//      hierarchy order (a parent before its children, siblings in order);
//   3. the immediate-mode GUI commands of this frame, in call order.
// Items that lie wholly outside the screen are left out: they are not on it.
#include <array>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Service.h"
#include "engine/ui/UiTypes.h"

namespace eng {

class Engine;

enum class DrawKind {
  ScreenTexture,
  ScreenText,
  Image,
  RawImage,
  Text,
  GuiTexture,
  GuiLabel,
  GuiButton,
};

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

struct DrawItem {
  DrawKind kind = DrawKind::ScreenTexture;
  // The object's name for screen elements and widgets; for GUI commands the
  // text (labels, buttons) or the texture name.
  std::string name;
  // The visible part, screen pixels, origin bottom-left.
  Rect rect;
  // The element's full outline before clipping (screen pixels, origin
  // bottom-left), corners in the order top-left, top-right, bottom-right,
  // bottom-left as seen on screen; rotated GUI draws give a rotated outline.
  std::array<glm::vec2, 4> quad{};
  // The clipping rectangle (the whole screen unless a GUI group clips).
  Rect clip;
  float rotation = 0;  // degrees, clockwise on screen (GUI rotations)
  std::string texture;
  Rect uv{0, 0, 1, 1};  // the part of the texture shown
  std::string text;
  float fontSize = 0;  // on-screen pixels
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wordWrap = false;
  // The colour as it appears: screen textures' neutral grey is already
  // doubled here (see ScreenTexture.h).
  glm::vec4 color{1.0f};
  float layer = 0;  // z of screen elements, canvas sort order of widgets
  float fill = 1;   // filled images
  FillMethod fillMethod = FillMethod::Horizontal;
};

// Implemented by every component that draws itself in screen space.
class ScreenElement {
 public:
  virtual ~ScreenElement() = default;
  // Adds what the element shows this frame (nothing while it is hidden).
  virtual void AppendDraw(std::vector<DrawItem>& out) const = 0;
  // Layering: screen textures and texts sort by z, widgets by their canvas.
  virtual bool isWidget() const { return false; }
};

// The screen elements (widgets too) on objects active in the hierarchy and
// not marked for destruction, in creation order: objects, then each object's
// components in order; `index` is the place among its object's components.
struct LiveElement {
  const Component* component;
  const ScreenElement* element;
  size_t index;
};
std::vector<LiveElement> LiveScreenElements(const Engine& engine);

// Fills in `quad` and `clip` from `rect` for an unrotated, unclipped item.
void SetPlainOutline(DrawItem& item, const Rect& screen);

class DrawList : public Service {
 public:
  explicit DrawList(Engine& engine) : engine_(&engine) {}
  void OnPhase(Phase phase, Engine& engine) override;

  // The list made in the drawing step (frame step 9) of the last frame.
  const std::vector<DrawItem>& items() const { return items_; }
  // Builds the list as it would be drawn right now.
  std::vector<DrawItem> Collect() const;
  // The visible rectangle of the front-most item of that name as drawn right
  // now, cut to the screen; empty when nothing of that name is on screen.
  std::optional<Rect> FindElement(const std::string& name) const;

 private:
  Engine* engine_;
  std::vector<DrawItem> items_;
};

}  // namespace eng
