#include "engine/media/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <cmath>
#include <filesystem>
#include <mutex>

namespace eng {

struct VideoDecoder::Av {
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  SwsContext* sws = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  int stream = -1;
  double timeBase = 0;
  double start = 0;
  ~Av() {
    if (sws) sws_freeContext(sws);
    if (frame) av_frame_free(&frame);
    if (packet) av_packet_free(&packet);
    if (codec) avcodec_free_context(&codec);
    if (format) avformat_close_input(&format);
  }
};

VideoDecoder::VideoDecoder() : av_(std::make_unique<Av>()) {}
VideoDecoder::~VideoDecoder() = default;

std::unique_ptr<VideoDecoder> VideoDecoder::Open(const std::string& path, std::string* why) {
  static std::once_flag quiet;
  std::call_once(quiet, [] { av_log_set_level(AV_LOG_QUIET); });  // our own log says what failed
  auto fail = [&](std::string w) -> std::unique_ptr<VideoDecoder> {
    if (why) *why = std::move(w);
    return nullptr;
  };
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return fail("no such file");

  std::unique_ptr<VideoDecoder> d(new VideoDecoder());
  Av& av = *d->av_;
  if (avformat_open_input(&av.format, path.c_str(), nullptr, nullptr) < 0) return fail("not a video file");
  if (avformat_find_stream_info(av.format, nullptr) < 0) return fail("unreadable video container");
  const AVCodec* codec = nullptr;
  av.stream = av_find_best_stream(av.format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
  if (av.stream < 0 || !codec) return fail("no video stream that can be decoded");
  AVStream* st = av.format->streams[av.stream];
  av.codec = avcodec_alloc_context3(codec);
  if (!av.codec || avcodec_parameters_to_context(av.codec, st->codecpar) < 0 ||
      avcodec_open2(av.codec, codec, nullptr) < 0)
    return fail("the video decoder could not start");
  av.timeBase = av_q2d(st->time_base);
  av.start = st->start_time != AV_NOPTS_VALUE ? static_cast<double>(st->start_time) * av.timeBase : 0.0;

  if (av.format->duration != AV_NOPTS_VALUE && av.format->duration > 0)
    d->duration_ = static_cast<double>(av.format->duration) / AV_TIME_BASE;
  else if (st->duration != AV_NOPTS_VALUE && st->duration > 0)
    d->duration_ = static_cast<double>(st->duration) * av.timeBase;
  if (!(d->duration_ > 0) || !std::isfinite(d->duration_)) return fail("the clip has no length");

  d->width_ = av.codec->width;
  d->height_ = av.codec->height;
  if (d->width_ <= 0 || d->height_ <= 0 || d->width_ > 8192 || d->height_ > 8192)
    return fail("the video has no usable picture size");
  av.packet = av_packet_alloc();
  av.frame = av_frame_alloc();
  if (!av.packet || !av.frame) return fail("out of memory");
  if (!d->DecodeNext()) return fail("no picture could be decoded");
  d->Convert();
  if (d->rgb_.empty()) return fail("the picture could not be converted");
  return d;
}

bool VideoDecoder::DecodeNext() {
  Av& av = *av_;
  for (;;) {
    const int got = avcodec_receive_frame(av.codec, av.frame);
    if (got == 0) {
      const int64_t ts = av.frame->best_effort_timestamp;
      pendingTime_ = ts == AV_NOPTS_VALUE ? shownTime_ : static_cast<double>(ts) * av.timeBase - av.start;
      pending_ = true;
      return true;
    }
    if (got != AVERROR(EAGAIN) || flushing_) return false;
    // The decoder wants input: the next packet of our stream, or the flush.
    int read = 0;
    while ((read = av_read_frame(av.format, av.packet)) >= 0 && av.packet->stream_index != av.stream)
      av_packet_unref(av.packet);
    if (read < 0) {
      flushing_ = true;
      avcodec_send_packet(av.codec, nullptr);
      continue;
    }
    const int sent = avcodec_send_packet(av.codec, av.packet);
    av_packet_unref(av.packet);
    if (sent < 0 && sent != AVERROR(EAGAIN)) return false;
  }
}

void VideoDecoder::Convert() {
  Av& av = *av_;
  AVFrame* f = av.frame;
  pending_ = false;
  if (f->width != width_ || f->height != height_) return;  // a size change mid-clip: keep the last picture
  av.sws = sws_getCachedContext(av.sws, f->width, f->height, static_cast<AVPixelFormat>(f->format), width_,
                                height_, AV_PIX_FMT_RGB24, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!av.sws) return;
  rgb_.resize(static_cast<size_t>(width_) * height_ * 3);
  uint8_t* dst[4] = {rgb_.data(), nullptr, nullptr, nullptr};
  int stride[4] = {width_ * 3, 0, 0, 0};
  sws_scale(av.sws, f->data, f->linesize, 0, f->height, dst, stride);
  shownTime_ = pendingTime_;
}

bool VideoDecoder::Advance(double seconds) {
  bool changed = false;
  while (!ended_) {
    if (!pending_ && !DecodeNext()) {
      ended_ = true;
      break;
    }
    if (pendingTime_ > seconds) break;
    Convert();
    changed = true;
  }
  return changed;
}

std::optional<double> ProbeVideoDuration(const std::string& path, std::string* why) {
  auto d = VideoDecoder::Open(path, why);
  if (!d) return std::nullopt;
  return d->duration();
}

}  // namespace eng
