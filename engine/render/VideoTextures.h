#pragma once
// The GL textures of the video players (engine/media/VideoPlayers.h): each
// player's picture is uploaded when it has changed since the last draw.
// Needs the window's GL context for its whole life.
#include <cstdint>
#include <map>
#include <string>

namespace eng {
class VideoPlayer;
}

namespace eng::render {

class VideoTextures {
 public:
  VideoTextures() = default;
  ~VideoTextures();
  VideoTextures(const VideoTextures&) = delete;
  VideoTextures& operator=(const VideoTextures&) = delete;

  // The texture with the player's current picture; 0 while it has none.
  std::uint32_t Texture(const VideoPlayer& player);
  // Textures of players that are gone.
  void Forget(const std::string& name);
  int uploads() const { return uploads_; }

 private:
  struct Entry {
    std::uint32_t id = 0;
    int width = 0, height = 0;
    std::uint64_t version = 0;
  };
  std::map<std::string, Entry> entries_;
  int uploads_ = 0;
};

}  // namespace eng::render
