// The SQLite store across sessions: what survives a reopen, what a commit makes
// durable, and what happens when a commit can't get at the file.
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "prefs/PrefsTestUtil.h"

namespace {

using eng::SqlitePreferenceStore;
using prefs_test::RawQuery;
using prefs_test::TempDir;
using Value = std::variant<int, std::string>;
using Expected = std::map<std::string, Value>;

class SqliteStore : public ::testing::Test {
 protected:
  // A failed open adds a test failure but still returns null, because ASSERT can't be used in a
  // function that returns a value. Callers therefore assert on the result before using it.
  std::unique_ptr<SqlitePreferenceStore> OpenStore() {
    auto store = SqlitePreferenceStore::Open(path_, log_);
    EXPECT_NE(store, nullptr) << "log: " << (log_.Lines().empty() ? "" : log_.Lines().back());
    return store;
  }

  // Checks the store holds exactly `expected`, with the right types.
  static void ExpectHolds(const eng::PreferenceStore& store, const Expected& expected) {
    // The loop below finds missing and wrong keys; only this size check finds extra ones.
    EXPECT_EQ(store.Dump().size(), expected.size());
    for (const auto& [key, value] : expected) {
      // ASSERT leaves this helper only, not the calling test. A caller that must stop has to wrap
      // the call in ASSERT_NO_FATAL_FAILURE.
      ASSERT_TRUE(store.HasKey(key)) << "missing key '" << key << "'";
      if (const int* i = std::get_if<int>(&value)) {
        // Flipping the lowest bit gives a default that never equals the expected value (5 gives
        // 4), so falling back to the default can't pass. Unlike adding 1, it can't overflow at
        // INT_MAX.
        EXPECT_EQ(store.GetInt(key, *i ^ 1), *i) << key;
        EXPECT_EQ(store.GetString(key, "<def>"), "<def>") << key << " came back as a string";
      } else {
        EXPECT_EQ(store.GetString(key, "<def>"), std::get<std::string>(value)) << key;
        EXPECT_EQ(store.GetInt(key, -12345), -12345) << key << " came back as an int";
      }
    }
  }

  // The file's rows read with plain SQLite, typed, in key order: "key=i:5" / "key=s:text".
  std::vector<std::string> RawRows() const {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT key, ival, sval FROM prefs ORDER BY key", -1, &stmt, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
      auto text = [&](int c) {
        return std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                           static_cast<std::size_t>(sqlite3_column_bytes(stmt, c)));
      };
      const bool is_int =
          sqlite3_column_type(stmt, 1) == SQLITE_INTEGER && sqlite3_column_type(stmt, 2) == SQLITE_NULL;
      const bool is_text =
          sqlite3_column_type(stmt, 1) == SQLITE_NULL && sqlite3_column_type(stmt, 2) == SQLITE_TEXT;
      rows.push_back(text(0) + "=" +
                     (is_int    ? "i:" + text(1)
                      : is_text ? "s:" + text(2)
                                : std::string("??")));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
  }

  // Map iteration supplies the key order: {b: 2, a: "x"} becomes "a=s:x", "b=i:2".
  static std::vector<std::string> RowsOf(const Expected& expected) {
    std::vector<std::string> rows;
    for (const auto& [key, value] : expected) {
      const int* i = std::get_if<int>(&value);
      rows.push_back(key + "=" + (i ? "i:" + std::to_string(*i) : "s:" + std::get<std::string>(value)));
    }
    return rows;
  }

  TempDir dir_;
  // Built from dir_, so dir_ has to be declared first.
  std::string path_ = dir_.File("prefs.sqlite");
  eng::Log log_;
};

// --- Values survive a reopen ---

struct ReopenCase {
  const char* name;
  std::function<void(eng::PreferenceStore&)> play;  // may Commit() part way
  Expected after_reopen;
};

// Every case gets a new file, plays its writes, commits, closes the store and reopens it, so
// nothing can be answered from the first store's memory.
TEST_F(SqliteStore, CommittedValuesSurviveAReopen) {
  const std::vector<ReopenCase> cases = {
      {"int", [](auto& s) { s.SetInt("HighScore", 1200); }, {{"HighScore", 1200}}},
      {"negative int", [](auto& s) { s.SetInt("Offset", INT_MIN); }, {{"Offset", INT_MIN}}},
      {"string", [](auto& s) { s.SetString("Name", "Pilgor"); }, {{"Name", "Pilgor"}}},
      {"empty string", [](auto& s) { s.SetString("Name", ""); }, {{"Name", ""}}},
      {"int overwritten by string, same commit",
       [](auto& s) {
         s.SetInt("Slot", 3);
         s.SetString("Slot", "three");
       },
       {{"Slot", "three"}}},
      {"int overwritten by string, later commit",
       [](auto& s) {
         s.SetInt("Slot", 3);
         s.Commit();
         s.SetString("Slot", "three");
       },
       {{"Slot", "three"}}},
      {"string overwritten by int, later commit",
       [](auto& s) {
         s.SetString("Slot", "three");
         s.Commit();
         s.SetInt("Slot", 3);
       },
       {{"Slot", 3}}},
      {"delete of a committed key",
       [](auto& s) {
         s.SetInt("a", 1);
         s.SetInt("b", 2);
         s.Commit();
         s.DeleteKey("a");
       },
       {{"b", 2}}},
      {"set then delete before any commit",
       [](auto& s) {
         // The key never reached the file, so the commit must leave no row behind.
         s.SetInt("a", 1);
         s.DeleteKey("a");
       },
       {}},
      {"delete then set again",
       [](auto& s) {
         s.SetInt("a", 1);
         s.Commit();
         // Both changes wait for the same commit, and the later one has to win.
         s.DeleteKey("a");
         s.SetString("a", "back");
       },
       {{"a", "back"}}},
      {"delete all of committed keys",
       [](auto& s) {
         s.SetInt("a", 1);
         s.SetString("b", "x");
         s.Commit();
         s.DeleteAll();
       },
       {}},
      {"delete all then new writes in the same commit",
       [](auto& s) {
         s.SetInt("a", 1);
         s.SetInt("b", 2);
         s.Commit();
         // Order decides here: b=20 is queued before the wipe and must vanish along with the old
         // rows, while c and a come after it and must stay.
         s.SetInt("b", 20);
         s.DeleteAll();
         s.SetInt("c", 3);
         s.SetString("a", "new");
       },
       {{"c", 3}, {"a", "new"}}},
  };
  for (const ReopenCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case's stores are already closed here, as both live inside the loop body.
    std::filesystem::remove(path_);
    {
      auto store = OpenStore();
      ASSERT_NE(store, nullptr);
      c.play(*store);
      store->Commit();
    }
    auto reopened = OpenStore();
    ASSERT_NE(reopened, nullptr);
    ExpectHolds(*reopened, c.after_reopen);
    EXPECT_EQ(RawRows(), RowsOf(c.after_reopen)) << "what is in the file itself";
  }
  // One check is enough for all cases because they share log_. The message is built only on
  // failure, so front() is not called on an empty log.
  EXPECT_FALSE(log_.Contains("PreferenceStore:")) << log_.Lines().front();
}

TEST_F(SqliteStore, OddKeysAreStoredExactlyAndNeverRunAsSql) {
  const Expected values = {
      {"SetGameDataFirstTime - Achievemnts", 1},
      {"'; DROP TABLE prefs; --", "'); DELETE FROM prefs; --"},
      {"Robert'); DROP TABLE prefs;--", 2},
      {"\"double\" and 'single'", "\" OR 1=1 --"},
      {"", "empty key"},
      {" padded ", 3},
      {"padded", 4},
      {std::string("nul\0inside", 10), std::string("value\0with nul", 14)},
      {"?1 ?2 :name @x $y", "%s %n"},
      {"\xe3\x83\xa4\xe3\x82\xae", "\xf0\x9f\x90\x90"},  // "ヤギ" -> goat emoji
  };
  {
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    for (const auto& [key, value] : values) {
      if (const int* i = std::get_if<int>(&value))
        store->SetInt(key, *i);
      else
        store->SetString(key, std::get<std::string>(value));
    }
    store->Commit();
  }
  EXPECT_EQ(RawQuery(path_, "SELECT count(*) FROM prefs"), std::to_string(values.size()));
  EXPECT_EQ(RawRows(), RowsOf(values));
  auto reopened = OpenStore();
  ASSERT_NE(reopened, nullptr);
  ExpectHolds(*reopened, values);
}

// Random play against a plain map: after every commit the file must hold exactly
// what the game sees, and a reopen must bring back exactly that.
TEST_F(SqliteStore, FileMatchesWhatTheGameSeesAfterEveryCommit) {
  const std::vector<std::string> keys = {
      "a",  "A",  "a ", "Volume", "'; DROP TABLE prefs; --", "", "SetGameDataFirstTime - Achievemnts",
      "k0", "k1", "k2"};
  const std::vector<std::string> strings = {"", "x", "it's", "long string with = and ;"};
  std::mt19937 rng(20240611);
  auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };

  Expected model;
  auto store = OpenStore();
  ASSERT_NE(store, nullptr);
  for (int step = 0; step < 2000; ++step) {
    const std::string& key = keys[pick(keys.size())];
    const std::size_t op = pick(100);
    if (op < 35) {
      const int v = static_cast<int>(pick(5)) - 2;  // small range: same-value writes happen often
      store->SetInt(key, v);
      model[key] = v;
    } else if (op < 65) {
      const std::string& v = strings[pick(strings.size())];
      store->SetString(key, v);
      model[key] = v;
    } else if (op < 80) {
      store->DeleteKey(key);
      model.erase(key);
    } else if (op < 82) {
      store->DeleteAll();
      model.clear();
    } else if (op < 97) {
      store->Commit();
      ASSERT_EQ(RawRows(), RowsOf(model)) << "after commit at step " << step;
    } else {
      store.reset();  // quitting commits
      store = OpenStore();
      ASSERT_NE(store, nullptr);
      ASSERT_EQ(RawRows(), RowsOf(model)) << "after reopen at step " << step;
    }
    ASSERT_NO_FATAL_FAILURE(ExpectHolds(*store, model)) << "step " << step;
  }
}

// --- What Commit makes durable ---

TEST_F(SqliteStore, OnlyCommittedWritesReachTheFile) {
  auto game = OpenStore();
  ASSERT_NE(game, nullptr);
  game->SetInt("Coins", 10);
  game->SetString("Name", "Goat");
  EXPECT_EQ(game->GetInt("Coins"), 10) << "readable before any commit";

  {  // A second reader (say, --dump-prefs while the game runs) sees nothing yet.
    auto other = OpenStore();
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(other->HasKey("Coins"));
  }
  game->Commit();
  game->SetInt("Coins", 11);  // next frame, not committed yet
  {
    auto other = OpenStore();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->GetInt("Coins"), 10);
    EXPECT_EQ(other->GetString("Name"), "Goat");
  }
}

// Nothing calls Commit here; leaving the scope destroys the store, and that alone must write the
// value.
TEST_F(SqliteStore, QuittingCommitsWhatIsPending) {
  {
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    store->SetInt("Coins", 99);
  }
  auto reopened = OpenStore();
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->GetInt("Coins"), 99);
}

// A process that dies without quitting (here: _exit, which runs no destructors)
// keeps its committed writes and loses the rest, nothing in between.
TEST_F(SqliteStore, UncommittedWritesAreLostWhenTheGameDies) {
  {
    // This store is closed before the fork, since a SQLite connection must not be carried into a
    // child process.
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    store->SetString("Name", "Billy");
    store->SetInt("Kept", 1);
  }
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    eng::Log log;
    auto store = SqlitePreferenceStore::Open(path_, log);
    // The child reports through exit codes, because a test failure recorded in its own copy of
    // memory would never reach the parent.
    if (!store) _exit(10);
    store->SetInt("Committed", 5);
    store->Commit();
    store->SetInt("Kept", 2);
    store->SetInt("Lost", 3);
    store->DeleteKey("Name");
    // Shows that the uncommitted writes did take effect in the child, so their absence later comes
    // from its death.
    const bool visible = store->GetInt("Lost") == 3 && !store->HasKey("Name");
    _exit(visible ? 0 : 11);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << "10: child could not open, 11: its writes were not visible";

  auto store = OpenStore();
  ASSERT_NE(store, nullptr);
  // Kept is back at 1 and Name exists again, while Committed stays.
  ExpectHolds(*store, {{"Name", "Billy"}, {"Kept", 1}, {"Committed", 5}});
}

// Another writer holding the file's write lock makes commits fail. Commits with
// nothing to write must not even notice, and failed ones must keep everything
// for a later try.
TEST_F(SqliteStore, AFailedCommitIsLoggedAndRetriedLater) {
  auto store = OpenStore();
  ASSERT_NE(store, nullptr);
  store->SetInt("Coins", 1);
  store->SetString("Doomed", "x");
  store->Commit();

  sqlite3* locker = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &locker), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once, without writing anything: others can still read,
  // but their writes fail as locked.
  ASSERT_EQ(sqlite3_exec(locker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  // Nothing queued: no disk access, so no failure either. Writing values the
  // keys already hold and deleting a missing key queue nothing.
  store->Commit();
  store->SetInt("Coins", 1);
  store->SetString("Doomed", "x");
  store->DeleteKey("NeverThere");
  store->Commit();
  EXPECT_FALSE(log_.Contains("commit failed")) << log_.Lines().back();

  // An update, a delete and an insert wait together, so a partly applied commit would show in the
  // rows.
  store->SetInt("Coins", 2);
  store->DeleteKey("Doomed");
  store->SetString("New", "n");
  store->Commit();
  const std::string failed = "PreferenceStore: commit failed (database is locked)";
  EXPECT_TRUE(log_.HasLine(failed)) << (log_.Lines().empty() ? "no log" : log_.Lines().back());
  EXPECT_EQ(store->GetInt("Coins"), 2) << "the game still sees its writes";

  store->Commit();  // next frame, still locked: retried, but not logged again
  store->Commit();
  EXPECT_EQ(log_.Count(failed), 1u);

  ASSERT_EQ(sqlite3_exec(locker, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(locker);
  EXPECT_EQ(RawRows(), (std::vector<std::string>{"Coins=i:1", "Doomed=s:x"}))
      << "nothing of the failed commits reached the file";

  // Nothing was set since the failure, so these changes can only come from what the store kept.
  store->Commit();
  EXPECT_EQ(RawRows(), (std::vector<std::string>{"Coins=i:2", "New=s:n"}));
  EXPECT_EQ(log_.Count(failed), 1u);
}

TEST_F(SqliteStore, FailedDeleteAllIsKeptForTheNextCommit) {
  auto store = OpenStore();
  ASSERT_NE(store, nullptr);
  store->SetInt("a", 1);
  store->SetInt("b", 2);
  store->Commit();

  sqlite3* locker = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &locker), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(locker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  // The wipe and the write after it fail together. The retry must apply them in that order, or c
  // would be lost.
  store->DeleteAll();
  store->SetInt("c", 3);
  store->Commit();
  EXPECT_TRUE(log_.Contains("PreferenceStore: commit failed ("));
  sqlite3_exec(locker, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(locker);

  store->Commit();
  EXPECT_EQ(RawRows(), (std::vector<std::string>{"c=i:3"}));
}

}  // namespace
