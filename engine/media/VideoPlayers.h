#pragma once
// Video players that play a local file into an image element: each player
// has a texture name ("video/N") that a RawImage shows. Players run on the
// unscaled clock, from the frame after Play. Headless nothing is decoded: a
// player knows its clip's length (the container's) and plays for that long
// (or loops). When pictures are wanted (the desktop window sets
// decodePictures) each playing player decodes the picture due this frame
// into its RGB buffer, which the window uploads into the texture.
//
// Prepare opens the file; a missing file, a directory or a file that is no
// video never becomes prepared (one log line says why).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Service.h"

namespace eng {

class Engine;
class VideoDecoder;

class VideoPlayer {
 public:
  ~VideoPlayer();
  std::string url;  // the file to play
  bool isLooping = false;

  const std::string& texture() const { return texture_; }
  void Prepare();
  bool isPrepared() const { return prepared_; }
  void Play();
  void Stop();  // back to the start, not playing
  bool isPlaying() const { return playing_; }
  double time() const { return time_; }
  void SetTime(double t) { time_ = t < 0 ? 0 : t; }
  double length() const { return length_; }
  // Times the clip reached its end (a looping one counts each lap).
  int loopPointReached() const { return ends_; }

  // The picture (width × height × 3, rows from the top); empty headless.
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& rgb() const;
  // Changes whenever the picture does.
  std::uint64_t pictureVersion() const { return version_; }

 private:
  friend class VideoPlayers;
  VideoPlayer(Engine& engine, std::string texture, int* plays);
  void Tick(double dt, bool pictures);
  void Decode();

  Engine* engine_;
  std::string texture_;
  int* plays_;
  std::string prepared_url_;
  bool prepared_ = false, playing_ = false, justStarted_ = false;
  double time_ = 0, length_ = 0;
  int ends_ = 0;
  int width_ = 0, height_ = 0;
  std::unique_ptr<VideoDecoder> decoder_;
  std::uint64_t version_ = 0;
};

class VideoPlayers : public Service {
 public:
  explicit VideoPlayers(Engine& engine) : engine_(&engine) {}
  static VideoPlayers& Of(Engine& engine);

  // A new player; it lives until Destroy (or the service goes).
  VideoPlayer& Create();
  void Destroy(VideoPlayer* player);
  // The player showing into `texture`, or null.
  const VideoPlayer* Find(const std::string& texture) const;

  bool decodePictures = false;
  int playing() const;
  // Plays started in this run.
  int plays() const { return plays_; }

  void OnPhase(Phase phase, Engine& engine) override;

 private:
  Engine* engine_;
  std::vector<std::unique_ptr<VideoPlayer>> players_;
  int next_ = 1;
  int plays_ = 0;
};

}  // namespace eng
