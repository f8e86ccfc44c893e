#pragma once
// Something that covers the whole game for a while (a full-screen ad): while
// Covering() reads true, Engine::Step only advances the real clock, samples
// the input and hands the frame to CoveredFrame(); the game's own frame steps
// pause, as they do while another screen covers the game.
namespace eng {

class Engine;

class FrameCover {
 public:
  virtual ~FrameCover() = default;
  virtual bool Covering() const = 0;
  virtual void CoveredFrame(Engine& engine) = 0;
};

}  // namespace eng
