#include "app/PrefsSetup.h"

// Until the SQLite store is on this branch, app/prefs_shim_remove_me.cpp
// defines OpenPreferenceStore instead (same gate, inverted).
#if __has_include("engine/prefs/SqlitePreferenceStore.cpp")

#include "engine/core/Log.h"

namespace app {

OpenedStore OpenPreferenceStore(const std::string& dataDirOverride, eng::Log& log) {
  OpenedStore r;
  r.path = eng::DataFolder(dataDirOverride) + "/prefs.sqlite";
  r.store = eng::SqlitePreferenceStore::Open(r.path, log);
  return r;
}

}  // namespace app

#endif
