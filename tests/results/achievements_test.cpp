// Achievements in a timed level: targets and progress reset at load, the list
// rows, the unlock animation (states, jingle, flares) and the list's drag.
#include "support/GameplayManagerProbe.h"
#include "ResultsFixture.h"
#include "engine/core/MeshRenderer.h"

namespace {

using game::eGAME_STATE;

class AchievementsTest : public ResultsTest {
 protected:
  // Flares are found by name prefix. The badge's own _FlareParticle is left out because it is the
  // one they are compared against, not an effect on show, and objects marked for destruction are
  // skipped because they can still be in the engine's list.
  std::vector<eng::GameObject*> LiveFlares() {
    std::vector<eng::GameObject*> out;
    for (auto& o : engine.objects())
      if (o->name().rfind("AchievementFlare", 0) == 0 && o.get() != parts.badge->_FlareParticle.get() &&
          !o->destroyMarked() && o->activeInHierarchy())
        out.push_back(o.get());
    return out;
  }
  game::eGAME_STATE State() const { return gm->mGameState; }
  std::string BadgeTexture() { return parts.badge->GetComponent<eng::MeshRenderer>()->texture; }
  // Reaches achievement n's target now (4: fruit shops, 5: boxes, 6: banana trees ...).
  void Reach(int n) { SetAchievement(kProgress(), n, Achievement(kTarget(), n)); }
};

TEST_F(AchievementsTest, FirstLevelWritesTheTargetsAndEveryUnfinishedProgressStartsAtZero) {
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(Achievement(kTarget(), n), 0) << "fresh install, achievement " << n;
  // Progress left over from an earlier level: unfinished ones restart, done ones keep theirs.
  SetAchievement(kProgress(), 10, 7);
  // Achievement 7 is done and 10 is not, so the load must keep the 3 and turn the 7 into 0.
  SetAchievement(kProgress(), 7, 3);
  SetAchievement(kDone(), 7, 1);
  LoadPlaying();

  // The numbers are written out instead of taken from kTargets, so a change to that table shows up
  // here.
  const int targets[10] = {200, 500, 1, 15, 30, 20, 15, 5, 5, 10};
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(Achievement(kTarget(), n), targets[n - 1]) << "achievement " << n;
  EXPECT_EQ(Achievement(kProgress(), 10), 0) << "achievement 10 is reset too: the list handles all ten";
  EXPECT_EQ(Achievement(kProgress(), 7), 3);
  EXPECT_EQ(prefs().GetInt("SetGameDataFirstTime - Achievemnts", 0), 1);
  ASSERT_NE(game::AchievementsHandler::Instance(), nullptr) << "the level's achievement check needs it live";
  EXPECT_FALSE(parts.achievements->gameObject()->activeInHierarchy()) << "the list is hidden at load";
}

TEST_F(AchievementsTest, ListRowsShowTitlesAndProgressAndAReachedOneIsMarkedButShownOnce) {
  // The flag says that the first-time setup has been done, so the test writes the targets itself.
  prefs().SetInt("SetGameDataFirstTime - Achievemnts", 1);
  for (int n = 1; n <= 10; ++n) SetAchievement(kTarget(), n, game::AchievementsHandler::kTargets[n - 1]);
  SetAchievement(kDone(), 2, 1);
  LoadPlaying();
  // Progress made during the level, then the list opens.
  SetAchievement(kProgress(), 4, 15);
  // Progress has to be set after the load, which would put unfinished progress back to zero.
  SetAchievement(kProgress(), 5, 12);
  // Showing the list fills its rows at once. No frame runs before the checks, so the mark on
  // achievement 4 comes from the list and not from the level's own check.
  parts.achievements->gameObject()->SetActive(true);

  // Achievements count from 1 and the rows from 0. In a row, child 1 is the title, 2 the
  // description and 3 the progress.
  auto child = [&](int n, int c) {
    return parts.achievements->achievementObjects[static_cast<size_t>(n - 1)]
        ->transform()
        .GetChild(c)
        ->gameObject();
  };
  auto text = [&](int n, int c) { return child(n, c)->GetComponent<eng::ScreenText>()->text; };
  EXPECT_EQ(text(4, 1), parts.achievements->AchievementsTitle[3]);
  EXPECT_EQ(text(4, 2), parts.achievements->AchievementsDescription[3]);
  EXPECT_EQ(text(4, 3), "15/15");
  EXPECT_EQ(Achievement(kDone(), 4), 1) << "reached: marked when the list fills";
  EXPECT_EQ(text(5, 3), "12/30");
  EXPECT_EQ(Achievement(kDone(), 5), 0);
  EXPECT_FALSE(child(2, 3)->activeSelf()) << "a done achievement shows no progress";

  // Hiding and showing fills the rows again, and this time achievement 4 is already done.
  parts.achievements->gameObject()->SetActive(false);
  parts.achievements->gameObject()->SetActive(true);
  EXPECT_FALSE(child(4, 3)->activeSelf()) << "the next time its progress is hidden";
}

TEST_F(AchievementsTest, AnUnlockHoldsTheLevelForSixAndAHalfSecondsWithJingleAndFlare) {
  LoadPlaying();
  // Reach copies the target into the progress, so it works only once the load has written the
  // targets.
  Reach(4);
  Frames(1);  // the level's late check
  EXPECT_EQ(Achievement(kDone(), 4), 1);
  EXPECT_EQ(State(), eGAME_STATE::AchievementAnimation);
  EXPECT_EQ(BadgeTexture(), "achievement_badge_4");
  EXPECT_TRUE(jingleSource->isPlaying());
  ASSERT_TRUE(parts.badge->mg_FadeObj->activeSelf());

  // The waits below stop about 0.1 s to either side of each event. Whole frames make the sums
  // slightly short: 1.6, 0.8 and 0.2 s are 102, 51 and 13 frames, together 2.594 s, just after the
  // flare's start at 2.5 s.
  Seconds(1.6);
  EXPECT_NEAR(parts.badge->transform()->localScale().x, 3.0f, 1e-4f) << "grown after 1.5 s";
  Seconds(0.8);  // 2.4 s
  EXPECT_TRUE(LiveFlares().empty());
  Seconds(0.2);  // 2.6 s
  ASSERT_EQ(LiveFlares().size(), 1u);
  // The flare is a sibling of the badge, not its child, so the badge's growing and shrinking does
  // not scale it.
  EXPECT_EQ(LiveFlares()[0]->transform().parent(), parts.badge->transform()->parent());
  EXPECT_EQ(LiveFlares()[0]->transform().localPosition(), glm::vec3(0.0f, 0.0f, 6.0f));
  Seconds(2.8);  // 5.4 s
  EXPECT_EQ(LiveFlares().size(), 1u);
  Seconds(0.2);  // 5.6 s
  EXPECT_TRUE(LiveFlares().empty());
  EXPECT_EQ(State(), eGAME_STATE::AchievementAnimation);
  EXPECT_TRUE(jingleSource->isPlaying());
  Seconds(0.8);  // 6.4 s
  EXPECT_EQ(State(), eGAME_STATE::AchievementAnimation);
  Seconds(0.2);  // 6.6 s
  EXPECT_EQ(State(), eGAME_STATE::PlayState);
  EXPECT_FALSE(jingleSource->isPlaying()) << "the jingle stops at the end";
  EXPECT_EQ(parts.badge->transform()->localPosition(), glm::vec3(-4.0f, -2.0f, 5.0f)) << "gone to the left";
  EXPECT_GT(parts.badge->transform()->localScale().x, 0.0f) << "still shrinking: that takes 2 s from 5 s";
  Seconds(0.5);  // 7.1 s
  EXPECT_EQ(parts.badge->transform()->localScale(), glm::vec3(0.0f));
}

TEST_F(AchievementsTest, SeveralUnlocksInOneFrameKeepTheirTimingAndLeaveNoFlare) {
  LoadPlaying();
  // All three pass their targets before the frame runs, so one check starts three animations on
  // the same badge.
  for (int n : {4, 5, 6}) Reach(n);
  Frames(1);
  for (int n : {4, 5, 6}) EXPECT_EQ(Achievement(kDone(), n), 1) << "achievement " << n;
  EXPECT_EQ(State(), eGAME_STATE::AchievementAnimation);
  EXPECT_EQ(BadgeTexture(), "achievement_badge_6") << "the last unlock's badge shows";

  Seconds(2.6);
  EXPECT_EQ(LiveFlares().size(), 3u) << "each unlock makes its flare at 2.5 s";
  Seconds(2.8);  // 5.4 s
  EXPECT_EQ(LiveFlares().size(), 3u);
  Seconds(0.2);  // 5.6 s
  EXPECT_TRUE(LiveFlares().empty()) << "every flare is removed at 5.5 s";
  // The badge's own list must empty too, not just the scene.
  EXPECT_TRUE(parts.badge->flares().empty());
  Seconds(0.8);
  // The hold still ends 6.5 s after the shared start; three unlocks do not queue up to three times
  // that.
  EXPECT_EQ(State(), eGAME_STATE::AchievementAnimation);
  Seconds(0.2);
  EXPECT_EQ(State(), eGAME_STATE::PlayState);
  EXPECT_FALSE(jingleSource->isPlaying());
}

TEST_F(AchievementsTest, UnlocksStartedAtDifferentTimesEachRemoveTheirOwnFlare) {
  LoadPlaying();
  // Started directly, so the test picks the moments and no progress is involved. On the first
  // one's clock, its flare lives from 2.5 to 5.5 s and the second one's from 3.5 to 6.5 s.
  parts.badge->StartAnimationForAchievements(4);
  Seconds(1.0);
  parts.badge->StartAnimationForAchievements(5);
  Seconds(1.6);  // 2.6 s after the first, 1.6 s after the second
  EXPECT_EQ(LiveFlares().size(), 1u);
  Seconds(1.0);  // 3.6 / 2.6
  EXPECT_EQ(LiveFlares().size(), 2u);
  Seconds(2.0);  // 5.6 / 4.6: the first one's flare is gone, the second's stays
  ASSERT_EQ(LiveFlares().size(), 1u);
  // InsObj refers to the flare made last, so the survivor is the second one's.
  EXPECT_EQ(LiveFlares()[0], parts.badge->InsObj.get());
  Seconds(1.0);  // 6.6 / 5.6
  EXPECT_TRUE(LiveFlares().empty());
}

TEST_F(AchievementsTest, TheEndLeavesAWonOrLostLevelWhereItIsButStopsTheJingle) {
  for (eGAME_STATE reached : {eGAME_STATE::GameWinState, eGAME_STATE::GameOverState}) {
    LoadPlaying();
    Reach(4);
    Frames(1);
    ASSERT_EQ(State(), eGAME_STATE::AchievementAnimation);
    Seconds(3.0);
    game::GameplayManagerProbe::SetState(*gm, reached);
    Seconds(4.0);
    EXPECT_EQ(State(), reached) << static_cast<int>(reached);
    EXPECT_FALSE(jingleSource->isPlaying());
    SetAchievement(kDone(), 4, 0);
  }
}

// An unlock that arrives with the hit that wins the level (the badge's
// animation starting after the win) must not take the level out of its end
// state: the animation holds the level only from play.
TEST_F(AchievementsTest, AnUnlockArrivingWithTheWinningHitLeavesTheLevelWonAndPaidOnce) {
  LoadPlaying();
  const int before = Wallet();
  WinWith(120, 10.0f);  // the page shows and pays
  ASSERT_EQ(State(), eGAME_STATE::GameWinState);
  const int paid = Wallet();
  ASSERT_GT(paid, before);

  parts.badge->StartAnimationForAchievements(4);
  EXPECT_EQ(State(), eGAME_STATE::GameWinState);
  EXPECT_TRUE(engine.log().HasLine("GameplayManager: no change of state from 5 to 8"));
  Seconds(8.0);  // past the animation's end
  EXPECT_EQ(State(), eGAME_STATE::GameWinState) << "the end of the animation returns only from itself";
  EXPECT_TRUE(gm->IsLevelOver());
  EXPECT_EQ(Wallet(), paid) << "the level-complete page pays once";
  EXPECT_FALSE(jingleSource->isPlaying());
}

// Changes the table refuses leave the state where it is, each pair logged once.
TEST_F(AchievementsTest, ARefusedChangeOfStateIsLoggedOnceAndChangesNothing) {
  using S = eGAME_STATE;
  LoadPlaying();
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(gm->ChangeState(S::TaskState)) << "the briefing comes only at the start";
    EXPECT_FALSE(gm->ChangeState(S::InitialState));
  }
  EXPECT_EQ(State(), S::PlayState);
  EXPECT_EQ(engine.log().Count("GameplayManager: no change of state from 3 to 9"), 1u);
  EXPECT_EQ(engine.log().Count("GameplayManager: no change of state from 3 to 0"), 1u);
  ASSERT_TRUE(gm->ChangeState(S::GameOverState));
  EXPECT_FALSE(gm->ChangeState(S::GameWinState)) << "the first end state wins";
  EXPECT_FALSE(gm->ChangeState(S::PlayState));
  EXPECT_EQ(State(), S::GameOverState);
}

TEST_F(AchievementsTest, AnAchievementWithoutABadgePlaysNothing) {
  LoadPlaying();
  // There are ten achievements, so 11 is the first number without a badge.
  parts.badge->StartAnimationForAchievements(11);
  EXPECT_EQ(State(), eGAME_STATE::PlayState);
  EXPECT_FALSE(jingleSource->isPlaying());
  // Longer than a whole animation, so a flare or state change that came late would be caught.
  Seconds(7.0);
  EXPECT_TRUE(LiveFlares().empty());
  EXPECT_EQ(State(), eGAME_STATE::PlayState);
}

TEST_F(AchievementsTest, TheShownListMarksReachedAchievementsSilently) {
  LoadPlaying();
  parts.achievements->gameObject()->SetActive(true);
  Reach(9);
  game::GameplayManagerProbe::SetState(*gm, eGAME_STATE::PauseState);  // the level's own check rests
  Frames(1);
  EXPECT_EQ(Achievement(kDone(), 9), 1);
  EXPECT_TRUE(Logged("Achievements Completed -- "));
  EXPECT_FALSE(jingleSource->isPlaying()) << "no animation for this mark";
}

// The drag, on a list of its own: 30 pixels a frame move it 0.318 units a
// frame; after the release the steps shrink by 0.9 a frame.
TEST(AchievementListDrag, FollowsThePointerGlidesAndSpringsBack) {
  eng::Engine engine;
  game::SetWorld(&engine);
  auto* obj = engine.CreateObject("List");
  auto* list = obj->AddComponent<game::AchievementsHandler>();
  // With no rows to fill, the list needs no row objects and only the drag is at work.
  list->m_iTotalAchievements = 0;
  auto* rows = engine.CreateObject("Rows");
  rows->transform().SetLocalPosition({0.0f, 2.0f, 0.0f});
  list->dragObj = rows;
  list->LowerLimit = 0.0f;
  list->UpperLimit = 10.0f;
  auto y = [&] { return rows->transform().localPosition().y; };
  auto frame = [&](eng::InputEvent::Type type, float py) {
    engine.input().Push({type, 0, {400.0f, py}, ""});
    engine.Step(1.0 / 64.0);
  };
  using T = eng::InputEvent::Type;

  frame(T::MouseDown, 100.0f);
  EXPECT_FLOAT_EQ(y(), 2.0f) << "a press moves nothing in its first frame";
  float last = y();
  for (int i = 1; i <= 3; ++i) {
    frame(T::MouseMove, 100.0f + 30.0f * static_cast<float>(i));
    EXPECT_NEAR(y() - last, 0.318f, 1e-4f);
    last = y();
  }
  // The release is at the last move's height, 190, so this frame holds glide alone: 0.318 * 0.9 =
  // 0.286, then 0.258 in the next.
  frame(T::MouseUp, 190.0f);
  EXPECT_NEAR(y() - last, 0.286f, 1e-3f);
  last = y();
  engine.Step(1.0 / 64.0);
  EXPECT_NEAR(y() - last, 0.258f, 1e-3f);

  // Past the upper limit it springs back toward it.
  rows->transform().SetLocalPosition({0.0f, 12.0f, 0.0f});
  // Clears what is left of the glide, so only the spring moves the list.
  list->offset = 0.0f;
  engine.Step(1.0 / 64.0);
  // A frame takes back 10/64 of the excess: 2 units past the limit shrink by 0.3125, to 11.6875.
  EXPECT_NEAR(y(), 12.0f - 2.0f * (10.0f / 64.0f), 1e-4f);
  for (int i = 0; i < 120; ++i) engine.Step(1.0 / 64.0);
  EXPECT_NEAR(y(), 10.0f, 1e-3f);
  // The engine is local to this test, so the world must let go of it before it is destroyed.
  game::SetWorld(nullptr);
}

}  // namespace
