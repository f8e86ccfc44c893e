#pragma once
// Opening the player's preference store for a run.
#include <memory>
#include <string>

#include "engine/prefs/PreferenceStore.h"

namespace eng {
class Log;
}

namespace app {

struct OpenedStore {
  std::unique_ptr<eng::PreferenceStore> store;  // null when it couldn't be opened (logged)
  std::string path;                             // the store file
};

// The store file "prefs.sqlite" in the data folder: `dataDirOverride` when not
// empty, else $XDG_DATA_HOME/goat, else $HOME/.local/share/goat.
OpenedStore OpenPreferenceStore(const std::string& dataDirOverride, eng::Log& log);

}  // namespace app
