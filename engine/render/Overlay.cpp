#include "engine/render/Overlay.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include <SDL_ttf.h>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/media/VideoPlayers.h"
#include "engine/render/Gl.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Contrast.h"

namespace eng::render {

namespace {

// Maps screen units straight to clip space without turning y: on a screen 800 wide, x = 200
// becomes 200 / 800 * 2 - 1 = -0.5.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
uniform vec2 uScreen;
out vec2 vUv;
void main() {
  vUv = aUv;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Texture times tint lets one program serve both jobs: plain shapes sample a white texel, texts a
// white glyph image.
const char* kFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
  fragColor = texture(uTexture, vUv) * uColor;
}
)";

// The default GUI skin's button box.
const glm::vec4 kButtonBox{0.22f, 0.22f, 0.24f, 0.85f};
constexpr long kTextKeepFrames = 120;  // an unused text image is dropped after this
// Both limits count Draw calls, not time; 300 is about five seconds at 60 frames a second.
constexpr long kMissingRetryFrames = 300;

// Counter-clockwise from the bottom-left, in the order a triangle fan needs.
const std::vector<glm::vec2> kUnitSquare = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

std::uint32_t MakeTexture(int w, int h, const void* rgba) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // GL's default minifying filter expects mipmaps; with none uploaded here the texture would be
  // incomplete, so a filter without mipmaps must be set.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t;
}

// Clockwise turn on a screen whose y points up.
glm::vec2 TurnClockwise(glm::vec2 d, float radians) {
  // A quarter turn has c = 0 and s = 1, so up (0, 1) becomes right (1, 0).
  const float c = std::cos(radians), s = std::sin(radians);
  return {d.x * c + d.y * s, -d.x * s + d.y * c};
}

}  // namespace

std::vector<glm::vec2> FillOutline(FillMethod method, float fill, float width, float height) {
  fill = std::clamp(fill, 0.0f, 1.0f);
  if (fill <= 0.0f || width <= 0.0f || height <= 0.0f) return {};
  if (fill >= 1.0f || method == FillMethod::Horizontal || method == FillMethod::Vertical) return kUnitSquare;
  // A sector swept clockwise about the pivot: from the bottom about the
  // centre (360), from the left about the bottom middle (180), from the left
  // edge about the bottom-left corner (90).
  glm::vec2 pivot, start;
  float full;
  switch (method) {
    case FillMethod::Radial360:
      pivot = {width / 2, height / 2}, start = {0, -1}, full = 360;
      break;
    case FillMethod::Radial180:
      pivot = {width / 2, 0}, start = {-1, 0}, full = 180;
      break;
    default:
      pivot = {0, 0}, start = {0, 1}, full = 90;
      break;
  }
  const float sweep = glm::radians(full * fill);
  std::vector<float> angles;
  for (float a = 0; a < sweep; a += glm::radians(2.0f)) angles.push_back(a);
  angles.push_back(sweep);
  for (glm::vec2 corner :
       {glm::vec2(0, 0), glm::vec2(width, 0), glm::vec2(width, height), glm::vec2(0, height)}) {
    const glm::vec2 v = corner - pivot;
    if (glm::dot(v, v) < 1e-6f) continue;
    float a = -std::atan2(start.x * v.y - start.y * v.x, glm::dot(start, v));  // clockwise from start
    if (a < 0) a += glm::two_pi<float>();
    if (a > 0 && a < sweep) angles.push_back(a);
  }
  std::sort(angles.begin(), angles.end());

  std::vector<glm::vec2> out{pivot / glm::vec2(width, height)};
  const glm::vec2 size(width, height);
  for (float a : angles) {
    const glm::vec2 d = TurnClockwise(start, a);
    float t = 1e30f;
    for (int i = 0; i < 2; ++i)
      if (std::abs(d[i]) > 1e-7f) t = std::min(t, ((d[i] > 0 ? size[i] : 0.0f) - pivot[i]) / d[i]);
    out.push_back(glm::clamp((pivot + t * d) / size, glm::vec2(0), glm::vec2(1)));
  }
  return out;
}

std::string FindFont() {
  std::vector<std::string> candidates;
  if (const char* env = std::getenv("GOAT_FONT"); env && *env) candidates.emplace_back(env);
  for (const char* p :
       {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf",
        "/usr/share/fonts/dejavu/DejaVuSans.ttf", "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans.ttf",
        "/usr/local/share/fonts/DejaVuSans.ttf"})
    candidates.emplace_back(p);
  std::error_code ec;
  for (const std::string& c : candidates)
    if (std::filesystem::is_regular_file(c, ec)) return c;
  return {};
}

Overlay::Overlay(Log& log) : log_(&log) {
  program_ = BuildProgram(kVertex, kFragment);
  uScreen_ = glGetUniformLocation(program_, "uScreen");
  uColor_ = glGetUniformLocation(program_, "uColor");
  uTex_ = glGetUniformLocation(program_, "uTexture");
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                        reinterpret_cast<void*>(2 * sizeof(float)));
  glBindVertexArray(0);
  const std::uint8_t white[4] = {255, 255, 255, 255};
  white_ = MakeTexture(1, 1, white);

  ttf_ = TTF_Init() == 0;
  if (ttf_) fontPath_ = FindFont();
  if (fontPath_.empty())
    log_->Write("render: no font found (DejaVuSans.ttf or $GOAT_FONT); texts are not drawn");
}

Overlay::~Overlay() {
  for (auto& [name, p] : pictures_) glDeleteTextures(1, &p.texture);
  for (auto& [key, t] : texts_) glDeleteTextures(1, &t.texture);
  for (auto& [size, f] : fonts_) TTF_CloseFont(f);
  if (ttf_) TTF_Quit();
  glDeleteTextures(1, &white_);
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
  glDeleteProgram(program_);
}

// Opens each size once and keeps it; the returned font belongs to the cache and must not be closed
// by the caller.
TTF_Font* Overlay::Font(int size) {
  if (fontPath_.empty()) return nullptr;
  auto it = fonts_.find(size);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(fontPath_.c_str(), size);
  if (!f) {
    log_->Write("render: cannot open font " + fontPath_ + ": " + TTF_GetError());
    // An empty path makes later calls return null at once, so the failure is logged once. Text
    // images already cached can still be found by Render.
    fontPath_.clear();
    return nullptr;
  }
  return fonts_[size] = f;
}

const Texture* Overlay::Lookup(Engine& engine, const std::string& name) {
  const Resources* res = engine.GetService<Resources>();
  if (!res || name.empty()) return nullptr;
  // An unknown name logs each time it is loaded: ask again only now and then.
  if (auto it = missing_.find(name); it != missing_.end() && frame_ - it->second < kMissingRetryFrames)
    return nullptr;
  const Texture* t = res->LoadTexture(name);
  if (t)
    missing_.erase(name);
  else
    missing_[name] = frame_;
  return t;
}

std::uint32_t Overlay::Picture(const Texture& tex) {
  Uploaded& up = pictures_[tex.name];
  if (up.texture != 0 && up.version == tex.version) return up.texture;
  if (up.texture != 0) glDeleteTextures(1, &up.texture);
  up.texture = MakeTexture(tex.width, tex.height, tex.rgba->data());
  up.version = tex.version;
  return up.texture;
}

const Overlay::TextImage* Overlay::Render(const std::string& text, int size, int wrapWidth,
                                          TextAnchor anchor) {
  const int align = static_cast<int>(anchor) % 3;
  const std::string key =
      std::to_string(size) + "/" + std::to_string(wrapWidth) + "/" + std::to_string(align) + "/" + text;
  if (auto it = texts_.find(key); it != texts_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  TTF_Font* font = Font(size);
  if (!font) return nullptr;
  TTF_SetFontWrappedAlign(font, align == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                : align == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                             : TTF_WRAPPED_ALIGN_RIGHT);
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                  static_cast<Uint32>(wrapWidth));
  if (!s) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  if (!rgba) return nullptr;
  TextImage img;
  img.width = rgba->w;
  img.height = rgba->h;
  img.lastUsed = frame_;
  std::vector<std::uint8_t> packed(static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < img.height; ++y)
    std::copy_n(static_cast<const std::uint8_t*>(rgba->pixels) +
                    static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch),
                static_cast<size_t>(img.width) * 4,
                packed.begin() + static_cast<std::ptrdiff_t>(y) * img.width * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  img.texture = MakeTexture(img.width, img.height, packed.data());
  return &(texts_[key] = img);
}

void Overlay::Polygon(const Corners& q, const std::vector<glm::vec2>& unit, const Rect& uv,
                      std::uint32_t texture, glm::vec4 color) {
  if (unit.size() < 3 || color.w <= 0.0f) return;
  // q: top-left, top-right, bottom-right, bottom-left.
  const glm::vec2 origin = q[3], across = q[2] - q[3], up = q[0] - q[3];
  std::vector<float> v;
  v.reserve(unit.size() * 4);
  for (glm::vec2 u : unit) {
    const glm::vec2 p = origin + u.x * across + u.y * up;
    v.insert(v.end(), {p.x, p.y, uv.x + u.x * uv.width, uv.y + u.y * uv.height});
  }
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STREAM_DRAW);
  glBindTexture(GL_TEXTURE_2D, texture);
  glUniform4fv(uColor_, 1, glm::value_ptr(color));
  glDrawArrays(GL_TRIANGLE_FAN, 0, static_cast<GLsizei>(unit.size()));
}

void Overlay::Text(const Corners& q, const std::string& text, float fontSize, TextAnchor anchor, bool wrap,
                   glm::vec4 color) {
  if (text.empty() || color.w <= 0.0f) return;
  const float w = glm::length(q[2] - q[3]), h = glm::length(q[0] - q[3]);
  if (w <= 0.0f || h <= 0.0f) return;
  const int size = std::clamp(static_cast<int>(std::lround(fontSize > 0 ? fontSize : 16.0f)), 1, 400);
  // Width 0 means break at newlines only, so a wrapping text in a very narrow item asks for at
  // least 1.
  const TextImage* img = Render(text, size, wrap ? std::max(1, static_cast<int>(w)) : 0, anchor);
  if (!img || img->width <= 0 || img->height <= 0) return;
  // The text block hangs in the item's rectangle by its anchor.
  const float tw = static_cast<float>(img->width) / w, th = static_cast<float>(img->height) / h;
  // With an AnchorX of 0.5, a text 50 wide in an item 200 wide has tw = 0.25 and starts at 0.5 *
  // 0.75 = 0.375. A text larger than its item gets a negative start and spills over evenly.
  const float u0 = AnchorX(anchor) * (1.0f - tw), v0 = AnchorYFromBottom(anchor) * (1.0f - th);
  const std::vector<glm::vec2> unit = {{u0, v0}, {u0 + tw, v0}, {u0 + tw, v0 + th}, {u0, v0 + th}};
  // Texture rows run top first: map the block's corners onto the whole image.
  const Rect uv(-u0 / tw, 1.0f + v0 / th, 1.0f / tw, -1.0f / th);
  Polygon(q, unit, uv, img->texture, color);
}

void Overlay::Draw(Engine& engine, const std::vector<DrawItem>& items, glm::ivec2 screen,
                   glm::ivec2 viewport) {
  ++frame_;
  if (engineSeen_ != &engine) {
    missing_.clear();
    engineSeen_ = &engine;
  }
  std::erase_if(texts_, [&](auto& kv) {
    if (frame_ - kv.second.lastUsed <= kTextKeepFrames) return false;
    glDeleteTextures(1, &kv.second.texture);
    return true;
  });
  if (items.empty() || screen.x <= 0 || screen.y <= 0) return;

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_SCISSOR_TEST);
  glUseProgram(program_);
  glUniform2f(uScreen_, static_cast<float>(screen.x), static_cast<float>(screen.y));
  glUniform1i(uTex_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  const glm::vec2 toViewport = glm::vec2(viewport) / glm::vec2(screen);

  for (const DrawItem& d : items) {
    const Rect c = d.clip;
    const int x0 = static_cast<int>(std::floor(c.x * toViewport.x)),
              y0 = static_cast<int>(std::floor(c.y * toViewport.y));
    const int x1 = static_cast<int>(std::ceil(c.xMax() * toViewport.x)),
              y1 = static_cast<int>(std::ceil(c.yMax() * toViewport.y));
    if (x1 <= x0 || y1 <= y0) continue;
    glScissor(x0, y0, x1 - x0, y1 - y0);

    Corners quad = d.quad;
    std::vector<glm::vec2> unit = kUnitSquare;
    const bool picture = d.kind == DrawKind::ScreenTexture || d.kind == DrawKind::Image ||
                         d.kind == DrawKind::RawImage || d.kind == DrawKind::GuiTexture;
    if (d.kind == DrawKind::Image && d.fill < 1.0f) {
      if (d.fillMethod == FillMethod::Horizontal || d.fillMethod == FillMethod::Vertical) {
        // The widget has already cut its rectangle to the filled part.
        const Rect& r = d.rect;
        quad = {glm::vec2(r.xMin(), r.yMax()), glm::vec2(r.xMax(), r.yMax()), glm::vec2(r.xMax(), r.yMin()),
                glm::vec2(r.xMin(), r.yMin())};
      } else {
        unit =
            FillOutline(d.fillMethod, d.fill, glm::length(quad[2] - quad[3]), glm::length(quad[0] - quad[3]));
      }
    }

    // A video player's picture: its rows run top first.
    if (const VideoPlayers* vp = picture ? engine.GetService<VideoPlayers>() : nullptr) {
      if (const VideoPlayer* player = vp->Find(d.texture)) {
        if (const std::uint32_t id = videos_.Texture(*player))
          Polygon(quad, unit, Rect(d.uv.x, d.uv.y + d.uv.height, d.uv.width, -d.uv.height), id, d.color);
        else
          Polygon(quad, unit, d.uv, white_, glm::vec4(0, 0, 0, d.color.w));
        continue;
      }
    }
    const Texture* tex = Lookup(engine, d.texture);
    glm::vec4 face = d.color;
    if (tex) face *= tex->color;
    const bool decoded = tex && tex->rgba && tex->width > 0 && tex->height > 0 &&
                         tex->rgba->size() >= static_cast<std::size_t>(tex->width) * tex->height * 4;
    if (picture && decoded) {
      // Rows were uploaded top first: turn the item's uv (v up) upside down.
      const Rect uv(d.uv.x, 1.0f - d.uv.y, d.uv.width, -d.uv.height);
      Polygon(quad, unit, uv, Picture(*tex), face);
    } else if (picture) {
      Polygon(quad, unit, d.uv, white_, face);  // no picture: a plain quad in the item's colour
    } else if (d.kind == DrawKind::GuiButton) {
      Polygon(quad, unit, d.uv, white_, tex ? face : kButtonBox * glm::vec4(1, 1, 1, d.color.w));
    } else if (d.kind == DrawKind::GuiLabel && !d.texture.empty()) {
      Polygon(quad, unit, d.uv, white_, face);
    }
    // A generated picture carries its label, written across its middle in a
    // colour that stands out against it.
    if (tex && !tex->label.empty() && (picture || d.kind == DrawKind::GuiButton) && d.text.empty()) {
      const float w = glm::length(quad[2] - quad[3]), h = glm::length(quad[0] - quad[3]);
      int tw = 0, th = 0;
      if (TTF_Font* f = Font(32); f && TTF_SizeUTF8(f, tex->label.c_str(), &tw, &th) == 0 && tw > 0) {
        const float size = std::clamp(std::min(h * 0.5f, 32.0f * 0.9f * w / static_cast<float>(tw)), 6.0f,
                                      64.0f);  // big boards keep a modest caption
        Text(quad, tex->label, size, TextAnchor::MiddleCenter, false, LabelInk(face));
      }
    }
    if (!d.text.empty()) Text(quad, d.text, d.fontSize, d.alignment, d.wordWrap, d.color);
  }

  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

}  // namespace eng::render
