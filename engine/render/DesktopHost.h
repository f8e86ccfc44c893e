#pragma once
// The game in a desktop window: the entry the executable calls when a
// display is there (headless runs never touch SDL or OpenGL).
#include <functional>
#include <string>

#include "engine/core/Engine.h"

namespace eng {

struct WindowedOptions {
  std::string title = "Goat";
  bool vsync = true;           // off for tests and measurements
  double maxSeconds = 0;       // real seconds; 0: until the window is closed or the game quits
  long maxFrames = 0;          // 0: no limit
  std::string screenshotPath;  // when set, a PNG of the last frame is written there at exit
  bool sound = true;           // play through the audio device (silent when there is none)
  // > 0: every frame steps the engine by this many seconds whatever the wall
  // clock says, so a timed script plays frame for frame as it does headless
  // (and maxSeconds counts these seconds).
  double fixedStep = 0;
  // Called before each frame's events are sampled (the executable feeds its
  // input script here); returning true ends the run after that frame.
  std::function<bool(Engine&)> beforeFrame;
  // Asked each frame: whether the keys steer a run (see SdlInputMapper).
  std::function<bool(const Engine&)> runControls;
};

struct WindowedResult {
  bool ok = false;  // false: no window could be opened (see error)
  std::string error;
  long frames = 0;     // frames drawn
  double seconds = 0;  // real seconds spent in the loop
  bool screenshotWritten = false;
};

// True when a window can be opened here (a display is set and SDL's video starts).
bool DisplayAvailable();

// Puts the audio service on the desktop's audio device. Call before loading
// the first scene so that sounds started while it wakes are heard; RunWindowed
// does it itself otherwise. False (and one log line) when there is no device:
// the game then plays silent.
bool InstallDesktopAudio(Engine& engine);

// Opens a window of engine.screen() size and runs the frame loop on the real
// clock: poll events, engine.Step(real frame time), draw, swap. Stops when the
// window is closed or the game asks to quit, or at the limits given. While the
// engine's frames are suspended (a full-screen movie) the loop waits the time
// out, showing the movie player's clip full screen on black (just black for
// any other suspension), then ends the suspension. The screen saver is kept
// off while engine.screen().neverSleep is set. Sound goes to the audio
// device while it runs (see InstallDesktopAudio); a device RunWindowed
// installed itself is taken away again at its end. The caller calls engine.Quit().
WindowedResult RunWindowed(Engine& engine, const WindowedOptions& options = {});

}  // namespace eng
