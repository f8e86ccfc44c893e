#include "game/ads/networks/FacebookAdHandler.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/ads/AdManager.h"
#include "game/ads/networks/AllAdsHandler.h"

namespace game {

eng::AdNetworks& FacebookAdHandler::Networks() const { return eng::AdNetworks::Of(engine()); }

void FacebookAdHandler::Marker(const std::string& key) {
  if (!prefs().HasKey(key)) prefs().SetInt(key, 1);
}

void FacebookAdHandler::Awake() {
  instance = this;
  IsInterstitialLoaded = false;
  IsRewardLoaded = false;
}

void FacebookAdHandler::OnDestroy() {
  if (interstitialAd) interstitialAd->Dispose();
  if (rewardedVideoAd) rewardedVideoAd->Dispose();
  interstitialAd.reset();
  rewardedVideoAd.reset();
  log().Write("FacebookAdHandler was destroyed!");
}

void FacebookAdHandler::InitAdTypes() { Networks().AudienceInitialize(); }

void FacebookAdHandler::LoadFBInterstitial() {
  log().Write("---- LoadFBInterstitial");
  if (IsInterstitialLoaded) {
    log().Write("--- FB Interstitial alread loaded so returning..");
    return;
  }
  AllAdsHandler* all = AllAdsHandler::instance.get();
  if (interstitialAd) interstitialAd->Dispose();
  interstitialAd = Networks().NewAudienceInterstitialAd(all ? all->FBInterstitialID : std::string());
  interstitialAd->Register(gameObject());
  eng::Ref<FacebookAdHandler> self(this);
  interstitialAd->InterstitialAdDidLoad = [self] {
    if (auto* s = self.get()) {
      s->log().Write("FBInterstitial ad loaded");
      s->IsInterstitialLoaded = true;
    }
  };
  interstitialAd->InterstitialAdDidFailWithError = [self](const std::string& error) {
    auto* s = self.get();
    if (!s) return;
    s->log().Write("FBInterstitial ad failed to load with error: " + error);
    AllAdsHandler* a = AllAdsHandler::instance.get();
    if (a && a->RequestNextAdInFail == 0) {
      a->RequestNextAdInFail = 1;
      AdManager* ads = AdManager::instance.get();
      if (ads && std::find(ads->RotationAdsList.begin(), ads->RotationAdsList.end(), 2) !=
                     ads->RotationAdsList.end())
        a->RequestAdmobInterstitial();
    }
  };
  interstitialAd->InterstitialAdWillLogImpression = [self] {
    if (auto* s = self.get()) s->log().Write("FBInterstitial ad logged impression");
  };
  interstitialAd->InterstitialAdDidClick = [self] {
    if (auto* s = self.get()) s->log().Write("FBInterstitial ad clicked");
  };
  interstitialAd->InterstitialAdDidClose = [self] {
    auto* s = self.get();
    if (!s) return;
    s->log().Write("FBInterstitial ad did close");
    if (s->interstitialAd) s->interstitialAd->Dispose();
  };
  interstitialAd->LoadAd();
}

void FacebookAdHandler::ShowFBInterstitial() {
  log().Write(std::string("--------- ShowFBInterstitial isloaded=") +
              (IsInterstitialLoaded ? "True" : "False"));
  if (IsInterstitialLoaded && interstitialAd) {
    interstitialAd->Show();
    IsInterstitialLoaded = false;
    AdManager* ads = AdManager::instance.get();
    Marker("FB_Normal_" + (ads ? ads->CurrentPageName : std::string()));
    return;
  }
  log().Write("FB Interstitial Ad not loaded!");
  if (AllAdsHandler* all = AllAdsHandler::instance.get()) all->ShowOtherInterstitialAd();
}

void FacebookAdHandler::LoadFBRewardedVideo() {
  log().Write("--- LoadFBRewarded Video");
  if (IsRewardLoaded) {
    log().Write("-- FBRewardVideo is already loaded so returning..");
    return;
  }
  AllAdsHandler* all = AllAdsHandler::instance.get();
  if (rewardedVideoAd && rewardedVideoAd->state() == eng::adnet::AdObject::State::Showing) return;
  if (rewardedVideoAd) rewardedVideoAd->Dispose();
  rewardedVideoAd = Networks().NewAudienceRewardedVideoAd(all ? all->FBRewardedID : std::string());
  rewardedVideoAd->Register(gameObject());
  eng::Ref<FacebookAdHandler> self(this);
  rewardedVideoAd->RewardedVideoAdDidLoad = [self] {
    if (auto* s = self.get()) {
      s->log().Write("FBRewardedVideo ad loaded");
      s->IsRewardLoaded = true;
      s->IsVideoRewarded = false;
    }
  };
  rewardedVideoAd->RewardedVideoAdDidFailWithError = [self](const std::string& error) {
    if (auto* s = self.get()) s->log().Write("FBRewardedVideo ad failed to load with error: " + error);
  };
  rewardedVideoAd->RewardedVideoAdWillLogImpression = [self] {
    if (auto* s = self.get()) s->log().Write("FBRewardedVideo ad logged impression");
  };
  rewardedVideoAd->RewardedVideoAdDidClick = [self] {
    if (auto* s = self.get()) s->log().Write("FBRewardedVideo ad clicked");
  };
  rewardedVideoAd->RewardedVideoAdDidSucceed = [self] {
    if (auto* s = self.get()) {
      s->log().Write("FBRewardedVideo ad validated by server");
      s->IsVideoRewarded = true;
    }
  };
  rewardedVideoAd->RewardedVideoAdDidFail = [self] {
    if (auto* s = self.get()) s->log().Write("FBRewardedVideo ad not validated, or no response from server");
  };
  rewardedVideoAd->RewardedVideoAdDidClose = [self] {
    auto* s = self.get();
    if (!s) return;
    s->log().Write("FBRewardedVideo ad did close");
    if (AllAdsHandler* a = AllAdsHandler::instance.get()) a->IsRewardVideoRequested = false;
    // Pays only a video the network validated as watched to its end.
    const bool rewarded = s->IsVideoRewarded;
    s->IsVideoRewarded = false;
    if (AdManager* ads = AdManager::instance.get()) ads->VideoWatchedSuccessfully(rewarded);
    if (s->rewardedVideoAd) s->rewardedVideoAd->Dispose();
  };
  rewardedVideoAd->LoadAd();
}

void FacebookAdHandler::ShowFBRewardBasedVideo() {
  log().Write("--------- ShowFBRewardBasedVideo");
  AllAdsHandler* all = AllAdsHandler::instance.get();
  if (all && all->IsRewardVideoRequested) {
    log().Write("-------- ShowFBRewardBasedVideo is returning ISRewardVideoRequested true");
    return;
  }
  if (IsRewardLoaded && rewardedVideoAd) {
    if (all) all->IsRewardVideoRequested = true;
    rewardedVideoAd->Show();
    IsRewardLoaded = false;
    Marker("FB_Reward");
    return;
  }
  log().Write("FB Interstitial Ad not loaded!");
  if (all) all->ShowOtherRewardedAd();
}

}  // namespace game
