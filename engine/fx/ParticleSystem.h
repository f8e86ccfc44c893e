#pragma once
// A particle effect. Nothing is simulated here: the effect keeps its play
// state and its time on the game clock (so the time scale slows it, and time
// scale 0 holds it) for the game to start, stop and ask about; the renderer
// draws from that state.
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

  void OnEnable() override;
  void OnDisable() override;

 private:
  enum class State { Stopped, Playing, Paused };
  double clock() const;
  State state_ = State::Stopped;
  double base_ = 0.0;   // elapsed at `since`
  double since_ = 0.0;  // game clock
  double stoppedAt_ = 0.0;  // game clock
  bool cleared_ = true;
};

}  // namespace eng
