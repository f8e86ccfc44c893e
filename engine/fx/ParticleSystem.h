#pragma once
// A particle effect. It keeps its play state and its time on the game clock
// (so the time scale slows it, and time scale 0 holds it) for the game to
// start, stop and ask about. Its particles are worked out only when someone
// looks (the window's renderer calls Simulate before it draws them), so a
// headless run spends nothing on them and the game's own random source is
// never touched: each effect has its own seeded one.
//
// While it emits, an effect gives off `emissionRate` particles a second and
// `burst` at the start of each cycle, at the object's world place, in a cone
// of half-angle `spread` degrees about the object's up axis at `startSpeed`.
// A particle lives `startLifetime` seconds in world space (it stays where it
// was given off when the object moves on), falls under `gravityModifier`
// times the standard gravity, grows from `startSize` to `endSize` times that,
// and fades out over its last third.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace eng {

class ParticleSystem : public Component {
 public:
  float duration = 5.0f;       // seconds of one emission cycle
  bool loop = true;            // start a new cycle at the end of each one
  float startLifetime = 5.0f;  // seconds a particle lives: a finished effect plays on that long
  bool playOnAwake = true;     // play each time the effect is enabled
  bool emissionEnabled = true;
  glm::vec4 startColor{1.0f};
  float startSize = 0.4f;      // world units across
  float endSize = 1.5f;        // size at the end of life, times startSize
  float startSpeed = 1.5f;     // units per second
  float emissionRate = 12.0f;  // particles per second while emitting
  int burst = 0;               // particles at the start of each cycle
  float spread = 30.0f;        // degrees off the up axis, 180 for all round
  float gravityModifier = 0.0f;
  int maxParticles = 300;

  struct Particle {
    glm::vec3 position{0.0f}, velocity{0.0f};
    float age = 0.0f, lifetime = 1.0f;
    float size = 1.0f;      // now
    glm::vec4 color{1.0f};  // now, faded
  };

  // Starts (or, when paused, resumes) the effect; a playing one goes on.
  void Play();
  // Stops emitting; the effect no longer plays (its particles fade on their own).
  void Stop();
  // Holds the effect where it is.
  void Pause();
  // Removes the particles already out.
  void Clear();

  bool isPlaying() const;
  bool isPaused() const { return state_ == State::Paused; }
  bool isStopped() const { return !isPlaying() && !isPaused(); }
  // Particles are out or still coming: playing, paused, or stopped less than
  // startLifetime ago, and not cleared since.
  bool IsAlive() const;
  // Emitting now: playing, emission on, and a looping or unfinished cycle.
  bool isEmitting() const;
  // Seconds into the current cycle.
  float time() const;
  // Seconds since Play (pauses excluded).
  double elapsed() const;

  // Brings the particles up to the game clock: gives off what the time since
  // the last call asks for (a gap longer than a lifetime counts as one
  // lifetime), moves and ages the rest and drops the dead.
  void Simulate();
  const std::vector<Particle>& particles() const { return particles_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  enum class State { Stopped, Playing, Paused };
  double clock() const;
  State state_ = State::Stopped;
  double base_ = 0.0;       // elapsed at `since`
  double since_ = 0.0;      // game clock
  double stoppedAt_ = 0.0;  // game clock
  bool cleared_ = true;

  void Emit(int count, float newestAge, float spacing);
  std::vector<Particle> particles_;
  double simulatedTo_ = -1.0;  // game clock of the last Simulate; < 0 before the first
  double emitDebt_ = 0.0;      // particles owed by the rate, fractions carried over
  long burstCycle_ = -1;       // the cycle whose burst was given off
  std::uint32_t seed_ = 0x2545F491u;
};

}  // namespace eng
