#pragma once
// The platform's local-notification service. Scheduled notifications live in
// the table `notifications` of the data folder's SQLite database (the
// preference store's file), so they outlive the process as a phone's do:
//
//   notifications(id INTEGER PRIMARY KEY, due INTEGER, title TEXT,
//                 message TEXT, data TEXT, delivered INTEGER)
//
// `due` is seconds since the Unix epoch on the service's wall clock. The
// clock reads the system's time unless SetClockStart() fixed where it starts
// (--now TIME); either way it moves on with the run's unscaled time.
//
// When the service is created and then about once a second it delivers every
// due notification not yet delivered: through the backend when one is set
// (the desktop window installs libnotify's), otherwise only the log line
// "notifications: delivered ID ...". Delivered rows stay, so that a launch
// "from" one of them can still read its callback data; cancelling removes
// only the pending (undelivered) ones.
//
// All SQL text is fixed; every value goes in as a bound parameter.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Service.h"

struct sqlite3;

namespace eng {

class Engine;

struct LocalNotification {
  std::int64_t id = 0;
  std::int64_t due = 0;  // Unix seconds
  std::string title, message, data;
  bool delivered = false;
  bool operator==(const LocalNotification&) const = default;
};

// What a schedule call hands over besides the texts; kept for the log, as a
// desktop has no vibration or notification light.
struct NotificationStyle {
  bool sound = true;
  bool vibrate = true;
  std::vector<int> vibrationPattern;  // ms
  std::string ticker;
  bool light = true;
  int lightOnMs = 0, lightOffMs = 0;
  std::string smallIcon, largeIcon;
  bool exact = false;
  bool maxImportance = true;
};

class LocalNotifications : public Service {
 public:
  using Backend = std::function<bool(const LocalNotification&)>;

  // `dbPath` empty: a database in memory (tests).
  LocalNotifications(Engine& engine, const std::string& dbPath);
  ~LocalNotifications() override;
  LocalNotifications(const LocalNotifications&) = delete;
  LocalNotifications& operator=(const LocalNotifications&) = delete;

  // The engine's service, or nullptr when none was installed.
  static LocalNotifications* Of(Engine& engine);

  // Parses --now's TIME: Unix seconds, or "YYYY-MM-DDTHH:MM:SSZ" (UTC).
  static std::optional<std::int64_t> ParseTime(const std::string& text);
  static std::string FormatTime(std::int64_t unixSeconds);

  void SetClockStart(std::int64_t unixSeconds) { clockStart_ = unixSeconds; }
  // The wall clock as the service reads it.
  std::int64_t Now() const;

  // Schedules a notification `delaySeconds` from Now(); false (logged) when
  // the table can't be written or the id is taken.
  bool Schedule(std::int64_t id, std::int64_t delaySeconds, const std::string& title,
                const std::string& message, const std::string& data, const NotificationStyle& style = {});
  // Removes every pending notification; returns how many.
  int CancelAll();
  // The rows, by due time then id.
  std::vector<LocalNotification> All() const;

  // The launch came from notification `id` (--from-notification).
  void SetLaunchNotification(std::int64_t id) { launchId_ = id; }
  // The callback data of the notification that launched the game, or nothing
  // (no launch notification, or its id is not in the table).
  std::optional<std::string> LaunchData() const;

  // Delivers the due ones now; returns how many.
  int DeliverDue();
  void SetBackend(Backend b) { backend_ = std::move(b); }

  // Scheduled by this run, for the summary.
  int scheduledThisRun() const { return scheduled_; }
  bool ok() const { return db_ != nullptr; }

  void OnPhase(Phase phase, Engine& engine) override;

 private:
  Engine* engine_;
  sqlite3* db_ = nullptr;
  std::optional<std::int64_t> clockStart_;
  std::int64_t systemStart_ = 0;
  std::optional<std::int64_t> launchId_;
  Backend backend_;
  int scheduled_ = 0;
  double nextCheck_ = 0;
};

// The table as `--dump-notifications` prints it, one line a notification.
std::string DumpNotifications(const std::vector<LocalNotification>& all);

}  // namespace eng
