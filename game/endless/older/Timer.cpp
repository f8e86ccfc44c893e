#include "game/endless/older/Timer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/ui/ScreenText.h"

namespace game {

void Timer::Start() {
  if (eng::ScreenText* t = MyTime.get()) t->fontSize = screen().width / 35;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(guiTime));
  log().Write(std::string("guiTime :  ") + buf);
}

void Timer::OnGUI() {
  guiTime += time().deltaTime() / 2.0f;
  restSeconds = static_cast<float>(countDownSeconds) - guiTime;
  roundedRestSeconds = static_cast<int>(std::ceil(restSeconds));
  displaySeconds = std::abs(roundedRestSeconds % 60);
  displayMinutes = std::abs(roundedRestSeconds / 60);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", displaySeconds);
  text = buf;
  if (eng::ScreenText* t = MyTime.get()) t->text = text;
}

}  // namespace game
