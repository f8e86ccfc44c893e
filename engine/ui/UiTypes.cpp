/*
 * Measures text without a font, from character and line counts alone.
 */
#include "engine/ui/UiTypes.h"

namespace eng {

int CountCharacters(std::string_view s) {
  int n = 0;
  // UTF-8 continuation bytes look like 10xxxxxx, so skipping them counts a code point once.
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

glm::vec2 MeasureText(std::string_view s, float fontSize, float lineSpacing) {
  if (s.empty()) return {0.0f, 0.0f};
  int lines = 0, widest = 0;
  size_t start = 0;
  while (true) {
    const size_t nl = s.find('\n', start);
    const std::string_view line =
        s.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    widest = std::max(widest, CountCharacters(line));
    ++lines;
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  // "ab\nabcd" at size 16 gives 32 x 32; a trailing newline counts as one more line.
  return {static_cast<float>(widest) * fontSize * 0.5f, static_cast<float>(lines) * fontSize * lineSpacing};
}

}  // namespace eng
