#pragma once
// The countdown of a timed level. It sits on the HUD's timer text, takes the
// level's time from the task data, counts down only while the level plays,
// shows minutes and seconds ("03:00"), blinks in the last five seconds,
// publishes the remaining seconds for the result pages' time bonus, and ends
// the level at zero. In free roam it switches its own object off.
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class GameTimerHandler : public eng::Component {
 public:
  // The stored instance, or a search of the loaded scenes when it is gone.
  static GameTimerHandler* Instance();

  float mf_LevelCompleteTimer = 180.0f;  // remaining seconds
  float _fColorChnageTime = 1.0f;        // blink period
  float _fColorChnageTimeCu = 1.0f;      // seconds since the last colour switch
  bool isColorChange = false;            // blinking has begun (for good)
  int colorVal = 0;                      // next colour: 0 alert, 1 base
  glm::vec4 BaseColor{1.0f};
  glm::vec4 AlertColor{1.0f, 0.0f, 0.0f, 1.0f};
  int min = 0, sec = 0;  // shown
  float waitTimer = 0.0f;

  void Start() override;
  void Update() override;

  // Sets the remaining time to the running level's full time and shows it.
  void StartCountDown();

  // The text for `remaining` seconds: the whole seconds rounded up, as
  // minutes and seconds of at least two digits each ("01:05"). Nothing below
  // zero is shown.
  static std::string Format(float remaining);

  static void Describe(eng::TypeInfo<GameTimerHandler>& t);

 private:
  bool warnedNoLevel_ = false;
  void Show();
  static inline eng::Ref<GameTimerHandler> _instance;
};

}  // namespace game
