/*
 * Turns a wheel and checks each frame whether levelName is a known scene, then starts one delayed
 * load; loadStarted_ keeps later frames from starting another.
 */
#include "game/core/Loading.h"

#include "engine/core/Engine.h"
#include "engine/ui/Gui.h"

namespace game {

void Loading::Start() {
  const int W = screen().width, H = screen().height;
  // On a 1280 x 800 screen the wheel is 160 wide at x 560, so centred, with its top at y 320.
  const float side = static_cast<float>(W) * 0.125f;
  wheelPosition = eng::Rect(static_cast<float>(W / 2 - W / 16), static_cast<float>(H) / 2.5f, side, side);
}

void Loading::Update() {
  // Runs before the early return, so the wheel keeps turning during the one-second wait.
  angle += 100.0f * time().deltaTime();
  if (loadStarted_) return;
  // Every registered scene is available at once: there is nothing to stream.
  if (!engine().scenes().Find(levelName)) {
    if (!reportedMissing_) log().Write("Loading: no scene named '" + levelName + "' to load");
    reportedMissing_ = true;
    return;
  }
  loadStarted_ = true;
  StartCoroutine(LoadWhenReady(levelName));
}

eng::Routine Loading::LoadWhenReady(std::string scene) {
  co_await eng::WaitForSeconds(1.0);
  engine().LoadScene(scene);
}

void Loading::OnGUI() {
  eng::GuiService& gui = eng::GuiService::Of(engine());
  // Saved and put back after drawing, so the rotation does not carry over to later GUI drawing.
  const glm::mat4 before = gui.matrix();
  gui.RotateAroundPivot(angle, wheelPosition.center());
  gui.DrawTexture(wheelPosition, wheelTexture);
  gui.SetMatrix(before);
}

}  // namespace game
