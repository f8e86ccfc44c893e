#include "game/ads/videos/MiniVideoAdController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/media/VideoPlayers.h"
#include "engine/platform/LinkOpener.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Widgets.h"
#include "game/ads/config/VideoFiles.h"

namespace game {

namespace {
std::string Key(int video) { return "MiniGameVideoFileName_" + std::to_string(video + 1); }
}  // namespace

void MiniVideoAdController::Awake() {
  if (!_instance) _instance = this;
  m_videoPlayer = &eng::VideoPlayers::Of(engine()).Create();
  if (eng::RawImage* img = m_rawImage.get()) img->texture = m_videoPlayer->texture();
  // One press handler, attached once: a press opens the link once.
  if (eng::Button* b = gameObject()->GetComponent<eng::Button>()) {
    eng::Ref<MiniVideoAdController> self(this);
    b->onClick.AddListener([self] {
      if (MiniVideoAdController* m = self.get()) m->Advertisementgamesbuttonclicked();
    });
  }
}

void MiniVideoAdController::OnDestroy() {
  if (m_videoPlayer) eng::VideoPlayers::Of(engine()).Destroy(m_videoPlayer);
  m_videoPlayer = nullptr;
}

// The tile's picture goes; its object stays active so that the next showing
// of its page asks again.
void MiniVideoAdController::Hide() {
  shownVideo = -1;
  if (m_videoPlayer) m_videoPlayer->Stop();
  if (eng::RawImage* img = m_rawImage.get()) img->SetEnabled(false);
}

bool MiniVideoAdController::visible() const {
  const eng::RawImage* img = m_rawImage.get();
  return shownVideo >= 0 && img && img->isActiveAndEnabled();
}

void MiniVideoAdController::OnEnable() {
  AdManager* ads = AdManager::instance.get();
  if (!ads || ads->MiniGameAdsDownloadedIndexList.empty()) {
    Hide();
    return;
  }
  using P = AdManager::PageType;
  const int session = prefs().GetInt("SessionCount", 1);
  if ((currentPageType == P::LC || currentPageType == P::LF) && session <= 1 &&
      time().time() < ads->MiniAdStartFrmTime) {
    Hide();
    return;
  }
  if (currentPageType == P::Menu && session < ads->MiniAdStartFrmSession) {
    Hide();
    return;
  }
  const int count = static_cast<int>(ads->MiniGameAdsDownloadedIndexList.size());
  MiniGameAdIndexToShow = prefs().GetInt("MiniGameAdIndex", 0);
  if (MiniGameAdIndexToShow < 0 || MiniGameAdIndexToShow >= count) MiniGameAdIndexToShow = 0;
  const int v = ads->MiniGameAdsDownloadedIndexList[static_cast<std::size_t>(MiniGameAdIndexToShow)];
  const std::string path = VideoCachePath(engine(), Key(v));
  log().Write("ShowGameAd Path=" + path + " miniVideoAdIndex=" + std::to_string(MiniGameAdIndexToShow));
  if (!VideoCached(engine(), Key(v)) || !m_videoPlayer) {
    Hide();
    return;
  }
  log().Write("----Show Game Ad Path exists");
  shownVideo = v;
  if (eng::RawImage* img = m_rawImage.get()) img->SetEnabled(true);
  m_videoPlayer->url = path;
  m_videoPlayer->Stop();
  StartCoroutine(PlayLooping());
  prefs().SetInt("MiniGameAdIndex", MiniGameAdIndexToShow + 1);
}

eng::Routine MiniVideoAdController::PlayLooping() {
  eng::VideoPlayer* player = m_videoPlayer;
  player->Prepare();
  while (!player->isPrepared()) co_await eng::WaitForNextFrame();
  if (eng::RawImage* img = m_rawImage.get()) img->texture = player->texture();
  player->SetTime(0);
  player->isLooping = true;
  player->Play();
}

void MiniVideoAdController::Advertisementgamesbuttonclicked() {
  AdManager* ads = AdManager::instance.get();
  if (!ads || !visible() || shownVideo >= static_cast<int>(ads->MiniGameAdsLinkToList.size())) {
    log().Write("--------- Internal Advertisement Got Error = no link for mini video " +
                std::to_string(shownVideo));
    return;
  }
  const std::string& link = ads->MiniGameAdsLinkToList[static_cast<std::size_t>(shownVideo)];
  log().Write("MiniAd Open Url=" + link);
  eng::LinkOpener::Of(engine()).Open(link);
}

}  // namespace game
