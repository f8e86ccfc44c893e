#pragma once
// The full-screen movie player (the splash movie). PlayFullScreen suspends
// the engine's frame loop from the end of the frame that starts the movie for
// the clip's length as its container gives it; the host then ends the
// suspension and the next frame gets the capped delta time. Headless nothing
// is decoded: the real clock just moves on by that length. In the window the
// host draws the clip's pictures full screen, aspect kept, on black
// (engine/render/MovieView).
//
// A missing or undecodable file writes one log line and the movie counts as
// ended at once: nothing is suspended.
//
// Clip names without a '/' are looked up in the video folder: $GOAT_VIDEO_DIR
// when set, else the game's data/video folder.
#include <string>

#include "engine/core/Service.h"

namespace eng {

class Engine;

class MoviePlayer : public Service {
 public:
  explicit MoviePlayer(Engine& engine);
  // The engine's movie player, added on first use.
  static MoviePlayer& Of(Engine& engine);

  // Plays `clip` (a name in the video folder, or a path); false when it can't
  // be played (logged; nothing is suspended).
  bool PlayFullScreen(const std::string& clip);
  // A movie is showing: started and its suspension not yet ended by the host.
  bool playing() const;
  const std::string& path() const { return path_; }  // the clip playing or played last
  double length() const { return length_; }
  // Counts the movies started, for the window's view to notice a new one.
  int started() const { return started_; }

  const std::string& folder() const { return folder_; }
  void SetFolder(std::string folder) { folder_ = std::move(folder); }
  std::string PathOf(const std::string& clip) const;

  void OnPhase(Phase phase, Engine& engine) override;

 private:
  Engine* engine_;
  std::string folder_;
  std::string path_;
  double length_ = 0;
  int started_ = 0;
  bool showing_ = false;  // until the end has been logged
};

}  // namespace eng
