#pragma once
// Player input as the game reads it each frame. Raw events (from the headless
// script or the desktop window) are queued and sampled at the start of a
// frame. A touch or press that begins and ends between two samples is
// reported as began in one frame and ended in the next.
#include <deque>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <vector>

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};  // screen pixels, origin bottom-left
  glm::vec2 deltaPosition{0.0f};
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;
};

struct InputEvent {
  enum class Type {
    TouchDown,
    TouchMove,
    TouchUp,
    MouseDown,
    MouseMove,
    MouseUp,
    KeyDown,
    KeyUp,
    Axis,
    ButtonDown,
    ButtonUp,
    Tilt,
  };
  Type type;
  int finger = 0;  // touches; mouse button for mouse events
  glm::vec2 pos{0.0f};
  std::string name{};   // key, axis or button name
  float value = 0.0f;   // axis value
  glm::vec3 vec{0.0f};  // tilt
};

class Input {
 public:
  // Raw side: queue an event for the next sample.
  void Push(InputEvent e) { queue_.push_back(std::move(e)); }
  // Frame step 1.
  void Sample();

  // Touches (the first touch also drives the primary pointer).
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int i) const { return touches_.at(static_cast<size_t>(i)); }
  const std::vector<Touch>& touches() const { return touches_; }

  // Primary pointer (mouse button 0; others by number).
  bool GetMouseButtonDown(int b) const;
  bool GetMouseButton(int b) const;
  bool GetMouseButtonUp(int b) const;
  glm::vec2 mousePosition() const { return mouse_; }

  // Keys by name ("Escape" is the device back key, "Space", "A", "LeftArrow" ...).
  bool GetKeyDown(const std::string& k) const { return Flag(keys_, k).down; }
  bool GetKey(const std::string& k) const { return Flag(keys_, k).held; }
  bool GetKeyUp(const std::string& k) const { return Flag(keys_, k).up; }
  bool anyKeyDown() const;

  // Raw virtual axes and buttons as fed by the script or window; the virtual
  // joystick reports them only while it is shown and enabled.
  float GetRawAxis(const std::string& name) const;
  bool GetRawButtonDown(const std::string& b) const { return Flag(buttons_, b).down; }
  bool GetRawButton(const std::string& b) const { return Flag(buttons_, b).held; }
  bool GetRawButtonUp(const std::string& b) const { return Flag(buttons_, b).up; }

  glm::vec3 acceleration() const { return accel_; }

 private:
  struct State {
    bool held = false, down = false, up = false;
    bool downThisSample = false;
  };
  static const State& Flag(const std::map<std::string, State>& m, const std::string& k);
  bool Apply(const InputEvent& e);  // false: must wait for the next sample

  std::deque<InputEvent> queue_;
  std::vector<Touch> touches_;
  std::map<int, bool> touchBeganThisSample_;
  int pointerFinger_ = -1;  // the touch that drives the primary pointer (-1: none)
  State mouseButtons_[3];
  glm::vec2 mouse_{0.0f};
  std::map<std::string, State> keys_;
  std::map<std::string, State> buttons_;
  std::map<std::string, float> axes_;
  glm::vec3 accel_{0.0f, 0.0f, -1.0f};
};

}  // namespace eng
