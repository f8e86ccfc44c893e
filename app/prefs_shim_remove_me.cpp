// TEMPORARY stand-in for the SQLite preference store, so that the executable
// and its tests run before the real store is merged. It keeps the values in a
// plain text file "prefs-standin.txt" in the same data folder. Delete this
// file (and the #if in app/PrefsSetup.cpp) once
// engine/prefs/SqlitePreferenceStore.cpp exists; the gate below already turns
// it off then.
#include "app/PrefsSetup.h"

#if !__has_include("engine/prefs/SqlitePreferenceStore.cpp")

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Log.h"

namespace app {

namespace {

// Keeps all values in memory, in one map per type. Load fills the maps, the setters change them
// and mark the store dirty, and only Commit writes to disk.
class StandInStore : public eng::PreferenceStore {
 public:
  explicit StandInStore(std::string path) : path_(std::move(path)) {}

  bool Load() {
    std::ifstream in(path_);
    // A file that doesn't exist yet is a first run and counts as an empty store. One that exists
    // but can't be opened is a failure, so it isn't later replaced by an empty store.
    if (!in) return !std::filesystem::exists(path_);
    for (std::string line; std::getline(in, line);) {
      // "i<TAB>key<TAB>value" or "s<TAB>key<TAB>value", tabs/newlines/backslashes escaped.
      const auto t1 = line.find('\t'), t2 = line.find('\t', t1 + 1);
      // The kind is one character, so the first tab must be at index 1. In "i", tab, "coins", tab,
      // "5" the tabs are at 1 and 7, giving the key as five characters from index 2. One malformed
      // line fails the whole load.
      if (line.size() < 2 || t1 != 1 || t2 == std::string::npos) return false;
      const std::string key = Unescape(line.substr(2, t2 - 2)), value = Unescape(line.substr(t2 + 1));
      if (line[0] == 'i') ints_[key] = std::atoi(value.c_str());
      else strs_[key] = value;
    }
    return true;
  }

  int GetInt(const std::string& k, int d) const override {
    auto i = ints_.find(k);
    return i == ints_.end() ? d : i->second;
  }
  std::string GetString(const std::string& k, const std::string& d) const override {
    auto i = strs_.find(k);
    return i == strs_.end() ? d : i->second;
  }
  bool HasKey(const std::string& k) const override { return ints_.count(k) || strs_.count(k); }
  void SetInt(const std::string& k, int v) override {
    // Removing the key from the other map keeps one type per key: after SetInt, GetString returns
    // its default for that key.
    strs_.erase(k);
    ints_[k] = v;
    dirty_ = true;
  }
  void SetString(const std::string& k, const std::string& v) override {
    ints_.erase(k);
    strs_[k] = v;
    dirty_ = true;
  }
  void DeleteKey(const std::string& k) override {
    // Deleting a missing key doesn't mark the store dirty, but changes already waiting stay
    // marked.
    dirty_ = ints_.erase(k) + strs_.erase(k) > 0 || dirty_;
  }
  void DeleteAll() override {
    ints_.clear();
    strs_.clear();
    dirty_ = true;
  }
  void Commit() override {
    if (!dirty_) return;
    // The new contents go to a second file that then replaces the old one, so an interrupted write
    // leaves the previous file in place. The inner block closes the stream before the rename,
    // which writes out buffered text. If a step reports failure, dirty_ stays set and the next
    // Commit tries again.
    const std::string tmp = path_ + ".tmp";
    {
      std::ofstream out(tmp, std::ios::trunc);
      for (auto& [k, v] : ints_) out << "i\t" << Escape(k) << '\t' << v << '\n';
      for (auto& [k, v] : strs_) out << "s\t" << Escape(k) << '\t' << Escape(v) << '\n';
      if (!out) return;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path_, ec);
    if (!ec) dirty_ = false;
  }
  std::vector<std::pair<std::string, std::string>> Dump() const override {
    // Merging into one map sorts numbers and strings together by key.
    std::map<std::string, std::string> all(strs_.begin(), strs_.end());
    for (auto& [k, v] : ints_) all[k] = std::to_string(v);
    return {all.begin(), all.end()};
  }

 private:
  // Tabs separate fields and newlines separate records, so neither may appear raw in a key or
  // value. The backslash is escaped as well, so that a literal backslash followed by 't' isn't
  // read back as a tab.
  static std::string Escape(const std::string& s) {
    std::string o;
    for (char c : s) {
      if (c == '\\') o += "\\\\";
      else if (c == '\t') o += "\\t";
      else if (c == '\n') o += "\\n";
      else o += c;
    }
    return o;
  }
  static std::string Unescape(const std::string& s) {
    std::string o;
    for (size_t i = 0; i < s.size(); ++i) {
      // A lone backslash at the end is kept as it is, since there is no character after it to
      // read.
      if (s[i] != '\\' || i + 1 == s.size()) {
        o += s[i];
        continue;
      }
      const char c = s[++i];
      o += c == 't' ? '\t' : c == 'n' ? '\n' : c;
    }
    return o;
  }

  std::string path_;
  std::map<std::string, int> ints_;
  std::map<std::string, std::string> strs_;
  bool dirty_ = false;
};

std::string StandInDataFolder(const std::string& override) {
  namespace fs = std::filesystem;
  fs::path folder;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  // An override is used as given, with no "goat" folder added. XDG_DATA_HOME counts only as an
  // absolute path, and with no usable variable the folder is relative to the working directory.
  if (!override.empty()) folder = override;
  else if (xdg && xdg[0] == '/') folder = fs::path(xdg) / "goat";
  else if (home && home[0]) folder = fs::path(home) / ".local" / "share" / "goat";
  else folder = "goat";
  // The error is dropped here because the caller tests whether the folder exists.
  std::error_code ec;
  fs::create_directories(folder, ec);
  return folder.string();
}

}  // namespace

// Both failures return a null store with the path set, which RunGame prints before it exits. The
// store is moved into the result only after Load succeeds.
OpenedStore OpenPreferenceStore(const std::string& dataDirOverride, eng::Log& log) {
  OpenedStore r;
  const std::string folder = StandInDataFolder(dataDirOverride);
  r.path = folder + "/prefs-standin.txt";
  log.Write("prefs: using the stand-in text store " + r.path + " (the SQLite store is not built in)");
  if (!std::filesystem::is_directory(folder)) {
    log.Write("prefs: " + folder + " is not a folder");
    return r;
  }
  auto store = std::make_unique<StandInStore>(r.path);
  if (!store->Load()) {
    log.Write("prefs: can't read " + r.path);
    return r;
  }
  r.store = std::move(store);
  return r;
}

}  // namespace app

#endif
