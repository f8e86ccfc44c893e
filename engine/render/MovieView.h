#pragma once
// Draws the movie player's clip full screen in the window: its pictures
// scaled to fit inside the framebuffer with their aspect kept, centred, on
// black. Decodes as the real clock of the suspension runs. Needs the
// window's GL context for its whole life.
#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace eng {
class MoviePlayer;
class VideoDecoder;
}  // namespace eng

namespace eng::render {

// Where a picture of `picture` pixels goes inside `viewport`: x, y, width,
// height in framebuffer pixels (origin bottom-left).
glm::vec4 FitInside(glm::ivec2 picture, glm::ivec2 viewport);

class MovieView {
 public:
  MovieView();  // throws on GL errors
  ~MovieView();
  MovieView(const MovieView&) = delete;
  MovieView& operator=(const MovieView&) = delete;

  // One frame of the playing movie, `seconds` after it started. Black only
  // when the clip can't be opened here.
  void Draw(const MoviePlayer& player, double seconds, glm::ivec2 viewport);

 private:
  std::unique_ptr<VideoDecoder> decoder_;
  int startedSeen_ = -1;
  std::uint32_t program_ = 0, vao_ = 0, vbo_ = 0, texture_ = 0;
  int uTex_ = -1;
  glm::ivec2 textureSize_{0, 0};
};

}  // namespace eng::render
