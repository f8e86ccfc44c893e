// The faults the run mends: one end per run, weak statics, run state that
// does not carry over, obstacles that separate, the gravity after a run and
// the sound setting on resume.
#include "engine/audio/AudioListener.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/endless/older/levelFail.h"
#include "game/endless/track/Obstacle.h"
#include "game/endless/track/coinsVisibleCheck.h"
#include "game/endless/track/cointRotation.h"
#include "game/endless/view/runAndJumpSound.h"
#include "tests/endless/EndlessFixture.h"

namespace endless_test {
namespace {

TEST_F(EndlessTest, ASecondCrashDuringTheEndDoesNothing) {
  LoadRun();
  Seconds(1.0);
  Prefs().SetInt("TotalScoreInGame", 0);
  Hud()->Coins = 4;
  game::PlyerMStright* r = Runner();
  r->Fall();
  Seconds(2.0);
  r->Fall();  // an obstacle jumping into the stopped runner
  Seconds(1.1);
  EXPECT_TRUE(Shown(Director()->TryAgainGUI));  // 3 s after the first fall, not the second
  r->Fall();                                    // and one on the try-again board
  Seconds(4.0);
  EXPECT_EQ(Prefs().GetInt("TotalScoreInGame"), 4);
  EXPECT_EQ(Prefs().GetInt("totalcoins"), 4);
}

TEST_F(EndlessTest, ACrashInThePitsTenthOfASecondIsTheSameEnd) {
  LoadRun();
  game::PlyerMStright* r = Runner();
  Prefs().SetInt("bestDist", 0);
  const glm::vec3 p = r->transform()->position();
  r->transform()->SetPosition({p.x, -4500.0f, p.z});
  Frames(2);  // the pit's routine is waiting
  r->Fall();  // a crash meanwhile
  EXPECT_FALSE(r->StopRun);
  Seconds(0.2);
  EXPECT_TRUE(r->StopRun);
  EXPECT_TRUE(Shown(Director()->saveMeGUI));
  Seconds(3.1);
  EXPECT_TRUE(Shown(Director()->TryAgainGUI));
  Tap(Director()->saveMePlay.get());  // the board is gone: no continue
  Frames(2);
  EXPECT_TRUE(r->StopRun);
}

TEST_F(EndlessTest, RunStaticsReadEmptyOnceTheRunSceneIsGone) {
  LoadRun("EndlessRunOld");
  engine.scenes().Register("Empty", [](eng::Engine& e) {
    // Track objects and the older end screen left without a run.
    e.CreateObject("Obstacle")->AddComponent<game::Obstacle>();
    e.CreateObject("CoinSet")->AddComponent<game::coinsVisibleCheck>();
    e.CreateObject("Coin")->AddComponent<game::cointRotation>();
    e.CreateObject("levelFail")->AddComponent<game::levelFail>();
  });
  game::PlyerMStright::magnetEnabled = true;
  ASSERT_TRUE(engine.LoadSceneNow("Empty"));
  EXPECT_FALSE(game::LoopTrackCs::looptrackCs);
  EXPECT_FALSE(game::LoopTrackCs::mee);
  EXPECT_FALSE(game::PlyerMStright::mee);
  EXPECT_FALSE(game::PlyerMStright::playerStraight);
  EXPECT_FALSE(game::SmoothFollowCs::mee);
  EXPECT_FALSE(game::Gui_PlayArea::mee);
  EXPECT_FALSE(game::Gui_PlayArea::gui);
  EXPECT_FALSE(game::runAndJumpSound::mee);
  Seconds(3.0);  // the routines that wait for the runner find nothing, quietly
  EXPECT_FALSE(Logged("exception"));
  EXPECT_EQ(engine.Find("Obstacle")->transform().position(), glm::vec3(0.0f));
}

TEST_F(EndlessTest, AMagnetLeftOnInTheLastRunIsOffInTheNext) {
  game::PlyerMStright::magnetEnabled = true;
  LoadRun();
  EXPECT_FALSE(game::PlyerMStright::magnetEnabled);
}

TEST_F(EndlessTest, TwoObstaclesOnOneSpotSeparateAndTheOlderStays) {
  engine.AddService<eng::PhysicsService>();
  game::LoopTrackCs::looptrackCs.reset();
  eng::GameObject* o[2];
  for (int i = 0; i < 2; ++i) {
    o[i] = engine.CreateObject("Obstacle" + std::to_string(i));
    o[i]->SetTag("Obstacle");
    o[i]->transform().SetPosition({0.0f, 2.5f, 500.0f});
    o[i]->transform().SetLocalScale({6.0f, 5.0f, 3.0f});
    o[i]->AddComponent<eng::BoxCollider>()->SetTrigger(true);
    o[i]->AddComponent<eng::Rigidbody>()->SetKinematic(true);
    o[i]->AddComponent<game::Obstacle>();
  }
  Seconds(0.5);
  EXPECT_FLOAT_EQ(o[0]->transform().position().z, 500.0f);
  const float gap = o[1]->transform().position().z - 500.0f;
  EXPECT_GE(gap, 30.0f);
  EXPECT_LE(gap, 60.0f);  // it moved on only while they overlapped
  Seconds(0.5);
  EXPECT_FLOAT_EQ(o[1]->transform().position().z - 500.0f, gap);
}

TEST_F(EndlessTest, AGoatLevelAfterARunFallsAtTheEnginesGravity) {
  LoadRun();
  EXPECT_EQ(Physics().gravity(), glm::vec3(0.0f, -250.0f, 0.0f));
  ASSERT_TRUE(engine.LoadSceneNow("Village_Theme"));
  EXPECT_EQ(Physics().gravity(), glm::vec3(0.0f, -9.81f, 0.0f));
  // A body dropped in the level gains 9.81 units/s each second.
  eng::GameObject* crate = engine.CreateObject("DropTest");
  crate->transform().SetPosition({0.0f, 500.0f, 0.0f});
  crate->AddComponent<eng::BoxCollider>();
  auto* rb = crate->AddComponent<eng::Rigidbody>();
  Seconds(0.5);
  EXPECT_NEAR(rb->velocity().y, -4.9f, 0.3f);
  // And a second run sets its own again.
  LoadRun();
  EXPECT_EQ(Physics().gravity(), glm::vec3(0.0f, -250.0f, 0.0f));
}

TEST_F(EndlessTest, ResumeAndRetryRestoreTheStoredSoundSetting) {
  const struct {
    int muted;  // "ISSound"
    float after;
  } cases[] = {{1, 0.0f}, {0, 1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.muted);
    Prefs().SetInt("ISSound", c.muted);
    LoadRun();
    Frames(1);
    Tap(Director()->pauseButton.get());
    Frames(2);
    ASSERT_TRUE(Shown(Director()->pauseGUI));
    EXPECT_EQ(engine.time().timeScale, 0.0f);
    EXPECT_EQ(eng::AudioListener::volume(engine), 0.0f);
    Tap(Director()->pauseReset.get());
    Frames(2);
    EXPECT_FALSE(Shown(Director()->pauseGUI));
    EXPECT_EQ(engine.time().timeScale, 1.0f);
    EXPECT_EQ(eng::AudioListener::volume(engine), c.after);
    // Retry from the pause board too.
    Tap(Director()->pauseButton.get());
    Frames(2);
    Tap(Director()->pauseRetry.get());
    Frames(2);
    EXPECT_EQ(eng::AudioListener::volume(engine), c.after);
    EXPECT_EQ(game::GlobalVariables::g_sSceneToBeLoaded, "EndlessRun");
  }
}

}  // namespace
}  // namespace endless_test
