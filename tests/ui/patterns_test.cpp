// The generated surface textures: registered by name, seamless, and each its own.
#include "engine/resources/Patterns.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"

using namespace eng;

namespace {

constexpr int kSize = 64;

glm::vec3 At(const std::vector<std::uint8_t>& px, int x, int y) {
  const std::uint8_t* p = &px[(static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 4];
  return glm::vec3(p[0], p[1], p[2]) / 255.0f;
}

float Step(const std::vector<std::uint8_t>& px, int x0, int x1) {
  float d = 0;
  for (int y = 0; y < kSize; ++y) d += glm::length(At(px, x0, y) - At(px, x1, y));
  return d / kSize;
}

TEST(Patterns, TheStoreOffersTheFiveByNameAndTheyTileWithoutASeam) {
  Engine e;
  Resources& res = Resources::Of(e);
  for (TexturePattern p : AllPatterns()) {
    const Texture* t = res.LoadTexture(PatternName(p));
    ASSERT_NE(t, nullptr) << PatternName(p);
    EXPECT_EQ(t->pattern, p);
    EXPECT_EQ(t->label, "") << "nothing written on a surface";
    EXPECT_EQ(t->color, glm::vec4(1.0f));
    EXPECT_EQ(PatternNamed(PatternName(p)), p);

    const std::vector<std::uint8_t> px = PatternPixels(p, kSize);
    ASSERT_EQ(px.size(), static_cast<size_t>(kSize * kSize * 4));
    EXPECT_EQ(px, PatternPixels(p, kSize)) << "the same every time";
    // Across the wrap (last column to first) the picture changes no more
    // than between neighbouring columns inside it.
    float inside = 0;
    for (int x = 1; x < kSize; ++x) inside = std::max(inside, Step(px, x - 1, x));
    EXPECT_LE(Step(px, kSize - 1, 0), inside + 1e-3f) << PatternName(p);
  }
  EXPECT_EQ(PatternNamed("marble"), TexturePattern::None);
  EXPECT_TRUE(PatternPixels(TexturePattern::None, kSize).empty());
}

TEST(Patterns, EachLooksLikeWhatItIsNamed) {
  auto mean = [](TexturePattern p) {
    const std::vector<std::uint8_t> px = PatternPixels(p, kSize);
    glm::vec3 m(0);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) m += At(px, x, y);
    return m / static_cast<float>(kSize * kSize);
  };
  const glm::vec3 grass = mean(TexturePattern::Grass), brick = mean(TexturePattern::Brick),
                  road = mean(TexturePattern::Road), wood = mean(TexturePattern::Wood);
  EXPECT_GT(grass.y, grass.x + 0.1f);
  EXPECT_GT(brick.x, brick.z + 0.1f);
  EXPECT_LT(std::abs(road.x - road.z), 0.05f) << "grey";
  EXPECT_GT(wood.x, wood.y);
  EXPECT_GT(wood.y, wood.z);
  // Brick: the mortar course at the bottom of each row is paler than the brick above it.
  const std::vector<std::uint8_t> px = PatternPixels(TexturePattern::Brick, kSize);
  EXPECT_GT(At(px, 10, 0).z, At(px, 10, 4).z + 0.2f);
}

}  // namespace
