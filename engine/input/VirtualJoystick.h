#pragma once
// The on-screen joystick: axes "Horizontal" and "Vertical" (-1..1) and the
// button "Jump". It reports the raw axes and buttons of the input (fed by the
// desktop keys or the script's `axis` and `button-down` lines) plus a drag
// that starts inside its area: a touch that begins there steers by its offset
// from where it began, `radius` pixels giving full deflection.
//
// Its area is the screen rectangle of the screen texture on its object, or
// `area` when that is set (width > 0).
//
// While its component is disabled or its object inactive it reports 0 and no
// button, and forgets a drag in progress.
//
// The game reads it through the static lookups, which combine every shown,
// enabled joystick (the raw axis once, plus every joystick's drag, clamped to
// -1..1; buttons or-ed) and read 0 and false when there is none.
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/UiTypes.h"

namespace eng {

class Engine;

class VirtualJoystick : public Component {
 public:
  Rect area;            // screen pixels; unset: the object's screen texture
  float radius = 0.0f;  // pixels for full deflection; 0: half the area's smaller side

  float Axis(const std::string& name) const;
  bool ButtonDown(const std::string& name) const;  // pressed this frame
  bool Button(const std::string& name) const;      // held
  // Forgets a drag in progress.
  void ResetJoystick();

  static float GetAxis(const Engine& engine, const std::string& name);
  static bool GetButtonDown(const Engine& engine, const std::string& name);
  static bool GetButton(const Engine& engine, const std::string& name);

  void Update() override;
  // Enabled joysticks are listed with the engine, so the static lookups
  // need not search the scene.
  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeInfo<VirtualJoystick>& t) {
    t.Method("ResetJoystick", &VirtualJoystick::ResetJoystick);
  }

 private:
  Rect ActiveArea() const;
  glm::vec2 Drag() const;  // 0 while hidden or disabled
  float DragAxis(const std::string& name) const;
  void Track() const;  // follows the drag, once per frame

  mutable long trackedFrame_ = -1;
  mutable int finger_ = -1;
  mutable glm::vec2 origin_{0.0f};
  mutable glm::vec2 drag_{0.0f};  // -1..1
};

}  // namespace eng
