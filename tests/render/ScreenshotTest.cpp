// PNG files of frames: what is written reads back the same, the right way up.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Screenshot.h"
#include "render/RenderTestUtil.h"

using namespace eng::render;

namespace {

TEST(ScreenshotTest, APngReadsBackPixelForPixelWithTheOriginAtTheBottomLeft) {
  Image img;
  img.width = 7;
  img.height = 3;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      img.rgba.insert(img.rgba.end(),
                      {static_cast<std::uint8_t>(30 * x), static_cast<std::uint8_t>(100 * y), 7, 255});
  // Row 0 is the top of the picture.
  EXPECT_EQ(img.atScreenPoint(2, 0), glm::u8vec4(60, 200, 7, 255));
  EXPECT_EQ(img.atScreenPoint(2, 2), glm::u8vec4(60, 0, 7, 255));
  EXPECT_EQ(img.atScreenPoint(-5, 99), glm::u8vec4(0, 0, 7, 255)) << "clamped";

  std::filesystem::create_directories(std::string(GOAT_SOURCE_DIR) + "/build/screenshots");
  const std::string path = goat_test::ScreenshotPath("roundtrip");
  std::string why;
  ASSERT_TRUE(WritePng(path, img, &why)) << why;
  const auto back = ReadPng(path);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 7);
  EXPECT_EQ(back->height, 3);
  EXPECT_EQ(back->rgba, img.rgba);
  std::filesystem::remove(path);
}

TEST(ScreenshotTest, UnwritablePlacesAndBadImagesFailWithAReason) {
  Image img{2, 2, std::vector<std::uint8_t>(16, 255)};
  std::string why;
  EXPECT_FALSE(WritePng("/nonexistent-dir/x.png", img, &why));
  EXPECT_NE(why.find("/nonexistent-dir/x.png"), std::string::npos) << why;
  // A 2 by 2 image needs 16 bytes; with 15 the pixels no longer match the size.
  img.rgba.pop_back();
  // Emptied first, or the reason left by the failed write above would satisfy the last check.
  why.clear();
  EXPECT_FALSE(WritePng(goat_test::ScreenshotPath("bad"), img, &why));
  EXPECT_FALSE(why.empty());
  EXPECT_FALSE(ReadPng("/nonexistent-dir/x.png"));
}

}  // namespace
