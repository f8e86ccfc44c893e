// The --script reader on any bytes: it parses or names the bad line, never
// more. Events that parse are in time order; an error is one printable line.
#include "fuzz/Targets.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/Options.cpp"
#include "app/Script.cpp"

int fuzz::Script(const std::uint8_t* data, std::size_t size) {
  const app::ParsedScript parsed =
      app::ParseScript(std::string_view(reinterpret_cast<const char*>(data), size));
  if (parsed.ok()) {
    for (std::size_t i = 1; i < parsed.events.size(); ++i)
      if (parsed.events[i].at < parsed.events[i - 1].at) std::abort();
  } else {
    // One printable line that names where the script went wrong.
    if (parsed.error.rfind("line ", 0) != 0) std::abort();
    for (const char c : parsed.error)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) std::abort();
  }
  return 0;
}

#ifdef GOAT_FUZZER
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::Script(data, size);
}
#endif
