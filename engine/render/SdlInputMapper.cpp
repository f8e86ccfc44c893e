#include "engine/render/SdlInputMapper.h"

#include <algorithm>
#include <cmath>

namespace eng::render {

using Type = InputEvent::Type;

namespace {

// For mouse button events the finger field carries the button number instead.
void Push(Engine& engine, Type type, int finger, glm::vec2 pos) {
  InputEvent e{type};
  e.finger = finger;
  e.pos = pos;
  engine.input().Push(std::move(e));
}

void PushNamed(Engine& engine, Type type, std::string name, float value = 0.0f) {
  InputEvent e{type};
  e.name = std::move(name);
  e.value = value;
  engine.input().Push(std::move(e));
}

}  // namespace

std::string SdlInputMapper::KeyName(SDL_Scancode c) {
  if (c >= SDL_SCANCODE_A && c <= SDL_SCANCODE_Z)
    return std::string(1, static_cast<char>('A' + (c - SDL_SCANCODE_A)));
  if (c >= SDL_SCANCODE_1 && c <= SDL_SCANCODE_9) return "Alpha" + std::to_string(1 + (c - SDL_SCANCODE_1));
  if (c >= SDL_SCANCODE_KP_1 && c <= SDL_SCANCODE_KP_9)
    return "Keypad" + std::to_string(1 + (c - SDL_SCANCODE_KP_1));
  if (c >= SDL_SCANCODE_F1 && c <= SDL_SCANCODE_F12) return "F" + std::to_string(1 + (c - SDL_SCANCODE_F1));
  switch (c) {
    case SDL_SCANCODE_0:
      return "Alpha0";
    case SDL_SCANCODE_KP_0:
      return "Keypad0";
    case SDL_SCANCODE_KP_ENTER:
      return "KeypadEnter";
    case SDL_SCANCODE_SPACE:
      return "Space";
    case SDL_SCANCODE_ESCAPE:
      return "Escape";
    case SDL_SCANCODE_RETURN:
      return "Return";
    case SDL_SCANCODE_BACKSPACE:
      return "Backspace";
    case SDL_SCANCODE_TAB:
      return "Tab";
    case SDL_SCANCODE_DELETE:
      return "Delete";
    case SDL_SCANCODE_UP:
      return "UpArrow";
    case SDL_SCANCODE_DOWN:
      return "DownArrow";
    case SDL_SCANCODE_LEFT:
      return "LeftArrow";
    case SDL_SCANCODE_RIGHT:
      return "RightArrow";
    case SDL_SCANCODE_LSHIFT:
      return "LeftShift";
    case SDL_SCANCODE_RSHIFT:
      return "RightShift";
    case SDL_SCANCODE_LCTRL:
      return "LeftControl";
    case SDL_SCANCODE_RCTRL:
      return "RightControl";
    case SDL_SCANCODE_LALT:
      return "LeftAlt";
    case SDL_SCANCODE_RALT:
      return "RightAlt";
    case SDL_SCANCODE_MINUS:
      return "Minus";
    case SDL_SCANCODE_EQUALS:
      return "Equals";
    case SDL_SCANCODE_COMMA:
      return "Comma";
    case SDL_SCANCODE_PERIOD:
      return "Period";
    case SDL_SCANCODE_SLASH:
      return "Slash";
    default:
      return {};
  }
}

// Flips y so that both ends stay on real pixels: at height 600, SDL's y = 0 becomes 599 and y =
// 599 becomes 0.
glm::vec2 SdlInputMapper::ToScreen(float x, float y, const Engine& engine) const {
  const int h = const_cast<Engine&>(engine).screen().height;
  return {x, static_cast<float>(h - 1) - y};
}

bool SdlInputMapper::Held(std::initializer_list<SDL_Scancode> any) const {
  return std::any_of(any.begin(), any.end(), [&](SDL_Scancode c) { return held_.count(c) > 0; });
}

void SdlInputMapper::Handle(const SDL_Event& e, Engine& engine) {
  switch (e.type) {
    case SDL_QUIT:
      engine.RequestQuit();
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && e.window.data1 > 0 && e.window.data2 > 0) {
        engine.screen().width = e.window.data1;
        engine.screen().height = e.window.data2;
      }
      break;
    case SDL_CONTROLLERDEVICEADDED:
      SDL_GameControllerOpen(e.cdevice.which);
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        const float v = static_cast<float>(e.caxis.value) / 32767.0f;
        stick_ = std::abs(v) < 0.2f ? 0.0f : std::clamp(v, -1.0f, 1.0f);
        UpdateAxes(engine);
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (!e.key.repeat) Key(e.key, e.type == SDL_KEYDOWN, engine);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      const glm::vec2 p = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y), engine);
      const int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                         : e.button.button == SDL_BUTTON_RIGHT  ? 1
                         : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                : -1;
      if (button < 0) break;
      Push(engine, down ? Type::MouseDown : Type::MouseUp, button, p);
      if (button == 0 && down != leftHeld_) {
        leftHeld_ = down;
        Push(engine, down ? Type::TouchDown : Type::TouchUp, 0, p);
      }
      break;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      const glm::vec2 p = ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), engine);
      Push(engine, Type::MouseMove, 0, p);
      if (leftHeld_) Push(engine, Type::TouchMove, 0, p);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const Screen& s = engine.screen();
      // SDL gives 0..1 across the window; pixels run 0..size-1 like the mouse's.
      const glm::vec2 p{e.tfinger.x * static_cast<float>(s.width - 1),
                        (1.0f - e.tfinger.y) * static_cast<float>(s.height - 1)};
      auto it = fingers_.find(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN) {
        if (it != fingers_.end()) break;
        int id = 1;  // the smallest id no finger holds
        while (std::any_of(fingers_.begin(), fingers_.end(), [&](auto& kv) { return kv.second == id; })) ++id;
        fingers_[e.tfinger.fingerId] = id;
        Push(engine, Type::TouchDown, id, p);
      } else if (it != fingers_.end()) {
        Push(engine, e.type == SDL_FINGERUP ? Type::TouchUp : Type::TouchMove, it->second, p);
        if (e.type == SDL_FINGERUP) fingers_.erase(it);
      }
      break;
    }
    default:
      break;
  }
}

void SdlInputMapper::Key(const SDL_KeyboardEvent& k, bool down, Engine& engine) {
  const SDL_Scancode code = k.keysym.scancode;
  if (down == (held_.count(code) > 0)) return;  // already in that state
  if (down)
    held_.insert(code);
  else
    held_.erase(code);
  if (std::string name = KeyName(code); !name.empty())
    PushNamed(engine, down ? Type::KeyDown : Type::KeyUp, name);
  if (code == SDL_SCANCODE_SPACE) PushNamed(engine, down ? Type::ButtonDown : Type::ButtonUp, "Jump");
  if (runControls_ && down) {
    const float drag = 2.0f * static_cast<float>(engine.screen().width / 30);
    const bool shift = Held({SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT});
    if (code == SDL_SCANCODE_UP || code == SDL_SCANCODE_W || code == SDL_SCANCODE_SPACE)
      Swipe({0.0f, drag}, engine);
    if (shift && code == SDL_SCANCODE_LEFT) Swipe({-drag, 0.0f}, engine);
    if (shift && code == SDL_SCANCODE_RIGHT) Swipe({drag, 0.0f}, engine);
  }
  UpdateAxes(engine);
}

void SdlInputMapper::Swipe(glm::vec2 drag, Engine& engine) {
  if (leftHeld_ || !swipe_.empty()) return;  // the mouse has the first touch, or a swipe is under way
  const Screen& s = engine.screen();
  const glm::vec2 mid(static_cast<float>(s.width) / 2.0f, static_cast<float>(s.height) / 2.0f);
  // Down now, the whole drag in the next frame, up in the one after: the
  // drag is seen while the touch is held.
  Push(engine, Type::TouchDown, 0, mid);
  InputEvent move{Type::TouchMove};
  move.pos = mid + drag;
  InputEvent up{Type::TouchUp};
  up.pos = mid + drag;
  swipe_.push_back(move);
  swipe_.push_back(up);
}

void SdlInputMapper::Tick(Engine& engine) {
  if (swipe_.empty()) return;
  engine.input().Push(swipe_.front());
  swipe_.pop_front();
}

void SdlInputMapper::SetRunControls(bool on, Engine& engine) {
  if (on == runControls_) return;
  runControls_ = on;
  UpdateAxes(engine);
}

void SdlInputMapper::UpdateAxes(Engine& engine) {
  auto axis = [&](std::initializer_list<SDL_Scancode> plus, std::initializer_list<SDL_Scancode> minus) {
    return static_cast<float>(Held(plus)) - static_cast<float>(Held(minus));
  };
  const float h = axis({SDL_SCANCODE_RIGHT, SDL_SCANCODE_D}, {SDL_SCANCODE_LEFT, SDL_SCANCODE_A});
  const float v = axis({SDL_SCANCODE_UP, SDL_SCANCODE_W}, {SDL_SCANCODE_DOWN, SDL_SCANCODE_S});
  if (h != horizontal_) PushNamed(engine, Type::Axis, "Horizontal", horizontal_ = h);
  if (v != vertical_) PushNamed(engine, Type::Axis, "Vertical", vertical_ = v);

  float tx = kTilt * axis({SDL_SCANCODE_L, SDL_SCANCODE_KP_6}, {SDL_SCANCODE_J, SDL_SCANCODE_KP_4});
  if (runControls_) {
    // In the run the steering keys tilt (Shift with an arrow is a swipe instead).
    const bool shift = Held({SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT});
    const float keys = shift
                           ? axis({SDL_SCANCODE_D}, {SDL_SCANCODE_A})
                           : axis({SDL_SCANCODE_RIGHT, SDL_SCANCODE_D}, {SDL_SCANCODE_LEFT, SDL_SCANCODE_A});
    if (tx == 0.0f) tx = keys != 0.0f ? kTilt * keys : kTilt * stick_;
    tx = std::clamp(tx, -kTilt, kTilt);
  }
  const float ty = kTilt * axis({SDL_SCANCODE_I, SDL_SCANCODE_KP_8}, {SDL_SCANCODE_K, SDL_SCANCODE_KP_2});
  const glm::vec3 tilt(tx, ty, -std::sqrt(std::max(0.0f, 1.0f - tx * tx - ty * ty)));
  if (tilt != tilt_) {
    tilt_ = tilt;
    InputEvent e{Type::Tilt};
    e.vec = tilt;
    engine.input().Push(std::move(e));
  }
}

}  // namespace eng::render
