#pragma once
// The frame clock. The engine is the only writer; time scale is applied in
// exactly one place (the start of Engine::Step).

namespace eng {

struct Time {
  static constexpr float kFixedStep = 0.02f;
  // Slack for comparing due times on the clocks (delayed calls, waits, tweens).
  static constexpr double kTimeEpsilon = 1e-6;
  static constexpr float kMaxDelta = 1.0f / 3.0f;

  float timeScale = 1.0f;

  // Scaled seconds of this frame; reads the fixed step inside FixedUpdate and
  // the contact callbacks.
  float deltaTime() const { return inFixedStep ? kFixedStep : delta; }
  float unscaledDeltaTime() const { return unscaledDelta; }
  float fixedDeltaTime() const { return kFixedStep; }
  double time() const { return gameTime; }          // scaled seconds since launch
  double unscaledTime() const { return realTime; }  // unscaled seconds since launch
  double realtimeSinceStartup() const { return realTime; }
  long frameCount() const { return frames; }

  // Written by the engine only.
  float delta = 0.0f;
  float unscaledDelta = 0.0f;
  double gameTime = 0.0;
  double realTime = 0.0;
  long frames = 0;
  bool inFixedStep = false;
};

}  // namespace eng
