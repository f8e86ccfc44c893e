// A whole launch of the executable against an ad server that misbehaves: the
// fixture server with a fault on every path or on the common file, a closed
// loopback port, redirects to a file: address and to a closed port. Each run
// accepts the terms page, reaches the goat menu on the built-in values, ends
// within a bound of wall time (a hung request would hold it far longer), and
// writes nothing but its store: the temporary home (the default data folder
// lives in it), and the temporary folder, are listed before and after.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "Shell.h"
#include "TempDir.h"
#include "tools/ad-server/AdServer.h"

namespace {

namespace fs = std::filesystem;

using testing_app::Quote;
using testing_app::ReadFile;

// Every file and folder below `root`, relative to it.
std::set<std::string> Listing(const std::string& root) {
  std::set<std::string> out;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    out.insert(fs::relative(it->path(), root).string());
  return out;
}

// A loopback port that nothing listens on: bound, read, closed.
int ClosedPort() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  if (s < 0 || bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
      getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) != 0)
    return -1;
  close(s);
  return ntohs(a.sin_port);
}

struct ServerCase {
  const char* name;
  std::vector<std::string> faults;  // "PATH KIND [ARG]"; "{closed}" is a closed port's number
  bool closedPortBase = false;      // --ad-server is a closed port instead of the server
  bool loaded = false;              // the configuration is read (the run without a fault)
  // The road ends within the run with a line that says why (a reply slower
  // than the timeout is still awaited when the run ends: the in-process
  // tests of tests/ads shorten the timeout to see it expire).
  bool ends = true;
};

const ServerCase kCases[] = {
    {"NoFault", {}, false, true},
    {"ConnectionRefused", {}, true},
    {"ClosedMidReply", {"* refuse"}},
    {"NotFound", {"* status 404"}},
    {"ServerError", {"* status 500"}},
    {"SlowerThanTheTimeout", {"* delay 40000"}, false, false, false},  // the game gives up after 30 s
    {"CutOffMidBody", {"/allcomman.xml truncate 200"}},
    {"TenMegabytesOfXml", {"/allcomman.xml oversize 10485760"}},
    {"RedirectToAFile", {"* redirect file:///etc/passwd"}},
    {"RedirectToAClosedPort", {"* redirect http://127.0.0.1:{closed}/allcomman.xml"}},
    {"NotUtf8", {"/allcomman.xml notutf8"}},
    {"DeepNesting", {"/allcomman.xml nest 100000"}},
};

// The configuration the server holds: a whole common file and a country reply.
const char* kCommon =
    R"(<GameData><PopUpLvls RateInLvls="2_5" ShareInLvls="3" Unlockupgradevideo="1_2"/>)"
    R"(<Coins RateCoins="40" ShareCoins="30"/><AdType RotationType="2_3" RotationRewardType="2_3"/>)"
    R"(<Desc RateDesc="Rate us" ShareDesc="Share us"/>)"
    R"(<Addelay lcaddelay="0.5" lfaddelay="1" prelfdelay="0" upldelay="2" Addelay="45" AdStartdelay="20"/>)"
    R"(<shareLink urlFB="https://share.test/goat"/><AdIn pages="1_0_0_4_0_6" startFrom="0"/></GameData>)";

class FailingServerTest : public ::testing::TestWithParam<ServerCase> {};

TEST_P(FailingServerTest, TheLaunchReachesTheMenuOnBuiltInValuesAndWritesOnlyItsStore) {
  const ServerCase& c = GetParam();
  testing_app::TempDir root, home, tmp, scratch;
  fs::create_directories(root / "apps");
  std::ofstream(root / "allcomman.xml") << kCommon;
  std::ofstream(root / "geoip.json") << R"({"country":"Norway"})";  // no per-application file: 404
  tools::AdServer server(root.path());
  const int port = server.Start(0);
  ASSERT_GT(port, 0);
  const int closed = ClosedPort();
  ASSERT_GT(closed, 0);
  for (std::string line : c.faults) {
    if (const auto at = line.find("{closed}"); at != std::string::npos)
      line.replace(at, 8, std::to_string(closed));
    std::string why;
    const auto f = tools::ParseFault(line, &why);
    ASSERT_TRUE(f) << line << ": " << why;
    server.AddFault(f->path, f->fault);
  }
  const std::string base = c.closedPortBase ? "http://127.0.0.1:" + std::to_string(closed)
                                            : "http://127.0.0.1:" + std::to_string(port);
  const std::string script = scratch / "accept.script";
  std::ofstream(script) << "at 0 network on\nat 1 tap AcceptBtn\n";

  const std::set<std::string> homeBefore = Listing(home.path()), tmpBefore = Listing(tmp.path());
  ASSERT_TRUE(homeBefore.empty() && tmpBefore.empty());
  // No --data-dir: the default data folder, $XDG_DATA_HOME/goat, inside the home.
  const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY HOME=" + Quote(home.path()) +
                          " XDG_DATA_HOME=" + Quote(home / ".local/share") + " TMPDIR=" + Quote(tmp.path()) +
                          " " + Quote(GOAT_BINARY) + " --headless --seconds 12 --summary --ad-server " +
                          Quote(base) + " --script " + Quote(script) + " >" + Quote(scratch / "out.txt") +
                          " 2>" + Quote(scratch / "err.txt") + " </dev/null";
  const auto start = std::chrono::steady_clock::now();
  const int status = std::system(cmd.c_str());
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const std::string out = ReadFile(scratch / "out.txt"), err = ReadFile(scratch / "err.txt");

  ASSERT_TRUE(WIFEXITED(status)) << err;
  EXPECT_EQ(WEXITSTATUS(status), 0) << err;
  EXPECT_LT(wall, 25.0) << "the run waited on the server";
  EXPECT_NE(out.find("summary: scenes StartScene > LoadingScene > GoatSelectionScene"), std::string::npos)
      << out;
  EXPECT_NE(out.find(c.loaded ? ", config loaded," : ", config defaults,"), std::string::npos) << out;
  if (!c.loaded && c.ends) {
    const bool fetched = err.find("XML downloading error") != std::string::npos ||
                         err.find("XML reading error") != std::string::npos;
    EXPECT_TRUE(fetched) << "no line tells why the configuration was not read:\n" << err;
  }

  // Only the store, in the data folder.
  std::set<std::string> added;
  for (const std::string& p : Listing(home.path()))
    if (!homeBefore.count(p)) added.insert(p);
  std::set<std::string> unexpected;
  for (const std::string& p : added) {
    const bool folder = p == ".local" || p == ".local/share" || p == ".local/share/goat";
    if (!folder && p.rfind(".local/share/goat/prefs.sqlite", 0) != 0) unexpected.insert(p);
  }
  EXPECT_TRUE(added.count(".local/share/goat/prefs.sqlite")) << "the store is missing";
  EXPECT_EQ(unexpected, std::set<std::string>{});
  EXPECT_EQ(Listing(tmp.path()), tmpBefore);
}

INSTANTIATE_TEST_SUITE_P(Faults, FailingServerTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ServerCase>& i) {
                           return std::string(i.param.name);
                         });

}  // namespace
