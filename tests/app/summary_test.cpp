// The --summary option: its parsing, the scene trail, and the lines it writes
// at the end of a run.
#include "app/Summary.h"

#include <gtest/gtest.h>

#include <sstream>

#include "TempDir.h"
#include "app/HeadlessRun.h"
#include "app/Options.h"
#include "engine/prefs/PreferenceStore.h"

namespace {

TEST(SummaryOption, IsAFlagThatTakesNoValue) {
  EXPECT_FALSE(app::ParseOptions({}).options.summary);
  const app::ParsedOptions p = app::ParseOptions({"--summary", "--frames", "3"});
  ASSERT_TRUE(p.ok()) << p.error;
  EXPECT_TRUE(p.options.summary);
  EXPECT_EQ(p.options.frames, 3);
  EXPECT_NE(app::UsageText().find("--summary"), std::string::npos);
}

TEST(SceneTrail, ListsAReturnButNotAStay) {
  app::SceneTrail trail;
  for (const char* s : {"A", "A", "B", "B", "A", "", "C"}) trail.Note(s);
  EXPECT_EQ(trail.scenes(), (std::vector<std::string>{"A", "B", "A", "C"}));
}

TEST(SummaryText, NamesEveryFigureOnItsOwnLine) {
  app::RunSummary s;
  s.scenes = {"StartScene", "LoadingScene", "Village_Theme"};
  s.levelScore = 25;
  s.playedALevel = true;
  s.before = {50, 1, 1};
  s.after = {357, 2, 5};
  EXPECT_EQ(app::FormatSummary(s),
            "summary: scenes StartScene > LoadingScene > Village_Theme\n"
            "summary: level score 25\n"
            "summary: coins 50 -> 357 (first level's start -> end)\n"
            "summary: goats unlocked 1 -> 2\n"
            "summary: levels unlocked 1 -> 5\n");
  s.playedALevel = false;
  EXPECT_NE(app::FormatSummary(s).find("summary: level score - (no level played)\n"), std::string::npos);
  EXPECT_NE(app::FormatSummary(s).find("(start -> end)"), std::string::npos);
}

// A run that stays in the menu: the first-run defaults show as the change.
TEST(SummaryRun, AMenuRunReportsTheFirstRunDefaults) {
  testing_app::TempDir data;
  app::Options o;
  o.scene = "GoatSelectionScene";
  o.frames = 10;
  o.dataDir = data.path();
  o.summary = true;
  std::ostringstream out, err;
  ASSERT_EQ(app::RunHeadless(o, out, err), app::kExitOk) << err.str();
  EXPECT_EQ(out.str(),
            "summary: scenes GoatSelectionScene\n"
            "summary: level score - (no level played)\n"
            "summary: coins 0 -> 50 (start -> end)\n"
            "summary: goats unlocked 0 -> 1\n"
            "summary: levels unlocked 0 -> 1\n"
            "summary: ads: launch 1, config defaults, interstitials 0, rewarded 0 (paid 0), banner none, videos 0, notifications scheduled 14\n");
  o.summary = false;
  std::ostringstream quiet;
  ASSERT_EQ(app::RunHeadless(o, quiet, err), app::kExitOk);
  EXPECT_EQ(quiet.str(), "");
}

}  // namespace
