#pragma once
// The UI toolkit: images, raw images, texts, panels and buttons on canvases.
//
// Placement: a widget's object stands in screen pixels (world x and y, origin
// bottom-left), so moving the object (a tween, a parent panel) moves the
// widget. Its rectangle is `size` times the object's world scale, placed so
// that `pivot` (fractions of the rectangle, (0.5, 0.5) the centre) sits at
// the object's position:
//   width  = size.x * |scale.x|,  height = size.y * |scale.y|
//   x      = pos.x - pivot.x * width,  y = pos.y - pivot.y * height
// PlaceAt() puts a widget at a point anchored to the screen (normalised
// anchor plus a pixel offset) for the current screen size.
//
// Drawing: a widget shows while its component is enabled, its object is
// active and its canvas (the nearest Canvas on it or a parent; none counts as
// sort order 0) is enabled. Canvases draw in sort order, larger in front;
// inside one, a parent before its children and siblings in order.
//
// Clicks (UiEventService, frame step 6, Phase::Tweens): when the primary
// pointer goes down, the front-most widget under it that is a raycast target
// is hit, and the nearest enabled Button on its object or a parent receives
// the press; when the pointer goes up over a widget that leads to the same
// button, that button's onClick listeners run in the order they were added.
// A non-interactable button swallows the press and does nothing. A Panel is a
// raycast target without a button: it blocks clicks on what lies under it.
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fadeable.h"
#include "engine/core/Object.h"
#include "engine/core/Service.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/UiTypes.h"

namespace eng {

struct Screen;
struct Sprite;
struct Texture;

class Canvas : public Component {
 public:
  int sortOrder = 0;
};

class Widget : public Component, public Fadeable, public ScreenElement {
 public:
  glm::vec2 size{100.0f, 100.0f};  // pixels
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec4 color{1.0f};
  bool raycastTarget = true;

  Rect GetScreenRect() const;
  bool Contains(glm::vec2 screenPoint) const { return GetScreenRect().Contains(screenPoint); }
  // Moves the object to anchor * screen size + offset (pixels).
  void PlaceAt(glm::vec2 anchor, glm::vec2 offset = glm::vec2(0.0f));

  // Enabled, active, on an enabled canvas (or none).
  bool shown() const;
  int sortOrder() const;

  float alpha() const override { return color.w; }
  void SetAlpha(float a) override { color.w = a; }
  bool isWidget() const override { return true; }

 protected:
  DrawItem BaseItem(DrawKind kind) const;
};

enum class ImageType { Simple, Filled };

class Image : public Widget {
 public:
  std::string sprite;
  ImageType type = ImageType::Simple;
  // Filled images show the part `fillAmount` (0..1) of the picture: the left
  // part (Horizontal), the lower part (Vertical) or a sector (Radial*, whose
  // rectangle stays whole; the renderer cuts the sector).
  FillMethod fillMethod = FillMethod::Radial360;
  float fillAmount = 1.0f;

  void SetSprite(const Sprite* s);
  void AppendDraw(std::vector<DrawItem>& out) const override;
};

class RawImage : public Widget {
 public:
  std::string texture;
  Rect uvRect{0, 0, 1, 1};

  void SetTexture(const Texture* t);
  void AppendDraw(std::vector<DrawItem>& out) const override;
};

class Text : public Widget {
 public:
  Text() { color = glm::vec4(0.2f, 0.2f, 0.2f, 1.0f); }
  std::string text;
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;

  void AppendDraw(std::vector<DrawItem>& out) const override;
};

// A plain, half-transparent image that covers what lies under it.
class Panel : public Image {
 public:
  Panel() { color = glm::vec4(1.0f, 1.0f, 1.0f, 0.392f); }
};

// Listeners added in code. A copy of the object (Instantiate) starts with no
// listeners: they usually capture the component that added them.
class ClickEvent {
 public:
  ClickEvent() = default;
  ClickEvent(const ClickEvent&) {}
  ClickEvent& operator=(const ClickEvent&) { return *this; }

  void AddListener(std::function<void()> f) { listeners_.push_back(std::move(f)); }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }
  void Invoke() const;

 private:
  std::vector<std::function<void()>> listeners_;
};

class Button : public Component {
 public:
  bool interactable = true;
  ClickEvent onClick;
};

// Every shown widget, back to front.
std::vector<const Widget*> WidgetsInDrawOrder(const Engine& engine);

class UiEventService : public Service {
 public:
  void OnPhase(Phase phase, Engine& engine) override;
  // The front-most shown raycast target under the point (screen pixels).
  static const Widget* Raycast(const Engine& engine, glm::vec2 screenPoint);
  // The button a press at that point would reach (interactable or not).
  static Button* ButtonAt(const Engine& engine, glm::vec2 screenPoint);

 private:
  Ref<Button> pressed_;
};

}  // namespace eng
