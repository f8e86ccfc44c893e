#pragma once
// The screen's never-sleep setting: while it is on, the desktop window keeps
// the screen saver and display sleep off. Headless it is only the flag on
// engine.screen() and a log line.
namespace eng {

class Engine;

// Sets engine.screen().neverSleep and logs "Screen: never sleep on|off" when it changes.
void SetNeverSleep(Engine& engine, bool on);

}  // namespace eng
