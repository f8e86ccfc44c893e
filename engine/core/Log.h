#pragma once
// The debug log: a sink that keeps every line for tests and optionally echoes
// it to a stream (standard error in the executable), each echoed line prefixed
// with the game time.
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Log {
 public:
  // Writes one line exactly as given.
  void Write(std::string_view line);
  void Warning(std::string_view line) { Write(line); }
  void Error(std::string_view line) { Write(line); }

  // Echo every line to `out` (nullptr stops echoing). `clock` gives the game
  // time printed in front of each echoed line.
  void EchoTo(std::ostream* out, std::function<double()> clock = {});

  const std::vector<std::string>& Lines() const { return lines_; }
  bool Contains(std::string_view text) const;  // some line contains text
  bool HasLine(std::string_view line) const;   // some line equals line
  std::size_t Count(std::string_view line) const;
  void Clear() { lines_.clear(); }

  // Lines beyond this many drop the oldest (the monkey runs log a lot).
  void SetCapacity(std::size_t n) { capacity_ = n; }

 private:
  std::vector<std::string> lines_;
  std::size_t capacity_ = 200000;
  std::ostream* echo_ = nullptr;
  std::function<double()> clock_;
};

}  // namespace eng
