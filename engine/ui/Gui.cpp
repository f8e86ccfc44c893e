/*
 * Records immediate-mode GUI calls as draw items and answers button presses on the spot. Drawing
 * calls first pass BeginFrameIfNew, which drops the previous frame's state, then Place, which
 * applies groups and matrix and converts to screen pixels. Buttons also use Pointer, which takes
 * the mouse the opposite way, back through the matrix. hotControl_ outlives the frame to link a
 * press to its release, so buttons must be called in the same order each frame.
 */
#include "engine/ui/Gui.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"

namespace eng {

namespace {

glm::vec2 Map(const glm::mat4& m, glm::vec2 p) {
  const glm::vec4 q = m * glm::vec4(p, 0.0f, 1.0f);
  return {q.x, q.y};
}

// Bounding box, in GUI pixels, of an absolute GUI rectangle under `m`.
Rect MappedBounds(const glm::mat4& m, const Rect& r) {
  // All four corners are needed because a rotation can make any of them the extreme one; a 100 x
  // 100 square turned 45 degrees gets a box about 141 wide.
  const glm::vec2 c[4] = {Map(m, {r.xMin(), r.yMin()}), Map(m, {r.xMax(), r.yMin()}),
                          Map(m, {r.xMax(), r.yMax()}), Map(m, {r.xMin(), r.yMax()})};
  glm::vec2 lo = c[0], hi = c[0];
  for (const auto& p : c) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

// GUI pixels (origin top-left) to screen pixels (origin bottom-left).
Rect FlipY(const Rect& r, float screenH) { return {r.x, screenH - r.yMax(), r.width, r.height}; }

}  // namespace

GuiService& GuiService::Of(Engine& engine) {
  if (GuiService* g = engine.GetService<GuiService>()) return *g;
  return engine.AddService<GuiService>(engine);
}

glm::mat4 GuiService::ReferenceScale(const Screen& s) {
  // The axes scale separately: a 1920 x 1080 screen gives 1.5 across and 1.35 down, so shapes
  // stretch slightly there.
  return glm::scale(glm::mat4(1.0f), glm::vec3(static_cast<float>(s.width) / 1280.0f,
                                               static_cast<float>(s.height) / 800.0f, 1.0f));
}

void GuiService::BeginFrameIfNew() {
  const long now = engine_->time().frames;
  if (now == frame_) return;
  frame_ = now;
  matrix_ = glm::mat4(1.0f);
  color_ = glm::vec4(1.0f);
  groups_.clear();
  commands_.clear();
  controlCount_ = 0;
}

const glm::mat4& GuiService::matrix() {
  BeginFrameIfNew();
  return matrix_;
}
void GuiService::SetMatrix(const glm::mat4& m) {
  BeginFrameIfNew();
  matrix_ = m;
}
const glm::vec4& GuiService::color() {
  BeginFrameIfNew();
  return color_;
}
void GuiService::SetColor(const glm::vec4& c) {
  BeginFrameIfNew();
  color_ = c;
}

void GuiService::RotateAroundPivot(float angle, glm::vec2 pivot) {
  BeginFrameIfNew();
  const glm::vec2 offset = groups_.empty() ? glm::vec2(0.0f) : groups_.back().offset;
  const glm::vec3 q(Map(matrix_, pivot + offset), 0.0f);
  // Read right to left: bring the drawn pivot to the origin, turn, move it back. Standing left of
  // matrix_, the turn acts on already scaled points.
  const glm::mat4 turn = glm::translate(glm::mat4(1.0f), q) *
                         glm::rotate(glm::mat4(1.0f), glm::radians(angle), glm::vec3(0, 0, 1)) *
                         glm::translate(glm::mat4(1.0f), -q);
  matrix_ = turn * matrix_;
}

const std::vector<DrawItem>& GuiService::commands() {
  BeginFrameIfNew();
  return commands_;
}

bool GuiService::Place(DrawItem& d, const Rect& r) {
  const float H = static_cast<float>(engine_->screen().height);
  const glm::vec2 offset = groups_.empty() ? glm::vec2(0.0f) : groups_.back().offset;
  const Rect abs(r.x + offset.x, r.y + offset.y, r.width, r.height);
  const Rect shown = groups_.empty() ? abs : abs.Intersect(groups_.back().clip);
  if (shown.empty()) return false;

  const glm::vec2 corners[4] = {
      {abs.xMin(), abs.yMin()}, {abs.xMax(), abs.yMin()}, {abs.xMax(), abs.yMax()}, {abs.xMin(), abs.yMax()}};
  for (int i = 0; i < 4; ++i) {
    const glm::vec2 g = Map(matrix_, corners[i]);
    d.quad[static_cast<size_t>(i)] = {g.x, H - g.y};
  }
  // The quad above outlines the whole rectangle, but this is the box around its clipped part, so
  // the two differ when a group cuts it.
  d.rect = FlipY(MappedBounds(matrix_, shown), H);
  d.clip = groups_.empty() ? Rect(0, 0, static_cast<float>(engine_->screen().width), H)
                           : FlipY(MappedBounds(matrix_, groups_.back().clip), H);
  // The first matrix column is where the x axis points after mapping; after a quarter turn it is
  // (0, 1), giving 90 degrees.
  d.rotation = glm::degrees(std::atan2(matrix_[0][1], matrix_[0][0]));
  return true;
}

bool GuiService::Pointer(const Rect& r, glm::vec2* gui) const {
  const float H = static_cast<float>(engine_->screen().height);
  const glm::vec2 mouse = engine_->input().mousePosition();
  // Undoing the matrix lets the test run on unrotated rectangles, so a turned button is hit by its
  // true shape and not its bounding box.
  const glm::vec2 p = Map(glm::inverse(matrix_), {mouse.x, H - mouse.y});
  if (gui) *gui = p;
  const glm::vec2 offset = groups_.empty() ? glm::vec2(0.0f) : groups_.back().offset;
  if (!Rect(r.x + offset.x, r.y + offset.y, r.width, r.height).Contains(p)) return false;
  return groups_.empty() || groups_.back().clip.Contains(p);
}

void GuiService::DrawTexture(const Rect& r, const Texture* tex, ScaleMode mode) {
  BeginFrameIfNew();
  if (!tex) return;
  DrawItem d;
  d.kind = DrawKind::GuiTexture;
  d.name = tex->name;
  d.texture = tex->name;
  d.color = color_;
  Rect target = r;
  // Without a positive width and height there is no usable aspect ratio, so such input is
  // stretched and the divisions below are skipped.
  if (mode != ScaleMode::StretchToFill && tex->width > 0 && tex->height > 0 && r.width > 0 && r.height > 0) {
    const float ta = static_cast<float>(tex->width) / static_cast<float>(tex->height);
    const float ra = r.width / r.height;
    if (mode == ScaleMode::ScaleToFit) {
      if (ta > ra) {
        // A 200 x 100 texture in a 100 x 100 rectangle has ta 2 and ra 1: h becomes 50, centred 25
        // down.
        const float h = r.width / ta;
        target = {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
      } else {
        const float w = r.height * ta;
        target = {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
      }
    } else if (ta > ra) {  // ScaleAndCrop: fill the rectangle, cut the sides
      // With those same sizes f is 0.5, so uv shows the middle half of the texture's width, from
      // 0.25 to 0.75.
      const float f = ra / ta;
      d.uv = {(1.0f - f) * 0.5f, 0.0f, f, 1.0f};
    } else {
      const float f = ta / ra;
      d.uv = {0.0f, (1.0f - f) * 0.5f, 1.0f, f};
    }
  }
  if (Place(d, target)) commands_.push_back(std::move(d));
}

void GuiService::Label(const Rect& r, const std::string& text) { Label(r, text, GuiStyle::Label()); }

void GuiService::Label(const Rect& r, const std::string& text, const GuiStyle& style) {
  BeginFrameIfNew();
  DrawItem d;
  d.kind = DrawKind::GuiLabel;
  d.name = text;
  d.text = text;
  d.color = color_ * style.normal.textColor;
  d.alignment = style.alignment;
  d.wordWrap = style.wordWrap;
  // The length of the second column is the vertical scale whatever the rotation; a factor of 2
  // turns size 20 into 40.
  const float scaleY = glm::length(glm::vec2(matrix_[1][0], matrix_[1][1]));
  d.fontSize = static_cast<float>(style.fontSize > 0 ? style.fontSize : kDefaultFontSize) * scaleY;
  if (style.normal.background) d.texture = style.normal.background->name;
  if (Place(d, r)) commands_.push_back(std::move(d));
}

bool GuiService::DoButton(const Rect& r, const std::string& text, const Texture* image, const GuiStyle& style,
                          bool repeat) {
  BeginFrameIfNew();
  // The number is taken before the visibility test, so a button that gets clipped away does not
  // shift the numbers of those after it.
  const int id = controlCount_++;
  DrawItem d;
  d.kind = DrawKind::GuiButton;
  d.text = text;
  d.texture = image ? image->name : (style.normal.background ? style.normal.background->name : std::string());
  d.name = !text.empty() ? text : d.texture;
  d.color = color_ * style.normal.textColor;
  d.alignment = style.alignment;
  d.wordWrap = style.wordWrap;
  const float scaleY = glm::length(glm::vec2(matrix_[1][0], matrix_[1][1]));
  d.fontSize = static_cast<float>(style.fontSize > 0 ? style.fontSize : kDefaultFontSize) * scaleY;
  const bool visible = Place(d, r);
  if (visible) commands_.push_back(std::move(d));
  if (!visible) return false;

  const Input& in = engine_->input();
  const bool inside = Pointer(r, nullptr);
  if (in.GetMouseButtonDown(0) && inside) hotControl_ = id;
  // hotControl_ stays set when the pointer slides off, so sliding back in before the release still
  // counts.
  if (hotControl_ != id || !inside) return false;
  return repeat ? in.GetMouseButton(0) : in.GetMouseButtonUp(0);
}

bool GuiService::Button(const Rect& r, const std::string& text) {
  return DoButton(r, text, nullptr, GuiStyle::Button(), false);
}
bool GuiService::Button(const Rect& r, const std::string& text, const GuiStyle& style) {
  return DoButton(r, text, nullptr, style, false);
}
bool GuiService::Button(const Rect& r, const Texture* image) {
  return DoButton(r, {}, image, GuiStyle::Button(), false);
}
bool GuiService::RepeatButton(const Rect& r, const std::string& text) {
  return DoButton(r, text, nullptr, GuiStyle::Button(), true);
}

void GuiService::BeginGroup(const Rect& r, const Texture* background) {
  BeginFrameIfNew();
  // The background is drawn before the group is pushed, because r is still in the enclosing
  // group's coordinates.
  if (background) DrawTexture(r, background);
  const glm::vec2 offset = groups_.empty() ? glm::vec2(0.0f) : groups_.back().offset;
  const Rect abs(r.x + offset.x, r.y + offset.y, r.width, r.height);
  // The offset is the uncut corner, so contents keep their place when the outer group hides part
  // of this one. In a group at (10, 10) sized 100 x 100, one at (80, 80) sized 50 x 50 gets offset
  // (90, 90) and a 20 x 20 clip.
  groups_.push_back({abs.position(), groups_.empty() ? abs : abs.Intersect(groups_.back().clip)});
}

void GuiService::EndGroup() {
  BeginFrameIfNew();
  if (groups_.empty()) {
    engine_->log().Write("GUI: EndGroup without BeginGroup");
    return;
  }
  groups_.pop_back();
}

void GuiService::OnPhase(Phase phase, Engine& engine) {
  if (phase != Phase::Draw) return;
  // The frame test keeps groups left from an earlier frame from being reported as this one's.
  if (frame_ == engine.time().frames && !groups_.empty()) {
    engine.log().Write("GUI: BeginGroup without EndGroup");
    groups_.clear();
  }
  // A press ends with the release (or is lost with the pointer).
  if (!engine.input().GetMouseButton(0)) hotControl_ = -1;
}

}  // namespace eng
