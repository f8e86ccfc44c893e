#pragma once
// A small world with screen space installed, and pointer helpers.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.h"
#include "engine/ui/Gui.h"
#include "engine/ui/ScreenSpace.h"

namespace uitest {

inline constexpr double kFrame = 1.0 / 64.0;

// Runs `draw` in its OnGUI.
struct GuiScript : eng::Component {
  std::function<void(eng::GuiService&)> draw;
  void OnGUI() override {
    if (draw) draw(eng::GuiService::Of(engine()));
  }
};

class UiWorld : public ::testing::Test {
 protected:
  UiWorld() { eng::InstallScreenSpace(engine); }

  void SetScreen(int w, int h) {
    engine.screen().width = w;
    engine.screen().height = h;
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Step(kFrame);
  }
  void Push(eng::InputEvent::Type type, glm::vec2 pos, int finger = 0) {
    eng::InputEvent e{};
    e.type = type;
    e.finger = finger;
    e.pos = pos;
    engine.input().Push(e);
  }
  // Finger 0 down at `down` (one frame), then moved to `up` and lifted (the next).
  void Tap(glm::vec2 down, glm::vec2 up) {
    Push(eng::InputEvent::Type::TouchDown, down);
    Step();
    Push(eng::InputEvent::Type::TouchMove, up);
    Push(eng::InputEvent::Type::TouchUp, up);
    Step();
  }
  void Tap(glm::vec2 at) { Tap(at, at); }

  eng::Engine engine;
};

}  // namespace uitest
