// A prefs file we can't use must never stop the game and never be thrown away:
// it goes aside as "<path>.damaged-<N>", byte for byte, and we start fresh.
#include <sys/stat.h>

#include <functional>
#include <string>

#include "engine/prefs/PreferenceStore.h"
#include "prefs/PrefsTestUtil.h"

namespace {

using eng::SqlitePreferenceStore;
using prefs_test::RawExec;
using prefs_test::RawQuery;
using prefs_test::ReadBytes;
using prefs_test::TempDir;
using prefs_test::WriteBytes;

// A real store with enough rows to span many pages, as it lies on disk after a
// clean quit, plus where its key index sits in the file.
struct RealStore {
  std::string bytes;
  std::size_t page_size = 0;
  std::size_t index_root = 0;  // page number, from 1
};

RealStore MakeRealStore() {
  TempDir scratch;
  const std::string path = scratch.File("real.sqlite");
  {
    eng::Log quiet;
    auto store = SqlitePreferenceStore::Open(path, quiet);
    EXPECT_NE(store, nullptr);
    if (!store) return {};
    for (int i = 0; i < 400; ++i) {
      store->SetString("save slot " + std::to_string(i), std::string(200, static_cast<char>('a' + i % 26)));
    }
  }  // closing folds the WAL into the main file
  RealStore real;
  real.bytes = ReadBytes(path);
  real.page_size = std::stoul(RawQuery(path, "PRAGMA page_size"));
  real.index_root = std::stoul(
      RawQuery(path, "SELECT rootpage FROM sqlite_schema WHERE type = 'index' AND tbl_name = 'prefs'"));
  return real;
}

// The store user_version marker, read from a store we made ourselves.
std::string OurMarker() {
  TempDir scratch;
  eng::Log quiet;
  SqlitePreferenceStore::Open(scratch.File("p.sqlite"), quiet).reset();
  return RawQuery(scratch.File("p.sqlite"), "PRAGMA user_version");
}

class DamagedStore : public ::testing::Test {
 protected:
  // Puts `bytes` where the store lives, opens it, and checks it was moved aside
  // to `aside` untouched with the log line, and that we got a working empty store.
  void ExpectMovedAsideAndFresh(const std::string& bytes, const std::string& aside) {
    WriteBytes(path_, bytes);
    auto store = SqlitePreferenceStore::Open(path_, log_);
    ASSERT_NE(store, nullptr);

    ASSERT_TRUE(std::filesystem::exists(aside)) << aside;
    EXPECT_TRUE(ReadBytes(aside) == bytes) << "the moved file must be exactly what we found";
    ASSERT_EQ(log_.Lines().size(), 1u);
    const std::string& line = log_.Lines()[0];
    const std::string head = "PreferenceStore: could not read " + path_ + " (";
    const std::string tail = "); moved it aside to " + aside + " and starting from defaults";
    EXPECT_EQ(line.rfind(head, 0), 0u) << line;
    ASSERT_GT(line.size(), head.size() + tail.size()) << "no reason given: " << line;
    EXPECT_EQ(line.substr(line.size() - tail.size()), tail) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << "one log line, not several: " << line;

    EXPECT_TRUE(store->Dump().empty());
    EXPECT_EQ(store->GetInt("HighScore", 5), 5);
    store->SetInt("HighScore", 77);
    store.reset();

    log_.Clear();
    auto again = SqlitePreferenceStore::Open(path_, log_);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetInt("HighScore"), 77);
    EXPECT_TRUE(log_.Lines().empty()) << "the fresh store must be good: " << log_.Lines()[0];
    EXPECT_EQ(RawQuery(path_, "PRAGMA integrity_check"), "ok");
  }

  TempDir dir_;
  std::string path_ = dir_.File("prefs.sqlite");
  eng::Log log_;
};

struct DamageCase {
  const char* name;
  std::function<std::string()> make_bytes;
};

TEST_F(DamagedStore, UnreadableFilesAreMovedAsideAndTheGameStartsFresh) {
  const std::vector<DamageCase> cases = {
      {"garbage",
       [] {
         std::string junk;
         for (int i = 0; i < 8192; ++i) junk.push_back(static_cast<char>((i * 131 + 7) % 256));
         return junk;
       }},
      {"a text file", [] { return std::string("volume=10\nname=goat\n"); }},
      {"someone else's SQLite file",
       [] {
         TempDir scratch;
         RawExec(scratch.File("x"),
                 "CREATE TABLE highscores(name TEXT, score INTEGER);"
                 "INSERT INTO highscores VALUES('bob', 10);");
         return ReadBytes(scratch.File("x"));
       }},
      {"a prefs table without our marker",
       [] {
         TempDir scratch;
         RawExec(scratch.File("x"),
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY, ival INTEGER, sval TEXT);"
                 "INSERT INTO prefs VALUES('a', 1, NULL);");
         return ReadBytes(scratch.File("x"));
       }},
      {"our marker but no prefs table",
       [] {
         TempDir scratch;
         RawExec(scratch.File("x"), "CREATE TABLE other(a);PRAGMA user_version = " + OurMarker());
         return ReadBytes(scratch.File("x"));
       }},
      {"our marker but a prefs table of another shape",
       [] {
         TempDir scratch;
         RawExec(scratch.File("x"),
                 "CREATE TABLE prefs(key TEXT, value TEXT); PRAGMA user_version = " + OurMarker());
         return ReadBytes(scratch.File("x"));
       }},
      {"a row that is neither int nor string",
       [] {
         TempDir scratch;
         RawExec(scratch.File("x"),
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, ival INTEGER, sval TEXT);"
                 "INSERT INTO prefs VALUES('both', 1, 'one');"
                 "PRAGMA user_version = " +
                     OurMarker());
         return ReadBytes(scratch.File("x"));
       }},
      {"a real store cut in half",
       [] {
         const std::string real = MakeRealStore().bytes;
         EXPECT_GT(real.size(), 40000u);
         return real.substr(0, real.size() / 2);
       }},
      {"a real store with its header cut off", [] { return MakeRealStore().bytes.substr(0, 60); }},
      {"a real store with a page scribbled over",
       [] {
         RealStore real = MakeRealStore();
         const std::size_t page = 3 * real.page_size;
         real.bytes.replace(page, 512, std::string(512, 'Z'));
         return real.bytes;
       }},
      // Reading every row never touches the key index, so only the integrity
      // check notices this one: the index names keys the table doesn't have.
      {"a real store whose key index disagrees with its rows",
       [] {
         RealStore real = MakeRealStore();
         EXPECT_GT(real.index_root, 1u);
         const std::size_t begin = (real.index_root - 1) * real.page_size;
         std::string page = real.bytes.substr(begin, real.page_size);
         int changed = 0;
         for (std::size_t at = page.find("slot"); at != std::string::npos; at = page.find("slot", at)) {
           page[at + 1] = 'i';  // "save slot 7" -> "save slit 7"
           ++changed;
         }
         EXPECT_GT(changed, 0);
         return real.bytes.replace(begin, real.page_size, page);
       }},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dir_.path());
    std::filesystem::create_directory(dir_.path());
    log_.Clear();
    const std::string bytes = c.make_bytes();
    ASSERT_FALSE(bytes.empty());
    ExpectMovedAsideAndFresh(bytes, path_ + ".damaged-1");
  }
}

TEST_F(DamagedStore, EarlierDamagedCopiesAreKeptAndTheNextFreeNumberIsUsed) {
  WriteBytes(dir_.File("prefs.sqlite.damaged-1"), "first");
  WriteBytes(dir_.File("prefs.sqlite.damaged-2"), "second");
  ExpectMovedAsideAndFresh("third, not a database at all", path_ + ".damaged-3");
  EXPECT_EQ(ReadBytes(dir_.File("prefs.sqlite.damaged-1")), "first");
  EXPECT_EQ(ReadBytes(dir_.File("prefs.sqlite.damaged-2")), "second");
}

// A stale WAL belongs to the file it came with: it must go aside too, or SQLite
// could replay it into the fresh store.
TEST_F(DamagedStore, SidecarFilesGoAsideWithTheDamagedFile) {
  WriteBytes(path_ + "-wal", "old log");
  ExpectMovedAsideAndFresh("not a database", path_ + ".damaged-1");
  EXPECT_EQ(ReadBytes(path_ + ".damaged-1-wal"), "old log");
}

// Somebody else's WAL-mode database with changes still in its log: both files
// must go aside unmerged, and together still hold that database's data.
TEST_F(DamagedStore, AForeignDatabaseGoesAsideWithItsUnmergedLog) {
  TempDir scratch;
  const std::string foreign = scratch.File("foreign.db");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(foreign.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
                         "CREATE TABLE scores(name TEXT, score INTEGER);"
                         "INSERT INTO scores VALUES('bob', 10), ('eve', 20);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  // Copy while the connection is open, so the log has not been merged yet.
  const std::string main_bytes = ReadBytes(foreign);
  const std::string wal_bytes = ReadBytes(foreign + "-wal");
  sqlite3_close(db);
  ASSERT_FALSE(wal_bytes.empty());
  WriteBytes(path_ + "-wal", wal_bytes);

  ExpectMovedAsideAndFresh(main_bytes, path_ + ".damaged-1");
  EXPECT_TRUE(ReadBytes(path_ + ".damaged-1-wal") == wal_bytes);
  EXPECT_EQ(RawQuery(path_ + ".damaged-1", "SELECT sum(score) FROM scores"), "30");
}

TEST_F(DamagedStore, AnEmptyFileIsJustANewStore) {
  WriteBytes(path_, "");
  auto store = SqlitePreferenceStore::Open(path_, log_);
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(log_.Lines().empty()) << log_.Lines()[0];
  EXPECT_FALSE(std::filesystem::exists(path_ + ".damaged-1"));
  store->SetInt("a", 1);
  store.reset();
  EXPECT_EQ(RawQuery(path_, "SELECT ival FROM prefs WHERE key = 'a'"), "1");
}

// Places where no store can be made at all: Open says so and gives nullptr,
// without moving or touching anything that was there.
TEST_F(DamagedStore, NoStoreCanBeMadeIsLoggedNotFatal) {
  struct Case {
    const char* name;
    std::string path;
    std::function<void()> arrange;
  };
  const std::vector<Case> cases = {
      {"a folder where the file should be", path_,
       [&] {
         std::filesystem::create_directory(path_);
         WriteBytes(path_ + "/keep.txt", "mine");
       }},
      {"the data folder does not exist", dir_.File("missing/prefs.sqlite"), [] {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log_.Clear();
    c.arrange();
    auto store = SqlitePreferenceStore::Open(c.path, log_);
    EXPECT_EQ(store, nullptr);
    ASSERT_EQ(log_.Lines().size(), 1u);
    const std::string head = "PreferenceStore: could not open " + c.path + " (";
    EXPECT_EQ(log_.Lines()[0].rfind(head, 0), 0u) << log_.Lines()[0];
    EXPECT_EQ(log_.Lines()[0].back(), ')');
    EXPECT_FALSE(std::filesystem::exists(c.path + ".damaged-1"));
  }
  EXPECT_EQ(ReadBytes(path_ + "/keep.txt"), "mine");
  EXPECT_FALSE(std::filesystem::exists(dir_.File("missing")));
}

}  // namespace
