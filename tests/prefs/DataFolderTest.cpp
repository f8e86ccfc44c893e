// Where the prefs live: --data-dir if given, else the XDG data folder, else
// ~/.local/share/goat. The folder is created on the way.
#include <stdlib.h>

#include <optional>
#include <string>

#include "engine/prefs/PreferenceStore.h"
#include "prefs/PrefsTestUtil.h"

namespace {

// Sets (or, with nullopt, unsets) an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataFolder, PicksTheFirstUsableLocationAndCreatesIt) {
  prefs_test::TempDir dir;
  const std::string root = dir.path();
  struct Case {
    const char* name;
    std::string override;
    std::optional<std::string> xdg, home;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"override wins over everything", root + "/custom/data", root + "/xdg", root + "/home",
       root + "/custom/data"},
      {"XDG_DATA_HOME", "", root + "/xdg", root + "/home", root + "/xdg/goat"},
      {"XDG_DATA_HOME with a trailing slash", "", root + "/xdg2/", root + "/home", root + "/xdg2/goat"},
      {"empty XDG_DATA_HOME falls back to HOME", "", std::string(""), root + "/home",
       root + "/home/.local/share/goat"},
      {"relative XDG_DATA_HOME is ignored", "", std::string("relative/xdg"), root + "/home2",
       root + "/home2/.local/share/goat"},
      {"no XDG_DATA_HOME at all", "", std::nullopt, root + "/home3", root + "/home3/.local/share/goat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(eng::DataFolder(c.override), c.expected);
    EXPECT_TRUE(std::filesystem::is_directory(c.expected));
  }
  EXPECT_FALSE(std::filesystem::exists("relative")) << "a relative XDG path must not be created";
}

TEST(DataFolder, AnExistingFolderIsUsedAsIs) {
  prefs_test::TempDir dir;
  prefs_test::WriteBytes(dir.File("prefs.sqlite"), "keep");
  EXPECT_EQ(eng::DataFolder(dir.path()), dir.path());
  EXPECT_EQ(prefs_test::ReadBytes(dir.File("prefs.sqlite")), "keep");
}

TEST(DataFolder, TheStoreOpensInsideIt) {
  prefs_test::TempDir dir;
  eng::Log log;
  // "fresh" doesn't exist yet, and Open fails when the parent folder is missing, so DataFolder has
  // to create it first.
  const std::string folder = eng::DataFolder(dir.path() + "/fresh");
  auto store = eng::SqlitePreferenceStore::Open(folder + "/" + std::string(eng::kPreferenceFileName), log);
  ASSERT_NE(store, nullptr) << log.Lines().front();
  store->SetInt("a", 1);
  store.reset();
  // The file name is spelled out here, so changing kPreferenceFileName, which would orphan
  // existing prefs, fails this test.
  EXPECT_TRUE(std::filesystem::is_regular_file(dir.path() + "/fresh/prefs.sqlite"));
}

}  // namespace
