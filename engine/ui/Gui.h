#pragma once
// The immediate-mode GUI, called from OnGUI (frame step 9, once per frame).
//
// Coordinates: GUI pixels with the origin at the top-left corner of the
// screen, y growing downward (screen pixels have theirs at the bottom left;
// a GUI point (x, y) is the screen point (x, H - y)).
//
// A rectangle given to a call is, in this order: moved by the open groups'
// offsets, cut by the open groups' rectangles, then mapped by `matrix` to GUI
// pixels. SetMatrix(ReferenceScale(screen)) lets code draw in the 1280 x 800
// reference. RotateAroundPivot turns what follows about a point given in the
// current coordinates (the same ones as the next rectangles), as it appears on
// screen: the turn is applied after the matrix, about the pivot's drawn
// position, so a scaled GUI neither shears nor moves the pivot. Positive
// angles turn clockwise on screen.
//
// Each frame starts afresh: the first GUI call of a frame clears the command
// list and resets the matrix to identity, the colour to white and the group
// stack. Everything drawn is recorded (see DrawList.h) with its final screen
// rectangle.
//
// Buttons: Button returns true in the frame in which the primary pointer
// (mouse button 0, or the first touch) is released inside the button, when it
// went down inside the same button (the same call, counted in call order
// within the frame) in an earlier frame. RepeatButton returns true in every
// frame in which the pointer, having gone down on it, is held inside it.
// "Inside" means within the visible, clipped part.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/core/Service.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/UiTypes.h"

namespace eng {

class Engine;
struct Texture;

enum class ScaleMode { StretchToFill, ScaleAndCrop, ScaleToFit };

struct GuiStyleState {
  glm::vec4 textColor{1.0f};
  const Texture* background = nullptr;
};

struct GuiStyle {
  int fontSize = 0;  // 0: the default size (kDefaultFontSize)
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  GuiStyleState normal;
  bool wordWrap = false;

  static GuiStyle Label() {
    GuiStyle s;
    s.wordWrap = true;
    return s;
  }
  static GuiStyle Button() {
    GuiStyle s;
    s.alignment = TextAnchor::MiddleCenter;
    return s;
  }
};

class GuiService : public Service {
 public:
  explicit GuiService(Engine& engine) : engine_(&engine) {}
  // The engine's GUI, added on first use.
  static GuiService& Of(Engine& engine);

  // Scale from the 1280 x 800 reference to the screen.
  static glm::mat4 ReferenceScale(const Screen& screen);

  const glm::mat4& matrix();
  void SetMatrix(const glm::mat4& m);
  const glm::vec4& color();  // tints everything drawn after it
  void SetColor(const glm::vec4& c);
  void RotateAroundPivot(float angleDegrees, glm::vec2 pivot);

  void DrawTexture(const Rect& r, const Texture* texture, ScaleMode mode = ScaleMode::StretchToFill);
  void Label(const Rect& r, const std::string& text);
  void Label(const Rect& r, const std::string& text, const GuiStyle& style);
  bool Button(const Rect& r, const std::string& text);
  bool Button(const Rect& r, const std::string& text, const GuiStyle& style);
  bool Button(const Rect& r, const Texture* image);
  bool RepeatButton(const Rect& r, const std::string& text);

  // A group moves and clips what is drawn inside it; an optional background
  // fills it first.
  void BeginGroup(const Rect& r, const Texture* background = nullptr);
  void EndGroup();

  // This frame's commands, in call order (empty before the first call).
  const std::vector<DrawItem>& commands();

  void OnPhase(Phase phase, Engine& engine) override;

 private:
  struct Group {
    glm::vec2 offset;  // absolute GUI units
    Rect clip;         // absolute GUI units
  };
  void BeginFrameIfNew();
  // Fills rect/quad/clip; false when nothing of it is visible.
  bool Place(DrawItem& d, const Rect& r);
  bool Pointer(const Rect& r, glm::vec2* gui) const;  // is the pointer inside r (clipped)?
  bool DoButton(const Rect& r, const std::string& text, const Texture* image, const GuiStyle& style,
                bool repeat);

  Engine* engine_;
  long frame_ = -1;
  glm::mat4 matrix_{1.0f};
  glm::vec4 color_{1.0f};
  std::vector<Group> groups_;
  std::vector<DrawItem> commands_;
  int controlCount_ = 0;  // buttons called so far this frame
  int hotControl_ = -1;   // the button the pointer went down on
};

}  // namespace eng
