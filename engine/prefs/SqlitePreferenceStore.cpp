// The preference store on disk: one SQLite file holding one table,
//   prefs(key TEXT PRIMARY KEY, ival INTEGER, sval TEXT)
// where exactly one of ival/sval is set. PRAGMA user_version carries our marker,
// so somebody else's SQLite file dropped in our folder is recognised as foreign.
//
// All SQL text is fixed; keys and values only ever go in as bound parameters.
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <system_error>

#include "engine/prefs/PreferenceStore.h"

namespace eng {
namespace {

// "goat prefs, layout 1". Bump the last digit if the table ever changes shape.
#define GOAT_PREFS_MARKER "1621557249"
constexpr std::string_view kMarker = GOAT_PREFS_MARKER;

constexpr const char kCreateSchema[] =
    "BEGIN;"
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, ival INTEGER, sval TEXT);"
    "PRAGMA user_version = " GOAT_PREFS_MARKER
    ";"
    "COMMIT;";

// How long a commit waits for another writer (a second copy of the game, or
// someone poking the file with the sqlite3 shell) before giving up until the
// next frame. Short, so a stuck lock costs a frame hitch and not a freeze.
constexpr int kBusyTimeoutMs = 20;

// Bad bytes in the file mean it is not (or no longer) a store and may be moved
// aside. Anything else (locked, I/O error, no permission, disk full) is about the
// machine, not the file, and must never get a good store shoved out of the way.
bool MeansDamaged(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Runs a statement that gives at most one row and hands back its first column as
// text ("" when there is no row). Only used while opening.
int QueryText(sqlite3* db, const char* sql, std::string& out) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      out.assign(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
      rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
      out.clear();
      rc = SQLITE_OK;
    }
  }
  sqlite3_finalize(stmt);
  return rc;
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
}

// Renames the damaged file to the first free "<path>.damaged-<N>". Its WAL and
// shared-memory files go along with it: left behind, SQLite would replay that
// old log into the fresh store.
bool MoveAside(const std::string& path, std::string& aside, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (int n = 1; n <= 10000; ++n) {
    std::string candidate = path + ".damaged-" + std::to_string(n);
    if (fs::exists(fs::symlink_status(candidate, ec))) continue;
    fs::rename(path, candidate, ec);
    if (ec) {
      error = ec.message();
      return false;
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
      if (!fs::exists(fs::symlink_status(path + suffix, ec))) continue;
      fs::rename(path + suffix, candidate + suffix, ec);
      if (ec) {
        error = "could not move " + path + suffix + ": " + ec.message();
        return false;
      }
    }
    aside = std::move(candidate);
    return true;
  }
  error = "no free name to move it to";
  return false;
}

}  // namespace

void SqlitePreferenceStore::StmtDeleter::operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }

SqlitePreferenceStore::SqlitePreferenceStore(std::string path, Log& log, sqlite3* db)
    : path_(std::move(path)), log_(log), db_(db) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
  Commit();
  // Statements first: the connection won't close while any are alive.
  for (Stmt* s : {&begin_, &commit_, &rollback_, &upsert_, &erase_, &erase_all_}) s->reset();
  sqlite3_close(db_);
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::string& path, Log& log) {
  Outcome outcome;
  std::string reason;
  auto store = TryOpen(path, log, outcome, reason);
  if (outcome == Outcome::kDamaged) {
    // Keep the player's file around (someone may want to rescue it) and start over.
    std::string aside, error;
    if (!MoveAside(path, aside, error)) {
      log.Write("PreferenceStore: could not open " + path + " (" + reason +
                "; moving it aside failed: " + error + ")");
      return nullptr;
    }
    log.Write("PreferenceStore: could not read " + path + " (" + reason + "); moved it aside to " + aside +
              " and starting from defaults");
    store = TryOpen(path, log, outcome, reason);
  }
  if (outcome != Outcome::kOk) {
    log.Write("PreferenceStore: could not open " + path + " (" + reason + ")");
    return nullptr;
  }
  return store;
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::TryOpen(const std::string& path, Log& log,
                                                                      Outcome& outcome, std::string& reason) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    outcome = MeansDamaged(rc) ? Outcome::kDamaged : Outcome::kFailed;
    reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // While we are still judging the file, closing must not fold a WAL into it:
  // a damaged file gets moved aside exactly as we found it.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(path, log, db));
  outcome = store->Load(reason);
  if (outcome != Outcome::kOk) return nullptr;
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return store;
}

// Checks the file is ours and intact, creates the table in a brand-new file, and
// reads every row into memory.
SqlitePreferenceStore::Outcome SqlitePreferenceStore::Load(std::string& reason) {
  auto fail = [&](int rc) {
    reason = sqlite3_errmsg(db_);
    return MeansDamaged(rc) ? Outcome::kDamaged : Outcome::kFailed;
  };

  std::string version, objects;
  int rc = QueryText(db_, "PRAGMA user_version", version);
  if (rc == SQLITE_OK) rc = QueryText(db_, "SELECT count(*) FROM sqlite_schema", objects);
  if (rc != SQLITE_OK) return fail(rc);

  if (version == "0" && objects == "0") {
    // A new (or zero-byte) file. WAL has to be switched on outside a transaction.
    std::string mode;
    rc = QueryText(db_, "PRAGMA journal_mode = WAL", mode);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, kCreateSchema, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      Outcome out = fail(rc);
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      return out;
    }
  } else if (version != kMarker) {
    reason = "not a preference store";
    return Outcome::kDamaged;
  }

  std::string check;
  rc = QueryText(db_, "PRAGMA integrity_check", check);
  if (rc != SQLITE_OK) return fail(rc);
  if (check != "ok") {
    // The report can run to many lines; the log line gets the start of it.
    std::replace(check.begin(), check.end(), '\n', ' ');
    if (check.size() > 160) check = check.substr(0, 160) + "...";
    reason = "integrity check failed: " + check;
    return Outcome::kDamaged;
  }

  // Preparing these also checks the table has the shape we expect: the upsert
  // only compiles if `key` is the primary key.
  const std::pair<Stmt*, const char*> statements[] = {
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
      {&upsert_,
       "INSERT INTO prefs(key, ival, sval) VALUES(?1, ?2, ?3) "
       "ON CONFLICT(key) DO UPDATE SET ival = excluded.ival, sval = excluded.sval"},
      {&erase_, "DELETE FROM prefs WHERE key = ?1"},
      {&erase_all_, "DELETE FROM prefs"},
  };
  for (const auto& [stmt, sql] : statements) {
    if (Outcome out = Prepare(*stmt, sql, reason); out != Outcome::kOk) return out;
  }

  Stmt select;
  if (Outcome out = Prepare(select, "SELECT key, ival, sval FROM prefs", reason); out != Outcome::kOk) {
    return out;
  }
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    // Every row we ever write is a text key with exactly one of an int or a string.
    const int key_type = sqlite3_column_type(select.get(), 0);
    const int ival_type = sqlite3_column_type(select.get(), 1);
    const int sval_type = sqlite3_column_type(select.get(), 2);
    const std::string key = ColumnText(select.get(), 0);
    if (key_type == SQLITE_TEXT && ival_type == SQLITE_INTEGER && sval_type == SQLITE_NULL) {
      const sqlite3_int64 value = sqlite3_column_int64(select.get(), 1);
      if (value < INT_MIN || value > INT_MAX) {
        reason = "value of " + key + " is out of range";
        return Outcome::kDamaged;
      }
      values_.SetInt(key, static_cast<int>(value));
    } else if (key_type == SQLITE_TEXT && ival_type == SQLITE_NULL && sval_type == SQLITE_TEXT) {
      values_.SetString(key, ColumnText(select.get(), 2));
    } else {
      reason = "unexpected row in prefs table";
      return Outcome::kDamaged;
    }
  }
  if (rc != SQLITE_DONE) return fail(rc);

  // Per connection, not stored in the file. NORMAL in WAL mode: no fsync per
  // commit, still safe against the process dying at any point.
  sqlite3_exec(db_, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
  return Outcome::kOk;
}

SqlitePreferenceStore::Outcome SqlitePreferenceStore::Prepare(Stmt& stmt, const char* sql,
                                                              std::string& reason) {
  sqlite3_stmt* raw = nullptr;
  const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  stmt.reset(raw);
  if (rc == SQLITE_OK) return Outcome::kOk;
  reason = sqlite3_errmsg(db_);
  // A plain SQL error here means our statements don't fit the tables in the file.
  return (MeansDamaged(rc) || rc == SQLITE_ERROR) ? Outcome::kDamaged : Outcome::kFailed;
}

// Reads come straight from memory.
int SqlitePreferenceStore::GetInt(const std::string& key, int def) const { return values_.GetInt(key, def); }

std::string SqlitePreferenceStore::GetString(const std::string& key, const std::string& def) const {
  return values_.GetString(key, def);
}

bool SqlitePreferenceStore::HasKey(const std::string& key) const { return values_.HasKey(key); }

std::vector<std::pair<std::string, std::string>> SqlitePreferenceStore::Dump() const {
  return values_.Dump();
}

// Writes update memory and queue the change. The queue always describes how to
// turn the file's contents into exactly what is in memory, so a write that
// changes nothing in memory needs nothing queued: setting the same volume every
// frame costs no disk I/O.
void SqlitePreferenceStore::SetInt(const std::string& key, int value) {
  if (const Value* old = values_.Find(key); old && *old == Value(value)) return;
  values_.SetInt(key, value);
  pending_[key] = Value(value);
}

void SqlitePreferenceStore::SetString(const std::string& key, const std::string& value) {
  if (const Value* old = values_.Find(key); old && *old == Value(value)) return;
  values_.SetString(key, value);
  pending_[key] = Value(value);
}

void SqlitePreferenceStore::DeleteKey(const std::string& key) {
  if (!values_.HasKey(key)) return;
  values_.DeleteKey(key);
  pending_[key] = std::nullopt;
}

void SqlitePreferenceStore::DeleteAll() {
  if (values_.Empty()) return;
  values_.DeleteAll();
  pending_.clear();  // the table gets emptied anyway
  clear_all_ = true;
}

void SqlitePreferenceStore::Commit() {
  if (!clear_all_ && pending_.empty()) return;  // a quiet frame: no I/O at all
  if (WritePending()) {
    pending_.clear();
    clear_all_ = false;
    last_failure_.clear();
    return;
  }
  // Nothing of this attempt reached the file; keep the queue for the next frame.
  const std::string reason = last_error_;
  if (!sqlite3_get_autocommit(db_)) Run(rollback_.get());
  if (reason != last_failure_) log_.Write("PreferenceStore: commit failed (" + reason + ")");
  last_failure_ = reason;
}

bool SqlitePreferenceStore::WritePending() {
  if (!Run(begin_.get())) return false;
  if (clear_all_ && !Run(erase_all_.get())) return false;
  for (const auto& [key, value] : pending_) {
    sqlite3_stmt* stmt = value ? upsert_.get() : erase_.get();
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value) {
      if (const int* i = std::get_if<int>(&*value)) {
        sqlite3_bind_int(stmt, 2, *i);
        sqlite3_bind_null(stmt, 3);
      } else {
        const std::string& s = std::get<std::string>(*value);
        sqlite3_bind_null(stmt, 2);
        sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
      }
    }
    if (!Run(stmt)) return false;
  }
  return Run(commit_.get());
}

// Steps a statement that returns no rows, then readies it for the next use.
bool SqlitePreferenceStore::Run(sqlite3_stmt* stmt) {
  const int rc = sqlite3_step(stmt);
  if (rc != SQLITE_DONE) last_error_ = sqlite3_errmsg(db_);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return rc == SQLITE_DONE;
}

}  // namespace eng
