#include "game/endless/older/forsaveMe.h"

#include "engine/core/Engine.h"
#include "engine/ui/ScreenText.h"

namespace game {

void forsaveMe::Start() {
  if (eng::ScreenText* t = decrease.get()) t->fontSize = screen().width / 30;
  stopTimer = 10;
  hidude = 100;
}

void forsaveMe::Update() {
  const bool due = stopTimer == 1;
  --stopTimer;
  if (!due) return;
  if (hidude > 0) --hidude;
  log().Write("hidede : " + std::to_string(hidude));
  if (eng::ScreenText* t = decrease.get()) t->text = std::to_string(hidude);
  stopTimer = 2;
}

}  // namespace game
