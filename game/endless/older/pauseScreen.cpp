#include "game/endless/older/pauseScreen.h"

#include "engine/core/Engine.h"
#include "engine/ui/ScreenTexture.h"

namespace game {

namespace {

// The screen texture of the object `name` (the end screen's 3D "home" shares
// its name with a button here).
eng::ScreenTexture* Place(eng::Engine& e, const char* name, eng::Rect r) {
  for (eng::ScreenTexture* t : e.FindObjectsOfType<eng::ScreenTexture>())
    if (t->gameObject()->name() == name) {
      t->pixelInset = r;
      return t;
    }
  return nullptr;
}

}  // namespace

void pauseScreen::Start() {
  const int W = screen().width, H = screen().height;
  const float w = static_cast<float>(W), side = static_cast<float>(W / 7), y = static_cast<float>(H / 10);
  resetBtn = Place(engine(), "reset", {w / 1.6f, y, side, side});
  audioBtn = Place(engine(), "mute", {w / 2.2f, y, side, side});
  homeBtn = Place(engine(), "home", {static_cast<float>(W / 20), y, side, side});
  mGamesBtn = Place(engine(), "Tgame", {w / 4.5f, y, side, side});
  const float close = static_cast<float>(W / 15);
  closeBtn = Place(engine(), "closebutton", {w / 1.4f, static_cast<float>(H) / 3.8f, close, close});
}

void pauseScreen::Update() {
  if (!input().GetMouseButtonDown(0)) return;
  const glm::vec2 at = input().mousePosition();
  auto hit = [&](const eng::Ref<eng::ScreenTexture>& b) { return b && b->HitTest(at); };
  if (hit(resetBtn)) {
    gameObject()->SetActive(false);
    time().timeScale = 1.0f;
    engine().LoadScene("characterSelection");
  }
  if (hit(closeBtn)) {
    gameObject()->SetActive(false);
    time().timeScale = 1.0f;
  }
  if (hit(homeBtn)) {
    time().timeScale = 1.0f;
    engine().LoadScene("Menu");
  }
  // "Tgame" does nothing; "mute" has its own toggle.
}

}  // namespace game
