// The in-memory store and the data folder lookup. The SQLite store lives in
// SqlitePreferenceStore.cpp.
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/prefs/PreferenceStore.h"

namespace eng {

const MemoryPreferenceStore::Value* MemoryPreferenceStore::Find(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

// Asking for the wrong type gives the default, the same as a missing key.
int MemoryPreferenceStore::GetInt(const std::string& key, int def) const {
  const Value* v = Find(key);
  const int* i = v ? std::get_if<int>(v) : nullptr;
  return i ? *i : def;
}

std::string MemoryPreferenceStore::GetString(const std::string& key, const std::string& def) const {
  const Value* v = Find(key);
  const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
  return s ? *s : def;
}

bool MemoryPreferenceStore::HasKey(const std::string& key) const { return Find(key) != nullptr; }

void MemoryPreferenceStore::SetInt(const std::string& key, int value) { values_[key] = value; }

void MemoryPreferenceStore::SetString(const std::string& key, const std::string& value) {
  values_[key] = value;
}

void MemoryPreferenceStore::DeleteKey(const std::string& key) { values_.erase(key); }

void MemoryPreferenceStore::DeleteAll() { values_.clear(); }

std::vector<std::pair<std::string, std::string>> MemoryPreferenceStore::Dump() const {
  std::vector<std::pair<std::string, std::string>> out;
  out.reserve(values_.size());
  for (const auto& [key, value] : values_) {  // std::map is already sorted by key
    if (const int* i = std::get_if<int>(&value)) {
      out.emplace_back(key, std::to_string(*i));
    } else {
      out.emplace_back(key, std::get<std::string>(value));
    }
  }
  return out;
}

std::string DataFolder(const std::string& override) {
  namespace fs = std::filesystem;
  fs::path folder;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  if (!override.empty()) {
    folder = override;
  } else if (xdg && xdg[0] == '/') {
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    folder = fs::path(xdg) / "goat";
  } else if (home && home[0] != '\0') {
    folder = fs::path(home) / ".local" / "share" / "goat";
  } else {
    folder = "goat";  // no home at all (a bare build box): beside wherever we were started
  }
  // If this fails the store can't be opened either, and that is where it gets logged.
  std::error_code ec;
  fs::create_directories(folder, ec);
  return folder.string();
}

}  // namespace eng
