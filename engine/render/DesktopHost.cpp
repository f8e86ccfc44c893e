#include "engine/render/DesktopHost.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

#include <SDL.h>

#include "engine/audio/AudioService.h"
#include "engine/media/MoviePlayer.h"
#include "engine/render/Gl.h"
#include "engine/render/MovieView.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlAudioBackend.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"

namespace eng {

bool DisplayAvailable() {
  auto set = [](const char* var) {
    const char* v = std::getenv(var);
    return v && *v;
  };
  // A variable set to an empty string counts as unset. This comes first so that a headless run
  // returns before SDL is touched.
  if (!set("DISPLAY") && !set("WAYLAND_DISPLAY")) return false;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return true;
}

namespace {
// Null when the service is on some other backend; callers use that as the test for "not installed
// yet".
render::SdlAudioBackend* DesktopAudio(Engine& engine) {
  return dynamic_cast<render::SdlAudioBackend*>(&AudioService::Of(engine).backend());
}
}  // namespace

bool InstallDesktopAudio(Engine& engine) {
  if (DesktopAudio(engine)) return true;
  std::string why;
  auto backend = render::SdlAudioBackend::Open(&why);
  // On failure the service keeps the backend it already had.
  if (!backend) {
    engine.log().Write("sound: " + why + "; playing silent");
    return false;
  }
  AudioService::Of(engine).SetBackend(std::move(backend));
  return true;
}

WindowedResult RunWindowed(Engine& engine, const WindowedOptions& options) {
  WindowedResult result;
  std::unique_ptr<render::Window> window;
  std::unique_ptr<render::Renderer> renderer;
  std::unique_ptr<render::MovieView> movie;
  try {
    window = std::make_unique<render::Window>(engine, render::WindowOptions{options.title, options.vsync});
    renderer = std::make_unique<render::Renderer>();
    movie = std::make_unique<render::MovieView>();
  } catch (const std::exception& e) {
    result.error = e.what();
    engine.log().Write(std::string("window: ") + e.what());
    return result;
  }
  result.ok = true;
  const bool ownAudio = options.sound && !DesktopAudio(engine) && InstallDesktopAudio(engine);

  const double tick = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  double suspended = 0;  // real seconds waited so far in a suspension
  bool lastFrame = false;
  int neverSleep = -1;  // the screen saver setting last applied
  const MoviePlayer* player = engine.GetService<MoviePlayer>();
  auto drawSuspended = [&](glm::ivec2 size) {
    if (!player) player = engine.GetService<MoviePlayer>();
    if (player && player->playing()) {
      movie->Draw(*player, suspended, size);
    } else {  // suspended by something else: black
      glViewport(0, 0, size.x, size.y);
      glClearColor(0, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT);
    }
  };
  while (!engine.quitRequested() && !lastFrame) {
    if (neverSleep != static_cast<int>(engine.screen().neverSleep)) {
      neverSleep = engine.screen().neverSleep;
      if (neverSleep)
        SDL_DisableScreenSaver();
      else
        SDL_EnableScreenSaver();
    }
    if (options.beforeFrame) lastFrame = options.beforeFrame(engine);
    if (options.runControls) window->input().SetRunControls(options.runControls(engine), engine);
    window->PollEvents(engine);
    if (engine.quitRequested()) break;
    const Uint64 now = SDL_GetPerformanceCounter();
    const double dt = options.fixedStep > 0 ? options.fixedStep : static_cast<double>(now - last) * tick;
    last = now;
    result.seconds += dt;

    const glm::ivec2 size = window->drawableSize();
    if (engine.suspendedFor() > 0) {
      suspended += dt;
      drawSuspended(size);
      if (suspended >= engine.suspendedFor()) {
        engine.EndSuspension();
        suspended = 0;
      }
    } else {
      engine.Step(dt);
      renderer->Draw(engine, size.x, size.y);
    }
    if (options.sound)
      if (render::SdlAudioBackend* audio = DesktopAudio(engine)) audio->Pump();
    window->Swap();
    ++result.frames;
    if (options.maxFrames > 0 && result.frames >= options.maxFrames) break;
    if (options.maxSeconds > 0 && result.seconds >= options.maxSeconds) break;
  }

  if (!options.screenshotPath.empty()) {
    // The back buffer is undefined after a swap: draw the same state once more.
    const glm::ivec2 size = window->drawableSize();
    if (engine.suspendedFor() > 0)
      drawSuspended(size);
    else
      renderer->Draw(engine, size.x, size.y);
    const render::Image frame = render::ReadFrame(size.x, size.y);
    std::error_code ec;
    const std::filesystem::path dir = std::filesystem::path(options.screenshotPath).parent_path();
    if (!dir.empty()) std::filesystem::create_directories(dir, ec);
    std::string why;
    result.screenshotWritten = render::WritePng(options.screenshotPath, frame, &why);
    engine.log().Write(result.screenshotWritten ? "screenshot: " + options.screenshotPath
                                                : "screenshot failed: " + why);
  }
  if (ownAudio) AudioService::Of(engine).SetBackend(nullptr);
  return result;
}

}  // namespace eng
