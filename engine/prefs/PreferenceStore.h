#pragma once
// Player preferences and save flags: a flat key/value store of 32-bit ints and
// strings, read and written by exact key name ("SetGameDataFirstTime - Achievemnts"
// really is spelled like that in the save data, so keys are never normalised).
//
// The game reads and writes freely during a frame; the engine calls Commit() at
// the end of every frame and at quit, which is the only point where anything
// touches the disk.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Log.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class PreferenceStore {  // abstract: ints (32-bit) and strings under exact key names
 public:
  virtual ~PreferenceStore() = default;
  virtual int GetInt(const std::string& key, int def = 0) const = 0;
  virtual std::string GetString(const std::string& key, const std::string& def = "") const = 0;
  virtual bool HasKey(const std::string& key) const = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;
  // Makes every write since the last commit durable, in one transaction.
  virtual void Commit() = 0;
  // Every stored key with its value as text, sorted by key (for --dump-prefs: "key=value").
  virtual std::vector<std::pair<std::string, std::string>> Dump() const = 0;
};

// Keeps everything in memory; Commit does nothing. Used by tests, and it is also
// the read side of the SQLite store below.
class MemoryPreferenceStore : public PreferenceStore {
 public:
  int GetInt(const std::string& key, int def = 0) const override;
  std::string GetString(const std::string& key, const std::string& def = "") const override;
  bool HasKey(const std::string& key) const override;
  void SetInt(const std::string& key, int value) override;
  void SetString(const std::string& key, const std::string& value) override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  void Commit() override {}
  std::vector<std::pair<std::string, std::string>> Dump() const override;

 private:
  friend class SqlitePreferenceStore;
  using Value = std::variant<int, std::string>;  // a key holds one or the other, never both

  const Value* Find(const std::string& key) const;
  bool Empty() const { return values_.empty(); }

  std::map<std::string, Value> values_;
};

// The real store: one SQLite file in the data folder.
//
// Reads never touch SQLite: the in-memory copy is the truth while the game runs.
// Each write is also queued, and Commit() writes the queue in one transaction.
// The file is in WAL mode with synchronous=NORMAL: a commit is a couple of
// write() calls into the log and no fsync, which is cheap enough to do every
// frame, and a killed process still leaves a file holding every finished commit.
// (A power cut can drop the last few commits, but never corrupts the file.)
class SqlitePreferenceStore : public PreferenceStore {
 public:
  // Opens (creating if needed) the store file at `path`. A file that cannot be read as a
  // store (not SQLite, fails `PRAGMA integrity_check`, wrong schema) is moved aside intact to
  // "<path>.damaged-<N>" (first free N; never deleted) with a log line, and a fresh store
  // is created. Returns nullptr only if even a fresh store can't be created (logged).
  static std::unique_ptr<SqlitePreferenceStore> Open(const std::string& path, Log& log);

  ~SqlitePreferenceStore() override;  // commits whatever is still pending
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  int GetInt(const std::string& key, int def = 0) const override;
  std::string GetString(const std::string& key, const std::string& def = "") const override;
  bool HasKey(const std::string& key) const override;
  void SetInt(const std::string& key, int value) override;
  void SetString(const std::string& key, const std::string& value) override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  // A failed commit is logged and keeps its changes queued, so the next frame's
  // commit tries again. A run of identical failures is logged once.
  void Commit() override;
  std::vector<std::pair<std::string, std::string>> Dump() const override;

 private:
  using Value = MemoryPreferenceStore::Value;
  struct StmtDeleter {
    void operator()(sqlite3_stmt* s) const;
  };
  using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;
  enum class Outcome { kOk, kDamaged, kFailed };

  SqlitePreferenceStore(std::string path, Log& log, sqlite3* db);
  static std::unique_ptr<SqlitePreferenceStore> TryOpen(const std::string& path, Log& log, Outcome& outcome,
                                                        std::string& reason);
  Outcome Load(std::string& reason);
  Outcome Prepare(Stmt& stmt, const char* sql, std::string& reason);
  bool WritePending();
  bool Run(sqlite3_stmt* stmt);

  std::string path_;
  Log& log_;
  sqlite3* db_;
  Stmt begin_, commit_, rollback_, upsert_, erase_, erase_all_;

  MemoryPreferenceStore values_;  // what the game sees, committed or not
  // Changes since the last good commit: a value to write, or nullopt to delete.
  // Applied after the table is cleared when clear_all_ is set.
  std::map<std::string, std::optional<Value>> pending_;
  bool clear_all_ = false;
  std::string last_error_;    // SQLite's message for the statement that just failed
  std::string last_failure_;  // reason of the last failed commit, "" after a good one
};

// The data folder: `override` if non-empty, else $XDG_DATA_HOME/goat, else $HOME/.local/share/goat.
// Creates it if missing. The store file inside it is "prefs.sqlite".
std::string DataFolder(const std::string& override);
inline constexpr std::string_view kPreferenceFileName = "prefs.sqlite";

}  // namespace eng
