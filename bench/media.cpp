// What the downloaded pictures cost: a menu-ad sized PNG and JPEG (made here
// with libpng and libjpeg, a gradient with noise, so that they compress like
// artwork) decoded by the engine's ImageDecoder and put into the resources as
// a texture, against the bare libraries decoding the same bytes into a
// buffer of their own.
#include <benchmark/benchmark.h>
#include <png.h>
#include <stdio.h>

#include <jpeglib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/media/ImageDecoder.h"
#include "engine/resources/Resources.h"

namespace {

constexpr int kW = 1024, kH = 640;

std::vector<std::uint8_t> Artwork() {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(kW) * kH * 4);
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> noise(-12, 12);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      std::uint8_t* p = &px[(static_cast<std::size_t>(y) * kW + x) * 4];
      p[0] = static_cast<std::uint8_t>(std::clamp(x * 255 / kW + noise(rng), 0, 255));
      p[1] = static_cast<std::uint8_t>(std::clamp(y * 255 / kH + noise(rng), 0, 255));
      p[2] = static_cast<std::uint8_t>(std::clamp(128 + noise(rng), 0, 255));
      p[3] = 255;
    }
  return px;
}

const std::string& Png() {
  static const std::string bytes = [] {
    std::vector<std::uint8_t> px = Artwork();
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = kW;
    image.height = kH;
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, px.data(), 0, nullptr);
    std::string out(size, '\0');
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, px.data(), 0, nullptr))
      throw std::runtime_error("png");
    out.resize(size);
    return out;
  }();
  return bytes;
}

const std::string& Jpeg() {
  static const std::string bytes = [] {
    std::vector<std::uint8_t> px = Artwork();
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* mem = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &mem, &size);
    c.image_width = kW;
    c.image_height = kH;
    c.input_components = 4;
    c.in_color_space = JCS_EXT_RGBA;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 85, TRUE);
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
      JSAMPROW row = px.data() + static_cast<std::size_t>(c.next_scanline) * kW * 4;
      jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    std::string out(reinterpret_cast<const char*>(mem), size);
    jpeg_destroy_compress(&c);
    free(mem);
    return out;
  }();
  return bytes;
}

// The engine's road: decode, then the texture and sprite of the resources.
void Engine(benchmark::State& state, const std::string& bytes) {
  eng::Engine engine;
  eng::Resources& res = eng::Resources::Of(engine);
  for (auto _ : state) {
    auto img = eng::ImageDecoder::Decode(bytes);
    if (!img) state.SkipWithError("no image");
    benchmark::DoNotOptimize(&res.RegisterImage("MenuAdTexture0", img->width, img->height, img->rgba));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kW * kH * 4);
}

void BM_ImagePng_Engine(benchmark::State& state) { Engine(state, Png()); }
void BM_ImageJpeg_Engine(benchmark::State& state) { Engine(state, Jpeg()); }

void BM_ImagePng_BareLibpng(benchmark::State& state) {
  const std::string& bytes = Png();
  for (auto _ : state) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    png_image_begin_read_from_memory(&image, bytes.data(), bytes.size());
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> px(PNG_IMAGE_SIZE(image));
    png_image_finish_read(&image, nullptr, px.data(), 0, nullptr);
    benchmark::DoNotOptimize(px.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kW * kH * 4);
}

void BM_ImageJpeg_BareLibjpeg(benchmark::State& state) {
  const std::string& bytes = Jpeg();
  for (auto _ : state) {
    jpeg_decompress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_decompress(&c);
    jpeg_mem_src(&c, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&c, TRUE);
    c.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&c);
    std::vector<std::uint8_t> px(static_cast<std::size_t>(c.output_width) * c.output_height * 4);
    while (c.output_scanline < c.output_height) {
      JSAMPROW row = px.data() + static_cast<std::size_t>(c.output_scanline) * c.output_width * 4;
      jpeg_read_scanlines(&c, &row, 1);
    }
    jpeg_finish_decompress(&c);
    jpeg_destroy_decompress(&c);
    benchmark::DoNotOptimize(px.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kW * kH * 4);
}

}  // namespace

BENCHMARK(BM_ImagePng_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImagePng_BareLibpng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImageJpeg_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImageJpeg_BareLibjpeg)->Unit(benchmark::kMillisecond);

// ------------------------------------------------------------------ videos --

// Videos in the window (run under a display, e.g. `xvfb-run -a`): a
// promotional clip's frame decoded and uploaded into its texture by the
// game's video player, against the bare libraries (libavcodec, libswscale,
// one glTexSubImage2D) on the same file in the same run; and a whole menu
// frame (engine step, 3D scene, screen overlay) with a mini video playing.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include "engine/core/Engine.h"
#include "engine/media/VideoPlayers.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Gl.h"
#include "engine/render/Overlay.h"
#include "engine/render/Renderer.h"
#include "engine/render/VideoTextures.h"
#include "engine/render/Window.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Widgets.h"
#include "game/ads/AdManager.h"
#include "game/ads/AdSettings.h"
#include "game/ads/videos/MiniVideoAdController.h"
#include "game/core/World.h"
#include "scenes/Scenes.h"

namespace {

const std::string kClip = std::string(GOAT_SOURCE_DIR) + "/data/video/PromoVideo.mp4";
constexpr double kClipFrame = 1.0 / 15.0;  // the clip's frame time: every step is a new picture

// One window and GL context for the whole run.
struct Gl {
  eng::Engine engine;
  std::unique_ptr<eng::render::Window> window;
  Gl() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::render::WindowOptions o;
    o.vsync = false;
    try {
      window = std::make_unique<eng::render::Window>(engine, o);
    } catch (const std::exception&) {
      window.reset();  // no display: the benchmarks skip
    }
  }
};
Gl* Context() {
  static Gl gl;
  return gl.window ? &gl : nullptr;
}

// The bare libraries: the next frame of the clip (back to the start at its
// end), converted to RGB and uploaded.
void BM_VideoFrameBareLibraries(benchmark::State& state) {
  if (!Context()) {
    state.SkipWithError("no display (run under xvfb-run -a)");
    return;
  }
  AVFormatContext* fmt = nullptr;
  if (avformat_open_input(&fmt, kClip.c_str(), nullptr, nullptr) < 0 ||
      avformat_find_stream_info(fmt, nullptr) < 0) {
    state.SkipWithError("clip");
    return;
  }
  const AVCodec* codec = nullptr;
  const int stream = av_find_best_stream(fmt, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
  AVCodecContext* ctx = avcodec_alloc_context3(codec);
  avcodec_parameters_to_context(ctx, fmt->streams[stream]->codecpar);
  avcodec_open2(ctx, codec, nullptr);
  const int w = ctx->width, h = ctx->height;
  SwsContext* sws =
      sws_getContext(w, h, ctx->pix_fmt, w, h, AV_PIX_FMT_RGB24, SWS_BILINEAR, nullptr, nullptr, nullptr);
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
  AVPacket* pkt = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  GLuint tex = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, w, h, 0, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  auto next = [&]() {
    while (true) {
      if (avcodec_receive_frame(ctx, frame) == 0) return;
      if (av_read_frame(fmt, pkt) < 0) {
        av_seek_frame(fmt, stream, 0, AVSEEK_FLAG_BACKWARD);
        avcodec_flush_buffers(ctx);
        continue;
      }
      if (pkt->stream_index == stream) avcodec_send_packet(ctx, pkt);
      av_packet_unref(pkt);
    }
  };
  for (auto _ : state) {
    next();
    std::uint8_t* dst[1] = {rgb.data()};
    const int stride[1] = {w * 3};
    sws_scale(sws, frame->data, frame->linesize, 0, h, dst, stride);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    glFinish();
  }
  glDeleteTextures(1, &tex);
  av_frame_free(&frame);
  av_packet_free(&pkt);
  sws_freeContext(sws);
  avcodec_free_context(&ctx);
  avformat_close_input(&fmt);
}
BENCHMARK(BM_VideoFrameBareLibraries)->Unit(benchmark::kMicrosecond);

// The game's player: a looping clip advanced by one of its frames, decoded
// and uploaded into the player's texture.
void BM_VideoFrameVideoPlayer(benchmark::State& state) {
  if (!Context()) {
    state.SkipWithError("no display (run under xvfb-run -a)");
    return;
  }
  Gl& gl = *Context();
  eng::VideoPlayers& players = eng::VideoPlayers::Of(gl.engine);
  players.decodePictures = true;
  eng::VideoPlayer& p = players.Create();
  p.url = kClip;
  p.isLooping = true;
  p.Play();
  eng::render::VideoTextures textures;
  if (!p.isPlaying()) {
    state.SkipWithError("clip");
    return;
  }
  for (auto _ : state) {
    gl.engine.Step(kClipFrame);
    textures.Texture(p);
    glFinish();
  }
  state.counters["uploads"] = textures.uploads();
  players.Destroy(&p);
}
BENCHMARK(BM_VideoFrameVideoPlayer)->Unit(benchmark::kMicrosecond);

// A whole menu frame (60 a second) with a mini video playing in a tile
// (argument 1), and the same menu without the video (argument 0): the
// difference is the video's share of the frame.
void BM_MenuFrameWithPlayingVideo(benchmark::State& state) {
  const bool withVideo = state.range(0) != 0;
  if (!Context()) {
    state.SkipWithError("no display (run under xvfb-run -a)");
    return;
  }
  eng::Engine engine;
  game::SetWorld(&engine);
  engine.SetPrefs(std::make_unique<eng::MemoryPreferenceStore>());
  engine.prefs().SetString("IsGotWelcomeGift", "true");
  scenes::RegisterAll(engine);
  game::AdSettings::Of(engine).directScene = "GoatSelectionScene";
  eng::VideoPlayers::Of(engine).decodePictures = true;
  if (!engine.LoadSceneNow(*engine.scenes().NameAt(0)) || !engine.LoadSceneNow("GoatSelectionScene")) {
    state.SkipWithError("scenes");
    return;
  }
  for (int i = 0; i < 240; ++i) engine.Step(1.0 / 60);  // the menu's entry
  // The tile, with one mini video present.
  if (withVideo) game::AdManager::instance.get()->MiniGameAdsDownloadedIndexList = {0};
  game::AdSettings::Of(engine).dataFolder = std::string(GOAT_SOURCE_DIR) + "/data/video";
  engine.prefs().SetString("MiniGameVideoFileName_1", "PromoVideo.mp4");
  eng::GameObject* o = engine.CreateObject("MiniVideoTile");
  o->SetActive(false);
  o->transform().SetPosition({1100.0f, 120.0f, 0.0f});
  auto* img = o->AddComponent<eng::RawImage>();
  img->size = {240.0f, 136.0f};
  auto* tile = o->AddComponent<game::MiniVideoAdController>();
  tile->m_rawImage = eng::Ref<eng::RawImage>(img);
  o->SetActive(true);
  engine.Step(1.0 / 60);
  if (withVideo && !tile->visible()) {
    state.SkipWithError("the tile shows no video");
    return;
  }
  eng::render::Renderer renderer;
  eng::render::Overlay overlay(engine.log());
  const glm::ivec2 size{engine.screen().width, engine.screen().height};
  for (auto _ : state) {
    engine.Step(1.0 / 60);
    renderer.Draw(engine, size.x, size.y);
    overlay.Draw(engine, engine.GetService<eng::DrawList>()->items(), size, size);
    glFinish();
  }
  state.counters["videos_playing"] = eng::VideoPlayers::Of(engine).playing();
  engine.Quit();
  game::SetWorld(nullptr);
}
BENCHMARK(BM_MenuFrameWithPlayingVideo)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
