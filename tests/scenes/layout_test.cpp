// The seeded prop layout: the same every time, scaled by the prop factor,
// props apart from each other and clear of the goat's start but for the
// crate straight ahead.
#include <gtest/gtest.h>

#include <map>

#include "scenes/Props.h"

namespace {

using scenes::Theme;

// Seeds 7 and 8 at scale 1 show that the seed alone decides the layout; the kind counts are then
// checked at three scales.
TEST(PropLayout, IsTheSameForTheSameSeedAndScalesEveryKind) {
  for (Theme theme : {Theme::Village, Theme::Jungle}) {
    const auto a = scenes::LayOutProps(theme, 1, 7);
    const auto b = scenes::LayOutProps(theme, 1, 7);
    // The loop below indexes b by the size of a, so unequal sizes must stop the test.
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
      EXPECT_EQ(a[i].kind, b[i].kind);
      EXPECT_EQ(a[i].position, b[i].position);
      EXPECT_EQ(a[i].yaw, b[i].yaw);
    }
    const auto other = scenes::LayOutProps(theme, 1, 8);
    int moved = 0;
    // Index 0 is skipped because the first prop has a fixed position whatever the seed. Some props
    // may coincide: of 40, at least 21 must move.
    for (size_t i = 1; i < a.size(); ++i) moved += a[i].position != other[i].position;
    EXPECT_GT(moved, static_cast<int>(a.size()) / 2);

    for (int scale : {1, 3, 16}) {
      std::map<game::eOBJECT_TYPE, int> counts;
      for (const auto& p : scenes::LayOutProps(theme, scale, 7)) ++counts[p.kind];
      // The mix holds the counts for scale 1, so a kind listed 4 times must appear 12 times at
      // scale 3. A kind absent from the layout reads as 0 and fails.
      for (const auto& [kind, n] : scenes::PropMix(theme)) EXPECT_EQ(counts[kind], n * scale) << int(kind);
    }
  }
}

TEST(PropLayout, KeepsPropsApartAndTheStartClear) {
  for (Theme theme : {Theme::Village, Theme::Jungle})
    for (int scale : {1, 4}) {
      const auto props = scenes::LayOutProps(theme, scale, 11);
      ASSERT_FALSE(props.empty());
      EXPECT_EQ(props[0].position, scenes::kFirstProp);
      const float half = scenes::LayoutHalfExtent(theme, scale);
      for (size_t i = 0; i < props.size(); ++i) {
        const glm::vec3 p = props[i].position;
        EXPECT_LE(std::abs(p.x), half);
        EXPECT_LE(std::abs(p.z), half);
        EXPECT_EQ(p.y, 0.0f);
        // Only the first prop, the crate ahead, may stand within 7 units of the start.
        if (i > 0) {
          EXPECT_GT(glm::distance(p, scenes::kGoatStart), 7.0f) << i;
          EXPECT_GT(glm::distance(p, scenes::kCarPark), 7.0f) << i;
        }
        for (size_t j = i + 1; j < props.size(); ++j)
          ASSERT_GE(glm::distance(p, props[j].position), 2.9f) << i << " " << j;
      }
    }
}

}  // namespace
