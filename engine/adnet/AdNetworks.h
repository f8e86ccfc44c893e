#pragma once
// The three ad networks, simulated in the program: AdMob (interstitials,
// rewarded videos, banners), the third network ("unity": interstitials and
// rewarded videos by placement) and Audience Network (interstitials and
// rewarded videos). Each network's objects have the operations and events
// its adapter relies on; what a load or show does comes from an AdPlan
// (--ad-plan FILE; by default every load fills after 0.5 s and every video
// completes). Loads answer on the real clock; every event reaches the game on
// the main thread, in frame step 6, never inside the call that caused it.
//
// A full-screen ad (interstitial or rewarded video) covers the game: while it
// shows, the engine's frames pause (Engine::SetFrameCover); the ad closes by
// itself after the plan's duration, or earlier by Dismiss() (the script's
// `ad close` / `ad skip`, the device back key, the window's close button). A
// video dismissed before its end counts as skipped. In the window the
// renderer draws OverlayItems(): the banners (none while the web-view
// plug-in's page covers the game) and the full-screen ad.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/adnet/AdPlan.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/DrawList.h"

namespace eng {

class AdNetworks;

// An ad request built from an empty builder: no targeting, keywords or extras.
struct AdRequest {};

namespace adnet {
struct Core;

// What every simulated ad object shares: its network and kind, and where it
// stands between load and close.
class AdObject : public std::enable_shared_from_this<AdObject> {
 public:
  enum class State { Idle, Loading, Loaded, Showing, Gone };
  AdObject(std::weak_ptr<Core> core, AdNetwork net, AdKind kind, std::string unit);
  virtual ~AdObject() = default;
  AdNetwork network() const { return net_; }
  AdKind kind() const { return kind_; }
  const std::string& unitId() const { return unit_; }
  State state() const { return state_; }
  void SetUnit(std::string unit) { unit_ = std::move(unit); }

 protected:
  friend struct Core;
  void StartLoad();
  bool StartShow();  // false when not loaded or another full-screen ad shows
  void MarkGone();

  // Hooks the typed objects map to their own events.
  virtual void Loaded() {}
  virtual void FailedToLoad(const std::string& error) {}
  virtual void Opened() {}
  virtual void Completed() {}             // a video reached its end
  virtual void Closed(bool completed) {}  // a full-screen ad left the screen

  std::weak_ptr<Core> core_;
  AdNetwork net_;
  AdKind kind_;
  std::string unit_;
  State state_ = State::Idle;
  unsigned serial_ = 0;  // bumps at every load, so a stale answer is dropped
};
}  // namespace adnet

// ---- AdMob ----

class AdMobInterstitial : public adnet::AdObject {
 public:
  using AdObject::AdObject;
  std::function<void()> OnAdLoaded, OnAdOpening, OnAdClosed, OnAdLeavingApplication;
  std::function<void(const std::string&)> OnAdFailedToLoad;
  void LoadAd(const AdRequest&) { StartLoad(); }
  bool IsLoaded() const { return state_ == State::Loaded; }
  void Show() { StartShow(); }
  void Destroy();

 private:
  void Loaded() override;
  void FailedToLoad(const std::string& e) override;
  void Opened() override;
  void Closed(bool) override;
};

// The SDK's one shared rewarded-video object.
class AdMobRewardBasedVideo : public adnet::AdObject {
 public:
  using AdObject::AdObject;
  std::function<void()> OnAdLoaded, OnAdOpening, OnAdStarted, OnAdClosed, OnAdLeavingApplication;
  std::function<void(const std::string&)> OnAdFailedToLoad;
  std::function<void(const std::string& type, double amount)> OnAdRewarded;
  void LoadAd(const AdRequest&, const std::string& adUnitId);
  bool IsLoaded() const { return state_ == State::Loaded; }
  void Show() { StartShow(); }

 private:
  void Loaded() override;
  void FailedToLoad(const std::string& e) override;
  void Opened() override;
  void Completed() override;
  void Closed(bool) override;
};

enum class AdPosition { Top, TopLeft };

class AdMobBannerView : public adnet::AdObject {
 public:
  AdMobBannerView(std::weak_ptr<adnet::Core> core, std::string unit, int width, int height, AdPosition pos);
  void LoadAd(const AdRequest&) { StartLoad(); }
  void Show() { visible_ = true; }
  void Hide() { visible_ = false; }
  void Destroy() { MarkGone(); }
  bool visible() const { return visible_ && state_ != State::Gone; }
  bool loaded() const { return loaded_; }
  int width() const { return width_; }  // density-independent pixels
  int height() const { return height_; }
  AdPosition position() const { return pos_; }

 private:
  void Loaded() override { loaded_ = true; }
  int width_, height_;
  AdPosition pos_;
  bool visible_ = true;  // a new view shows as soon as it has loaded
  bool loaded_ = false;
};

// ---- the third network ----

enum class ShowResult { Failed, Skipped, Finished };

// ---- Audience Network ----

class AudienceInterstitialAd : public adnet::AdObject {
 public:
  using AdObject::AdObject;
  std::function<void()> InterstitialAdDidLoad, InterstitialAdWillLogImpression, InterstitialAdDidClick,
      InterstitialAdDidClose;
  std::function<void(const std::string&)> InterstitialAdDidFailWithError;
  void Register(GameObject* obj) { owner_ = Ref<GameObject>(obj); }
  void LoadAd() { StartLoad(); }
  bool Show() { return StartShow(); }
  void Dispose() { MarkGone(); }
  bool IsValid() const { return state_ == State::Loaded; }

 private:
  void Loaded() override;
  void FailedToLoad(const std::string& e) override;
  void Opened() override;
  void Closed(bool) override;
  Ref<GameObject> owner_;
};

class AudienceRewardedVideoAd : public adnet::AdObject {
 public:
  using AdObject::AdObject;
  std::function<void()> RewardedVideoAdDidLoad, RewardedVideoAdWillLogImpression, RewardedVideoAdDidClick,
      RewardedVideoAdDidClose, RewardedVideoAdDidSucceed, RewardedVideoAdDidFail;
  std::function<void(const std::string&)> RewardedVideoAdDidFailWithError;
  void Register(GameObject* obj) { owner_ = Ref<GameObject>(obj); }
  void LoadAd() { StartLoad(); }
  bool Show() { return StartShow(); }
  void Dispose() { MarkGone(); }
  bool IsValid() const { return state_ == State::Loaded; }

 private:
  void Loaded() override;
  void FailedToLoad(const std::string& e) override;
  void Opened() override;
  void Completed() override;
  void Closed(bool) override;
  Ref<GameObject> owner_;
};

// ---- the service ----

class AdNetworks : public Service, public FrameCover {
 public:
  explicit AdNetworks(Engine& engine);
  ~AdNetworks() override;
  // The engine's ad networks, added (with the default plan) on first use.
  static AdNetworks& Of(Engine& engine);

  void SetPlan(const AdPlan& plan);
  const AdPlan& plan() const;

  // AdMob.
  void AdMobInitialize(const std::string& appId);
  std::shared_ptr<AdMobInterstitial> NewAdMobInterstitial(const std::string& adUnitId);
  AdMobRewardBasedVideo& AdMobRewardBasedVideoInstance();
  std::shared_ptr<AdMobBannerView> NewAdMobBannerView(const std::string& adUnitId, int width, int height,
                                                      AdPosition position);

  // The third network.
  bool UnityIsSupported() const { return true; }
  void UnityInitialize(const std::string& gameId);
  bool UnityIsInitialized() const;
  bool UnityIsReady() const;  // the default placement
  void UnityShow(std::function<void(ShowResult)> resultCallback);
  void UnityShow(const std::string& placementId, std::function<void(ShowResult)> resultCallback);

  // Audience Network.
  void AudienceInitialize();
  std::shared_ptr<AudienceInterstitialAd> NewAudienceInterstitialAd(const std::string& placementId);
  std::shared_ptr<AudienceRewardedVideoAd> NewAudienceRewardedVideoAd(const std::string& placementId);

  // The full-screen ad on screen (null when none).
  const adnet::AdObject* showing() const;
  // Closes it now: `ad close`, `ad skip`, the back key, the close button.
  // False when none shows.
  bool Dismiss();
  // Full-screen shows started so far, by kind (for the run's summary).
  int shows(AdKind kind) const;

  // What the window draws over the game: visible loaded banners, then the
  // full-screen ad with its close or skip button.
  std::vector<DrawItem> OverlayItems(int screenW, int screenH) const;
  // The close/skip button of the full-screen ad, screen pixels.
  static Rect CloseButtonRect(int screenW, int screenH);

  // Service / FrameCover.
  void OnPhase(Phase phase, Engine& engine) override;
  bool Covering() const override;
  void CoveredFrame(Engine& engine) override;

 private:
  Engine* engine_;
  std::shared_ptr<adnet::Core> core_;
};

}  // namespace eng
