#pragma once
// Reads a video file with libavformat and decodes its first video stream with
// libavcodec into RGB pictures (libswscale). Used by the movie player: the
// headless run needs only the length, the window the pictures too.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class VideoDecoder {
 public:
  // Opens `path` and decodes its first picture; null with `why` set when the
  // file is missing, is no video container, has no video stream we can
  // decode, or gives no picture.
  static std::unique_ptr<VideoDecoder> Open(const std::string& path, std::string* why);
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  // The clip's length in seconds as its container gives it (else the video
  // stream's own).
  double duration() const { return duration_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Decodes on to the picture shown `seconds` after the clip's start (never
  // back); true when the picture changed. Past the last picture it stays.
  bool Advance(double seconds);
  // The current picture: width × height × 3 bytes, rows from the top.
  const std::vector<std::uint8_t>& rgb() const { return rgb_; }
  double pictureTime() const { return shownTime_; }
  bool ended() const { return ended_; }

 private:
  struct Av;
  VideoDecoder();
  bool DecodeNext();  // into the pending frame; false at the end or on an error
  void Convert();     // the pending frame into rgb_

  std::unique_ptr<Av> av_;
  double duration_ = 0;
  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> rgb_;
  bool pending_ = false;  // a decoded frame waits to be shown
  double pendingTime_ = 0, shownTime_ = 0;
  bool ended_ = false, flushing_ = false;
};

// The length in seconds of the clip at `path` (see VideoDecoder::Open for
// when there is none).
std::optional<double> ProbeVideoDuration(const std::string& path, std::string* why);

}  // namespace eng
