#pragma once
// The older countdown text, like the save-me board's, with statics of its own
// that nothing resets.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class ScreenText;
}

namespace game {

class Timer : public eng::Component {
 public:
  static inline int countDownSeconds = 3;
  static inline float guiTime = 0.0f;
  static inline float restSeconds = 0.0f;
  static inline int roundedRestSeconds = 0;

  int displaySeconds = 0, displayMinutes = 0;
  std::string text;
  eng::Ref<eng::ScreenText> MyTime;

  void Start() override;
  void OnGUI() override;
};

}  // namespace game
