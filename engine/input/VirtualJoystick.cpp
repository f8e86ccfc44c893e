/*
 * Each joystick follows at most one touch and turns its offset into a drag. Track does this work
 * once per frame, called by Update or by the first read through Drag, so readers get the current
 * frame's drag whatever the update order. Enabled joysticks are listed in a service on the engine,
 * which OnEnable creates when needed and the static lookups walk.
 */
#include "engine/input/VirtualJoystick.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/ScreenTexture.h"

namespace eng {

namespace {

// The joysticks enabled on active objects, in the order they were enabled.
class JoystickRegistry : public Service {
 public:
  std::vector<Ref<VirtualJoystick>> enabled;
};

// Before a joystick has been enabled there is no service, and the lookups then walk a shared empty
// list.
const std::vector<Ref<VirtualJoystick>>& Enabled(const Engine& engine) {
  static const std::vector<Ref<VirtualJoystick>> kNone;
  const JoystickRegistry* r = engine.GetService<JoystickRegistry>();
  return r ? r->enabled : kNone;
}

}  // namespace

void VirtualJoystick::OnEnable() {
  JoystickRegistry* r = engine().GetService<JoystickRegistry>();
  if (!r) r = &engine().AddService<JoystickRegistry>();
  r->enabled.emplace_back(this);
}

void VirtualJoystick::OnDisable() {
  ResetJoystick();
  if (JoystickRegistry* r = engine().GetService<JoystickRegistry>())
    std::erase_if(r->enabled, [this](const Ref<VirtualJoystick>& j) { return !j || j.get() == this; });
}

Rect VirtualJoystick::ActiveArea() const {
  if (area.width > 0) return area;
  if (const ScreenTexture* t = GetComponent<ScreenTexture>()) return t->GetScreenRect();
  return {};
}

// A finger still held past its Began phase does not steer again after this, since Track takes up
// only touches that are just beginning.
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
    // The touch can be gone from the list altogether if Track did not run in the frame that showed
    // it as Ended.
    if (it == ts.end() || it->phase == TouchPhase::Ended || it->phase == TouchPhase::Canceled) {
      finger_ = -1;
      drag_ = glm::vec2(0.0f);
      return;
    }
    const Rect a = ActiveArea();
    // An area of 200 by 120 gives a radius of 60, so a touch 30 pixels to the right reads 0.5. The
    // minimum of 1 prevents a division by zero when the area is empty.
    const float r = radius > 0 ? radius : std::max(1.0f, std::min(a.width, a.height) * 0.5f);
    // Each component is clamped on its own, so a diagonal drag can reach (1, 1).
    drag_ = glm::clamp((it->position - origin_) / r, glm::vec2(-1.0f), glm::vec2(1.0f));
    return;
  }
  const Rect a = ActiveArea();
  // Only a touch that begins inside the area is taken; one that slides in from outside is ignored.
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
  for (const Ref<VirtualJoystick>& j : Enabled(engine))
    if (j && j->isActiveAndEnabled()) {
      // With a raw axis of 0.3 and two joysticks dragged to 0.2 and 0.4, the sum is 0.9.
      if (!any) v += j->input().GetRawAxis(name);
      any = true;
      v += j->DragAxis(name);
    }
  return std::clamp(v, -1.0f, 1.0f);
}

bool VirtualJoystick::GetButtonDown(const Engine& engine, const std::string& name) {
  for (const Ref<VirtualJoystick>& j : Enabled(engine))
    if (j && j->ButtonDown(name)) return true;
  return false;
}

bool VirtualJoystick::GetButton(const Engine& engine, const std::string& name) {
  for (const Ref<VirtualJoystick>& j : Enabled(engine))
    if (j && j->Button(name)) return true;
  return false;
}

}  // namespace eng
