#pragma once
// Reading back a drawn frame and keeping it as a PNG.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace eng::render {

struct Image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // rows top first, 4 bytes a pixel

  // The pixel at screen point (x, y), origin bottom-left like the engine's
  // screen positions; clamped to the image.
  glm::u8vec4 atScreenPoint(int x, int y) const;
};

// The frame just drawn (the back buffer, before the swap) of the current GL context.
Image ReadFrame(int width, int height);

// False (and `error` set) when the file cannot be written.
bool WritePng(const std::string& path, const Image& image, std::string* error = nullptr);
std::optional<Image> ReadPng(const std::string& path);

}  // namespace eng::render
