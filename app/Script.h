#pragma once
// Headless input scripts: one timed event a line,
//
//   at SECONDS EVENT ARGS      # a comment
//
// fed to the engine's input before the first frame that starts at or after
// SECONDS on the real clock. Events: touch-down X Y, touch-move X Y, touch-up,
// mouse-down X Y, mouse-up, key-down NAME, key-up NAME, axis NAME VALUE,
// button-down NAME, button-up NAME, tilt X Y Z, tilt X (the sideways reading
// in g), swipe DX DY (a drag from the screen's middle), tap NAME,
// tap-object NAME, network on|off, ad close|skip, back (the device back key),
// plugin METHOD [ARG] (a callback of the web-view plug-in, delivered by method
// name), quit. X Y are screen pixels, origin bottom-left.
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"

namespace eng {
class Engine;
}

namespace app {

struct ScriptEvent {
  enum class Kind { Input, Tap, TapObject, Swipe, Quit, Network, Ad, Back, Plugin };
  double at = 0.0;  // seconds since launch, real clock
  int line = 0;     // where it was written, for messages
  Kind kind = Kind::Input;
  eng::InputEvent input{};  // Kind::Input
  // Kind::Tap: screen element name; Kind::TapObject: 3D object name;
  // Kind::Ad: close or skip
  std::string element;
  glm::vec2 drag{0.0f};    // Kind::Swipe: pixels from the screen's middle
  bool networkOn = false;  // Kind::Network
  std::string argument;    // Kind::Plugin: the callback's argument (element: its method)
};

struct ParsedScript {
  std::vector<ScriptEvent> events;  // in time order
  std::string error;                // "line N: ..." when the text is bad
  bool ok() const { return error.empty(); }
};

ParsedScript ParseScript(std::string_view text);

// Reads and parses a script file; a file that can't be read is an error too.
ParsedScript LoadScript(const std::string& path);

// Hands a script's events to the engine as their time comes.
class ScriptFeeder {
 public:
  explicit ScriptFeeder(std::vector<ScriptEvent> events) : events_(std::move(events)) {}

  // Called before each frame with the real time at which that frame starts:
  // pushes every event due by then. Returns true once a `quit` has been fed.
  bool FeedDue(double frameStart, eng::Engine& engine);

  bool finished() const { return next_ == events_.size(); }

 private:
  void Feed(const ScriptEvent& e, eng::Engine& engine);

  std::vector<ScriptEvent> events_;
  std::size_t next_ = 0;
  std::deque<eng::InputEvent> followUps_;  // the later frames of a swipe, one a frame
  bool quit_ = false;
};

}  // namespace app
