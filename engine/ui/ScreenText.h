#pragma once
// Texts: ScreenText is a text placed in screen space (the HUD's score and task
// counts); TextMesh3D is a text standing in the 3D world (the floating score).
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fadeable.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/UiTypes.h"

namespace eng {

// A text in screen space. Its reference point is the object's world position
// (x and y normalised 0..1, origin bottom-left; z the layer, shared with
// screen textures) times the screen size, plus `pixelOffset`. The anchor says
// which point of the text block sits there (UpperLeft: the block hangs below
// and to the right of it). The block's size follows the headless metrics of
// UiTypes.h (half the font size per character, one font size per line).
class ScreenText : public Component, public Fadeable, public ScreenElement {
 public:
  std::string text;
  int fontSize = 0;  // 0: the font's default size (kDefaultFontSize)
  FontStyle fontStyle = FontStyle::Normal;
  glm::vec4 color{1.0f};
  TextAnchor anchor = TextAnchor::UpperLeft;
  TextAlignment alignment = TextAlignment::Left;
  glm::vec2 pixelOffset{0.0f};
  float lineSpacing = 1.0f;
  // The part of the screen it may draw in (normalised, origin bottom-left;
  // the whole screen by default): the rows of a scroll list are cut to their
  // window. Drawing only: the hit test does not look at it.
  Rect clipArea{0.0f, 0.0f, 1.0f, 1.0f};

  float effectiveFontSize() const { return static_cast<float>(fontSize > 0 ? fontSize : kDefaultFontSize); }
  // The text block's rectangle in screen pixels for the current screen size.
  Rect GetScreenRect() const;
  bool HitTest(glm::vec2 screenPoint) const { return GetScreenRect().Contains(screenPoint); }

  float alpha() const override { return color.w; }
  void SetAlpha(float a) override { color.w = a; }
  void AppendDraw(std::vector<DrawItem>& out) const override;
};

// A text in the 3D world, drawn by the renderer at the object's transform.
// With `faceCamera` on, it turns each frame (in its
// own LateUpdate) to the main camera's rotation so that it reads upright.
class TextMesh3D : public Component, public Fadeable {
 public:
  std::string text;
  glm::vec4 color{1.0f};
  float characterSize = 1.0f;  // world height of one line of text
  TextAnchor anchor = TextAnchor::MiddleCenter;
  TextAlignment alignment = TextAlignment::Center;
  bool faceCamera = false;

  float alpha() const override { return color.w; }
  void SetAlpha(float a) override { color.w = a; }
  void LateUpdate() override;
};

}  // namespace eng
