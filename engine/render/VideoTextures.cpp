#include "engine/render/VideoTextures.h"

#include "engine/media/VideoPlayers.h"
#include "engine/render/Gl.h"

namespace eng::render {

VideoTextures::~VideoTextures() {
  for (auto& [name, e] : entries_) glDeleteTextures(1, &e.id);
}

void VideoTextures::Forget(const std::string& name) {
  auto it = entries_.find(name);
  if (it == entries_.end()) return;
  glDeleteTextures(1, &it->second.id);
  entries_.erase(it);
}

std::uint32_t VideoTextures::Texture(const VideoPlayer& player) {
  const auto& rgb = player.rgb();
  const int w = player.width(), h = player.height();
  if (w <= 0 || h <= 0 || rgb.size() < static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3)
    return 0;
  Entry& e = entries_[player.texture()];
  if (!e.id) {
    glGenTextures(1, &e.id);
    glBindTexture(GL_TEXTURE_2D, e.id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  if (e.version == player.pictureVersion() && e.width == w && e.height == h) return e.id;
  glBindTexture(GL_TEXTURE_2D, e.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (e.width != w || e.height != h)
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, w, h, 0, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  else
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  e.width = w;
  e.height = h;
  e.version = player.pictureVersion();
  ++uploads_;
  return e.id;
}

}  // namespace eng::render
