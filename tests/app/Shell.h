#pragma once
// Running the game as a separate program from a test: one argument quoted for
// the shell, and a whole file read back (its standard output and error).
#include <fstream>
#include <sstream>
#include <string>

namespace testing_app {

inline std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace testing_app
