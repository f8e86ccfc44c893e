#include "engine/media/VideoPlayers.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/media/VideoDecoder.h"

namespace eng {

namespace {
const std::vector<std::uint8_t> kNoPicture;
}

VideoPlayer::VideoPlayer(Engine& engine, std::string texture, int* plays)
    : engine_(&engine), texture_(std::move(texture)), plays_(plays) {}
VideoPlayer::~VideoPlayer() = default;

const std::vector<std::uint8_t>& VideoPlayer::rgb() const { return decoder_ ? decoder_->rgb() : kNoPicture; }

void VideoPlayer::Prepare() {
  if (prepared_ && prepared_url_ == url) return;
  prepared_ = false;
  decoder_.reset();
  std::string why;
  std::unique_ptr<VideoDecoder> d = VideoDecoder::Open(url, &why);
  if (!d) {
    engine_->log().Write("VideoPlayer: can't prepare " + url + ": " + why);
    return;
  }
  length_ = d->duration();
  width_ = d->width();
  height_ = d->height();
  decoder_ = std::move(d);
  prepared_url_ = url;
  prepared_ = true;
  ++version_;  // the first picture
}

void VideoPlayer::Play() {
  if (!prepared_ || prepared_url_ != url) Prepare();
  if (!prepared_) return;
  playing_ = true;
  justStarted_ = true;
  ++*plays_;
}

void VideoPlayer::Stop() {
  playing_ = false;
  time_ = 0;
}

void VideoPlayer::Decode() {
  if (!decoder_) return;
  if (time_ + 1e-9 < decoder_->pictureTime()) {  // back to the start: the decoder only goes on
    std::unique_ptr<VideoDecoder> d = VideoDecoder::Open(prepared_url_, nullptr);
    if (!d) return;
    decoder_ = std::move(d);
    ++version_;
  }
  if (decoder_->Advance(time_)) ++version_;
}

void VideoPlayer::Tick(double dt, bool pictures) {
  if (!playing_) return;
  if (justStarted_) {
    justStarted_ = false;  // the first frame shows the start time's picture
  } else {
    time_ += dt;
    if (length_ > 0 && time_ >= length_) {
      ++ends_;
      if (isLooping) {
        time_ = std::fmod(time_, length_);
      } else {
        time_ = length_;
        playing_ = false;
      }
    }
  }
  if (pictures) Decode();
}

VideoPlayers& VideoPlayers::Of(Engine& engine) {
  if (VideoPlayers* v = engine.GetService<VideoPlayers>()) return *v;
  return engine.AddService<VideoPlayers>(engine);
}

VideoPlayer& VideoPlayers::Create() {
  players_.push_back(
      std::unique_ptr<VideoPlayer>(new VideoPlayer(*engine_, "video/" + std::to_string(next_++), &plays_)));
  return *players_.back();
}

void VideoPlayers::Destroy(VideoPlayer* player) {
  std::erase_if(players_, [player](const auto& p) { return p.get() == player; });
}

const VideoPlayer* VideoPlayers::Find(const std::string& texture) const {
  for (const auto& p : players_)
    if (p->texture() == texture) return p.get();
  return nullptr;
}

int VideoPlayers::playing() const {
  return static_cast<int>(
      std::count_if(players_.begin(), players_.end(), [](const auto& p) { return p->isPlaying(); }));
}

void VideoPlayers::OnPhase(Phase phase, Engine& engine) {
  if (phase != Phase::Tweens) return;
  const double dt = engine.time().unscaledDeltaTime();
  for (const auto& p : players_) p->Tick(dt, decodePictures);
}

}  // namespace eng
