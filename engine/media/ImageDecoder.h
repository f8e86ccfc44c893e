#pragma once
// Decodes downloaded pictures (PNG with libpng, JPEG with libjpeg-turbo) into
// RGBA pixels, rows from the top, ready to become a texture of the engine's
// resources (Resources::RegisterImage). Anything else, a damaged or cut-off
// file, or a picture larger than kMaxSide on a side, gives no image and a
// reason for the log; nothing throws.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct DecodedImage {
  int width = 0, height = 0;
  // width * height * 4 bytes, RGBA, rows from the top.
  std::shared_ptr<const std::vector<std::uint8_t>> rgba;
};

enum class ImageFormat { Unknown, Png, Jpeg };

class ImageDecoder {
 public:
  static constexpr int kMaxSide = 8192;

  // By the file's first bytes, not its name.
  static ImageFormat Sniff(std::string_view bytes);
  // The picture in `bytes`, or nullopt with `why` set.
  static std::optional<DecodedImage> Decode(std::string_view bytes, std::string* why = nullptr);
};

}  // namespace eng
