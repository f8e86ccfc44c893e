#pragma once
// Layout rules of a page as the player sees it, read from the frame's draw
// list: every button and text inside the screen, no two texts over each
// other, no element's own name written on screen, text readable against
// what lies under it (contrast 4.5:1 or more).
//
// Texts are measured as the window draws them (DejaVu Sans: about 0.7 of
// the font size per capital, 1.17 font sizes a line), and a generated
// picture's label at the size and ink the window gives it, so that the
// rules hold for the drawn frame rather than for the headless metrics.
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/DrawList.h"

namespace look {

// One piece of writing on screen: a text element, or a picture's label.
struct Word {
  std::string text;
  std::string element;  // the object (or GUI command) that carries it
  eng::Rect box;        // the ink's extent, screen pixels, origin bottom-left
  glm::vec4 ink{1.0f};
  size_t order = 0;      // its item's place in the draw list (back to front)
  std::string cutBy;     // an opaque picture drawn over part of it, if any
  bool clipped = false;  // its own clip (a scroll list's window) cuts it
  // A see-through picture drawn over it (the tutorial's dimming, a pop-over's
  // shade): the word is set back on purpose, drawn but not to be read now.
  std::string veiledBy;
};

// Something the player can press: a screen texture with a press animation or
// a UI-toolkit button.
struct Control {
  std::string element;
  eng::Rect box;
};

struct Frame {
  float width = 0, height = 0;
  std::vector<eng::DrawItem> items;  // the world's texts first, then the draw list
  size_t worldTexts = 0;             // how many of the items stand in the world
  size_t adItems = 0;                // where the ads drawn over the game begin among the items
  std::vector<glm::vec4> faces;      // each item's colour as drawn (its picture's colour included)
  std::vector<Word> words;
  std::vector<Control> controls;
};

// The width and height of a line of text at a font size, as drawn.
glm::vec2 MeasureDrawn(const std::string& text, float fontSize);

// The texts standing in the world (TextMesh3D), as the window draws them:
// upright at their projected point, a line as high as their characterSize
// seen at their depth, under every screen element.
std::vector<eng::DrawItem> WorldTexts(eng::Engine& engine);

// The frame as it would be drawn now. `backdrop` is what lies behind every
// screen element (the colour of the 3D scene there).
Frame Read(eng::Engine& engine);

struct Rules {
  glm::vec4 backdrop{0.55f, 0.75f, 0.95f, 1.0f};
  float minContrast = 4.5f;
  float tolerance = 1.0f;  // pixels a box may poke past the screen's edge
  // The frame as the window drew it, when there is one: the colour under a
  // text is then read from its pixels (the 3D scene included) rather than
  // blended from the backdrop, and every text must have left its ink there.
  const eng::render::Image* drawn = nullptr;
};

// Every breach of the rules, one readable line each; empty when the frame is
// clean.
std::vector<std::string> Check(const Frame& frame, const Rules& rules = {});

// The colour that shows at `point` under item `upTo` (exclusive), blending the
// pictures drawn before it over the backdrop.
glm::vec3 BackgroundAt(const Frame& frame, glm::vec2 point, size_t upTo, glm::vec4 backdrop);

// The colour that most of the drawn pixels in `box` show, leaving out those
// near `ink` (the letters themselves); nullopt for a box off the picture.
std::optional<glm::vec3> DrawnBackground(const eng::render::Image& drawn, const eng::Rect& box,
                                         glm::vec3 ink);

// The share of the drawn pixels in `box` nearer `ink` than `background`.
float InkShare(const eng::render::Image& drawn, const eng::Rect& box, glm::vec3 ink, glm::vec3 background);

// The words whose text is `text`.
std::vector<const Word*> Find(const Frame& frame, const std::string& text);

}  // namespace look
