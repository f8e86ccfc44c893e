#pragma once
// The save-me board's countdown text: "03", "02", "01", "00" at half the game
// clock's pace (display only; the board closes after 3 s of game time).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class ScreenText;
}

namespace game {

class Timer1 : public eng::Component {
 public:
  static inline int countDownSeconds = 3;
  static inline float guiTime = 0.0f;
  static inline float restSeconds = 0.0f;
  static inline int roundedRestSeconds = 0;

  int displaySeconds = 0, displayMinutes = 0;
  std::string text;
  eng::Ref<eng::ScreenText> MyTime;

  // The countdown starts again from 3.
  static void Restart();

  void Start() override;
  void OnGUI() override;
};

}  // namespace game
