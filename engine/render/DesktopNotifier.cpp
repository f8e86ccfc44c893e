#include "engine/render/DesktopNotifier.h"

#include <libnotify/notify.h>

namespace eng {

LocalNotifications::Backend DesktopNotifyBackend(const std::string& appName) {
  return [appName](const LocalNotification& n) {
    if (!notify_is_initted() && !notify_init(appName.c_str())) return false;
    NotifyNotification* shown =
        notify_notification_new(n.title.c_str(), n.message.c_str(), "dialog-information");
    if (!shown) return false;
    GError* error = nullptr;
    const bool ok = notify_notification_show(shown, &error);
    if (error) g_error_free(error);
    g_object_unref(G_OBJECT(shown));
    return ok;
  };
}

}  // namespace eng
