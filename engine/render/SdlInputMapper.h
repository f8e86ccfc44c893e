#pragma once
// Turns SDL events into the engine's raw input events:
// - the left mouse button is mouse button 0 and also the first touch (finger
//   0: down, moved while held, up); right and middle are buttons 1 and 2;
// - touch-screen fingers are fingers 1, 2, ... (the mouse events SDL makes up
//   from them are dropped, so a touch is not counted twice);
// - arrows and WASD drive the raw axes "Horizontal"/"Vertical" (-1, 0, 1);
//   Space is the button "Jump"; every key is also reported by its name
//   ("A", "Space", "UpArrow", "Escape" - the device back key - ...);
// - J/L and I/K (or keypad 4/6 and 8/2) tilt the device while held;
// - with run controls on (the game's endless run): A/D and Left/Right (and a
//   controller's left stick) tilt like J/L; Up, W and Space make an upward
//   swipe of the first touch, Shift+Left and Shift+Right a sideways one, each
//   twice the run's swipe threshold (screen width / 30) long;
// - closing the window asks the engine to quit; a resize updates the screen size.
// Positions are screen pixels with the origin at the bottom left.
#include <deque>
#include <map>
#include <set>
#include <string>

#include <SDL.h>
#include <glm/glm.hpp>

#include "engine/core/Engine.h"

namespace eng::render {

class SdlInputMapper {
 public:
  static constexpr float kTilt = 0.45f;  // g, sideways, while a tilt key is held

  void Handle(const SDL_Event& e, Engine& engine);
  // Once a frame before the events: the next step of a key swipe.
  void Tick(Engine& engine);
  // Switched by the host each frame.
  void SetRunControls(bool on, Engine& engine);
  bool runControls() const { return runControls_; }

  // "A", "Space", "UpArrow" ...; empty for keys the game has no name for.
  static std::string KeyName(SDL_Scancode code);

 private:
  void Key(const SDL_KeyboardEvent& k, bool down, Engine& engine);
  void UpdateAxes(Engine& engine);
  glm::vec2 ToScreen(float x, float y, const Engine& engine) const;
  bool Held(std::initializer_list<SDL_Scancode> any) const;
  void Swipe(glm::vec2 drag, Engine& engine);

  std::set<SDL_Scancode> held_;
  float horizontal_ = 0, vertical_ = 0;
  glm::vec3 tilt_{0.0f, 0.0f, -1.0f};
  bool leftHeld_ = false;
  std::map<SDL_FingerID, int> fingers_;  // SDL finger -> our finger id (1..)
  bool runControls_ = false;
  float stick_ = 0.0f;            // a controller's left stick, -1..1
  std::deque<InputEvent> swipe_;  // the later steps of a key swipe, one a frame
};

}  // namespace eng::render
