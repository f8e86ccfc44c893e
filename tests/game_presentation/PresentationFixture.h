#pragma once
// A game world with tweens, screen space and sound installed, stepped at
// 1/64 s, plus touch and mouse helpers.
#include <gtest/gtest.h>

#include "engine/audio/AudioService.h"
#include "engine/core/Engine.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/ScreenSpace.h"
#include "game/core/World.h"

namespace presentation {

inline constexpr double kFrame = 1.0 / 64.0;

class PresentationWorld : public ::testing::Test {
 protected:
  PresentationWorld() {
    game::SetWorld(&engine);
    engine.AddService<eng::TweenService>();
    eng::InstallScreenSpace(engine);
    eng::AudioService::Of(engine);
  }
  ~PresentationWorld() override { game::SetWorld(nullptr); }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Step(kFrame);
  }
  double now() { return engine.time().time(); }
  void SetScreen(int w, int h) {
    engine.screen().width = w;
    engine.screen().height = h;
  }
  void Push(eng::InputEvent::Type type, glm::vec2 pos) {
    eng::InputEvent e{};
    e.type = type;
    e.pos = pos;
    engine.input().Push(e);
  }
  // Finger 0 goes down at `at` in the next frame and is lifted in the one after.
  void Tap(glm::vec2 at) {
    Push(eng::InputEvent::Type::TouchDown, at);
    Step();
    Push(eng::InputEvent::Type::TouchUp, at);
    Step();
  }
  // The same with the left mouse button.
  void Click(glm::vec2 at) {
    Push(eng::InputEvent::Type::MouseMove, at);
    Push(eng::InputEvent::Type::MouseDown, at);
    Step();
    Push(eng::InputEvent::Type::MouseUp, at);
    Step();
  }

  eng::Engine engine;
};

}  // namespace presentation
