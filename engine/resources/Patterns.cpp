#include "engine/resources/Patterns.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

namespace eng {

namespace {

// A hash of a lattice point, wrapped to `px` x `py` cells so the noise tiles.
float Lattice(int x, int y, int px, int py, std::uint32_t seed) {
  x = ((x % px) + px) % px;
  y = ((y % py) + py) % py;
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xffffff) / static_cast<float>(0xffffff);
}

float Lattice(int x, int y, int period, std::uint32_t seed) { return Lattice(x, y, period, period, seed); }

// Smooth value noise in 0..1 over a square of side 1 holding px x py cells.
float Noise(float u, float v, int px, int py, std::uint32_t seed) {
  const float x = u * static_cast<float>(px), y = v * static_cast<float>(py);
  const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(ix), fy = y - static_cast<float>(iy);
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const float a = Lattice(ix, iy, px, py, seed), b = Lattice(ix + 1, iy, px, py, seed);
  const float c = Lattice(ix, iy + 1, px, py, seed), d = Lattice(ix + 1, iy + 1, px, py, seed);
  return glm::mix(glm::mix(a, b, sx), glm::mix(c, d, sx), sy);
}

float Noise(float u, float v, int period, std::uint32_t seed) { return Noise(u, v, period, period, seed); }

// Octaves of noise, 0..1.
float Fractal(float u, float v, int period, int octaves, std::uint32_t seed) {
  float sum = 0, weight = 0, amp = 1;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * Noise(u, v, period << o, seed + static_cast<std::uint32_t>(o) * 17u);
    weight += amp;
    amp *= 0.5f;
  }
  return sum / weight;
}

glm::vec3 Grass(float u, float v) {
  const float broad = Fractal(u, v, 4, 3, 11);
  const float tufts = Noise(u, v, 64, 12);
  const float fleck = Noise(u, v, 128, 13);
  glm::vec3 c = glm::mix(glm::vec3(0.30f, 0.50f, 0.20f), glm::vec3(0.48f, 0.66f, 0.28f), broad);
  c *= 0.8f + 0.3f * tufts;
  if (fleck > 0.93f) c = glm::mix(c, glm::vec3(0.78f, 0.80f, 0.45f), 0.6f);  // dry tips
  return c;
}

glm::vec3 Road(float u, float v) {
  const float grit = Noise(u, v, 128, 21), patch = Fractal(u, v, 4, 2, 22);
  glm::vec3 c = glm::vec3(0.36f, 0.36f, 0.38f) * (0.8f + 0.25f * grit + 0.2f * patch);
  if (grit > 0.9f) c += glm::vec3(0.12f);  // pale stones
  // A dashed centre line along v.
  const float across = std::abs(u - 0.5f);
  if (across < 0.02f && std::fmod(v * 2.0f, 1.0f) < 0.55f) c = glm::vec3(0.92f, 0.90f, 0.80f);
  return c;
}

glm::vec3 Wood(float u, float v) {
  // Boards along u, four to the tile, with grain rings and dark gaps.
  const float board = v * 4.0f;
  const int index = static_cast<int>(std::floor(board));
  const float within = board - static_cast<float>(index);
  const float tone = Lattice(index, 0, 4, 31);
  const float grain = std::sin((u * 6.2831853f * 3.0f + Fractal(u, v, 8, 2, 32) * 6.0f) * 3.0f) * 0.5f + 0.5f;
  glm::vec3 c =
      glm::mix(glm::vec3(0.50f, 0.33f, 0.18f), glm::vec3(0.70f, 0.50f, 0.30f), 0.6f * tone + 0.4f * grain);
  c *= 0.9f + 0.15f * Noise(u, v, 64, 33);
  if (within < 0.04f || within > 0.96f) c *= 0.45f;
  return c;
}

glm::vec3 Brick(float u, float v) {
  // Eight courses, four bricks a course, every other course shifted half a brick.
  const float rows = v * 8.0f;
  const int row = static_cast<int>(std::floor(rows));
  const float inRow = rows - static_cast<float>(row);
  const float cols = u * 4.0f + (row % 2 ? 0.5f : 0.0f);
  const int col = static_cast<int>(std::floor(cols));
  const float inCol = cols - static_cast<float>(col);
  const bool mortar = inRow < 0.08f || inCol < 0.04f;
  if (mortar) return glm::vec3(0.72f, 0.70f, 0.66f) * (0.9f + 0.15f * Noise(u, v, 64, 41));
  const float tone = Lattice(col, row, 8, 42);
  glm::vec3 c = glm::mix(glm::vec3(0.60f, 0.26f, 0.18f), glm::vec3(0.78f, 0.40f, 0.28f), tone);
  return c * (0.85f + 0.25f * Noise(u, v, 128, 43));
}

glm::vec3 Fur(float u, float v) {
  // Short strands: fine noise stretched along v, over soft patches.
  const float strands = Noise(u, v, 128, 32, 51);
  const float patches = Fractal(u, v, 4, 2, 52);
  const float c = 0.72f + 0.22f * strands + 0.1f * patches;
  return glm::vec3(std::min(1.0f, c), std::min(1.0f, c * 0.97f), std::min(1.0f, c * 0.92f));
}

}  // namespace

const char* PatternName(TexturePattern p) {
  switch (p) {
    case TexturePattern::Grass:
      return "grass";
    case TexturePattern::Road:
      return "road";
    case TexturePattern::Wood:
      return "wood";
    case TexturePattern::Brick:
      return "brick";
    case TexturePattern::Fur:
      return "fur";
    case TexturePattern::None:
      break;
  }
  return "";
}

TexturePattern PatternNamed(const std::string& name) {
  for (TexturePattern p : AllPatterns())
    if (name == PatternName(p)) return p;
  return TexturePattern::None;
}

const std::vector<TexturePattern>& AllPatterns() {
  static const std::vector<TexturePattern> all = {TexturePattern::Grass, TexturePattern::Road,
                                                  TexturePattern::Wood, TexturePattern::Brick,
                                                  TexturePattern::Fur};
  return all;
}

float PatternTilesPerUnit(TexturePattern p) {
  switch (p) {
    case TexturePattern::Grass:
      return 0.25f;
    case TexturePattern::Road:
      return 0.125f;
    case TexturePattern::Wood:
      return 0.5f;
    case TexturePattern::Brick:
      return 0.4f;
    case TexturePattern::Fur:
      return 1.5f;
    case TexturePattern::None:
      break;
  }
  return 1.0f;
}

std::vector<std::uint8_t> PatternPixels(TexturePattern pattern, int size) {
  if (pattern == TexturePattern::None || size < 4) return {};
  std::vector<std::uint8_t> out(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
  const float inv = 1.0f / static_cast<float>(size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) * inv, v = (static_cast<float>(y) + 0.5f) * inv;
      glm::vec3 c;
      switch (pattern) {
        case TexturePattern::Grass:
          c = Grass(u, v);
          break;
        case TexturePattern::Road:
          c = Road(u, v);
          break;
        case TexturePattern::Wood:
          c = Wood(u, v);
          break;
        case TexturePattern::Brick:
          c = Brick(u, v);
          break;
        default:
          c = Fur(u, v);
          break;
      }
      std::uint8_t* px =
          &out[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4];
      for (int i = 0; i < 3; ++i)
        px[i] = static_cast<std::uint8_t>(std::lround(std::clamp(c[i], 0.0f, 1.0f) * 255.0f));
      px[3] = 255;
    }
  return out;
}

}  // namespace eng
