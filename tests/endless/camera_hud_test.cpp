// The run camera's views, the distance count and the coin count.
#include <cmath>

#include "tests/endless/EndlessFixture.h"

namespace endless_test {
namespace {

class CameraTest : public EndlessTest {
 protected:
  // The camera's goal for a local point of the follow target.
  static glm::vec3 Goal(glm::vec3 local) { return Camera()->target->transform().TransformPoint(local); }
  static void ExpectNear(glm::vec3 a, glm::vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-2f);
  }
};

TEST_F(CameraTest, TheFourViews) {
  LoadRun();
  Frames(1);
  game::SmoothFollowCs* cam = Camera();
  const float d = cam->distance;
  ASSERT_TRUE(cam->target);
  EXPECT_TRUE(cam->startingCamView);
  ExpectNear(cam->wantedPosition, Goal({8.0f, 4.0f, -(d - 13.0f)}));
  Seconds(1.6);  // running view 1 after 1.5 s
  EXPECT_FALSE(cam->startingCamView);
  EXPECT_EQ(cam->changeCamPosition, 1);
  ExpectNear(cam->wantedPosition, Goal({3.0f, 4.2f, -(d - 4.5f)}));
  cam->powerModeOn();
  Frames(1);
  ExpectNear(cam->wantedPosition, Goal({4.0f, 2.0f, -(d - 15.0f)}));
  cam->changeCamPosition2 = 2;
  Frames(1);
  ExpectNear(cam->wantedPosition, Goal({0.0f, 15.0f, -(d - 3.0f)}));
  // Ten seconds after the key the running view is back; the power mode ends 3 s later.
  Runner()->GameTesting = true;
  Seconds(10.0);
  EXPECT_FALSE(cam->onlyTopView);
  ExpectNear(cam->wantedPosition, Goal({3.0f, 4.2f, -(d - 4.5f)}));
  EXPECT_TRUE(Runner()->GameTesting);
  Seconds(3.1);
  EXPECT_FALSE(Runner()->GameTesting);
  // The stop view wins over every other.
  cam->horseDead = true;
  Frames(1);
  ExpectNear(cam->wantedPosition, Goal({5.0f, 3.2f, -d}));
}

TEST_F(CameraTest, TheDistanceCountsFromTheCamerasStartAndStandsWhileStopped) {
  LoadRun();
  Seconds(3.0);
  game::SmoothFollowCs* cam = Camera();
  const float z = cam->transform()->position().z;
  EXPECT_EQ(cam->distanceTraveled,
            static_cast<int>(std::nearbyint(cam->startPoint + (z + 17760.0f) / 10.0f)));
  EXPECT_GT(cam->distanceTraveled, 1776 + 20);  // three seconds at about 90 a second
  EXPECT_EQ(cam->_distance->text, "Distance : " + std::to_string(cam->distanceTraveled));
  Prefs().SetInt("Distanceata", 0);
  Runner()->Fall();
  Frames(1);
  const int stopped = cam->distanceTraveled;
  Seconds(2.0);
  EXPECT_EQ(cam->distanceTraveled, stopped);
  EXPECT_EQ(Prefs().GetInt("Distanceata"), stopped);  // raised while stopped
}

TEST_F(CameraTest, TheCoinCountShowsInTheHud) {
  LoadRun();
  Hud()->Coins = 3;
  Frames(1);
  EXPECT_EQ(Hud()->coinsTxt->text, "Coins : 3");
}

}  // namespace
}  // namespace endless_test
