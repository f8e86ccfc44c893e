#include "game/ads/notifications/Notifynow.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/ads/notifications/NotificationRewardHandler.h"

namespace game {

int Notifynow::SeriesLength() const {
  return std::min(static_cast<int>(Allnotificaiontexts.size()), kMaxPositions);
}

void Notifynow::Awake() {
  Instance = this;
  eng::LocalNotifications* service = eng::LocalNotifications::Of(engine());
  if (service) {
    if (const std::optional<std::string> data = service->LaunchData()) {
      if (*data == "Reward") {
        log().Write("-------- Show Reward Popup");
        Invoke("OpenRewardPage", 2.0f);
      } else {
        log().Write("------ No Reward For this Notification");
      }
    }
  }
  if (prefs().GetInt("Stopnotification") == 1) return;
  if (!service) {
    log().Write("------ Notifynow: no notification service");
    return;
  }
  service->CancelAll();
  const int n = static_cast<int>(Allnotificaiontexts.size());
  for (int i = 0; i < n; ++i) {
    const int p = prefs().GetInt("Notificationtimerindex");
    Notificationindexvalue = p;
    if (p >= 0 && p < n && p < kMaxPositions) {
      Timervalueinhrs = AllTimervalueinhrs[static_cast<std::size_t>(p)];
      content = Allnotificaiontexts[static_cast<std::size_t>(p)];
      SetNotifications(p <= 1 ? "Reward" : "General");
    }
  }
}

void Notifynow::SetNotifications(const std::string& NotificationType) {
  eng::LocalNotifications* service = eng::LocalNotifications::Of(engine());
  if (!service) return;
  eng::NotificationStyle style;
  style.vibrationPattern = {500, 500, 500, 500, 500, 500};
  style.ticker = "Ticker";
  style.lightOnMs = 1000;
  style.lightOffMs = 1000;
  style.smallIcon = "bell";
  style.largeIcon = "app_icon";
  if (!idsSeeded_) {
    ids_.Seed(static_cast<std::uint64_t>(service->Now()));
    idsSeeded_ = true;
  }
  const int id = ids_.Range(0, INT_MAX);  // 0 to 2147483646
  if (!service->Schedule(id, static_cast<std::int64_t>(Timervalueinhrs) * 3600, productName, " " + content,
                         NotificationType, style))
    return;
  const int next = prefs().GetInt("Notificationtimerindex") + 1;
  prefs().SetInt("Notificationtimerindex", next);
  // The series ends where the texts or the delay table end, whichever comes
  // first, so a series longer than the table is still marked complete.
  if (next >= SeriesLength()) prefs().SetInt("Stopnotification", 1);
}

void Notifynow::OpenRewardPage() {
  if (NotificationRewardHandler* popup = NotificationRewardHandler::Instance.get()) popup->Open();
}

}  // namespace game
