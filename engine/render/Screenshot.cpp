#include "engine/render/Screenshot.h"

#include <algorithm>
#include <cstring>

#include <png.h>

#include "engine/render/Gl.h"

namespace eng::render {

glm::u8vec4 Image::atScreenPoint(int x, int y) const {
  if (width <= 0 || height <= 0) return {};
  x = std::clamp(x, 0, width - 1);
  const int row = height - 1 - std::clamp(y, 0, height - 1);
  const std::uint8_t* p =
      &rgba[(static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
  return {p[0], p[1], p[2], p[3]};
}

Image ReadFrame(int width, int height) {
  Image img;
  img.width = std::max(0, width);
  img.height = std::max(0, height);
  const size_t stride = static_cast<size_t>(img.width) * 4;
  std::vector<std::uint8_t> bottomUp(stride * static_cast<size_t>(img.height));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  img.rgba.resize(bottomUp.size());
  // Rows are copied in reverse order: at height 3, row 0 takes GL's row 2.
  for (int y = 0; y < img.height; ++y)
    std::memcpy(&img.rgba[static_cast<size_t>(y) * stride],
                &bottomUp[static_cast<size_t>(img.height - 1 - y) * stride], stride);
  return img;
}

bool WritePng(const std::string& path, const Image& image, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  // libpng gets only a bare pointer, so the byte count must match first: a 2 x 2 image needs
  // exactly 16 bytes.
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
    return fail("empty or malformed image");
  png_image pi;
  std::memset(&pi, 0, sizeof pi);
  pi.version = PNG_IMAGE_VERSION;
  pi.width = static_cast<png_uint_32>(image.width);
  pi.height = static_cast<png_uint_32>(image.height);
  pi.format = PNG_FORMAT_RGBA;
  if (!png_image_write_to_file(&pi, path.c_str(), 0, image.rgba.data(), 0, nullptr)) {
    const std::string why = pi.message;
    png_image_free(&pi);
    return fail("cannot write " + path + ": " + why);
  }
  return true;
}

std::optional<Image> ReadPng(const std::string& path) {
  png_image pi;
  std::memset(&pi, 0, sizeof pi);
  pi.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&pi, path.c_str())) return std::nullopt;
  // Set between the two read calls, this makes libpng convert the file's pixels to RGBA;
  // PNG_IMAGE_SIZE below also depends on it.
  pi.format = PNG_FORMAT_RGBA;
  Image img;
  img.width = static_cast<int>(pi.width);
  img.height = static_cast<int>(pi.height);
  img.rgba.resize(PNG_IMAGE_SIZE(pi));
  if (!png_image_finish_read(&pi, nullptr, img.rgba.data(), 0, nullptr)) {
    png_image_free(&pi);
    return std::nullopt;
  }
  return img;
}

}  // namespace eng::render
