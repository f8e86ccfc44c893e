#pragma once
// The desktop window: an SDL window of the engine's screen size with an
// OpenGL 3.3 core context, and the input it feeds to the engine.
#include <string>

#include <SDL.h>
#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/render/SdlInputMapper.h"

namespace eng::render {

struct WindowOptions {
  std::string title = "Goat";
  bool vsync = true;  // off for tests and measurements
};

class Window {
 public:
  // Throws std::runtime_error (with SDL's reason) when no window or context
  // can be made.
  Window(Engine& engine, const WindowOptions& options = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Hands every pending SDL event to the engine's input (see SdlInputMapper).
  void PollEvents(Engine& engine);
  void Swap();
  glm::ivec2 drawableSize() const;
  SDL_Window* sdl() const { return window_; }
  SdlInputMapper& input() { return mapper_; }

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  SdlInputMapper mapper_;
  bool controllers_ = false;
};

}  // namespace eng::render
