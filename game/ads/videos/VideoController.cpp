#include "game/ads/videos/VideoController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/media/VideoPlayers.h"
#include "engine/net/HttpService.h"
#include "engine/ui/Widgets.h"
#include "game/ads/AdManager.h"
#include "game/ads/config/VideoFiles.h"
#include "game/ads/config/XMLLoadHandler.h"
#include "game/ads/videos/GameAdController.h"

namespace game {

namespace {
std::string Key(int index) { return "GameVideoFileName_" + std::to_string(index + 1); }
}  // namespace

void VideoController::Awake() {
  if (!_instance) _instance = this;
  m_videoPlayer = &eng::VideoPlayers::Of(engine()).Create();
  if (eng::RawImage* img = m_rawImage.get()) img->texture = m_videoPlayer->texture();
}

void VideoController::OnDestroy() {
  if (download_)
    if (eng::HttpService* http = eng::HttpService::Of(engine())) http->Cancel(download_);
  if (m_videoPlayer) eng::VideoPlayers::Of(engine()).Destroy(m_videoPlayer);
  m_videoPlayer = nullptr;
}

std::string VideoController::CachePath(int index) const {
  return VideoCachePath(const_cast<eng::Engine&>(engine()), Key(index));
}

void VideoController::LoadGameAd() {
  log().Write("VideoController Download now");
  GameAdController* overlay = GameAdController::Instance.get();
  AdManager* ads = AdManager::instance.get();
  const int index = ads ? ads->GameAdIndex : 0;
  if (overlay) overlay->CurrentGameAdIndex = index;
  StartCoroutine(DownloadVideo());
}

eng::Routine VideoController::DownloadVideo() {
  log().Write("------------ Video Controller DownloadVideo");
  GameAdController* overlay = GameAdController::Instance.get();
  AdManager* ads = AdManager::instance.get();
  const int index = overlay ? overlay->CurrentGameAdIndex : 0;
  const std::string path = CachePath(index);
  log().Write("------------ Video Controller DownloadVideo path=" + path);
  if (VideoCached(engine(), Key(index))) {
    log().Write("---------------------------------- file already exist");
    co_return;
  }
  if (download_) {
    log().Write("------------ Video Controller DownloadVideo: a download is already running");
    co_return;
  }
  if (!ads || index < 0 || index >= static_cast<int>(ads->GameAdsVidoLinkList.size())) co_return;
  const XMLLoadHandler* xml = XMLLoadHandler::Instance.get();
  const std::string name = xml && index < static_cast<int>(xml->GameVideoNames.size())
                               ? xml->GameVideoNames[static_cast<std::size_t>(index)]
                               : std::string();
  if (name.empty()) {
    // No name: the path is the data folder itself. It is asked for once a
    // launch; the write has nowhere to go and fails.
    if (!requestedNameless_.insert(index).second) co_return;
  }
  eng::Ref<VideoController> self(this);
  download_ = FetchVideo(engine(), ads->GameAdsVidoLinkList[static_cast<std::size_t>(index)], name,
                         Key(index), [self](bool) {
                           if (VideoController* v = self.get()) v->download_ = 0;
                         });
}

void VideoController::Start_VideoClip(const std::string& clipPath) {
  if (!m_videoPlayer) return;
  m_videoPlayer->url = clipPath;
  m_videoPlayer->Stop();
  StartCoroutine(Play_Video(0.0, false));
}

eng::Routine VideoController::Play_Video(double startTime, bool loop) {
  log().Write("---- VideoController Play_Video");
  eng::VideoPlayer* player = m_videoPlayer;
  player->Prepare();
  while (!player->isPrepared()) co_await eng::WaitForNextFrame();
  if (GameAdController* overlay = GameAdController::Instance.get()) overlay->Open();
  if (eng::RawImage* img = m_rawImage.get()) img->texture = player->texture();
  player->SetTime(startTime);
  player->isLooping = loop;
  player->Play();
}

void VideoController::StopVideo() {
  if (m_videoPlayer) m_videoPlayer->Stop();
}

}  // namespace game
