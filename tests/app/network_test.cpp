// The game's run installs the real HTTP service, and --offline turns its
// reachability (and every download) off.
#include <gtest/gtest.h>

#include <sstream>

#include "TempDir.h"
#include "app/HeadlessRun.h"
#include "engine/core/Engine.h"
#include "engine/net/CurlHttpService.h"

namespace {

struct Seen {
  bool installed = false;
  bool curl = false;
  std::optional<bool> override;
};

Seen RunWith(bool offline) {
  testing_app::TempDir data;
  app::Options o;
  o.dataDir = data.path();
  o.frames = 1;
  o.offline = offline;
  o.scene = "LoadingScene";
  Seen seen;
  app::FrameHost host;
  host.run = [&](eng::Engine& e, const app::Options& opts, app::ScriptFeeder* s) {
    eng::HttpService* http = eng::HttpService::Of(e);
    seen.installed = http != nullptr;
    seen.curl = dynamic_cast<eng::CurlHttpService*>(http) != nullptr;
    if (http) seen.override = http->reachableOverride();
    return app::RunFrames(e, opts, s);
  };
  std::ostringstream out, err;
  EXPECT_EQ(app::RunGame(o, host, out, err), app::kExitOk) << err.str();
  return seen;
}

TEST(AppNetwork, TheRunInstallsTheCurlServiceAndOfflineOverridesIt) {
  const Seen online = RunWith(false);
  EXPECT_TRUE(online.installed);
  EXPECT_TRUE(online.curl);
  EXPECT_EQ(online.override, std::nullopt);
  const Seen offline = RunWith(true);
  EXPECT_TRUE(offline.curl);
  EXPECT_EQ(offline.override, std::optional<bool>(false));
}

}  // namespace
