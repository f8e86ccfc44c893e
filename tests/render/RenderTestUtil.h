#pragma once
// Small scenes of primitives and pixel checks shared by the window tests.
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/MeshRenderer.h"
#include "render/Xvfb.h"

namespace goat_test {

inline const glm::vec4 kSky{0.40f, 0.60f, 0.90f, 1.0f};
inline const glm::vec4 kRed{0.90f, 0.10f, 0.10f, 1.0f};

inline std::string ScreenshotPath(const std::string& name) {
  return std::string(GOAT_SOURCE_DIR) + "/build/screenshots/" + name + ".png";
}

inline eng::MeshRenderer* Primitive(eng::Engine& e, const std::string& name, eng::PrimitiveType type,
                                    glm::vec3 pos, glm::vec4 color, glm::vec3 scale = glm::vec3(1.0f)) {
  eng::GameObject* o = e.CreateObject(name);
  o->transform().SetPosition(pos);
  o->transform().SetLocalScale(scale);
  auto* r = o->AddComponent<eng::MeshRenderer>();
  r->mesh = type;
  r->color = color;
  return r;
}

inline eng::Camera* MainCamera(eng::Engine& e, glm::vec3 pos, glm::vec3 target) {
  eng::GameObject* o = e.CreateObject("Main Camera");
  o->SetTag("MainCamera");
  o->transform().SetPosition(pos);
  o->transform().LookAt(target);
  auto* c = o->AddComponent<eng::Camera>();
  c->backgroundColor = kSky;
  return c;
}

// A ground, a red box in the middle, a blue sphere, a yellow capsule and a
// white cylinder, seen from behind and above.
inline void BuildYard(eng::Engine& e) {
  using eng::PrimitiveType;
  MainCamera(e, {0, 4, -10}, {0, 0.5f, 0});
  Primitive(e, "Ground", PrimitiveType::Plane, {0, 0, 0}, {0.35f, 0.65f, 0.30f, 1}, {4, 1, 4});
  Primitive(e, "Red Box", PrimitiveType::Box, {0, 0.5f, 0}, kRed);
  Primitive(e, "Blue Ball", PrimitiveType::Sphere, {-3, 0.75f, 1}, {0.15f, 0.25f, 0.95f, 1}, glm::vec3(1.5f));
  Primitive(e, "Yellow Capsule", PrimitiveType::Capsule, {3, 1, 1}, {0.95f, 0.85f, 0.10f, 1});
  Primitive(e, "White Post", PrimitiveType::Cylinder, {-1.5f, 1, 4}, {0.95f, 0.95f, 0.95f, 1},
            {0.5f, 1, 0.5f});
}

inline void LoadScene(eng::Engine& e, const std::string& name, eng::SceneBuilder build) {
  e.scenes().Register(name, std::move(build));
  ASSERT_TRUE(e.LoadSceneNow(name));
}

inline bool Reddish(glm::u8vec4 p) { return p.x > 100 && p.x > 2 * p.y && p.x > 2 * p.z; }
inline bool Bluish(glm::u8vec4 p) { return p.z > 100 && p.z > 2 * p.x && p.z > p.y + 40; }
inline bool Near(glm::u8vec4 p, glm::vec4 c, int tolerance = 2) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(static_cast<int>(p[i]) - static_cast<int>(c[i] * 255.0f + 0.5f)) > tolerance) return false;
  return true;
}

// Each test process runs its own X server, started by the first window test
// and stopped when the process ends.
class WindowTest : public ::testing::Test {
 protected:
  struct Display {
    Xvfb server;
    bool ready = false;
    std::string why;
    Display() {
      setenv("SDL_AUDIODRIVER", "dummy", 1);  // the windowed runs' sound goes nowhere
      ready = server.Start(why);
      // Held for the whole process: each window's SDL_QuitSubSystem then leaves
      // the X connection and Mesa's driver loaded, so what they cache stays
      // reachable (and nameable) when LeakSanitizer looks at exit.
      if (ready && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        ready = false;
        why = SDL_GetError();
      }
    }
  };
  static Display& display() {
    static Display d;
    return d;
  }
  void SetUp() override {
    if (!display().ready) GTEST_SKIP() << "no X server for the window tests: " << display().why;
  }
};

}  // namespace goat_test
