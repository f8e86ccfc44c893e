#pragma once
// The adapter over AdMob (interstitials and rewarded videos), the third ad
// network (interstitials and rewarded videos by placement) and the game's own
// promotional video. Each show falls back to the other networks when its own
// has nothing ready; a failed interstitial load tries one other network once
// per preload.
#include <memory>
#include <string>

#include "engine/adnet/AdNetworks.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class AllAdsHandler : public eng::Component {
 public:
  static inline eng::Ref<AllAdsHandler> instance;

  std::shared_ptr<eng::AdMobInterstitial> AdmobInterstitial;
  eng::AdMobRewardBasedVideo* AdmobRewardBasedVideo = nullptr;  // the SDK's shared object
  std::string AdmobAdUnitID = "goat-admob-interstitial";        // scene data
  std::string AdmobRewardID = "goat-admob-rewarded";            // scene data
  std::string ThirdNetworkGameID = "goat-third-network";        // a setting; the configuration may replace it
  std::string ThirdNetworkPlacementId = "rewardedVideo";
  bool IsThirdNetworkVideoShowing = false;
  bool IsThirdNetworkAdShowing = false;
  bool IsRequestedAdmobRewardBasedVideo = false;
  bool IsRewardVideoRequested = false;  // busy: a rewarded video of any network shows
  bool IsVideoRewarded = false;
  bool IsThirdNetworkInterstitialOn = false;
  bool IsThirdNetworkRewardOn = false;
  int RequestNextAdInFail = 0;
  int IsFBAdsOn = 0;
  std::string FBInterstitialID = "goat-audience-interstitial";
  std::string FBRewardedID = "goat-audience-rewarded";
  int RequestCount = 0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void InitAdTypes();
  void InitThirdNetwork();
  void RequestAdmobInterstitial();
  void ShowAdmobInterstitial();
  void ShowThirdNetworkAd();
  void ShowGameAd();
  void ShowOtherInterstitialAd();
  void RequestAdmobRewardBasedVideo();
  void ShowAdmobRewardBasedVideo();
  void ShowThirdNetworkRewardedVideo();
  void ShowOtherRewardedAd();
  eng::AdRequest CreateAdRequest();
  void SetIds(const std::string& fbInterstitial, const std::string& fbRewarded,
              const std::string& thirdGameId);

  // AdMob's events.
  void HandleOnAdLoaded();
  void HandleOnAdFailedToLoad(const std::string& message);
  void HandleOnAdOpened();
  void HandleOnAdClosed();
  void HandleOnAdLeftApplication();
  void HandleRewardBasedVideoLoaded();
  void HandleRewardBasedVideoFailedToLoad(const std::string& message);
  void HandleRewardBasedVideoOpened();
  void HandleRewardBasedVideoStarted();
  void HandleRewardBasedVideoRewarded(const std::string& type, double amount);
  void HandleRewardBasedVideoClosed();
  void HandleRewardBasedVideoLeftApplication();
  // The third network's results.
  void AdCallbackhandler(eng::ShowResult result);
  void VideoAdCallbackhandler(eng::ShowResult result);

  bool AdmobInterstitialLoaded() const { return AdmobInterstitial && AdmobInterstitial->IsLoaded(); }
  bool AdmobRewardedLoaded() const { return AdmobRewardBasedVideo && AdmobRewardBasedVideo->IsLoaded(); }

 private:
  eng::AdNetworks& Networks() const;
  void Marker(const std::string& key);
};

}  // namespace game
