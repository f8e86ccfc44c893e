#include "engine/platform/LocalNotifications.h"

#include <sqlite3.h>

#include <charconv>
#include <cstdio>
#include <ctime>
#include <sstream>

#include "engine/core/Engine.h"

namespace eng {

namespace {

constexpr const char kCreate[] =
    "CREATE TABLE IF NOT EXISTS notifications(id INTEGER PRIMARY KEY NOT NULL, due INTEGER NOT NULL, "
    "title TEXT NOT NULL, message TEXT NOT NULL, data TEXT NOT NULL, delivered INTEGER NOT NULL DEFAULT 0)";
constexpr double kCheckEverySeconds = 1.0;

// A prepared statement that finalises itself.
struct Stmt {
  sqlite3_stmt* s = nullptr;
  Stmt(sqlite3* db, const char* sql) {
    if (db) sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
  }
  ~Stmt() { sqlite3_finalize(s); }
  Stmt(const Stmt&) = delete;
  explicit operator bool() const { return s != nullptr; }
  void Text(int i, const std::string& v) {
    sqlite3_bind_text(s, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
  }
  void Int(int i, std::int64_t v) { sqlite3_bind_int64(s, i, v); }
  std::string Column(int i) const {
    const unsigned char* t = sqlite3_column_text(s, i);
    return t ? reinterpret_cast<const char*>(t) : "";
  }
};

}  // namespace

LocalNotifications::LocalNotifications(Engine& engine, const std::string& dbPath)
    : engine_(&engine), systemStart_(static_cast<std::int64_t>(std::time(nullptr))) {
  const std::string path = dbPath.empty() ? ":memory:" : dbPath;
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    engine.log().Write("notifications: can't open " + path + ": " +
                       (db_ ? sqlite3_errmsg(db_) : "no memory"));
    sqlite3_close(db_);
    db_ = nullptr;
    return;
  }
  sqlite3_busy_timeout(db_, 50);
  if (sqlite3_exec(db_, kCreate, nullptr, nullptr, nullptr) != SQLITE_OK) {
    engine.log().Write("notifications: can't make the table in " + path + ": " + sqlite3_errmsg(db_));
    sqlite3_close(db_);
    db_ = nullptr;
  }
}

LocalNotifications::~LocalNotifications() { sqlite3_close(db_); }

LocalNotifications* LocalNotifications::Of(Engine& engine) { return engine.GetService<LocalNotifications>(); }

std::optional<std::int64_t> LocalNotifications::ParseTime(const std::string& text) {
  std::int64_t v = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec == std::errc() && p == text.data() + text.size() && !text.empty()) {
    if (v < 0) return std::nullopt;
    return v;
  }
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  char z = 0;
  int used = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c%n", &y, &mo, &d, &h, &mi, &s, &z, &used) != 7 ||
      z != 'Z' || used != static_cast<int>(text.size()))
    return std::nullopt;
  if (y < 1970 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60) return std::nullopt;
  // Days from the civil date (proleptic Gregorian), no time zone involved.
  const int yy = y - (mo <= 2);
  const int era = yy / 400;
  const int yoe = yy - era * 400;
  const int doy = (153 * (mo + (mo > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const std::int64_t days = static_cast<std::int64_t>(era) * 146097 + doe - 719468;
  return days * 86400 + h * 3600 + mi * 60 + s;
}

std::string LocalNotifications::FormatTime(std::int64_t t) {
  const std::time_t tt = static_cast<std::time_t>(t);
  std::tm tm{};
  gmtime_r(&tt, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}

std::int64_t LocalNotifications::Now() const {
  return clockStart_.value_or(systemStart_) + static_cast<std::int64_t>(engine_->time().unscaledTime());
}

bool LocalNotifications::Schedule(std::int64_t id, std::int64_t delaySeconds, const std::string& title,
                                  const std::string& message, const std::string& data,
                                  const NotificationStyle& style) {
  Stmt st(
      db_,
      "INSERT INTO notifications(id, due, title, message, data, delivered) VALUES(?1, ?2, ?3, ?4, ?5, 0)");
  if (!st) {
    engine_->log().Write("notifications: not scheduled: no table");
    return false;
  }
  const std::int64_t due = Now() + delaySeconds;
  st.Int(1, id);
  st.Int(2, due);
  st.Text(3, title);
  st.Text(4, message);
  st.Text(5, data);
  if (sqlite3_step(st.s) != SQLITE_DONE) {
    engine_->log().Write("notifications: not scheduled " + std::to_string(id) + ": " + sqlite3_errmsg(db_));
    return false;
  }
  ++scheduled_;
  engine_->log().Write("notifications: scheduled " + std::to_string(id) + " due " + FormatTime(due) +
                       " (in " + std::to_string(delaySeconds / 3600) + " h) '" + message + "' data " + data +
                       (style.exact ? " exact" : " inexact"));
  return true;
}

int LocalNotifications::CancelAll() {
  if (!db_) return 0;
  if (sqlite3_exec(db_, "DELETE FROM notifications WHERE delivered = 0", nullptr, nullptr, nullptr) !=
      SQLITE_OK) {
    engine_->log().Write(std::string("notifications: cancel failed: ") + sqlite3_errmsg(db_));
    return 0;
  }
  const int n = sqlite3_changes(db_);
  engine_->log().Write("notifications: cancelled " + std::to_string(n) + " pending");
  return n;
}

std::vector<LocalNotification> LocalNotifications::All() const {
  std::vector<LocalNotification> out;
  Stmt st(db_, "SELECT id, due, title, message, data, delivered FROM notifications ORDER BY due, id");
  if (!st) return out;
  while (sqlite3_step(st.s) == SQLITE_ROW) {
    LocalNotification n;
    n.id = sqlite3_column_int64(st.s, 0);
    n.due = sqlite3_column_int64(st.s, 1);
    n.title = st.Column(2);
    n.message = st.Column(3);
    n.data = st.Column(4);
    n.delivered = sqlite3_column_int64(st.s, 5) != 0;
    out.push_back(std::move(n));
  }
  return out;
}

std::optional<std::string> LocalNotifications::LaunchData() const {
  if (!launchId_) return std::nullopt;
  Stmt st(db_, "SELECT data FROM notifications WHERE id = ?1");
  if (!st) return std::nullopt;
  st.Int(1, *launchId_);
  if (sqlite3_step(st.s) != SQLITE_ROW) return std::nullopt;
  return st.Column(0);
}

int LocalNotifications::DeliverDue() {
  if (!db_) return 0;
  std::vector<LocalNotification> due;
  for (LocalNotification& n : All())
    if (!n.delivered && n.due <= Now()) due.push_back(std::move(n));
  for (const LocalNotification& n : due) {
    const bool shown = backend_ && backend_(n);
    engine_->log().Write("notifications: delivered " + std::to_string(n.id) + " '" + n.title + "'" +
                         n.message + " data " + n.data +
                         (shown      ? " (desktop)"
                          : backend_ ? " (desktop failed)"
                                     : ""));
    Stmt st(db_, "UPDATE notifications SET delivered = 1 WHERE id = ?1");
    st.Int(1, n.id);
    if (st) sqlite3_step(st.s);
  }
  return static_cast<int>(due.size());
}

void LocalNotifications::OnPhase(Phase phase, Engine& engine) {
  if (phase != Phase::EndOfFrame) return;
  const double t = engine.time().unscaledTime();
  if (t < nextCheck_) return;
  nextCheck_ = t + kCheckEverySeconds;
  DeliverDue();
}

std::string DumpNotifications(const std::vector<LocalNotification>& all) {
  std::ostringstream out;
  for (const LocalNotification& n : all)
    out << "notification " << n.id << " due " << LocalNotifications::FormatTime(n.due) << " data " << n.data
        << (n.delivered ? " delivered" : " pending") << " title '" << n.title << "' message '" << n.message
        << "'\n";
  if (all.empty()) out << "notifications: none\n";
  return out.str();
}

}  // namespace eng
