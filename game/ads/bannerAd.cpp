#include "game/ads/bannerAd.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace game {

void bannerAd::Start() {
  instance = this;
  xvalue = screen().width / 4 - 320;
  RequestMediumBannerAds();
  RequestBannerAds();
  HideBanner();
  HideMediumBanner();
}

void bannerAd::OnDestroy() {
  DestroyBanner();
  DestroyMediumBanner();
}

void bannerAd::RequestBannerAds() {
  adBanner = eng::AdNetworks::Of(engine()).NewAdMobBannerView(bannerId, 320, 50, eng::AdPosition::Top);
  adBanner->LoadAd(AdrequestBuild());
}

void bannerAd::RequestMediumBannerAds() {
  adMediumBanner =
      eng::AdNetworks::Of(engine()).NewAdMobBannerView(bannerId, 300, 250, eng::AdPosition::TopLeft);
  adMediumBanner->LoadAd(AdrequestBuild());
}

void bannerAd::showBanner() {
  HideMediumBanner();
  // The method is found by name, so this string must match the one registered in Describe.
  Invoke("bannerdelay", 0.2f);
}

void bannerAd::showMediumBanner() {
  HideBanner();
  mediumBannerVisible = true;
  if (adMediumBanner) adMediumBanner->Show();
  log().Write("------- showMediumBanner");
}

void bannerAd::HideBanner() {
  bannerVisible = false;
  if (adBanner) adBanner->Hide();
}

void bannerAd::HideMediumBanner() {
  mediumBannerVisible = false;
  if (adMediumBanner) adMediumBanner->Hide();
}

void bannerAd::bannerdelay() {
  bannerVisible = true;
  if (adBanner) adBanner->Show();
  log().Write("------- showBanner");
}

void bannerAd::DestroyBanner() {
  if (adBanner) adBanner->Destroy();
}

void bannerAd::DestroyMediumBanner() {
  if (adMediumBanner) adMediumBanner->Destroy();
}

}  // namespace game
