#pragma once
// The banner service of the start scene: a standard banner at the top centre
// and a medium rectangle at the top left. Pages only choose which of the two
// is visible; showing one hides the other.
//
// No banner network is wired in yet: the service keeps which view is visible.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class bannerAd : public eng::Component {
 public:
  // Set when the service starts; a weak handle, empty once its object is gone.
  static inline eng::Ref<bannerAd> instance;

  bool bannerVisible = false;
  bool mediumBannerVisible = false;

  void Start() override;

  // Hides the medium rectangle and shows the standard banner 0.2 s later.
  void showBanner();
  // Hides the standard banner and shows the medium rectangle at once.
  void showMediumBanner();
  void HideBanner();
  void HideMediumBanner();
  // The delayed half of showBanner.
  void bannerdelay();

  static void Describe(eng::TypeInfo<bannerAd>& t) { t.Method("bannerdelay", &bannerAd::bannerdelay); }
};

}  // namespace game
