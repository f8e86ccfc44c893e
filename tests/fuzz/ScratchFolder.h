#pragma once
// A scratch folder for a fuzz target's files, in memory where there is a
// /dev/shm (each input is a few file writes), removed at exit (the list of
// folders outlives the statics, which are gone by then).
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fuzz {

inline std::string NewScratchFolder(const std::string& target) {
  static std::vector<std::string>* made = [] {
    auto* folders = new std::vector<std::string>;
    std::atexit([] {
      std::error_code ec;
      for (const std::string& f : *made) std::filesystem::remove_all(f, ec);
    });
    return folders;
  }();
  const std::filesystem::path base =
      std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
  std::string pattern = (base / ("goat-fuzz-" + target + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) std::abort();
  made->push_back(pattern);
  return pattern;
}

}  // namespace fuzz
