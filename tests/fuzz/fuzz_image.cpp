// The picture decoders on any bytes, as a downloaded menu-ad or more-games
// image. Either a picture of width * height RGBA pixels within the side limit
// comes back, or none and a reason; the format sniffed from the first bytes
// agrees with the outcome (a picture is PNG or JPEG).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/media/ImageDecoder.h"
#include "fuzz/Targets.h"

int fuzz::Image(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string why;
  const auto image = eng::ImageDecoder::Decode(bytes, &why);
  if (!image) {
    if (why.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  if (eng::ImageDecoder::Sniff(bytes) == eng::ImageFormat::Unknown) std::abort();
  constexpr int kMax = eng::ImageDecoder::kMaxSide;
  if (image->width <= 0 || image->height <= 0 || image->width > kMax || image->height > kMax) std::abort();
  if (!image->rgba || image->rgba->size() != static_cast<std::size_t>(image->width) *
                                                 static_cast<std::size_t>(image->height) * 4)
    std::abort();
  // The same bytes decode to the same picture (no state left behind).
  const auto again = eng::ImageDecoder::Decode(bytes);
  if (!again || again->width != image->width || again->height != image->height ||
      *again->rgba != *image->rgba)
    std::abort();
  return 0;
}

#ifdef GOAT_FUZZER
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::Image(data, size);
}
#endif
