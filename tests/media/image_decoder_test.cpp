// Downloaded pictures: PNG and JPEG decode to RGBA rows from the top; cut-off,
// damaged, foreign and oversized ones give no image and a reason.
#include <gtest/gtest.h>

#include "../ads/TestImages.h"
#include "engine/core/Engine.h"
#include "engine/media/ImageDecoder.h"
#include "engine/resources/Resources.h"

namespace {

TEST(ImageDecoder, DecodesPngAndJpegToRgbaRows) {
  const std::string png = ads_test::EncodePng(5, 3, 0x10203040);
  std::string why;
  auto a = eng::ImageDecoder::Decode(png, &why);
  ASSERT_TRUE(a) << why;
  EXPECT_EQ(a->width, 5);
  EXPECT_EQ(a->height, 3);
  ASSERT_EQ(a->rgba->size(), 5u * 3u * 4u);
  EXPECT_EQ((*a->rgba)[0], 0x10);
  EXPECT_EQ((*a->rgba)[3], 0x40);  // the alpha kept

  auto b = eng::ImageDecoder::Decode(ads_test::EncodeJpeg(16, 8, 200, 60, 40), &why);
  ASSERT_TRUE(b) << why;
  EXPECT_EQ(b->width, 16);
  EXPECT_EQ(b->height, 8);
  ASSERT_EQ(b->rgba->size(), 16u * 8u * 4u);
  EXPECT_NEAR((*b->rgba)[0], 200, 6);
  EXPECT_NEAR((*b->rgba)[1], 60, 6);
  EXPECT_EQ((*b->rgba)[3], 255);
}

TEST(ImageDecoder, RefusesWhatIsNoWholePicture) {
  const std::string png = ads_test::EncodePng(64, 64);
  const std::string jpeg = ads_test::EncodeJpeg(64, 64);
  std::string hugePng = ads_test::EncodePng(1, 1);
  // The width field of the IHDR chunk (bytes 16..19) made 100000: refused
  // before any pixel memory is taken.
  hugePng[16] = 0, hugePng[17] = 1, hugePng[18] = static_cast<char>(0x86),
  hugePng[19] = static_cast<char>(0xa0);
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"html", "<html>404</html>"},
      {"png cut in half", png.substr(0, png.size() / 2)},
      {"png header only", png.substr(0, 8)},
      {"jpeg cut in half", jpeg.substr(0, jpeg.size() / 2)},
      {"jpeg marker only", jpeg.substr(0, 3)},
      {"png over the side limit", hugePng},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(eng::ImageDecoder::Decode(c.bytes, &why)) << c.name;
    EXPECT_FALSE(why.empty()) << c.name;
  }
}

TEST(ImageDecoder, ARegisteredImageIsATextureAndASpriteWithANewVersion) {
  eng::Engine engine;
  auto img = eng::ImageDecoder::Decode(ads_test::EncodePng(4, 2));
  ASSERT_TRUE(img);
  eng::Resources& res = eng::Resources::Of(engine);
  const eng::Sprite& s = res.RegisterImage("Pic", img->width, img->height, img->rgba);
  ASSERT_NE(s.texture, nullptr);
  EXPECT_EQ(s.texture->rgba, img->rgba);
  EXPECT_TRUE(s.texture->label.empty());
  const int first = s.texture->version;
  res.RegisterImage("Pic", img->width, img->height, img->rgba);
  EXPECT_GT(res.LoadTexture("Pic")->version, first);
  EXPECT_EQ(res.LoadSprite("Pic")->texture, res.LoadTexture("Pic"));
}

}  // namespace
