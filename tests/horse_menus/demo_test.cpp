// The horse menus' two demo scripts, played by the executable headless on a
// fresh save, with --summary.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Played {
  int exit = -1;
  std::string out, err;
};

Played Play(const std::string& script, const std::string& options) {
  char pattern[] = "/tmp/goat-horse-XXXXXX";
  Played r;
  if (!::mkdtemp(pattern)) return r;
  const std::filesystem::path dir = pattern;
  const std::string cmd = std::string("'") + GOAT_BINARY + "' --headless --seconds 60 --summary " + options +
                          " --data-dir '" + (dir / "data").string() + "' --script '" + GOAT_SOURCE_DIR +
                          "/scripts/demo/" + script + "' >'" + (dir / "out").string() + "' 2>'" +
                          (dir / "err").string() + "' </dev/null";
  const int status = std::system(cmd.c_str());
  r.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = ReadFile(dir / "out");
  r.err = ReadFile(dir / "err");
  std::filesystem::remove_all(dir);
  return r;
}

TEST(HorseDemo, WalksTheMenusFromTheMainMenuToTheFreeRoamLevel) {
  const Played r = Play("horse-menus.script", "--scene Menu");
  ASSERT_EQ(r.exit, 0) << r.err;
  EXPECT_NE(
      r.out.find("summary: scenes Menu > LoadingScene > StorePage > menu > LoadingScene > HorseSelection > "
                 "LoadingScene > Game\n"),
      std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("summary: horse menus: character Player3, coins 0 -> 0, characters unlocked 0 -> 0\n"),
            std::string::npos)
      << r.out;
  // The store was dragged to its top and released (it settles at 5.5).
  EXPECT_NE(r.err.find("]  :: 6.5\n"), std::string::npos);
  // Two accepted arrow releases, both plays on the main board.
  size_t nexts = 0;
  for (size_t at = r.err.find("] next....."); at != std::string::npos; at = r.err.find("] next.....", at + 1))
    ++nexts;
  EXPECT_EQ(nexts, 2u);
  EXPECT_EQ(r.err.find("no object '"), std::string::npos);
  EXPECT_EQ(r.err.find("no screen element"), std::string::npos);
  EXPECT_EQ(r.err.find("Exception in "), std::string::npos);
}

TEST(HorseDemo, BuysTheSecondCharacterAfterTheThirdProvesTooDear) {
  const Played r = Play("horse-buy.script", "--scene characterSelection --set-pref CoinsEarned=20000");
  ASSERT_EQ(r.exit, 0) << r.err;
  EXPECT_NE(r.out.find("summary: scenes characterSelection > LoadingScene > Game\n"), std::string::npos)
      << r.out;
  EXPECT_NE(
      r.out.find(
          "summary: horse menus: character Player2, coins 20000 -> 10000, characters unlocked 0 -> 1\n"),
      std::string::npos)
      << r.out;
  EXPECT_NE(r.err.find("] 2 hit.transform.name playOrBuys\n"), std::string::npos);  // too dear: nothing
  EXPECT_NE(r.err.find("] 1 hit.transform.name playOrBuys\n"), std::string::npos);
  EXPECT_EQ(r.err.find("no object '"), std::string::npos);
}

}  // namespace
