#pragma once
// Where the ad manager finds its configuration and its fixed pages: settings,
// not code. The defaults point at a loopback port where nothing listens, so a
// run without `--ad-server URL` stays offline on the built-in values, as a new
// player without a network would; `--ad-server URL` puts every address under
// URL (see SetServerBase).
#include <string>

#include "engine/core/Service.h"

namespace eng {
class Engine;
}

namespace game {

class AdSettings : public eng::Service {
 public:
  static constexpr const char* kUnreachableBase = "http://127.0.0.1:9/goat-ads";

  std::string configBase;     // "allcomman.xml" and the menu-ad files, ending in '/'
  std::string appConfigBase;  // the per-application file "<appId>.xml", ending in '/'
  std::string geoIpUrl;       // the country lookup's JSON reply
  std::string appId = "com.kestrune.goatsimulator";
  std::string privacyUrl, termsUrl, shareUrl, moreGamesUrl;
  std::string dataFolder;  // the persistent data folder (downloaded videos); empty: none
  // --scene NAME: the start scene builds its services only (no movie, no
  // terms page) and NAME is loaded in its place.
  std::string directScene;

  // The privacy and terms pages keep the link service's built-in addresses
  // until a server base is set.
  AdSettings();

  // Every address under `base` (a trailing '/' is dropped): base/allcomman.xml,
  // base/<category>.xml, base/apps/<appId>.xml, base/geoip.json,
  // base/privacy-policy, base/terms-of-use, base/share, base/more-games.
  void SetServerBase(std::string base);

  // The engine's settings, added with the defaults on first use.
  static AdSettings& Of(eng::Engine& engine);
};

}  // namespace game
