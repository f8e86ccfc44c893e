// What the game sees through PreferenceStore, run against both stores: the
// in-memory one and the SQLite one (with no commit in between, so these also
// show that SQLite store writes are readable at once).
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "prefs/PrefsTestUtil.h"

namespace {

using eng::PreferenceStore;
using Dumped = std::vector<std::pair<std::string, std::string>>;

struct MemoryStoreMaker {
  std::unique_ptr<PreferenceStore> Make() { return std::make_unique<eng::MemoryPreferenceStore>(); }
};

struct SqliteStoreMaker {
  prefs_test::TempDir dir;
  eng::Log log;
  std::unique_ptr<PreferenceStore> Make() {
    return eng::SqlitePreferenceStore::Open(dir.File("prefs.sqlite"), log);
  }
};

template <typename Maker>
class StoreSemantics : public ::testing::Test {
 protected:
  void SetUp() override {
    store_ = maker_.Make();
    ASSERT_NE(store_, nullptr);
  }
  Maker maker_;
  std::unique_ptr<PreferenceStore> store_;
};

using Makers = ::testing::Types<MemoryStoreMaker, SqliteStoreMaker>;
TYPED_TEST_SUITE(StoreSemantics, Makers);

TYPED_TEST(StoreSemantics, MissingKeysGiveTheCallersDefault) {
  PreferenceStore& s = *this->store_;
  EXPECT_FALSE(s.HasKey("HighScore"));
  EXPECT_EQ(s.GetInt("HighScore"), 0);
  EXPECT_EQ(s.GetInt("HighScore", 42), 42);
  EXPECT_EQ(s.GetString("PlayerName"), "");
  EXPECT_EQ(s.GetString("PlayerName", "Goat"), "Goat");
  EXPECT_TRUE(s.Dump().empty());
}

TYPED_TEST(StoreSemantics, AKeyHoldsAnIntOrAStringNeverBoth) {
  PreferenceStore& s = *this->store_;
  s.SetInt("Level", 5);
  EXPECT_EQ(s.GetInt("Level", -1), 5);
  EXPECT_EQ(s.GetString("Level", "def"), "def") << "an int is not readable as a string";

  s.SetString("Level", "Goatville");
  EXPECT_EQ(s.GetString("Level", "def"), "Goatville");
  EXPECT_EQ(s.GetInt("Level", -1), -1) << "a string is not readable as an int";

  s.SetInt("Level", 6);
  EXPECT_EQ(s.GetInt("Level", -1), 6);
  EXPECT_EQ(s.GetString("Level", "def"), "def");
  EXPECT_EQ(s.Dump(), (Dumped{{"Level", "6"}}));

  // An empty string is a value, not a missing key.
  s.SetString("Name", "");
  EXPECT_TRUE(s.HasKey("Name"));
  EXPECT_EQ(s.GetString("Name", "def"), "");
  // A string that looks like a number is still a string.
  s.SetString("Coins", "12");
  EXPECT_EQ(s.GetInt("Coins", -1), -1);
}

TYPED_TEST(StoreSemantics, IntsKeepTheirFull32BitRange) {
  PreferenceStore& s = *this->store_;
  const int values[] = {INT_MIN, INT_MIN + 1, -1, 0, 1, INT_MAX - 1, INT_MAX};
  for (int v : values) {
    s.SetInt("n", v);
    EXPECT_EQ(s.GetInt("n", 7), v);
  }
}

// Keys are used byte for byte: no trimming, no case folding, nothing treated as SQL.
TYPED_TEST(StoreSemantics, KeysAreExact) {
  PreferenceStore& s = *this->store_;
  const std::vector<std::string> keys = {
      "SetGameDataFirstTime - Achievemnts",
      "SetGameDataFirstTime - Achievements",
      "volume",
      "Volume",
      " volume",
      "volume ",
      "",
      "a'b",
      "'; DROP TABLE prefs; --",
      "\"quoted\"",
      "line\nbreak",
      std::string("nul\0inside", 10),
      std::string("nul\0other", 9),
      "\xc3\xa9tage",  // "étage" in UTF-8
      "%s%d?1",
  };
  for (std::size_t i = 0; i < keys.size(); ++i) s.SetInt(keys[i], static_cast<int>(i) + 100);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(s.GetInt(keys[i], -1), static_cast<int>(i) + 100) << "key #" << i;
  }
  EXPECT_EQ(s.Dump().size(), keys.size());
  EXPECT_FALSE(s.HasKey("VOLUME"));
  EXPECT_FALSE(s.HasKey("nul"));
}

TYPED_TEST(StoreSemantics, DeletingRemovesOnlyWhatWasAskedFor) {
  PreferenceStore& s = *this->store_;
  s.SetInt("a", 1);
  s.SetString("b", "two");
  s.SetInt("c", 3);

  s.DeleteKey("b");
  s.DeleteKey("never-set");  // harmless
  EXPECT_FALSE(s.HasKey("b"));
  EXPECT_EQ(s.GetString("b", "gone"), "gone");
  EXPECT_EQ(s.Dump(), (Dumped{{"a", "1"}, {"c", "3"}}));

  s.DeleteAll();
  EXPECT_TRUE(s.Dump().empty());
  EXPECT_FALSE(s.HasKey("a"));

  s.SetInt("a", 9);  // the store keeps working after a wipe
  EXPECT_EQ(s.Dump(), (Dumped{{"a", "9"}}));
}

TYPED_TEST(StoreSemantics, DumpIsSortedByKeyWithValuesAsText) {
  PreferenceStore& s = *this->store_;
  s.SetString("music", "on=yes");
  s.SetInt("Zoom", -7);
  s.SetString("Blank", "");
  s.SetInt("a b", 0);
  s.SetInt("a", 2147483647);
  const Dumped expected = {
      {"Blank", ""}, {"Zoom", "-7"}, {"a", "2147483647"}, {"a b", "0"}, {"music", "on=yes"}};
  EXPECT_EQ(s.Dump(), expected);
}

}  // namespace
