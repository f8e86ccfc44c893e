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
