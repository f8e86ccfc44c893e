#pragma once
// Small value types shared by the screen-space pieces: rectangles in pixels
// and text placement.
#include <algorithm>
#include <glm/glm.hpp>
#include <string_view>

namespace eng {

// A rectangle in pixels. In screen space the origin is the bottom-left corner
// of the screen; in the immediate-mode GUI it is the top-left corner (see
// Gui.h). Contains() is half-open: the left and bottom edges belong to the
// rectangle, the right and top edges do not, so two rectangles that share an
// edge never both claim a point. A rectangle whose width or height is zero or
// negative contains nothing.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  static Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
    return {xMin, yMin, xMax - xMin, yMax - yMin};
  }

  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  glm::vec2 position() const { return {x, y}; }
  glm::vec2 size() const { return {width, height}; }
  glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool empty() const { return !(width > 0 && height > 0); }

  bool Contains(glm::vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  // The common part (empty, at this rectangle's origin, when they do not meet).
  Rect Intersect(const Rect& o) const {
    const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return MinMax(x0, y0, x1, y1);
  }
  bool Overlaps(const Rect& o) const { return !Intersect(o).empty(); }

  friend bool operator==(const Rect&, const Rect&) = default;
};

// Where a text block sits relative to its reference point (or inside its
// rectangle). "Upper" is the top of the screen in both coordinate systems.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// How lines of a text block line up with each other.
enum class TextAlignment { Left, Center, Right };

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// 0 for left/lower, 0.5 for centre/middle, 1 for right/upper.
inline float AnchorX(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
inline float AnchorYFromBottom(TextAnchor a) {
  return 1.0f - static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

// Headless text metrics, the same everywhere so that tests and taps agree with
// what a renderer would show: each character advances half the font size and
// a line is one font size high (times the line spacing).
constexpr int kDefaultFontSize = 16;
int CountCharacters(std::string_view utf8);  // code points
glm::vec2 MeasureText(std::string_view utf8, float fontSize, float lineSpacing = 1.0f);

}  // namespace eng
