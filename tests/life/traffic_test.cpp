// Traffic cars: held for the goat on foot within 10 units, asleep beyond 50,
// stopped for good and scored once the player's vehicle hits one.
#include "support/GameplayManagerProbe.h"
#include "game/level/life/CarAIMovementController.h"
#include "game/level/goat/CarCollisionHandler.h"
#include "tests/life/LifeFixture.h"

namespace life_test {
namespace {

using game::CarAIMovementController;
using game::GameplayManager;

class TrafficTest : public LifeTest {
 protected:
  TrafficTest() {
    gm = Level();
    look = LookAt({0, 0, 0});
  }
  CarAIMovementController* Car(bool withFollower = true) {
    GameObject* car = engine.CreateObject("TrafficCar");
    car->SetTag("Car");
    car->AddComponent<BoxCollider>()->SetSize({1.8f, 1.4f, 4.0f});
    // The controller first: it measures before the route moves the car.
    auto* ctl = car->AddComponent<CarAIMovementController>();
    if (withFollower) {
      auto* f = car->AddComponent<PathFollower>();
      f->waypoints = {{0, 0, 0}, {500, 0, 0}};
      f->speed = 1.0f;
    }
    return ctl;
  }
  // The follow point `d` units from the car, then one frame.
  void At(CarAIMovementController* car, float d) {
    look->transform().SetPosition(car->transform()->position() + glm::vec3(0, 0, d));
    Frames(1);
  }
  GameplayManager* gm;
  GameObject* look;
};

struct Beat {
  float d;
  bool held, awake, moving;
};

TEST_F(TrafficTest, HoldsNearTheGoatSleepsFarAwayAndWakesReleased) {
  CarAIMovementController* car = Car();
  auto* follower = car->GetComponent<PathFollower>();
  const Beat beats[] = {
      {20, false, true, true},                            // created held: released at once when far
      {5, true, true, false},                             // the goat comes close: held
      {10, true, true, false},                            // exactly 10: no change
      {20, false, true, true},                            // released
      {10, false, true, true},                            // exactly 10: no change
      {60, false, false, false},                          // asleep
      {50, false, false, false},                          // exactly 50: still asleep
      {40, false, true, true},                            // awake, released
      {60, false, false, false}, {5, false, true, true},  // wakes released even this close ...
      {5, true, true, false},                             // ... and the hold starts the next frame
  };
  for (const Beat& b : beats) {
    At(car, b.d);
    EXPECT_EQ(car->_isPause, b.held) << b.d;
    EXPECT_EQ(car->_isAnimating, b.awake) << b.d;
    EXPECT_EQ(follower->moving(), b.moving) << b.d;
    EXPECT_FLOAT_EQ(car->dis, b.d);
  }
}

TEST_F(TrafficTest, WithTheVehicleInControlItDrivesOnPastTheGoat) {
  CarAIMovementController* car = Car();
  At(car, 20);
  gm->mGameContoller = game::eGAME_CONTROLLER::Car;
  At(car, 5);
  EXPECT_FALSE(car->_isPause);
  EXPECT_TRUE(car->GetComponent<PathFollower>()->moving());
}

TEST_F(TrafficTest, PausingSwitchesTheTweenOffAndOnlyStartingSwitchesItOn) {
  auto* stand = engine.CreateObject("Spot")->AddComponent<TweenPath>();
  stand->pathName = "Spot";
  stand->nodes = {{0, 0, 0}, {0, 0, 0}};
  CarAIMovementController* car = Car(false);
  auto* tween = car->gameObject()->AddComponent<TweenComponent>();
  tween->pathName = "Spot";
  At(car, 20);
  At(car, 5);
  EXPECT_FALSE(tween->enabled());
  At(car, 20);
  EXPECT_FALSE(car->_isPause);
  EXPECT_FALSE(tween->enabled());
  car->EnableMovement();
  EXPECT_TRUE(tween->enabled());
  Ref<TweenComponent> handle = tween;
  car->OnCarhit();
  Frames(1);
  EXPECT_FALSE(handle);  // removed
}

TEST_F(TrafficTest, AHitByThePlayersVehicleStopsItForGoodAndScores25Once) {
  game::GlobalVariables::mGameTheme = game::eGAME_THEME::CITY;
  CarAIMovementController* car = Car();
  GameObject* vehicle = engine.CreateObject("PlayerCar");
  vehicle->AddComponent<Rigidbody>()->SetUseGravity(false);
  auto* handler = vehicle->AddComponent<game::CarCollisionHandler>();
  At(car, 20);
  ASSERT_EQ(gm->mGameState, game::eGAME_STATE::PlayState);
  Collision c;
  c.gameObject = car->gameObject();
  c.tag = "Car";
  handler->OnCollisionEnter(c);
  EXPECT_TRUE(car->_isCollision);
  EXPECT_EQ(GameplayManager::m_iCurrentScore, 25);
  EXPECT_NE(car->GetComponent<Rigidbody>(), nullptr);
  EXPECT_FALSE(car->GetComponent<PathFollower>()->running());
  handler->OnCollisionEnter(c);
  EXPECT_EQ(GameplayManager::m_iCurrentScore, 25);
  const glm::vec3 at = car->transform()->position();
  At(car, 60);  // no more culling or driving once hit
  At(car, 20);
  EXPECT_TRUE(car->_isAnimating);
  EXPECT_FALSE(car->GetComponent<PathFollower>()->running());
  EXPECT_NEAR(glm::distance(car->transform()->position(), at), 0.0f, 0.05f);
}

TEST_F(TrafficTest, OutsidePlayAHitScoresNothing) {
  CarAIMovementController* car = Car();
  At(car, 20);
  game::GameplayManagerProbe::SetState(*gm, game::eGAME_STATE::GameWinState);
  car->OnCarhit();
  EXPECT_EQ(GameplayManager::m_iCurrentScore, 0);
  EXPECT_TRUE(car->_isCollision);
}

TEST_F(TrafficTest, WithoutCamLookAtItLogsAndDrivesUnculled) {
  engine.Destroy(look);
  Frames(1);
  CarAIMovementController* car = Car();
  Frames(3);
  EXPECT_TRUE(Logged("CarAIMovementController: no CamLookAt for TrafficCar"));
  EXPECT_TRUE(car->GetComponent<PathFollower>()->moving());
}

}  // namespace
}  // namespace life_test
