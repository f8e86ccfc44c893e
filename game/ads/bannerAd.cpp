/*
 * Keeps track of which of two banners is visible; both start hidden.
 */
#include "game/ads/bannerAd.h"

#include "engine/core/Log.h"

namespace game {

void bannerAd::Start() {
  instance = this;
  HideBanner();
  HideMediumBanner();
}

void bannerAd::showBanner() {
  HideMediumBanner();
  // The method is found by name, so this string must match the one registered in Describe.
  Invoke("bannerdelay", 0.2f);
}

void bannerAd::showMediumBanner() {
  HideBanner();
  mediumBannerVisible = true;
  log().Write("------- showMediumBanner");
}

void bannerAd::HideBanner() { bannerVisible = false; }

void bannerAd::HideMediumBanner() { mediumBannerVisible = false; }

void bannerAd::bannerdelay() {
  bannerVisible = true;
  log().Write("------- showBanner");
}

}  // namespace game
