// The --summary option: its parsing, the scene trail, and the lines it writes
// at the end of a run.
#include "app/Summary.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "TempDir.h"
#include "app/HeadlessRun.h"
#include "app/Options.h"
#include "engine/prefs/PreferenceStore.h"

namespace {

// Pins the run summary from the bottom up: flag parsing, the scene trail and the formatter are
// checked on hand-made values, then a headless run joins them through a temporary data directory.
// The multi-line texts are compared whole, so wording, spacing and line order all count as
// behaviour.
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
  // A name equal to the one before it adds nothing, and neither does the empty name, but A after B
  // is a new visit. Seven notes therefore leave four entries.
  for (const char* s : {"A", "A", "B", "B", "A", "", "C"}) trail.Note(s);
  EXPECT_EQ(trail.scenes(), (std::vector<std::string>{"A", "B", "A", "C"}));
}

TEST(SummaryText, NamesEveryFigureOnItsOwnLine) {
  app::RunSummary s;
  s.scenes = {"StartScene", "LoadingScene", "Village_Theme"};
  s.levelScore = 25;
  s.playedALevel = true;
  // The three numbers are coins, goats and levels in that order, as the expected text below shows.
  s.before = {50, 1, 1};
  s.after = {357, 2, 5};
  EXPECT_EQ(app::FormatSummary(s),
            "summary: scenes StartScene > LoadingScene > Village_Theme\n"
            "summary: level score 25\n"
            "summary: coins 50 -> 357 (first level's start -> end)\n"
            "summary: goats unlocked 1 -> 2\n"
            "summary: levels unlocked 1 -> 5\n");
  // The score of 25 is still in the struct, but the flag decides: a dash is printed, and the coins
  // line drops its wording about the first level.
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
            "summary: ads: launch 1, config defaults, interstitials 0, rewarded 0 (paid 0), banner none, "
            "menu ads 0, videos 0, notifications scheduled 14\n");
  o.summary = false;
  std::ostringstream quiet;
  ASSERT_EQ(app::RunHeadless(o, quiet, err), app::kExitOk);
  EXPECT_EQ(quiet.str(), "");
}

// A run of the endless mode adds its own line: the run keys stored before the
// run (a run starts with 10) and the wallet, before and at the end.
TEST(SummaryRun, AnEndlessRunAddsItsLine) {
  testing_app::TempDir data;
  app::Options o;
  o.scene = "EndlessRun";
  o.frames = 120;
  o.dataDir = data.path();
  o.summary = true;
  o.prefs = {{"totalKeys", 1}, {"TotalScoreInGame", 40}, {"bestDist", 5000}};
  std::ostringstream out, err;
  ASSERT_EQ(app::RunHeadless(o, out, err), app::kExitOk) << err.str();
  const std::string text = out.str();
  const size_t at = text.find("summary: endless: distance ");
  ASSERT_NE(at, std::string::npos) << text;
  const std::string line = text.substr(at, text.find('\n', at) - at);
  int distance = 0, best = 0, coins = 0, k0 = 0, k1 = 0, w0 = 0, w1 = 0;
  ASSERT_EQ(std::sscanf(line.c_str(),
                        "summary: endless: distance %d, best %d, coins %d, keys %d -> %d, wallet %d -> %d",
                        &distance, &best, &coins, &k0, &k1, &w0, &w1),
            7)
      << line;
  EXPECT_GT(distance, 1776);  // two seconds of running
  EXPECT_EQ(best, 5000);      // not beaten
  EXPECT_EQ(k0, 1);
  EXPECT_EQ(k1, 10);
  EXPECT_EQ(w0, 40);
  EXPECT_EQ(w1, 40);  // nothing paid before the try-again board
}

}  // namespace
