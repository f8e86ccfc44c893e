#include "game/ads/AdSettings.h"

#include "engine/core/Engine.h"
#include "engine/platform/LinkOpener.h"

namespace game {

AdSettings::AdSettings() {
  SetServerBase(kUnreachableBase);
  privacyUrl = eng::LinkOpener::kDefaultPrivacyUrl;
  termsUrl = eng::LinkOpener::kDefaultTermsUrl;
}

void AdSettings::SetServerBase(std::string base) {
  while (!base.empty() && base.back() == '/') base.pop_back();
  configBase = base + "/";
  appConfigBase = base + "/apps/";
  geoIpUrl = base + "/geoip.json";
  privacyUrl = base + "/privacy-policy";
  termsUrl = base + "/terms-of-use";
  shareUrl = base + "/share";
  moreGamesUrl = base + "/more-games";
}

AdSettings& AdSettings::Of(eng::Engine& engine) {
  if (AdSettings* s = engine.GetService<AdSettings>()) return *s;
  return engine.AddService<AdSettings>();
}

}  // namespace game
