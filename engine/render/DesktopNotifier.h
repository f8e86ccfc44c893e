#pragma once
// Delivers the local notifications on the desktop through libnotify (the
// session's notification daemon). Only the desktop window installs it.
#include "engine/platform/LocalNotifications.h"

namespace eng {

// A backend for LocalNotifications; false when no daemon took the
// notification (the service then only logs it).
LocalNotifications::Backend DesktopNotifyBackend(const std::string& appName);

}  // namespace eng
