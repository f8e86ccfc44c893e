#pragma once
// Layout helpers that map coordinates of the 1280 x 800 reference screen to
// the real screen. A static class: nothing is instantiated.
//
// The screen size (Sw x Sh pixels) is read from game::World(), the engine
// that runs the game; with no world set the reference size is used, so every
// mapping is the identity. setGUIScale also has a form taking the engine, for
// OnGUI code that has its own.
//
// The statics only keep the last results; nothing depends on them between calls.
#include <glm/glm.hpp>

#include "engine/ui/UiTypes.h"

namespace eng {
class Engine;
class Transform;
}  // namespace eng

namespace game {

class ScaleController {
 public:
  ScaleController() = delete;

  static constexpr float customWidth = 1280.0f;
  static constexpr float customHeight = 800.0f;

  static inline eng::Rect returnRect;  // the last result of scaledRect
  static inline glm::vec3 Vec3{1.0f};  // the last drawing scale of setGUIScale
  // Terms of the button-size formula.
  static inline float xValue = 0.0f, xDivValue = 0.0f, yDivValue = 0.0f, yValue = 0.0f;

  // (x*Sw/1280, y*Sh/800, width*Sw/1280, height*Sh/800), also kept in returnRect.
  static eng::Rect scaledRect(float x, float y, float width, float height);
  static eng::Rect scaledRect(const eng::Rect& r);
  static float scaleWidth(float width);    // width * Sw / 1280
  static float scaleHeight(float height);  // height * Sh / 800

  // Vec3 = (Sw/1280, Sh/800, 1) and the immediate-mode drawing matrix becomes a
  // scale by it, so OnGUI code can draw in reference coordinates.
  static void setGUIScale();
  static void setGUIScale(eng::Engine& engine);

  // Local scale x becomes Sw/Sh (times multiplier); y and z stay. Returns the new scale.
  static glm::vec3 setObjectScale(eng::Transform& t);
  static glm::vec3 setObjectScale(eng::Transform& t, float multiplier);

  // The button-size formula.
  static void xValueControl(float btnWidth, float btnHeight);                      // xValue = w/h
  static void xDivValueControl(float btnWidth, float maxScreen, float minScreen);  // w*min/max
  static void yDivValueControl(float minScreen, float xDivVal);                    // min/xDivVal
  static void yValueControl();                                                     // xValue*yDivValue
  static void scaledRected(float btnWidth, float btnHeight, float maxScreen, float minScreen);
};

}  // namespace game
