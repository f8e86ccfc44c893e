// The remote ad configuration on any bytes: the country reply, the
// per-application file and the common file, split at the first two NUL bytes
// of the input (missing parts are empty; an empty per-application file is a
// 404). The launch must finish its road in a few frames whatever arrives, no
// exception may escape a callback (the sanitizers watch the rest).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/AdRoad.h"
#include "fuzz/Targets.h"

int fuzz::AdConfig(const std::uint8_t* data, std::size_t size) {
  std::string_view in(reinterpret_cast<const char*>(data), size), parts[3];
  for (int i = 0; i < 3; ++i) {
    const std::size_t cut = i < 2 ? in.find('\0') : std::string_view::npos;
    parts[i] = in.substr(0, cut);
    in = cut == std::string_view::npos ? std::string_view() : in.substr(cut + 1);
  }
  const RoadOutcome r = RunAdRoad(parts[0], parts[1], parts[2]);
  if (!r.finished || !r.exceptionLine.empty()) std::abort();
  return 0;
}

#ifdef GOAT_FUZZER
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::AdConfig(data, size);
}
#endif
