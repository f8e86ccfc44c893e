/*
 * Scales lengths laid out for the reference screen to the real one, reading the screen size again
 * on each call, so a resized window takes effect the next time a mapping runs. Horizontal values
 * follow the screen width and vertical ones the height, so shapes stretch when the aspect ratio
 * differs. The button-size terms are the one group where a later step reads what earlier steps
 * stored.
 */
#include "game/core/ScaleController.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Gui.h"
#include "game/core/World.h"

namespace game {

namespace {

// Screen size in pixels; the reference size when no world is set.
glm::vec2 ScreenSize() {
  if (eng::Engine* e = World())
    return {static_cast<float>(e->screen().width), static_cast<float>(e->screen().height)};
  return {ScaleController::customWidth, ScaleController::customHeight};
}

}  // namespace

// On a 1920 x 1200 screen both factors are 1.5, so (100, 80, 200, 40) becomes (150, 120, 300, 60).
eng::Rect ScaleController::scaledRect(float x, float y, float width, float height) {
  const glm::vec2 s = ScreenSize();
  returnRect = eng::Rect(x * s.x / customWidth, y * s.y / customHeight, width * s.x / customWidth,
                         height * s.y / customHeight);
  return returnRect;
}

eng::Rect ScaleController::scaledRect(const eng::Rect& r) { return scaledRect(r.x, r.y, r.width, r.height); }

float ScaleController::scaleWidth(float width) { return width * ScreenSize().x / customWidth; }

float ScaleController::scaleHeight(float height) { return height * ScreenSize().y / customHeight; }

void ScaleController::setGUIScale() {
  if (eng::Engine* e = World()) {
    setGUIScale(*e);
    return;
  }
  // Without an engine there is no drawing matrix to set, so only the stored scale goes back to the
  // identity.
  Vec3 = glm::vec3(1.0f);
}

void ScaleController::setGUIScale(eng::Engine& engine) {
  const auto& screen = engine.screen();
  Vec3 = glm::vec3(static_cast<float>(screen.width) / customWidth,
                   static_cast<float>(screen.height) / customHeight, 1.0f);
  eng::GuiService::Of(engine).SetMatrix(eng::GuiService::ReferenceScale(screen));
}

glm::vec3 ScaleController::setObjectScale(eng::Transform& t) { return setObjectScale(t, 1.0f); }

glm::vec3 ScaleController::setObjectScale(eng::Transform& t, float multiplier) {
  const glm::vec2 s = ScreenSize();
  glm::vec3 scale = t.localScale();
  // The old x is replaced, not multiplied, so repeated calls do not add up; 1280 x 800 with
  // multiplier 1 gives 1.6.
  scale.x = s.x / s.y * multiplier;
  t.SetLocalScale(scale);
  return scale;
}

void ScaleController::xValueControl(float btnWidth, float btnHeight) { xValue = btnWidth / btnHeight; }

void ScaleController::xDivValueControl(float btnWidth, float maxScreen, float minScreen) {
  xDivValue = btnWidth * minScreen / maxScreen;
}

void ScaleController::yDivValueControl(float minScreen, float xDivVal) { yDivValue = minScreen / xDivVal; }

void ScaleController::yValueControl() { yValue = xValue * yDivValue; }

// The order matters: yDivValue needs the new xDivValue, and yValue needs both xValue and
// yDivValue. For a 200 x 100 button with maxScreen 1280 and minScreen 800, xValue is 2, xDivValue
// 125, yDivValue 6.4 and yValue 12.8.
void ScaleController::scaledRected(float btnWidth, float btnHeight, float maxScreen, float minScreen) {
  xValueControl(btnWidth, btnHeight);
  xDivValueControl(btnWidth, maxScreen, minScreen);
  yDivValueControl(minScreen, xDivValue);
  yValueControl();
}

}  // namespace game
