// The director's track loop on two bare groups: the leapfrog steps, the
// themes, the speed-ups, and the key and magnet re-arming.
#include "engine/anim/Animator.h"
#include "tests/endless/EndlessFixture.h"

namespace endless_test {
namespace {

class LeapfrogTest : public EndlessTest {
 protected:
  static constexpr float kEnd0 = 4566.0f;  // group 0's origin (its far end)

  game::LoopTrackCs* d = nullptr;
  eng::GameObject* group[2] = {};
  eng::GameObject* runner = nullptr;
  game::PlyerMStright* r = nullptr;
  eng::Animator* anim = nullptr;
  eng::GameObject* magnet = nullptr;
  eng::GameObject* key = nullptr;

  void SetUp() override {
    d = engine.CreateObject("LoopTrackCs")->AddComponent<game::LoopTrackCs>();
    for (int g = 0; g < 2; ++g) {
      group[g] = engine.CreateObject("Group" + std::to_string(g));
      // Group 1 starts far away, so that its first step shows.
      group[g]->transform().SetPosition({0.0f, 0.0f, g == 0 ? kEnd0 : -50000.0f});
      d->TrackGroup2[g] = group[g];
      game::LoopTrackCs::Tracks& tracks = g == 0 ? d->track1 : d->track2;
      for (int t = 0; t < 5; ++t) {
        tracks.themes.emplace_back(engine.CreateObject("Theme" + std::to_string(t), &group[g]->transform()));
        eng::GameObject* place = engine.CreateObject("KeyPlace" + std::to_string(t), &group[g]->transform());
        place->transform().SetLocalPosition({10.0f * static_cast<float>(t - 2), 2.0f, -4000.0f + 700.0f * t});
        tracks.keyPlaces.emplace_back(place);
      }
    }
    magnet = engine.CreateObject("Magnet");
    key = engine.CreateObject("Key");
    d->magnet = magnet;
    d->Key = key;
    runner = engine.CreateObject("Player");
    r = runner->AddComponent<game::PlyerMStright>();
    r->SetEnabled(false);  // only its speed matters here
    anim = runner->AddComponent<eng::Animator>();
    r->anim = anim;
    Frames(1);
    d->Player = runner;
  }

  void RunnerAt(float z) { runner->transform().SetPosition({0.0f, 1.0f, z}); }
  void StepAt(float z) {
    RunnerAt(z);
    d->TrackStep();
  }
  float Z(int g) const { return group[g]->transform().position().z; }
  static int Shown(const game::LoopTrackCs::Tracks& t) {
    int shown = -1, count = 0;
    for (size_t i = 0; i < t.themes.size(); ++i)
      if (t.themes[i]->activeSelf()) {
        shown = static_cast<int>(i);
        ++count;
      }
    return count == 1 ? shown : -1 - count;  // -1 - n: n themes shown
  }
};

TEST_F(LeapfrogTest, StepsAlternateBetweenTheGroupsWithOneSpeedUpEach) {
  // A runner short of g0.z - 150 (PlayerXpos = z - 150 against g0.z - 300)
  // moves nothing, however often the step runs.
  for (int i = 0; i < 5; ++i) StepAt(kEnd0 - 150.5f);
  EXPECT_FLOAT_EQ(Z(1), -50000.0f);
  EXPECT_FLOAT_EQ(r->PlayerVelocity, 90.0f);

  StepAt(kEnd0 - 150.0f);  // phase A: group 1 ahead of group 0
  EXPECT_FLOAT_EQ(Z(1), kEnd0 + 4766.0f);
  EXPECT_TRUE(d->bool1 && d->bool2);
  EXPECT_FLOAT_EQ(r->PlayerVelocity, 91.0f);
  EXPECT_NEAR(anim->speed, 1.01f, 1e-6f);
  EXPECT_TRUE(Logged("TrackGroup2[tnum1] Rotation After"));

  for (int i = 0; i < 5; ++i) StepAt(kEnd0);  // the same stretch: no further step
  EXPECT_FLOAT_EQ(r->PlayerVelocity, 91.0f);
  EXPECT_FLOAT_EQ(Z(0), kEnd0);

  StepAt(Z(1) - 150.0f);  // phase B: group 0 ahead of group 1
  EXPECT_FLOAT_EQ(Z(0), kEnd0 + 2 * 4766.0f);
  EXPECT_FALSE(d->bool1 || d->bool2);
  EXPECT_FLOAT_EQ(r->PlayerVelocity, 92.0f);
  EXPECT_NEAR(anim->speed, 1.02f, 1e-6f);
  EXPECT_TRUE(Logged("track is adding now..........."));

  StepAt(Z(0) - 150.0f);  // and group 1 again
  EXPECT_FLOAT_EQ(Z(1), kEnd0 + 3 * 4766.0f);
  EXPECT_FLOAT_EQ(r->PlayerVelocity, 93.0f);
}

TEST_F(LeapfrogTest, GroupZeroDrawsTheThemeAndGroupOneCopiesItAtTheNextStep) {
  const int first = d->randomTheme;
  ASSERT_GE(first, 0);
  ASSERT_LE(first, 4);
  EXPECT_EQ(Shown(d->track1), first);
  EXPECT_EQ(Shown(d->track2), -6);  // untouched until its first step: all five as the scene left them

  StepAt(kEnd0 - 150.0f);
  EXPECT_EQ(Shown(d->track2), first);

  // Before PlayerXpos passes 2000 the draws stay within 0 to 2, and the first
  // draw past it still does; only later draws use all five.
  StepAt(Z(1) - 150.0f);
  EXPECT_GE(d->randomTheme, 0);
  EXPECT_LE(d->randomTheme, 2);
  EXPECT_EQ(d->MaxRandomRange, 5);
  EXPECT_EQ(Shown(d->track1), d->randomTheme);
  EXPECT_EQ(Shown(d->track2), first);  // group 1 keeps its theme until its own step
}

TEST_F(LeapfrogTest, ThemeNumbersOutsideZeroToFourHideAllOrNothing) {
  const struct {
    int theme;
    int shownAfter;  // Shown(): -6 all five, -1 none
  } cases[] = {{5, -1}, {6, -1}, {7, -1}, {8, -6}, {-1, -6}, {2, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.theme);
    for (auto& t : d->track2.themes) t->SetActive(true);
    d->randomTheme = c.theme;
    d->restOfThemes(d->track2.themes);
    EXPECT_EQ(Shown(d->track2), c.shownAfter);
  }
}

TEST_F(LeapfrogTest, MagnetAndKeyShareOneArmingFlag) {
  magnet->transform().SetPosition({0.0f, 2.0f, 1000.0f});
  key->transform().SetPosition({0.0f, 2.0f, 1000.0f});
  const glm::vec3 keyAt = key->transform().position();
  StepAt(kEnd0 - 150.0f);
  EXPECT_TRUE(d->check1);  // phase A tests neither
  // Phase B past both: the magnet test takes the flag, the key stays put.
  RunnerAt(Z(1) - 150.0f);
  Frames(1);
  EXPECT_FALSE(d->check1);
  EXPECT_EQ(key->transform().position(), keyAt);
  // The magnet's routine re-arms after 50 s (40 would be the key's).
  Seconds(45.0);
  EXPECT_FALSE(d->check1);
  Seconds(5.1);
  EXPECT_TRUE(d->check1);

  // With the magnet gone, the next phase B step re-places the key in group 1.
  magnet->SetActive(false);
  d->magnet = nullptr;
  RunnerAt(Z(0) - 150.0f);  // phase A
  Frames(1);
  RunnerAt(Z(1) - 150.0f);  // phase B
  Frames(1);
  EXPECT_FALSE(d->check1);
  const size_t theme = static_cast<size_t>(d->randomTheme);
  EXPECT_EQ(key->transform().position(), d->track2.keyPlaces[theme]->transform().position());
  Seconds(39.9);
  EXPECT_FALSE(d->check1);
  Seconds(0.2);
  EXPECT_TRUE(d->check1);
}

}  // namespace
}  // namespace endless_test
