/*
 * Derives an effect's progress from a few stored times instead of simulating particles. While
 * playing, elapsed time is base_ plus the clock since since_. Stop and Pause fold that span into
 * base_, and Play takes a new since_. A non-looping run therefore ends by calculation, with no
 * change of state_.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace eng {

double ParticleSystem::clock() const { return gameObject() ? engine().time().time() : 0.0; }

double ParticleSystem::elapsed() const {
  return state_ == State::Playing ? base_ + (clock() - since_) : base_;
}

void ParticleSystem::Play() {
  // A non-looping run that has played out still has state Playing, so isPlaying() is checked too
  // and Play can restart it.
  if (state_ == State::Playing && isPlaying()) return;
  if (state_ != State::Paused) base_ = 0.0;  // a new run
  since_ = clock();
  state_ = State::Playing;
  cleared_ = false;
}

void ParticleSystem::Stop() {
  if (state_ == State::Stopped) return;
  // Read before state_ changes, because elapsed() adds the running span only while Playing.
  base_ = elapsed();
  state_ = State::Stopped;
  stoppedAt_ = clock();
}

void ParticleSystem::Pause() {
  if (state_ != State::Playing) return;
  base_ = elapsed();
  state_ = State::Paused;
}

void ParticleSystem::Clear() { cleared_ = true; }

bool ParticleSystem::IsAlive() const {
  if (cleared_) return false;
  if (state_ == State::Stopped) return clock() - stoppedAt_ < startLifetime;
  return state_ == State::Paused || isPlaying();
}

bool ParticleSystem::isPlaying() const {
  if (state_ != State::Playing) return false;
  return loop || elapsed() < static_cast<double>(duration) + startLifetime;
}

bool ParticleSystem::isEmitting() const {
  if (!isPlaying() || !emissionEnabled) return false;
  return loop || elapsed() < duration;
}

float ParticleSystem::time() const {
  const double e = elapsed();
  if (duration <= 0) return 0.0f;
  // With duration 5, 12 elapsed seconds read as 2.
  if (loop) return static_cast<float>(std::fmod(e, static_cast<double>(duration)));
  return static_cast<float>(std::min(e, static_cast<double>(duration)));
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  Stop();
  Clear();
}

}  // namespace eng
