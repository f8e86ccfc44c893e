#include "game/ads/networks/AllAdsHandler.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/ads/AdManager.h"
#include "game/ads/AdSettings.h"
#include "game/ads/config/SafeFiles.h"
#include "game/ads/config/VideoFiles.h"
#include "game/ads/videos/VideoController.h"
#include "game/ads/networks/FacebookAdHandler.h"

namespace game {

namespace {
bool Lists(const std::vector<int>& list, int code) {
  return std::find(list.begin(), list.end(), code) != list.end();
}
bool AudienceInterstitialReady() {
  FacebookAdHandler* fb = FacebookAdHandler::instance.get();
  return fb && fb->IsInterstitialLoaded;
}
bool AudienceRewardedReady() {
  FacebookAdHandler* fb = FacebookAdHandler::instance.get();
  return fb && fb->IsRewardLoaded;
}
}  // namespace

eng::AdNetworks& AllAdsHandler::Networks() const { return eng::AdNetworks::Of(engine()); }

void AllAdsHandler::Marker(const std::string& key) {
  if (!prefs().HasKey(key)) prefs().SetInt(key, 1);
}

void AllAdsHandler::Awake() {
  instance = this;
  IsFBAdsOn = 0;
  IsThirdNetworkInterstitialOn = false;
  IsThirdNetworkRewardOn = false;
}

void AllAdsHandler::Start() {
  IsRequestedAdmobRewardBasedVideo = false;
  IsRewardVideoRequested = false;
  Networks().AdMobInitialize(AdmobAdUnitID);
  AdmobRewardBasedVideo = &Networks().AdMobRewardBasedVideoInstance();
  eng::Ref<AllAdsHandler> self(this);
  eng::AdMobRewardBasedVideo& v = *AdmobRewardBasedVideo;
  v.OnAdLoaded = [self] {
    if (auto* s = self.get()) s->HandleRewardBasedVideoLoaded();
  };
  v.OnAdFailedToLoad = [self](const std::string& m) {
    if (auto* s = self.get()) s->HandleRewardBasedVideoFailedToLoad(m);
  };
  v.OnAdOpening = [self] {
    if (auto* s = self.get()) s->HandleRewardBasedVideoOpened();
  };
  v.OnAdStarted = [self] {
    if (auto* s = self.get()) s->HandleRewardBasedVideoStarted();
  };
  v.OnAdRewarded = [self](const std::string& type, double amount) {
    if (auto* s = self.get()) s->HandleRewardBasedVideoRewarded(type, amount);
  };
  v.OnAdClosed = [self] {
    if (auto* s = self.get()) s->HandleRewardBasedVideoClosed();
  };
  v.OnAdLeavingApplication = [self] {
    if (auto* s = self.get()) s->HandleRewardBasedVideoLeftApplication();
  };
}

void AllAdsHandler::OnDestroy() {
  if (AdmobInterstitial) AdmobInterstitial->Destroy();
  AdmobInterstitial.reset();
}

void AllAdsHandler::InitAdTypes() {
  if (IsFBAdsOn == 1)
    if (FacebookAdHandler* fb = FacebookAdHandler::instance.get()) fb->InitAdTypes();
  if (IsThirdNetworkInterstitialOn || IsThirdNetworkRewardOn) InitThirdNetwork();
}

void AllAdsHandler::InitThirdNetwork() {
  log().Write("------ InitThirdNetwork id=" + ThirdNetworkGameID);
  if (Networks().UnityIsSupported()) Networks().UnityInitialize(ThirdNetworkGameID);
}

eng::AdRequest AllAdsHandler::CreateAdRequest() {
  log().Write("----- Admobe CreateAdRequest");
  return eng::AdRequest{};
}

void AllAdsHandler::SetIds(const std::string& fbInterstitial, const std::string& fbRewarded,
                           const std::string& thirdGameId) {
  if (!fbInterstitial.empty()) FBInterstitialID = fbInterstitial;
  if (!fbRewarded.empty()) FBRewardedID = fbRewarded;
  if (!thirdGameId.empty()) ThirdNetworkGameID = thirdGameId;
}

// ---------------------------------------------------------- interstitials --

void AllAdsHandler::RequestAdmobInterstitial() {
  log().Write("------ RequestAdmobInterstitial");
  if (AdmobInterstitialLoaded()) {
    log().Write("------ Admob Ad Ready Already(interstitial) so returning");
    return;
  }
  if (AdmobInterstitial) AdmobInterstitial->Destroy();
  AdmobInterstitial = Networks().NewAdMobInterstitial(AdmobAdUnitID);
  eng::Ref<AllAdsHandler> self(this);
  AdmobInterstitial->OnAdLoaded = [self] {
    if (auto* s = self.get()) s->HandleOnAdLoaded();
  };
  AdmobInterstitial->OnAdFailedToLoad = [self](const std::string& m) {
    if (auto* s = self.get()) s->HandleOnAdFailedToLoad(m);
  };
  AdmobInterstitial->OnAdOpening = [self] {
    if (auto* s = self.get()) s->HandleOnAdOpened();
  };
  AdmobInterstitial->OnAdClosed = [self] {
    if (auto* s = self.get()) s->HandleOnAdClosed();
  };
  AdmobInterstitial->OnAdLeavingApplication = [self] {
    if (auto* s = self.get()) s->HandleOnAdLeftApplication();
  };
  AdmobInterstitial->LoadAd(CreateAdRequest());
}

void AllAdsHandler::HandleOnAdLoaded() { log().Write("------ Admob HandleOnAdLoaded"); }

void AllAdsHandler::HandleOnAdFailedToLoad(const std::string& message) {
  log().Write("------ Admob HandleOnAdFailedToLoad message: " + message);
  if (!AdmobInterstitial) return;
  AdmobInterstitial->Destroy();
  AdmobInterstitial.reset();
  if (RequestNextAdInFail == 0) {
    RequestNextAdInFail = 1;
    AdManager* ads = AdManager::instance.get();
    if (ads && Lists(ads->RotationAdsList, 4))
      if (FacebookAdHandler* fb = FacebookAdHandler::instance.get()) fb->LoadFBInterstitial();
  }
}

void AllAdsHandler::HandleOnAdOpened() { log().Write("------ Admob HandleOnAdOpened"); }

void AllAdsHandler::HandleOnAdClosed() {
  log().Write("------ Admob HandleOnAdClosed");
  if (AdmobInterstitial) AdmobInterstitial->Destroy();
  AdmobInterstitial.reset();
}

void AllAdsHandler::HandleOnAdLeftApplication() { log().Write("------ Admob HandleOnAdLeftApplication"); }

void AllAdsHandler::ShowAdmobInterstitial() {
  log().Write("------ ShowAdmobInterstitial");
  if (AdmobInterstitialLoaded()) {
    AdmobInterstitial->Show();
    AdManager* ads = AdManager::instance.get();
    Marker("Admob_Normal_" + (ads ? ads->CurrentPageName : std::string()));
  } else if (IsThirdNetworkInterstitialOn) {
    ShowThirdNetworkAd();
  } else if (AudienceInterstitialReady()) {
    FacebookAdHandler::instance.get()->ShowFBInterstitial();
  }
}

void AllAdsHandler::ShowThirdNetworkAd() {
  const bool ready = Networks().UnityIsReady();
  log().Write(std::string("------ ShowThirdNetworkAd IsThirdNetworkAdShowing=") +
              (IsThirdNetworkAdShowing ? "True" : "False") + " isReady=" + (ready ? "True" : "False"));
  if (IsThirdNetworkAdShowing || !ready) return;
  eng::Ref<AllAdsHandler> self(this);
  Networks().UnityShow([self](eng::ShowResult r) {
    if (auto* s = self.get()) s->AdCallbackhandler(r);
  });
  IsThirdNetworkAdShowing = true;
}

void AllAdsHandler::AdCallbackhandler(eng::ShowResult result) {
  IsThirdNetworkAdShowing = false;
  log().Write("------ AdCallbackhandler result=" + std::to_string(static_cast<int>(result)));
  if (result != eng::ShowResult::Failed) return;
  log().Write("------ third network interstitial failed");
  if (AdmobInterstitialLoaded())
    AdmobInterstitial->Show();
  else if (AudienceInterstitialReady())
    FacebookAdHandler::instance.get()->ShowFBInterstitial();
  else
    log().Write("------ No ads to show");
}

void AllAdsHandler::ShowGameAd() {
  AdManager* ads = AdManager::instance.get();
  const int index = ads ? ads->GameAdIndex : 0;
  const std::string key = "GameVideoFileName_" + std::to_string(index + 1);
  const std::string path = VideoCachePath(engine(), key);
  log().Write("ShowGameAd Path=" + path);
  VideoController* video = VideoController::_instance.get();
  if (video && VideoCached(engine(), key)) {
    log().Write("----Show Game Ad Path exists");
    video->Start_VideoClip(path);
    if (ads) ads->setNextGameAdIndex();
    return;
  }
  if (AdmobInterstitialLoaded())
    AdmobInterstitial->Show();
  else if (IsThirdNetworkInterstitialOn)
    ShowThirdNetworkAd();
  else if (AudienceInterstitialReady())
    FacebookAdHandler::instance.get()->ShowFBInterstitial();
}

void AllAdsHandler::ShowOtherInterstitialAd() {
  if (AdmobInterstitialLoaded())
    AdmobInterstitial->Show();
  else if (IsThirdNetworkInterstitialOn)
    ShowThirdNetworkAd();
  else
    log().Write("------ No ads to show");
}

// -------------------------------------------------------- rewarded videos --

void AllAdsHandler::RequestAdmobRewardBasedVideo() {
  if (IsRequestedAdmobRewardBasedVideo) {
    log().Write("---- Request Admob Reward based video alreay loaded so returing");
    return;
  }
  log().Write("---- Request Admob Reward based video");
  IsRequestedAdmobRewardBasedVideo = true;
  if (AdmobRewardBasedVideo) AdmobRewardBasedVideo->LoadAd(CreateAdRequest(), AdmobRewardID);
}

void AllAdsHandler::HandleRewardBasedVideoLoaded() {
  log().Write("-------- Admob HandleRewardBasedVideoLoaded");
}

void AllAdsHandler::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
  log().Write("-------- Admob HandleRewardBasedVideoFailedToLoad message: " + message);
  IsRequestedAdmobRewardBasedVideo = false;
  if (RequestCount == 0) {
    RequestAdmobRewardBasedVideo();
    RequestCount = 1;
  }
}

void AllAdsHandler::HandleRewardBasedVideoOpened() {
  IsVideoRewarded = false;
  log().Write("-------- Admob HandleRewardBasedVideoOpened");
}

void AllAdsHandler::HandleRewardBasedVideoStarted() {
  IsVideoRewarded = false;
  log().Write("-------- Admob HandleRewardBasedVideoStarted");
}

void AllAdsHandler::HandleRewardBasedVideoRewarded(const std::string& type, double amount) {
  log().Write("-------- Admob HandleRewardBasedVideoRewarded event received for " +
              std::to_string(static_cast<int>(amount)) + " " + type);
  IsVideoRewarded = true;
  RequestCount = 0;
  IsRequestedAdmobRewardBasedVideo = false;
  IsRewardVideoRequested = false;
}

void AllAdsHandler::HandleRewardBasedVideoClosed() {
  log().Write("-------- Admob HandleRewardBasedVideoClosed");
  const bool rewarded = IsVideoRewarded;
  RequestCount = 0;
  IsRequestedAdmobRewardBasedVideo = false;
  IsRewardVideoRequested = false;
  if (AdManager* ads = AdManager::instance.get()) ads->VideoWatchedSuccessfully(rewarded);
  RequestAdmobRewardBasedVideo();
}

void AllAdsHandler::HandleRewardBasedVideoLeftApplication() {
  log().Write("-------- Admob HandleRewardBasedVideoLeftApplication");
}

void AllAdsHandler::ShowAdmobRewardBasedVideo() {
  log().Write(std::string("--------- ShowAdmobRewardBasedVideo isloaded=") +
              (AdmobRewardedLoaded() ? "True" : "False"));
  if (IsRewardVideoRequested) {
    log().Write("-------- ShowAdmobRewardBasedVideo is returning ISRewardVideoRequested true");
    return;
  }
  if (AdmobRewardedLoaded()) {
    log().Write("-------- ShowAdmobRewardBasedVideo show");
    IsRewardVideoRequested = true;
    AdmobRewardBasedVideo->Show();
    Marker("Admob_Reward");
  } else if (IsThirdNetworkRewardOn) {
    ShowThirdNetworkRewardedVideo();
  } else if (AudienceRewardedReady()) {
    log().Write("-------- ShowAdmobRewardBasedVideo: Audience Network's video");
    FacebookAdHandler::instance.get()->ShowFBRewardBasedVideo();
  } else {
    if (AdManager* ads = AdManager::instance.get()) ads->ShowToast("--------- Video not ready to display");
    log().Write("-------- no rewarded video ready");
  }
}

void AllAdsHandler::ShowThirdNetworkRewardedVideo() {
  log().Write("------ ShowThirdNetworkRewardedVideo");
  if (IsRewardVideoRequested) {
    log().Write("------ ShowThirdNetworkRewardedVideo is returning ISRewardVideoRequested true");
    return;
  }
  if (IsThirdNetworkVideoShowing) return;
  eng::Ref<AllAdsHandler> self(this);
  Networks().UnityShow(ThirdNetworkPlacementId, [self](eng::ShowResult r) {
    if (auto* s = self.get()) s->VideoAdCallbackhandler(r);
  });
  IsThirdNetworkVideoShowing = true;
  IsRewardVideoRequested = true;
}

void AllAdsHandler::VideoAdCallbackhandler(eng::ShowResult result) {
  IsThirdNetworkVideoShowing = false;
  IsRewardVideoRequested = false;
  log().Write("------ VideoAdCallbackhandler result=" + std::to_string(static_cast<int>(result)));
  AdManager* ads = AdManager::instance.get();
  switch (result) {
    case eng::ShowResult::Skipped:
      if (ads) ads->VideoWatchedSuccessfully(false);
      break;
    case eng::ShowResult::Finished:
      if (ads) ads->VideoWatchedSuccessfully(true);
      break;
    case eng::ShowResult::Failed:
      log().Write("------ third network video failed");
      if (AdmobRewardedLoaded())
        AdmobRewardBasedVideo->Show();
      else if (AudienceRewardedReady())
        FacebookAdHandler::instance.get()->ShowFBRewardBasedVideo();
      else if (ads)
        ads->ShowToast("Video not ready to display");
      break;
  }
}

void AllAdsHandler::ShowOtherRewardedAd() {
  if (AdmobRewardedLoaded()) {
    IsRewardVideoRequested = true;
    AdmobRewardBasedVideo->Show();
  } else if (IsThirdNetworkRewardOn) {
    ShowThirdNetworkRewardedVideo();
  } else {
    if (AdManager* ads = AdManager::instance.get()) ads->ShowToast("Video not ready to display");
    log().Write("------ no rewarded video to show");
  }
}

}  // namespace game
