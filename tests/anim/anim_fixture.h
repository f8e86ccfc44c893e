#pragma once
// A scene object with a clip player or state machine and a component that
// notes, with the frame number, every operation an event calls on it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace animtest {

constexpr double kFrame = 1.0 / 64;

struct Receiver : eng::Component {
  std::vector<std::string> got;
  std::function<void(const std::string&)> onCall;  // lets a test act inside a callback
  void Note(const std::string& what) {
    got.push_back(std::to_string(engine().time().frameCount()) + " " + what);
    if (onCall) onCall(what);
  }
  void Hit() { Note("Hit"); }
  void Say(std::string s) { Note("Say " + s); }
  void Count(int n) { Note("Count " + std::to_string(n)); }
  void Enter() { Note("Enter"); }
  void Leave() { Note("Leave"); }
  static void Describe(eng::TypeInfo<Receiver>& t) {
    t.Method("Hit", &Receiver::Hit);
    t.Method("Say", &Receiver::Say);
    t.Method("Count", &Receiver::Count);
    t.Method("Enter", &Receiver::Enter);
    t.Method("Leave", &Receiver::Leave);
  }
};

class AnimFixture : public ::testing::Test {
 protected:
  AnimFixture() {
    engine.Step(kFrame);
    obj = engine.CreateObject("goat");
    rx = obj->AddComponent<Receiver>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
  }
  long frame() { return engine.time().frameCount(); }
  std::string At(long f, const std::string& what) { return std::to_string(f) + " " + what; }

  eng::Engine engine;
  eng::GameObject* obj = nullptr;
  Receiver* rx = nullptr;
};

}  // namespace animtest
