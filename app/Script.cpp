#include "app/Script.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Options.h"
#include "engine/adnet/AdNetworks.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/net/HttpService.h"
#include "engine/physics/Collider.h"
#include "engine/platform/WebViewPlugin.h"

namespace app {

namespace {

// Frame start times are sums of the frame time; a little slack keeps an event
// written at 0.5 in the frame that starts at 0.5 even when the sum reads 0.49999.
constexpr double kScriptTimeSlack = 1e-6;

eng::InputEvent Event(eng::InputEvent::Type type) {
  eng::InputEvent e{};
  e.type = type;
  return e;
}

std::vector<std::string> Tokens(std::string_view line) {
  std::vector<std::string> out;
  std::istringstream in{std::string(line)};
  for (std::string t; in >> t;) {
    // A '#' starts a comment only at the start of a word, so "tap a#b" keeps its name whole.
    if (t[0] == '#') break;  // the rest of the line is a comment
    out.push_back(std::move(t));
  }
  return out;
}

// Each event with the kinds of its arguments: 'n' a number, 's' a name.
struct EventShape {
  const char* name;
  std::string_view args;
};

constexpr EventShape kEvents[] = {
    {"touch-down", "nn"}, {"touch-move", "nn"}, {"touch-up", ""}, {"mouse-down", "nn"}, {"mouse-up", ""},
    {"key-down", "s"},    {"key-up", "s"},      {"axis", "sn"},   {"button-down", "s"}, {"button-up", "s"},
    {"tilt", "nnn"},      {"tilt", "n"},        {"swipe", "nn"},  {"tap", "s"},         {"quit", ""},
    {"tap-object", "s"},  {"ad", "s"},          {"back", ""},     {"network", "s"},     {"plugin", "ss"},
    {"plugin", "s"},  // METHOD [ARG]
};

// Fills `e` from the words after "at SECONDS"; returns an error text or "".
std::string ReadEvent(const std::vector<std::string>& w, ScriptEvent& e) {
  using T = eng::InputEvent::Type;
  const std::string& name = w[2];
  const size_t given = w.size() - 3;
  const EventShape* shape = nullptr;
  std::string counts;  // the argument counts the event takes, for the message
  for (const EventShape& s : kEvents)
    if (name == s.name) {
      counts =
          counts.empty() ? std::to_string(s.args.size()) : std::to_string(s.args.size()) + " or " + counts;
      if (s.args.size() == given || !shape) shape = &s;
    }
  if (!shape) return "unknown event '" + Printable(name) + "'";
  const size_t want = shape->args.size();
  if (given != want)
    return "'" + name + "' takes " + counts + " argument" + (counts == "1" ? "" : "s") + ", got " +
           std::to_string(given);

  std::vector<float> num;  // the numeric arguments, in order
  std::string word;        // the name argument, if any
  for (size_t i = 0; i < want; ++i) {
    const std::string& a = w[3 + i];
    if (shape->args[i] == 's') {
      word = a;
      continue;
    }
    const auto v = ParseDouble(a);
    if (!v) return "'" + Printable(a) + "' is not a number";
    num.push_back(static_cast<float>(*v));
  }

  auto input = [&](T type) {
    e.kind = ScriptEvent::Kind::Input;
    e.input = Event(type);
    e.input.name = word;
    if (num.size() == 2) e.input.pos = {num[0], num[1]};
  };
  if (name == "touch-down")
    input(T::TouchDown);
  else if (name == "touch-move")
    input(T::TouchMove);
  else if (name == "touch-up")
    input(T::TouchUp);
  else if (name == "mouse-down")
    input(T::MouseDown);
  else if (name == "mouse-up")
    input(T::MouseUp);
  else if (name == "key-down")
    input(T::KeyDown);
  else if (name == "key-up")
    input(T::KeyUp);
  else if (name == "button-down")
    input(T::ButtonDown);
  else if (name == "button-up")
    input(T::ButtonUp);
  else if (name == "axis") {
    input(T::Axis);
    e.input.value = num[0];
  } else if (name == "tilt") {
    input(T::Tilt);
    // One number: the sideways reading in g, held until the next tilt.
    e.input.vec = num.size() == 3 ? glm::vec3(num[0], num[1], num[2]) : glm::vec3(num[0], 0.0f, -1.0f);
  } else if (name == "swipe") {
    e.kind = ScriptEvent::Kind::Swipe;
    e.drag = {num[0], num[1]};
  } else if (name == "tap") {
    e.kind = ScriptEvent::Kind::Tap;
    e.element = word;
  } else if (name == "ad") {
    if (word != "close" && word != "skip") return "'ad' takes close or skip, got '" + Printable(word) + "'";
    e.kind = ScriptEvent::Kind::Ad;
    e.element = word;
  } else if (name == "back") {
    e.kind = ScriptEvent::Kind::Back;
  } else if (name == "plugin") {
    e.kind = ScriptEvent::Kind::Plugin;
    e.element = w[3];
    if (w.size() == 5) e.argument = w[4];
  } else if (name == "network") {
    if (word != "on" && word != "off") return "'network' takes on or off, got '" + Printable(word) + "'";
    e.kind = ScriptEvent::Kind::Network;
    e.networkOn = word == "on";
  } else if (name == "tap-object") {
    e.kind = ScriptEvent::Kind::TapObject;
    e.element = word;
  } else {
    e.kind = ScriptEvent::Kind::Quit;
  }
  return "";
}

// Where the main camera sees the first active object named `name` that has a
// collider: the centre of that collider in screen pixels; none when there is
// no such object or camera, or the point is behind the camera or off-screen.
std::optional<glm::vec2> ObjectOnScreen(eng::Engine& engine, const std::string& name) {
  const eng::Camera* cam = eng::Camera::main(engine);
  if (!cam) return std::nullopt;
  for (const auto& o : engine.objects()) {
    if (!o->activeInHierarchy() || o->destroyMarked() || o->name() != name) continue;
    const eng::Collider* c = o->GetComponent<eng::Collider>();
    if (!c || !c->enabled()) continue;
    const glm::vec3 p = cam->WorldToScreenPoint(o->transform().TransformPoint(c->center()));
    const auto w = static_cast<float>(engine.screen().width), h = static_cast<float>(engine.screen().height);
    if (p.z <= cam->nearClipPlane || p.x < 0.0f || p.y < 0.0f || p.x >= w || p.y >= h) return std::nullopt;
    return glm::vec2(p.x, p.y);
  }
  return std::nullopt;
}

}  // namespace

ParsedScript ParseScript(std::string_view text) {
  ParsedScript r;
  int lineNo = 0;
  double last = 0.0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    const std::vector<std::string> w = Tokens(line);
    if (w.empty()) continue;
    auto fail = [&](const std::string& why) {
      r.events.clear();
      r.error = "line " + std::to_string(lineNo) + ": " + why;
      return r;
    };
    if (w[0] != "at") return fail("expected 'at SECONDS EVENT ...', got '" + Printable(w[0]) + "'");
    if (w.size() < 3) return fail("expected 'at SECONDS EVENT ...'");
    const auto at = ParseDouble(w[1]);
    if (!at || *at < 0) return fail("'" + Printable(w[1]) + "' is not a time in seconds (0 or more)");
    if (*at < last)
      return fail("time " + w[1] + " is earlier than the line before it (times must not go backwards)");
    ScriptEvent e;
    e.at = last = *at;
    e.line = lineNo;
    if (std::string why = ReadEvent(w, e); !why.empty()) return fail(why);
    r.events.push_back(std::move(e));
  }
  return r;
}

ParsedScript LoadScript(const std::string& path) {
  std::error_code ec;
  std::ifstream in(path, std::ios::binary);
  if (!in || std::filesystem::is_directory(path, ec)) {  // a folder opens, but reads as nothing
    ParsedScript r;
    r.error = "can't read the script file";
    return r;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ParseScript(text.str());
}

bool ScriptFeeder::FeedDue(double frameStart, eng::Engine& engine) {
  if (!followUps_.empty()) {
    engine.input().Push(followUps_.front());
    followUps_.pop_front();
  }
  while (next_ < events_.size() && events_[next_].at <= frameStart + kScriptTimeSlack)
    Feed(events_[next_++], engine);
  return quit_;
}

void ScriptFeeder::Feed(const ScriptEvent& e, eng::Engine& engine) {
  using T = eng::InputEvent::Type;
  switch (e.kind) {
    case ScriptEvent::Kind::Input:
      engine.input().Push(e.input);
      break;
    case ScriptEvent::Kind::Tap:
    case ScriptEvent::Kind::TapObject: {
      std::optional<glm::vec2> at;
      if (e.kind == ScriptEvent::Kind::TapObject) {
        at = ObjectOnScreen(engine, e.element);
        if (!at) {
          engine.log().Write("script: no object '" + e.element + "' in view to tap");
          break;
        }
      } else {
        if (engine.findScreenElement) at = engine.findScreenElement(e.element);
        if (!at) {
          engine.log().Write("script: no screen element '" + e.element + "' to tap");
          break;
        }
      }
      eng::InputEvent down = Event(T::TouchDown);
      down.pos = *at;
      eng::InputEvent up = Event(T::TouchUp);
      up.pos = *at;
      engine.input().Push(down);  // the input layer ends it in the next frame
      engine.input().Push(up);
      break;
    }
    case ScriptEvent::Kind::Ad: {
      eng::AdNetworks* ads = engine.GetService<eng::AdNetworks>();
      if (!ads || !ads->Dismiss()) engine.log().Write("script: no full-screen ad to " + e.element);
      break;
    }
    case ScriptEvent::Kind::Back: {  // the device back key, pressed and released
      eng::InputEvent down = Event(T::KeyDown);
      down.name = "Escape";
      eng::InputEvent up = Event(T::KeyUp);
      up.name = "Escape";
      engine.input().Push(down);
      engine.input().Push(up);
      break;
    }
    case ScriptEvent::Kind::Swipe: {
      // Down at the screen's middle, the whole drag in the next frame, up in
      // the frame after, so that the drag is seen while the pointer is held.
      const glm::vec2 mid(static_cast<float>(engine.screen().width) / 2.0f,
                          static_cast<float>(engine.screen().height) / 2.0f);
      eng::InputEvent down = Event(T::TouchDown);
      down.pos = mid;
      engine.input().Push(down);
      eng::InputEvent move = Event(T::TouchMove);
      move.pos = mid + e.drag;
      eng::InputEvent up = Event(T::TouchUp);
      up.pos = move.pos;
      followUps_.push_back(move);
      followUps_.push_back(up);
      break;
    }
    case ScriptEvent::Kind::Network:
      // Overrides the reachability test (and, when off, every download).
      if (eng::HttpService* http = eng::HttpService::Of(engine))
        http->SetReachableOverride(e.networkOn);
      else
        engine.log().Write("script: no network service for 'network'");
      break;
    case ScriptEvent::Kind::Plugin:
      eng::WebViewPlugin::Of(engine).Deliver(e.element, e.argument);
      break;
    case ScriptEvent::Kind::Quit:
      quit_ = true;
      break;
  }
}

}  // namespace app
