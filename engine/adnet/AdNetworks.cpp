#include "engine/adnet/AdNetworks.h"
#include "engine/platform/WebViewPlugin.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace eng {

namespace adnet {

// A placement of the third network: loads itself once the network starts and
// again after every show; a show reports its result to one callback.
class UnityPlacement : public AdObject {
 public:
  using AdObject::AdObject;
  std::function<void(ShowResult)> result;
  using AdObject::StartLoad;
  using AdObject::StartShow;

 private:
  void Closed(bool completed) override;
};

struct Core : std::enable_shared_from_this<Core> {
  struct Timer {
    double due;
    unsigned long long seq;
    std::function<void()> fn;
  };

  Engine* engine = nullptr;
  AdPlan plan;
  std::array<std::size_t, 9> loads{};  // loads asked, per network and kind
  std::array<int, 3> shows{};          // full-screen shows, per kind
  std::vector<Timer> timers;
  unsigned long long seq = 0;

  std::weak_ptr<AdObject> showing;
  unsigned showSerial = 0;
  double showStart = 0, showEnd = 0;  // the planned end (a video's end)
  bool videoCompleted = false;

  std::shared_ptr<AdMobRewardBasedVideo> admobRewarded;
  std::vector<std::weak_ptr<AdMobBannerView>> banners;
  bool unityStarted = false;
  std::shared_ptr<UnityPlacement> unityInterstitial, unityRewarded;

  double Now() const { return engine->time().realtimeSinceStartup(); }
  void At(double due, std::function<void()> fn) { timers.push_back({due, seq++, std::move(fn)}); }
  void Soon(std::function<void()> fn) { At(Now(), std::move(fn)); }

  // Runs the timers due by now, earliest first; timers they add wait for the
  // next tick.
  void Tick() {
    const double now = Now();
    std::vector<Timer> due;
    auto split =
        std::stable_partition(timers.begin(), timers.end(), [&](const Timer& t) { return t.due > now; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(timers.end()));
    timers.erase(split, timers.end());
    std::sort(due.begin(), due.end(),
              [](const Timer& a, const Timer& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
    for (Timer& t : due) t.fn();
  }

  void Load(AdObject& ad) {
    const AdPlanRule& rule = plan.Rule(ad.net_, ad.kind_);
    const std::size_t n = loads[static_cast<std::size_t>(ad.net_) * 3 + static_cast<std::size_t>(ad.kind_)]++;
    const bool fill = rule.FillAt(n);
    const unsigned serial = ++ad.serial_;
    ad.state_ = AdObject::State::Loading;
    std::weak_ptr<AdObject> weak = ad.weak_from_this();
    const std::string error = rule.error;
    At(Now() + rule.latency, [weak, serial, fill, error] {
      auto a = weak.lock();
      if (!a || a->serial_ != serial || a->state_ != AdObject::State::Loading) return;
      if (fill) {
        a->state_ = AdObject::State::Loaded;
        a->Loaded();
      } else {
        a->state_ = AdObject::State::Idle;
        a->FailedToLoad(error);
      }
    });
  }

  bool Show(AdObject& ad) {
    if (ad.state_ != AdObject::State::Loaded || showing.lock()) return false;
    ad.state_ = AdObject::State::Showing;
    const AdPlanRule& rule = plan.Rule(ad.net_, ad.kind_);
    const int kind = static_cast<int>(ad.kind_);
    const int shown = shows[static_cast<std::size_t>(kind)]++;
    showing = ad.weak_from_this();
    const unsigned serial = ++showSerial;
    videoCompleted = false;
    showStart = Now();
    const double duration = rule.DurationOr(ad.kind_);
    std::weak_ptr<AdObject> weak = ad.weak_from_this();
    auto self = this;
    Soon([weak] {
      if (auto a = weak.lock()) a->Opened();
    });
    if (ad.kind_ == AdKind::Rewarded) {
      const bool complete = rule.CompleteAt(static_cast<std::size_t>(shown));
      showEnd = showStart + duration;
      if (complete) {
        At(showEnd, [self, weak, serial] {
          auto a = weak.lock();
          if (!a || self->showSerial != serial || self->showing.lock() != a) return;
          self->videoCompleted = true;
          a->Completed();
        });
        At(showEnd + 0.5, [self, weak, serial] { self->Close(weak, serial, true); });  // the end card
      } else {
        At(showStart + duration * 0.5, [self, weak, serial] { self->Close(weak, serial, false); });
      }
    } else {
      showEnd = showStart + duration;
      At(showEnd, [self, weak, serial] { self->Close(weak, serial, true); });
    }
    return true;
  }

  void Close(const std::weak_ptr<AdObject>& weak, unsigned serial, bool completed) {
    auto a = weak.lock();
    if (!a || showSerial != serial || showing.lock() != a) return;
    showing.reset();
    ++showSerial;
    if (a->state_ == AdObject::State::Showing) a->state_ = AdObject::State::Idle;
    a->Closed(completed);
  }

  bool Dismiss() {
    auto a = showing.lock();
    if (!a) return false;
    const bool completed = a->kind_ == AdKind::Rewarded ? videoCompleted : false;
    Close(a, showSerial, completed);
    return true;
  }
};

AdObject::AdObject(std::weak_ptr<Core> core, AdNetwork net, AdKind kind, std::string unit)
    : core_(std::move(core)), net_(net), kind_(kind), unit_(std::move(unit)) {}

void AdObject::StartLoad() {
  if (state_ == State::Showing || state_ == State::Gone) return;
  if (auto c = core_.lock()) c->Load(*this);
}

bool AdObject::StartShow() {
  auto c = core_.lock();
  return c && c->Show(*this);
}

void AdObject::MarkGone() {
  ++serial_;
  state_ = State::Gone;
  if (auto c = core_.lock())
    if (c->showing.lock().get() == this) {
      c->showing.reset();
      ++c->showSerial;
    }
}

void UnityPlacement::Closed(bool completed) {
  auto done = std::move(result);
  result = nullptr;
  StartLoad();  // the network fetches the placement's next ad by itself
  if (done) done(completed ? ShowResult::Finished : ShowResult::Skipped);
}

}  // namespace adnet

namespace {
template <class F, class... A>
void Fire(const F& f, A&&... args) {
  if (f) f(std::forward<A>(args)...);
}
}  // namespace

// ---- AdMob ----

void AdMobInterstitial::Destroy() { MarkGone(); }
void AdMobInterstitial::Loaded() { Fire(OnAdLoaded); }
void AdMobInterstitial::FailedToLoad(const std::string& e) { Fire(OnAdFailedToLoad, e); }
void AdMobInterstitial::Opened() { Fire(OnAdOpening); }
void AdMobInterstitial::Closed(bool) {
  state_ = State::Gone;  // an interstitial shows once
  Fire(OnAdClosed);
}

void AdMobRewardBasedVideo::LoadAd(const AdRequest&, const std::string& adUnitId) {
  unit_ = adUnitId;
  StartLoad();
}
void AdMobRewardBasedVideo::Loaded() { Fire(OnAdLoaded); }
void AdMobRewardBasedVideo::FailedToLoad(const std::string& e) { Fire(OnAdFailedToLoad, e); }
void AdMobRewardBasedVideo::Opened() {
  Fire(OnAdOpening);
  Fire(OnAdStarted);
}
void AdMobRewardBasedVideo::Completed() { Fire(OnAdRewarded, std::string("coins"), 10.0); }
void AdMobRewardBasedVideo::Closed(bool) { Fire(OnAdClosed); }

AdMobBannerView::AdMobBannerView(std::weak_ptr<adnet::Core> core, std::string unit, int width, int height,
                                 AdPosition pos)
    : AdObject(std::move(core), AdNetwork::AdMob, AdKind::Banner, std::move(unit)),
      width_(width),
      height_(height),
      pos_(pos) {}

// ---- Audience Network ----

void AudienceInterstitialAd::Loaded() { Fire(InterstitialAdDidLoad); }
void AudienceInterstitialAd::FailedToLoad(const std::string& e) { Fire(InterstitialAdDidFailWithError, e); }
void AudienceInterstitialAd::Opened() { Fire(InterstitialAdWillLogImpression); }
void AudienceInterstitialAd::Closed(bool) { Fire(InterstitialAdDidClose); }

void AudienceRewardedVideoAd::Loaded() { Fire(RewardedVideoAdDidLoad); }
void AudienceRewardedVideoAd::FailedToLoad(const std::string& e) { Fire(RewardedVideoAdDidFailWithError, e); }
void AudienceRewardedVideoAd::Opened() { Fire(RewardedVideoAdWillLogImpression); }
void AudienceRewardedVideoAd::Completed() { Fire(RewardedVideoAdDidSucceed); }  // the server's validation
void AudienceRewardedVideoAd::Closed(bool) { Fire(RewardedVideoAdDidClose); }

// ---- the service ----

AdNetworks::AdNetworks(Engine& engine) : engine_(&engine), core_(std::make_shared<adnet::Core>()) {
  core_->engine = &engine;
  engine.SetFrameCover(this);
}

AdNetworks::~AdNetworks() {
  if (engine_->frameCover() == this) engine_->SetFrameCover(nullptr);
}

AdNetworks& AdNetworks::Of(Engine& engine) {
  if (AdNetworks* s = engine.GetService<AdNetworks>()) return *s;
  return engine.AddService<AdNetworks>(engine);
}

void AdNetworks::SetPlan(const AdPlan& plan) { core_->plan = plan; }
const AdPlan& AdNetworks::plan() const { return core_->plan; }

void AdNetworks::AdMobInitialize(const std::string& appId) {
  engine_->log().Write("AdMob: initialised with " + appId);
}

std::shared_ptr<AdMobInterstitial> AdNetworks::NewAdMobInterstitial(const std::string& adUnitId) {
  return std::make_shared<AdMobInterstitial>(core_, AdNetwork::AdMob, AdKind::Interstitial, adUnitId);
}

AdMobRewardBasedVideo& AdNetworks::AdMobRewardBasedVideoInstance() {
  if (!core_->admobRewarded)
    core_->admobRewarded =
        std::make_shared<AdMobRewardBasedVideo>(core_, AdNetwork::AdMob, AdKind::Rewarded, "");
  return *core_->admobRewarded;
}

std::shared_ptr<AdMobBannerView> AdNetworks::NewAdMobBannerView(const std::string& adUnitId, int width,
                                                                int height, AdPosition position) {
  auto view = std::make_shared<AdMobBannerView>(core_, adUnitId, width, height, position);
  core_->banners.push_back(view);
  return view;
}

void AdNetworks::UnityInitialize(const std::string& gameId) {
  if (core_->unityStarted) return;
  core_->unityStarted = true;
  engine_->log().Write("UnityAds: initialised with " + gameId);
  core_->unityInterstitial =
      std::make_shared<adnet::UnityPlacement>(core_, AdNetwork::Unity, AdKind::Interstitial, "video");
  core_->unityRewarded =
      std::make_shared<adnet::UnityPlacement>(core_, AdNetwork::Unity, AdKind::Rewarded, "");
  core_->unityInterstitial->StartLoad();
  core_->unityRewarded->StartLoad();
}

bool AdNetworks::UnityIsInitialized() const { return core_->unityStarted; }

bool AdNetworks::UnityIsReady() const {
  return core_->unityInterstitial && core_->unityInterstitial->state() == adnet::AdObject::State::Loaded;
}

namespace {
void ShowPlacement(adnet::Core& core, adnet::UnityPlacement* p, std::function<void(ShowResult)> cb) {
  if (p && !p->result && p->StartShow()) {
    p->result = std::move(cb);
    return;
  }
  core.Soon([cb = std::move(cb)] {
    if (cb) cb(ShowResult::Failed);
  });
}
}  // namespace

void AdNetworks::UnityShow(std::function<void(ShowResult)> resultCallback) {
  ShowPlacement(*core_, core_->unityInterstitial.get(), std::move(resultCallback));
}

void AdNetworks::UnityShow(const std::string& placementId, std::function<void(ShowResult)> resultCallback) {
  if (core_->unityRewarded && !placementId.empty()) core_->unityRewarded->SetUnit(placementId);
  ShowPlacement(*core_, core_->unityRewarded.get(), std::move(resultCallback));
}

void AdNetworks::AudienceInitialize() { engine_->log().Write("AudienceNetwork: initialised"); }

std::shared_ptr<AudienceInterstitialAd> AdNetworks::NewAudienceInterstitialAd(
    const std::string& placementId) {
  return std::make_shared<AudienceInterstitialAd>(core_, AdNetwork::Audience, AdKind::Interstitial,
                                                  placementId);
}

std::shared_ptr<AudienceRewardedVideoAd> AdNetworks::NewAudienceRewardedVideoAd(
    const std::string& placementId) {
  return std::make_shared<AudienceRewardedVideoAd>(core_, AdNetwork::Audience, AdKind::Rewarded, placementId);
}

const adnet::AdObject* AdNetworks::showing() const { return core_->showing.lock().get(); }

bool AdNetworks::Dismiss() { return core_->Dismiss(); }

int AdNetworks::shows(AdKind kind) const { return core_->shows[static_cast<std::size_t>(kind)]; }

void AdNetworks::OnPhase(Phase phase, Engine& engine) {
  if (phase == Phase::Tweens) core_->Tick();
}

bool AdNetworks::Covering() const { return showing() != nullptr; }

Rect AdNetworks::CloseButtonRect(int screenW, int screenH) {
  const float s = std::min(screenW / 1280.0f, screenH / 800.0f);
  const float w = 160 * s, h = 64 * s;
  return Rect(screenW - w - 24 * s, screenH - h - 24 * s, w, h);
}

void AdNetworks::CoveredFrame(Engine& engine) {
  const Input& in = engine.input();
  bool dismiss = in.GetKeyDown("Escape");  // the device back key closes the ad
  if (in.GetMouseButtonDown(0) &&
      CloseButtonRect(engine.screen().width, engine.screen().height).Contains(in.mousePosition()))
    dismiss = true;
  if (dismiss) Dismiss();
  core_->Tick();
}

namespace {
DrawItem Quad(const Rect& r, glm::vec4 color, int w, int h, const char* name) {
  DrawItem d;
  d.kind = DrawKind::ScreenTexture;
  d.name = name;
  d.rect = r;
  SetPlainOutline(d, Rect(0, 0, static_cast<float>(w), static_cast<float>(h)));
  d.color = color;
  d.layer = 1e6f;
  return d;
}
DrawItem Label(const Rect& r, std::string text, float size, glm::vec4 color, int w, int h) {
  DrawItem d = Quad(r, color, w, h, "AdText");
  d.kind = DrawKind::Text;
  d.text = std::move(text);
  d.fontSize = size;
  d.alignment = TextAnchor::MiddleCenter;
  return d;
}
const char* NetworkTitle(AdNetwork n) {
  switch (n) {
    case AdNetwork::AdMob:
      return "AdMob";
    case AdNetwork::Unity:
      return "Third network";
    case AdNetwork::Audience:
      return "Audience Network";
  }
  return "";
}
}  // namespace

std::vector<DrawItem> AdNetworks::OverlayItems(int w, int h) const {
  std::vector<DrawItem> out;
  const float s = std::min(w / 1280.0f, h / 800.0f);
  const glm::vec4 ink{1, 1, 1, 1};
  // The plug-in's web view is a page of its own over the game's, banners
  // included: they stay shown (and loaded) under it, but nothing of them is
  // seen.
  const WebViewPlugin* web = engine_->GetService<WebViewPlugin>();
  const bool bannersCovered = web && web->webView().has_value();
  for (const auto& weak : core_->banners) {
    if (bannersCovered) break;
    auto b = weak.lock();
    if (!b || !b->visible() || !b->loaded()) continue;
    const float bw = b->width() * s, bh = b->height() * s;
    const float x = b->position() == AdPosition::Top ? (w - bw) * 0.5f : 0.0f;
    const Rect r(x, h - bh, bw, bh);
    out.push_back(Quad(r, glm::vec4(0.15f, 0.35f, 0.75f, 1.0f), w, h, "AdBanner"));
    out.push_back(Label(r, "Ad " + std::to_string(b->width()) + "x" + std::to_string(b->height()),
                        std::min(bh * 0.5f, 28 * s), ink, w, h));
  }
  auto ad = core_->showing.lock();
  if (!ad) return out;
  const Rect all(0, 0, static_cast<float>(w), static_cast<float>(h));
  out.push_back(Quad(all, glm::vec4(0.05f, 0.05f, 0.08f, 0.96f), w, h, "AdCover"));
  const bool video = ad->kind() == AdKind::Rewarded;
  out.push_back(
      Label(Rect(0, h * 0.5f, static_cast<float>(w), 80 * s),
            std::string(NetworkTitle(ad->network())) + (video ? " rewarded video" : " interstitial"), 48 * s,
            ink, w, h));
  std::string sub = "Test ad";
  if (video) {
    const double left = core_->showEnd - core_->Now();
    sub = core_->videoCompleted
              ? "Reward earned"
              : "Reward in " + std::to_string(static_cast<int>(std::ceil(std::max(0.0, left)))) + " s";
  }
  out.push_back(Label(Rect(0, h * 0.5f - 80 * s, static_cast<float>(w), 60 * s), sub, 32 * s, ink, w, h));
  const Rect button = CloseButtonRect(w, h);
  out.push_back(Quad(button, glm::vec4(0.8f, 0.8f, 0.8f, 1.0f), w, h, "AdClose"));
  out.push_back(
      Label(button, video && !core_->videoCompleted ? "Skip" : "Close", 28 * s, glm::vec4(0, 0, 0, 1), w, h));
  return out;
}

}  // namespace eng
