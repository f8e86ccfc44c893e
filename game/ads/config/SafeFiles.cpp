#include "game/ads/config/SafeFiles.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace game {

bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  if (name.find("..") != std::string_view::npos) return false;
  for (char c : name)
    if (c == '/' || c == '\\' || c == '\0') return false;
  return true;
}

bool WriteFileAtomically(const std::string& folder, const std::string& name, std::string_view bytes) {
  if (folder.empty() || !IsPlainFileName(name)) return false;
  const std::filesystem::path target = std::filesystem::path(folder) / name;
  const std::filesystem::path part = std::filesystem::path(folder) / (name + ".part");
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      out.close();
      std::error_code ec;
      std::filesystem::remove(part, ec);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(part, target, ec);
  if (ec) {
    std::filesystem::remove(part, ec);
    return false;
  }
  return true;
}

}  // namespace game
