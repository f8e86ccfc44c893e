#include "engine/media/MoviePlayer.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/media/VideoDecoder.h"

#ifndef GOAT_VIDEO_DIR
#define GOAT_VIDEO_DIR "data/video"
#endif

namespace eng {

MoviePlayer::MoviePlayer(Engine& engine) : engine_(&engine) {
  const char* env = std::getenv("GOAT_VIDEO_DIR");
  folder_ = env && *env ? env : GOAT_VIDEO_DIR;
}

MoviePlayer& MoviePlayer::Of(Engine& engine) {
  if (MoviePlayer* m = engine.GetService<MoviePlayer>()) return *m;
  return engine.AddService<MoviePlayer>(engine);
}

std::string MoviePlayer::PathOf(const std::string& clip) const {
  if (clip.find('/') != std::string::npos) return clip;
  return folder_ + "/" + clip;
}

bool MoviePlayer::PlayFullScreen(const std::string& clip) {
  const std::string path = PathOf(clip);
  std::string why;
  const auto length = ProbeVideoDuration(path, &why);
  if (!length) {
    engine_->log().Write("MoviePlayer: can't play " + path + ": " + why);
    return false;
  }
  path_ = path;
  length_ = *length;
  ++started_;
  showing_ = true;
  char secs[32];
  std::snprintf(secs, sizeof secs, "%.3f", length_);
  engine_->log().Write("MoviePlayer: playing " + clip + " full screen (" + secs + " s)");
  engine_->SuspendFrames(length_);  // the host reads it at the end of this frame
  return true;
}

bool MoviePlayer::playing() const { return showing_ && engine_->suspendedFor() > 0; }

void MoviePlayer::OnPhase(Phase phase, Engine& engine) {
  // The first frame after the suspension notes the end.
  if (phase == Phase::Tweens && showing_ && engine.suspendedFor() <= 0) {
    showing_ = false;
    engine.log().Write("MoviePlayer: movie ended");
  }
}

}  // namespace eng
