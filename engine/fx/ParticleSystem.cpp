#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace eng {

double ParticleSystem::clock() const { return gameObject() ? engine().time().time() : 0.0; }

double ParticleSystem::elapsed() const {
  return state_ == State::Playing ? base_ + (clock() - since_) : base_;
}

void ParticleSystem::Play() {
  if (state_ == State::Playing && isPlaying()) return;
  if (state_ != State::Paused) {  // a new run
    base_ = 0.0;
    burstCycle_ = -1;
    emitDebt_ = 0.0;
  }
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

void ParticleSystem::Clear() {
  cleared_ = true;
  particles_.clear();
  emitDebt_ = 0.0;
}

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

namespace {
constexpr float kGravity = 9.81f;

float Unit(std::uint32_t& s) {  // xorshift32, 0..1
  s ^= s << 13;
  s ^= s >> 17;
  s ^= s << 5;
  return static_cast<float>(s & 0xffffff) / static_cast<float>(0xffffff);
}
}  // namespace

// `count` new particles, the newest `newestAge` seconds old and each older
// one `spacing` seconds older than the one before.
void ParticleSystem::Emit(int count, float newestAge, float spacing) {
  if (!gameObject() || count <= 0) return;
  const Transform* t = transform();
  const glm::vec3 origin = t->position(), up = t->up(), right = t->right(), fwd = t->forward();
  const float maxAngle = glm::radians(std::clamp(spread, 0.0f, 180.0f));
  const glm::vec3 gravity(0.0f, -kGravity * gravityModifier, 0.0f);
  for (int i = 0; i < count; ++i) {
    if (static_cast<int>(particles_.size()) >= std::max(0, maxParticles)) return;
    // A direction in the cone, spread evenly over its solid angle.
    const float cosA = 1.0f - Unit(seed_) * (1.0f - std::cos(maxAngle));
    const float sinA = std::sqrt(std::max(0.0f, 1.0f - cosA * cosA));
    const float phi = 6.2831853f * Unit(seed_);
    const glm::vec3 dir = up * cosA + (right * std::cos(phi) + fwd * std::sin(phi)) * sinA;
    Particle p;
    p.lifetime = std::max(0.01f, startLifetime * (0.8f + 0.4f * Unit(seed_)));
    p.age = std::max(0.0f, newestAge + spacing * static_cast<float>(count - 1 - i));
    p.velocity = dir * startSpeed * (0.7f + 0.6f * Unit(seed_));
    p.position = origin + p.velocity * p.age + 0.5f * gravity * p.age * p.age;
    p.velocity += gravity * p.age;
    if (p.age < p.lifetime) particles_.push_back(p);
  }
}

void ParticleSystem::Simulate() {
  if (!gameObject()) return;
  const double now = clock();
  const double last = simulatedTo_ < 0.0 ? now : simulatedTo_;
  simulatedTo_ = now;
  // Only time that passes while playing moves the effect on; a pause holds it.
  const float dt =
      isPaused() ? 0.0f : static_cast<float>(std::clamp(now - last, 0.0, static_cast<double>(startLifetime)));
  const glm::vec3 gravity(0.0f, -kGravity * gravityModifier, 0.0f);
  for (Particle& p : particles_) {
    p.position += p.velocity * dt + 0.5f * gravity * dt * dt;
    p.velocity += gravity * dt;
    p.age += dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (isEmitting()) {
    const long cycle = duration > 0 ? static_cast<long>(elapsed() / static_cast<double>(duration)) : 0;
    if (cycle != burstCycle_) {
      burstCycle_ = cycle;
      Emit(burst, 0.0f, 0.0f);
    }
    emitDebt_ += static_cast<double>(std::max(0.0f, emissionRate)) * dt;
    const int n = static_cast<int>(emitDebt_);
    emitDebt_ -= n;
    if (n > 0) Emit(n, 0.0f, dt / static_cast<float>(n));
  }

  for (Particle& p : particles_) {
    const float k = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    p.size = startSize * (1.0f + (endSize - 1.0f) * k);
    p.color = startColor;
    p.color.w *= std::clamp((1.0f - k) * 3.0f, 0.0f, 1.0f);
  }
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  Stop();
  Clear();
}

}  // namespace eng
