#pragma once
// The banner service of the start scene: two AdMob banner views created and
// loaded once when it starts, a standard banner (320 x 50) at the top centre
// and a medium rectangle (300 x 250) at the top left. Pages only choose
// which of the two is visible; showing one hides the other.
#include <memory>
#include <string>

#include "engine/adnet/AdNetworks.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class bannerAd : public eng::Component {
 public:
  // Set when the service starts; a weak handle, empty once its object is gone.
  static inline eng::Ref<bannerAd> instance;

  std::shared_ptr<eng::AdMobBannerView> adBanner;
  std::shared_ptr<eng::AdMobBannerView> adMediumBanner;
  std::string bannerId = "goat-admob-banner";  // scene data
  int xvalue = 0;

  // Which view the pages asked for last.
  bool bannerVisible = false;
  bool mediumBannerVisible = false;

  void Start() override;
  void OnDestroy() override;

  // Hides the medium rectangle and shows the standard banner 0.2 s later.
  void showBanner();
  // Hides the standard banner and shows the medium rectangle at once.
  void showMediumBanner();
  void HideBanner();
  void HideMediumBanner();
  // The delayed half of showBanner.
  void bannerdelay();
  void RequestBannerAds();
  void RequestMediumBannerAds();
  eng::AdRequest AdrequestBuild() { return eng::AdRequest{}; }
  void DestroyBanner();
  void DestroyMediumBanner();

  static void Describe(eng::TypeInfo<bannerAd>& t) { t.Method("bannerdelay", &bannerAd::bannerdelay); }
};

}  // namespace game
