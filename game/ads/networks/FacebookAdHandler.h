#pragma once
// The adapter over Audience Network: one interstitial and one rewarded video
// at a time, each a new network object per load.
#include <memory>

#include "engine/adnet/AdNetworks.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class FacebookAdHandler : public eng::Component {
 public:
  static inline eng::Ref<FacebookAdHandler> instance;

  std::shared_ptr<eng::AudienceInterstitialAd> interstitialAd;
  std::shared_ptr<eng::AudienceRewardedVideoAd> rewardedVideoAd;
  bool IsInterstitialLoaded = false;
  bool IsRewardLoaded = false;
  bool IsVideoRewarded = false;  // set by the server's validation of the video

  void Awake() override;
  void OnDestroy() override;

  void InitAdTypes();
  void LoadFBInterstitial();
  void ShowFBInterstitial();
  void LoadFBRewardedVideo();
  void ShowFBRewardBasedVideo();

 private:
  eng::AdNetworks& Networks() const;
  void Marker(const std::string& key);
};

}  // namespace game
