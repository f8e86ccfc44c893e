/*
 * Tracks one main clip and a set of one-shots by bookkeeping, without asking the backend where
 * they are: each voice stores a position and the clock time at which it was true, and its present
 * position is computed from those. Queries test for the end themselves, and Sweep drops ended
 * voices before a change is applied to the live ones. Whatever changes the rate of progress must
 * first Rebase the live voices, or time already played would be counted again at the new rate.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioService.h"
#include "engine/core/Engine.h"

namespace eng {

AudioService& AudioSource::audio() const { return AudioService::Of(engine()); }
double AudioSource::now() const { return audio().clock(); }

double AudioSource::Position(const Voice& v, double t) const {
  // While paused, base is the whole answer. Otherwise base 2, since 10 and pitch 1.5 give 2 + 4 *
  // 1.5 = 8 at clock 14.
  return run_.paused ? v.base : v.base + (t - v.since) * pitch_;
}

bool AudioSource::Finished(const Voice& v, double t) const {
  return !v.loop && Position(v, t) >= v.clip->length;
}

float AudioSource::Heard(const Voice& v) const { return mute_ ? 0.0f : volume_ * v.scale * audio().volume(); }

void AudioSource::Rebase(Voice& v, double t) {
  v.base = Position(v, t);
  v.since = t;
}

// Forgets voices that have ended on their own (the backend ends them itself).
void AudioSource::Sweep() {
  if (!run_.main && run_.shots.empty()) return;
  const double t = now();
  if (run_.main && Finished(*run_.main, t)) run_.main.reset();
  std::erase_if(run_.shots, [&](const Voice& v) { return Finished(v, t); });
}

bool AudioSource::CanPlay(const char* what) {
  if (isActiveAndEnabled()) return true;
  log().Write(std::string("Can not play a disabled audio source (") + what + " on " + name() + ")");
  return false;
}

AudioSource::Voice AudioSource::StartVoice(std::shared_ptr<const AudioClip> clip, float scale, bool oneShot,
                                           bool loop) {
  AudioService& a = audio();
  a.Register(*this);
  Voice v;
  v.clip = std::move(clip);
  v.scale = scale;
  v.oneShot = oneShot;
  v.loop = loop;
  v.since = a.clock();
  v.sentVolume = Heard(v);
  PlayRecord r;
  r.clip = v.clip;
  r.clipName = v.clip->name;
  r.source = name();
  r.volume = v.sentVolume;
  r.pitch = pitch_;
  r.oneShot = oneShot;
  r.loop = loop;
  v.id = a.Start(std::move(r));
  // PlayOneShot on a paused source adds a voice without lifting the pause, so the new voice is
  // held at position 0 until UnPause or Play.
  if (run_.paused) a.backend().SetPaused(v.id, true);
  return v;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  if (clip == clip_) return;
  clip_ = std::move(clip);
  if (run_.main) {
    audio().backend().Stop(run_.main->id);
    run_.main.reset();
  }
}

void AudioSource::SetVolume(float v) {
  volume_ = std::clamp(v, 0.0f, 1.0f);
  RefreshVolumes();
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  RefreshVolumes();
}

void AudioSource::SetPitch(float p) {
  // At pitch 0 the position stands still, so a voice short of its end stays live until it is
  // stopped or the pitch is raised.
  p = std::max(0.0f, p);
  if (p == pitch_) return;
  Sweep();
  const double t = now();
  // Position uses pitch_, so the progress so far is fixed at the old rate before the new one is
  // stored.
  if (run_.main) Rebase(*run_.main, t);
  for (Voice& v : run_.shots) Rebase(v, t);
  pitch_ = p;
  if (!gameObject()) return;
  if (run_.main) audio().backend().SetPitch(run_.main->id, p);
  for (Voice& v : run_.shots) audio().backend().SetPitch(v.id, p);
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  Sweep();
  if (!run_.main || run_.main->loop == loop) return;
  Voice& m = *run_.main;
  if (!loop) {
    // The pass under way is the last one.
    const double t = now();
    Rebase(m, t);
    // The position of a looping voice grows past the clip's length. Without the wrap, a 2 s clip
    // at position 5 would count as finished at once; with it the base is 1 and 1 s is left to
    // play.
    if (m.clip->length > 0) m.base = std::fmod(m.base, static_cast<double>(m.clip->length));
  }
  m.loop = loop;
  audio().backend().SetLoop(m.id, loop);
}

void AudioSource::Play() {
  if (!clip_ || !CanPlay("Play")) return;
  if (run_.main) audio().backend().Stop(run_.main->id);
  run_.main.reset();
  if (run_.paused) {  // Play also lifts a pause: the one-shots go on too
    const double t = now();
    run_.paused = false;
    for (Voice& v : run_.shots) {
      // Progress from before the pause is already in base, so only the start of the new stretch is
      // set. Leaving the old time would count the pause as played.
      v.since = t;
      audio().backend().SetPaused(v.id, false);
    }
  }
  run_.main = StartVoice(clip_, 1.0f, false, loop_);
}

// Runs from OnDisable, OnDestroy and the service's destroy hook, so one source may be stopped
// several times; after the first no voice is left and the backend isn't called again.
void AudioSource::Stop() {
  if (!gameObject()) return;
  const bool any = run_.main || !run_.shots.empty();
  if (any) {
    AudioBackend& b = audio().backend();
    if (run_.main) b.Stop(run_.main->id);
    for (const Voice& v : run_.shots) b.Stop(v.id);
  }
  run_.main.reset();
  run_.shots.clear();
  run_.paused = false;
}

void AudioSource::Pause() {
  if (run_.paused) return;
  Sweep();
  const double t = now();
  // Must come before the paused flag is set: from then on Position returns the old base and the
  // time played since would be lost.
  if (run_.main) Rebase(*run_.main, t);
  for (Voice& v : run_.shots) Rebase(v, t);
  run_.paused = true;
  AudioBackend& b = audio().backend();
  if (run_.main) b.SetPaused(run_.main->id, true);
  for (const Voice& v : run_.shots) b.SetPaused(v.id, true);
}

void AudioSource::UnPause() {
  if (!run_.paused) return;
  const double t = now();
  run_.paused = false;
  AudioBackend& b = audio().backend();
  if (run_.main) {
    run_.main->since = t;
    b.SetPaused(run_.main->id, false);
  }
  for (Voice& v : run_.shots) {
    v.since = t;
    b.SetPaused(v.id, false);
  }
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (!clip) {
    log().Write("PlayOneShot was called with a null AudioClip.");
    return;
  }
  if (!CanPlay("PlayOneShot")) return;
  Sweep();
  run_.shots.push_back(StartVoice(std::move(clip), volumeScale, true, false));
}

bool AudioSource::isPlaying() const {
  if (run_.paused || !gameObject()) return false;
  // A const query can't sweep, so voices that have ended may still be stored and each one is
  // tested here.
  const double t = now();
  if (run_.main && !Finished(*run_.main, t)) return true;
  return std::any_of(run_.shots.begin(), run_.shots.end(), [&](const Voice& v) { return !Finished(v, t); });
}

float AudioSource::time() const {
  if (!run_.main || !gameObject()) return 0.0f;
  const Voice& m = *run_.main;
  const double t = now();
  if (Finished(m, t)) return 0.0f;
  double p = Position(m, t);
  if (m.loop && m.clip->length > 0) p = std::fmod(p, static_cast<double>(m.clip->length));
  return static_cast<float>(p);
}

int AudioSource::voice() const {
  if (!run_.main || !gameObject() || Finished(*run_.main, now())) return 0;
  return run_.main->id;
}

void AudioSource::RefreshVolumes() {
  if (!gameObject() || (!run_.main && run_.shots.empty())) return;
  Sweep();
  AudioBackend& b = audio().backend();
  auto refresh = [&](Voice& v) {
    const float h = Heard(v);
    // Only a changed value is sent, so muting a source that is already at volume 0 makes no
    // backend call.
    if (h != v.sentVolume) {
      v.sentVolume = h;
      b.SetVolume(v.id, h);
    }
  };
  if (run_.main) refresh(*run_.main);
  for (Voice& v : run_.shots) refresh(v);
}

void AudioSource::OnEnable() {
  audio().Register(*this);
  if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

}  // namespace eng
