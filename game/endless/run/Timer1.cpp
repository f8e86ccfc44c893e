#include "game/endless/run/Timer1.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/ui/ScreenText.h"

namespace game {

void Timer1::Restart() {
  countDownSeconds = 3;
  guiTime = 0.0f;
  restSeconds = 0.0f;
}

void Timer1::Start() {
  if (eng::ScreenText* t = MyTime.get()) t->fontSize = screen().width / 35;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(guiTime));
  log().Write(std::string("guiTime :  ") + buf);
}

void Timer1::OnGUI() {
  guiTime += time().deltaTime() / 2.0f;
  restSeconds = static_cast<float>(countDownSeconds) - guiTime;
  if (restSeconds <= 0.0f) log().Write("TimeUP add appears hear");
  roundedRestSeconds = static_cast<int>(std::ceil(restSeconds));
  displaySeconds = std::abs(roundedRestSeconds % 60);
  displayMinutes = std::abs(roundedRestSeconds / 60);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", displaySeconds);
  text = buf;
  if (eng::ScreenText* t = MyTime.get()) t->text = text;
}

}  // namespace game
