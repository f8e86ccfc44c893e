#pragma once
// Draws the frame's screen-space draw list (engine/ui/DrawList.h) over the 3D
// scene, back to front: pictures as quads in their generated texture's colour
// (with the texture's label written on them), or with their decoded pixels
// (downloaded images, uploaded once per version of the texture), texts with SDL2_ttf at their
// font sizes, GUI buttons as a box with their text; each item cut to its clip
// rectangle and turned as recorded, filled images cut to their part.
//
// The font is DejaVu Sans, looked up at run time ($GOAT_FONT first); with no
// font found, texts are left out and one log line says so.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/render/VideoTextures.h"
#include "engine/resources/Resources.h"
#include "engine/ui/DrawList.h"

typedef struct _TTF_Font TTF_Font;

namespace eng::render {

// The outline of a filled image's visible part, as points of the item's unit
// square (0..1 across from its left edge, 0..1 up from its bottom edge), in
// order around it; `width`/`height` give the on-screen shape so that sector
// angles are true angles. Empty when nothing shows.
std::vector<glm::vec2> FillOutline(FillMethod method, float fill, float width, float height);

// Candidate font files, the first existing one is used.
std::string FindFont();

class Overlay {
 public:
  explicit Overlay(Log& log);  // needs the GL context; throws on shader errors
  ~Overlay();
  Overlay(const Overlay&) = delete;
  Overlay& operator=(const Overlay&) = delete;

  // `screen` is the engine's screen size the list was laid out in; `viewport`
  // the framebuffer's size in pixels.
  void Draw(Engine& engine, const std::vector<DrawItem>& items, glm::ivec2 screen, glm::ivec2 viewport);

  // A generated texture by name (null when unknown; an unknown name is asked
  // for again only every few seconds, since each miss writes a log line).
  const Texture* Lookup(Engine& engine, const std::string& name);

  bool hasFont() const { return !fontPath_.empty(); }
  int cachedTexts() const { return static_cast<int>(texts_.size()); }

 private:
  struct TextImage {
    std::uint32_t texture = 0;
    int width = 0, height = 0;
    long lastUsed = 0;
  };
  using Corners = std::array<glm::vec2, 4>;  // top-left, top-right, bottom-right, bottom-left

  void Polygon(const Corners& quad, const std::vector<glm::vec2>& unit, const Rect& uv, std::uint32_t texture,
               glm::vec4 color);
  void Text(const Corners& quad, const std::string& text, float fontSize, TextAnchor anchor, bool wrap,
            glm::vec4 color);
  // The GL texture of a decoded picture, uploaded again when its version changes.
  std::uint32_t Picture(const Texture& tex);
  const TextImage* Render(const std::string& text, int size, int wrapWidth, TextAnchor anchor);
  TTF_Font* Font(int size);

  Log* log_;
  std::uint32_t program_ = 0, vao_ = 0, vbo_ = 0, white_ = 0;
  int uScreen_ = -1, uColor_ = -1, uTex_ = -1;
  bool ttf_ = false;
  std::string fontPath_;
  std::map<int, TTF_Font*> fonts_;
  std::map<std::string, TextImage> texts_;
  struct Uploaded {
    std::uint32_t texture = 0;
    int version = -1;
  };
  std::map<std::string, Uploaded> pictures_;
  std::map<std::string, long> missing_;  // texture names not found, and when
  const Engine* engineSeen_ = nullptr;
  VideoTextures videos_;  // pictures of the video players
  long frame_ = 0;
};

}  // namespace eng::render
