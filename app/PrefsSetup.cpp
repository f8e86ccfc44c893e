/*
 * Builds the store's path and opens it there; the path is filled in even on failure, for the
 * caller's message.
 */
#include "app/PrefsSetup.h"

#include "engine/core/Log.h"

namespace app {

OpenedStore OpenPreferenceStore(const std::string& dataDirOverride, eng::Log& log) {
  OpenedStore r;
  r.path = eng::DataFolder(dataDirOverride) + "/" + std::string(eng::kPreferenceFileName);
  r.store = eng::SqlitePreferenceStore::Open(r.path, log);
  return r;
}

}  // namespace app
