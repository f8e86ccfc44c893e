#include "engine/input/VirtualJoystick.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/ScreenTexture.h"

namespace eng {

Rect VirtualJoystick::ActiveArea() const {
  if (area.width > 0) return area;
  if (const ScreenTexture* t = GetComponent<ScreenTexture>()) return t->GetScreenRect();
  return {};
}

void VirtualJoystick::ResetJoystick() {
  finger_ = -1;
  drag_ = glm::vec2(0.0f);
}

void VirtualJoystick::Track() const {
  const long frame = engine().time().frames;
  if (trackedFrame_ == frame) return;
  trackedFrame_ = frame;
  const Input& in = input();
  if (finger_ >= 0) {
    const auto& ts = in.touches();
    auto it = std::find_if(ts.begin(), ts.end(), [&](const Touch& t) { return t.fingerId == finger_; });
    if (it == ts.end() || it->phase == TouchPhase::Ended || it->phase == TouchPhase::Canceled) {
      finger_ = -1;
      drag_ = glm::vec2(0.0f);
      return;
    }
    const Rect a = ActiveArea();
    const float r = radius > 0 ? radius : std::max(1.0f, std::min(a.width, a.height) * 0.5f);
    drag_ = glm::clamp((it->position - origin_) / r, glm::vec2(-1.0f), glm::vec2(1.0f));
    return;
  }
  const Rect a = ActiveArea();
  for (const Touch& t : in.touches())
    if (t.phase == TouchPhase::Began && a.Contains(t.position)) {
      finger_ = t.fingerId;
      origin_ = t.position;
      drag_ = glm::vec2(0.0f);
      return;
    }
}

void VirtualJoystick::Update() { Track(); }

glm::vec2 VirtualJoystick::Drag() const {
  if (!isActiveAndEnabled()) return glm::vec2(0.0f);
  Track();
  return drag_;
}

float VirtualJoystick::DragAxis(const std::string& name) const {
  if (name == "Horizontal") return Drag().x;
  if (name == "Vertical") return Drag().y;
  return 0.0f;
}

float VirtualJoystick::Axis(const std::string& name) const {
  if (!isActiveAndEnabled()) return 0.0f;
  return std::clamp(input().GetRawAxis(name) + DragAxis(name), -1.0f, 1.0f);
}

bool VirtualJoystick::ButtonDown(const std::string& name) const {
  return isActiveAndEnabled() && input().GetRawButtonDown(name);
}

bool VirtualJoystick::Button(const std::string& name) const {
  return isActiveAndEnabled() && input().GetRawButton(name);
}

float VirtualJoystick::GetAxis(const Engine& engine, const std::string& name) {
  // The raw axis counts once, however many joysticks show; drags add up.
  bool any = false;
  float v = 0.0f;
  for (const VirtualJoystick* j : engine.FindObjectsOfType<VirtualJoystick>())
    if (j->isActiveAndEnabled()) {
      if (!any) v += j->input().GetRawAxis(name);
      any = true;
      v += j->DragAxis(name);
    }
  return std::clamp(v, -1.0f, 1.0f);
}

bool VirtualJoystick::GetButtonDown(const Engine& engine, const std::string& name) {
  for (const VirtualJoystick* j : engine.FindObjectsOfType<VirtualJoystick>())
    if (j->ButtonDown(name)) return true;
  return false;
}

bool VirtualJoystick::GetButton(const Engine& engine, const std::string& name) {
  for (const VirtualJoystick* j : engine.FindObjectsOfType<VirtualJoystick>())
    if (j->Button(name)) return true;
  return false;
}

}  // namespace eng
