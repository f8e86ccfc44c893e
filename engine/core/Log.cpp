/*
 * Stores lines in memory for later lookup and copies each to an optional stream, with a time stamp
 * when a clock is set.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace eng {

void Log::Write(std::string_view line) {
  if (lines_.size() >= capacity_) {
    lines_.erase(lines_.begin(), lines_.begin() + static_cast<long>(capacity_ / 4 + 1));
  }
  lines_.emplace_back(line);
  if (echo_) {
    if (clock_) {
      char stamp[32];
      std::snprintf(stamp, sizeof stamp, "[%9.3f] ", clock_());
      *echo_ << stamp;
    }
    *echo_ << line << '\n';
  }
}

void Log::EchoTo(std::ostream* out, std::function<double()> clock) {
  echo_ = out;
  clock_ = std::move(clock);
}

bool Log::Contains(std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

bool Log::HasLine(std::string_view line) const {
  return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

std::size_t Log::Count(std::string_view line) const {
  return static_cast<std::size_t>(std::count(lines_.begin(), lines_.end(), line));
}

}  // namespace eng
