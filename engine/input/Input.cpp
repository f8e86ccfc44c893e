/*
 * Turns queued raw events into state that stays fixed between two calls of Sample. Each Sample
 * first ages the previous state, then applies events in order until Apply refuses one. The refused
 * event stays at the front of the queue, so it and all events behind it wait for the next Sample.
 * This keeps the order of events and lets a quick press and release show in separate frames.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace eng {

const Input::State& Input::Flag(const std::map<std::string, State>& m, const std::string& k) {
  // One shared all-false state stands in for names without an entry, so a query adds nothing to
  // the map and the returned reference stays valid.
  static const State kNone;
  auto it = m.find(k);
  return it == m.end() ? kNone : it->second;
}

bool Input::GetMouseButtonDown(int b) const { return b >= 0 && b < 3 && mouseButtons_[b].down; }
bool Input::GetMouseButton(int b) const { return b >= 0 && b < 3 && mouseButtons_[b].held; }
bool Input::GetMouseButtonUp(int b) const { return b >= 0 && b < 3 && mouseButtons_[b].up; }

bool Input::anyKeyDown() const {
  return std::any_of(keys_.begin(), keys_.end(), [](auto& kv) { return kv.second.down; });
}

float Input::GetRawAxis(const std::string& name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.0f : it->second;
}

void Input::Sample() {
  // Age last frame's state.
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                [](const Touch& t) {
                                  return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                }),
                 touches_.end());
  // Touches that began last frame turn Stationary here too; a TouchMove applied below raises them
  // to Moved.
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = glm::vec2(0.0f);
  }
  touchBeganThisSample_.clear();
  auto age = [](State& s) { s.down = s.up = s.downThisSample = false; };
  for (auto& s : mouseButtons_) age(s);
  for (auto& [k, s] : keys_) age(s);
  for (auto& [k, s] : buttons_) age(s);

  while (!queue_.empty()) {
    if (!Apply(queue_.front())) break;  // the rest waits for the next frame
    queue_.pop_front();
  }
}

bool Input::Apply(const InputEvent& e) {
  using T = InputEvent::Type;
  auto press = [](State& s) {
    // A repeated down event while the key is held changes nothing, so down is reported only for
    // the first one.
    if (!s.held) {
      s.held = true;
      s.down = true;
      s.downThisSample = true;
    }
  };
  auto release = [](State& s) -> bool {
    // For KeyDown and KeyUp queued together, the first Sample sets down and held and refuses the
    // KeyUp; the next clears downThisSample, and the retried KeyUp sets up.
    if (s.downThisSample) return false;  // began this sample: end it next frame
    if (s.held) {
      s.held = false;
      s.up = true;
    }
    return true;
  };
  switch (e.type) {
    case T::TouchDown: {
      auto it = std::find_if(touches_.begin(), touches_.end(),
                             [&](const Touch& t) { return t.fingerId == e.finger; });
      if (it != touches_.end()) {
        // The same finger again after it ended this sample: its new touch
        // begins in the next frame, so the end is seen first.
        return it->phase != TouchPhase::Ended && it->phase != TouchPhase::Canceled;
      }
      // The first touch drives the primary pointer; if the pointer was
      // released this sample, the new press waits for the next frame.
      const bool drivesPointer = pointerFinger_ < 0;
      if (drivesPointer && mouseButtons_[0].up) return false;
      touches_.push_back(Touch{e.finger, e.pos, glm::vec2(0.0f), TouchPhase::Began, 1});
      touchBeganThisSample_[e.finger] = true;
      if (drivesPointer) {
        pointerFinger_ = e.finger;
        mouse_ = e.pos;
        press(mouseButtons_[0]);
      }
      return true;
    }
    case T::TouchMove: {
      for (Touch& t : touches_)
        if (t.fingerId == e.finger && t.phase != TouchPhase::Ended) {
          // Moves within one sample add up: from x 10 to 14 to 19 gives a delta of 9. A touch that
          // began this sample keeps phase Began, so its start is not hidden.
          t.deltaPosition += e.pos - t.position;
          t.position = e.pos;
          if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
        }
      if (e.finger == pointerFinger_) mouse_ = e.pos;
      return true;
    }
    case T::TouchUp: {
      if (touchBeganThisSample_.count(e.finger)) return false;
      for (Touch& t : touches_)
        if (t.fingerId == e.finger) t.phase = TouchPhase::Ended;
      if (e.finger == pointerFinger_) {
        // Other fingers still down do not take the pointer over; the next new touch does.
        pointerFinger_ = -1;
        release(mouseButtons_[0]);
      }
      return true;
    }
    case T::MouseDown:
      mouse_ = e.pos;
      if (e.finger >= 0 && e.finger < 3) press(mouseButtons_[e.finger]);
      return true;
    case T::MouseMove:
      mouse_ = e.pos;
      return true;
    case T::MouseUp:
      // An out-of-range button counts as handled: it must not index the array, and returning false
      // would hold up the queue.
      return e.finger < 0 || e.finger >= 3 || release(mouseButtons_[e.finger]);
    case T::KeyDown:
      press(keys_[e.name]);
      return true;
    case T::KeyUp:
      return release(keys_[e.name]);
    case T::Axis:
      axes_[e.name] = std::clamp(e.value, -1.0f, 1.0f);
      return true;
    case T::ButtonDown:
      press(buttons_[e.name]);
      return true;
    case T::ButtonUp:
      return release(buttons_[e.name]);
    case T::Tilt:
      accel_ = e.vec;
      return true;
  }
  return true;
}

}  // namespace eng
