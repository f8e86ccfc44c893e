#include "game/ads/config/VideoFiles.h"

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/HttpService.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/ads/AdSettings.h"
#include "game/ads/config/SafeFiles.h"

namespace game {

std::string VideoCachePath(eng::Engine& engine, const std::string& key) {
  return AdSettings::Of(engine).dataFolder + "/" + engine.prefs().GetString(key, "");
}

bool VideoCached(eng::Engine& engine, const std::string& key) {
  const std::string name = engine.prefs().GetString(key, "");
  if (!IsPlainFileName(name) || AdSettings::Of(engine).dataFolder.empty()) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(VideoCachePath(engine, key), ec);
}

std::uint64_t FetchVideo(eng::Engine& engine, const std::string& url, const std::string& name,
                         const std::string& key, std::function<void(bool)> done) {
  eng::HttpService* http = eng::HttpService::Of(engine);
  if (!http) {
    engine.log().Write("****************** Video download error: no network service");
    done(false);
    return 0;
  }
  // Until the new file is whole, no name points at it.
  if (engine.prefs().HasKey(key)) engine.prefs().DeleteKey(key);
  eng::Engine* e = &engine;
  return http->Get(url, eng::HttpService::kVideoCap, [e, url, name, key, done](const eng::HttpReply& r) {
    const std::string folder = AdSettings::Of(*e).dataFolder;
    if (!r.ok) {
      e->log().Write("****************** Video download error: " + url + ": " + r.error);
      done(false);
      return;
    }
    if (!WriteFileAtomically(folder, name, r.body)) {
      e->log().Write("****************** Video download error: can't write '" + name + "' in '" + folder +
                     "'");
      done(false);
      return;
    }
    const std::string path = folder + "/" + name;
    e->log().Write("*************************************  Download Success bytes length=" +
                   std::to_string(r.body.size()) + "------Path=" + path);
    e->prefs().SetString(key, name);
    done(true);
  });
}

}  // namespace game
