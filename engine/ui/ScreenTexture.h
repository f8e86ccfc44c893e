#pragma once
// A picture placed in screen space (a HUD button, a page panel, a title).
//
// Placement, with W x H the screen size in pixels (origin bottom-left):
//   position p = the object's world position: x and y normalised (0..1), z the
//                layer (larger in front);
//   scale    s = the object's local scale x and y, in fractions of the screen;
//   inset    i = the pixel rectangle (x, y, width, height), relative to p.
//   screen rectangle:
//     x      = p.x * W + i.x - s.x * W / 2
//     y      = p.y * H + i.y - s.y * H / 2
//     width  = i.width  + s.x * W
//     height = i.height + s.y * H
// So scale (0, 0) draws the texture at its pixel size with the inset's corner
// at the position, and a scale grows (or, negative, shrinks) the rectangle
// equally on both sides: its centre never moves. A rectangle shrunk to zero or
// below contains no point.
//
// The hit test uses that rectangle whether or not the texture is drawn: a
// disabled component or an inactive object still answers it, so the owners
// decide with their own conditions (hidden pages stand off-screen).
//
// A new object's scale is (1, 1, 1), which would add a whole screen to the
// rectangle: give screen textures the rest scale (0, 0, 1), as Add() does.
//
// Colour: (0.5, 0.5, 0.5, 0.5) is neutral; the texture is drawn with twice the
// colour, clamped to 1, so 0.5 grey shows the picture unchanged and alpha 0.5
// is fully opaque (fades to alpha 1 therefore stay opaque; alpha 0.25 is half
// transparent).
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fadeable.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/UiTypes.h"

namespace eng {

struct Texture;

class ScreenTexture : public Component, public Fadeable, public ScreenElement {
 public:
  std::string texture;                      // name of the picture; empty draws a plain quad
  int textureWidth = 0, textureHeight = 0;  // the picture's own pixel size
  Rect pixelInset;
  glm::vec4 color{0.5f, 0.5f, 0.5f, 0.5f};
  // The part of the screen it may draw in (normalised, origin bottom-left;
  // the whole screen by default): the rows of a scroll list are cut to their
  // window. Drawing only: the hit test does not look at it.
  Rect clipArea{0.0f, 0.0f, 1.0f, 1.0f};

  // Adds a screen texture with this pixel rectangle to `obj` and gives the
  // object the rest scale (0, 0, 1).
  static ScreenTexture* Add(GameObject& obj, const Rect& inset);

  // Shows `t` (name and pixel size); null clears the picture.
  void SetTexture(const Texture* t);

  // The rectangle in screen pixels for the current screen size.
  Rect GetScreenRect() const;
  bool HitTest(glm::vec2 screenPoint) const { return GetScreenRect().Contains(screenPoint); }
  bool HitTest(glm::vec3 screenPoint) const { return HitTest(glm::vec2(screenPoint)); }

  // The formula above, for any screen size.
  static Rect ScreenRect(glm::vec2 position, glm::vec2 scale, const Rect& inset, float screenW,
                         float screenH);

  // The colour the picture is drawn with (twice the colour, clamped).
  glm::vec4 drawColor() const;

  float alpha() const override { return color.w; }
  void SetAlpha(float a) override { color.w = a; }
  void AppendDraw(std::vector<DrawItem>& out) const override;
};

}  // namespace eng
