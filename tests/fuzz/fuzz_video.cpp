// The video container probe and decoder on any bytes as a clip file (the
// promotional videos arrive from a server). Either the file is refused with a
// reason, or it has a finite positive length and pictures of its size at
// every moment it is played to.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/media/VideoDecoder.h"
#include "fuzz/ScratchFolder.h"
#include "fuzz/Targets.h"

namespace {

const std::string& Folder() {
  static const std::string folder = fuzz::NewScratchFolder("video");
  return folder;
}

}  // namespace

int fuzz::Video(const std::uint8_t* data, std::size_t size) {
  const std::string path = Folder() + "/clip.mp4";
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  std::string why;
  const auto length = eng::ProbeVideoDuration(path, &why);
  if (!length) {
    if (why.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  if (!(*length > 0) || !std::isfinite(*length)) std::abort();

  auto d = eng::VideoDecoder::Open(path, &why);
  if (!d) std::abort();  // the same file opened a moment ago
  const std::size_t picture =
      static_cast<std::size_t>(d->width()) * static_cast<std::size_t>(d->height()) * 3;
  if (d->rgb().size() != picture) std::abort();
  for (const double at : {0.0, 0.5, *length / 2, *length + 1}) {
    d->Advance(at);
    if (d->rgb().size() != picture) std::abort();
  }
  return 0;
}

#ifdef GOAT_FUZZER
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::Video(data, size);
}
#endif
