// The fixture server's fault lines and its executable.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cstdio>
#include <optional>

#include "net_fixture.h"

extern char** environ;

namespace {

using tools::Fault;
using tools::ParseFault;

TEST(AdServerFaults, GoodLinesParse) {
  using K = Fault::Kind;
  struct Case {
    const char* text;
    const char* path;
    Fault fault;
  };
  const Case cases[] = {
      {"/a.xml delay 2000", "/a.xml", {K::Delay, 2000, ""}},
      {"/a.xml refuse", "/a.xml", {K::Refuse, 0, ""}},
      {"/a.xml status 503   # busy", "/a.xml", {K::Status, 503, ""}},
      {"/a.xml truncate 100", "/a.xml", {K::Truncate, 100, ""}},
      {"* oversize 2000000", "*", {K::Oversize, 2000000, ""}},
      {"/r redirect file:///etc/passwd", "/r", {K::Redirect, 0, "file:///etc/passwd"}},
      {"/a.xml notutf8", "/a.xml", {K::NotUtf8, 0, ""}},
      {"/a.xml nest 100000", "/a.xml", {K::Nest, 100000, ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string why;
    const auto f = ParseFault(c.text, &why);
    ASSERT_TRUE(f) << why;
    EXPECT_EQ(f->path, c.path);
    EXPECT_EQ(f->fault, c.fault);
  }
}

TEST(AdServerFaults, BadLinesSayWhy) {
  const char* bad[] = {"",
                       "/a.xml",
                       "a.xml delay 5",
                       "/a.xml sleep 5",
                       "/a.xml delay",
                       "/a.xml delay -5",
                       "/a.xml delay 5ms",
                       "/a.xml status 42",
                       "/a.xml refuse now",
                       "/a.xml notutf8 1",
                       "/a.xml nest"};
  for (const char* text : bad) {
    std::string why;
    EXPECT_FALSE(ParseFault(text, &why)) << text;
    EXPECT_FALSE(why.empty()) << text;
  }
}

TEST(AdServerFaults, AFaultsFileNamesItsBadLine) {
  nettest::TempDir dir;
  dir.Write("faults", "# fixture faults\n/a.xml delay 10\n\n/b.xml status 404\n");
  std::vector<tools::FaultLine> out;
  std::string why;
  ASSERT_TRUE(tools::LoadFaults(dir.path() + "/faults", out, &why)) << why;
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[1].path, "/b.xml");
  dir.Write("bad", "/a.xml delay 10\n/b.xml teleport\n");
  EXPECT_FALSE(tools::LoadFaults(dir.path() + "/bad", out, &why));
  EXPECT_EQ(why.rfind("line 2: ", 0), 0u) << why;
  EXPECT_FALSE(tools::LoadFaults(dir.path() + "/none", out, &why));
}

TEST(AdServerFaults, AStarAppliesWherePathsHaveNoFaultOfTheirOwn) {
  nettest::TempDir dir;
  dir.Write("a.xml", "a");
  dir.Write("b.xml", "b");
  tools::AdServer server(dir.path());
  ASSERT_GT(server.Start(0), 0);
  server.AddFault("*", Fault{Fault::Kind::Status, 500, ""});
  server.AddFault("/b.xml", Fault{Fault::Kind::Delay, 1, ""});
  eng::CurlHttpService http;
  std::optional<eng::HttpReply> a, b;
  http.Get(server.Url("/a.xml"), 100, [&](const eng::HttpReply& r) { a = r; });
  http.Get(server.Url("/b.xml"), 100, [&](const eng::HttpReply& r) { b = r; });
  ASSERT_TRUE(nettest::PollUntil(http, [&] { return a && b; }));
  EXPECT_EQ(a->status, 500);
  EXPECT_EQ(b->body, "b");
}

// The two faults that change a file's bytes: capitals with their top bit set
// (lone bytes 0xC1 to 0xDA: no longer UTF-8) and a document nested deep.
TEST(AdServerFaults, NotUtf8AndDeepNesting) {
  nettest::TempDir dir;
  dir.Write("a.xml", "<GameData x=\"1\"/>");
  tools::AdServer server(dir.path());
  ASSERT_GT(server.Start(0), 0);
  server.AddFault("/a.xml", Fault{Fault::Kind::NotUtf8, 0, ""});
  server.AddFault("/deep.xml", Fault{Fault::Kind::Nest, 3, ""});
  eng::CurlHttpService http;
  std::optional<eng::HttpReply> a, deep;
  http.Get(server.Url("/a.xml"), 100, [&](const eng::HttpReply& r) { a = r; });
  http.Get(server.Url("/deep.xml"), 100, [&](const eng::HttpReply& r) { deep = r; });
  ASSERT_TRUE(nettest::PollUntil(http, [&] { return a && deep; }));
  EXPECT_EQ(a->body,
            "<\xC7"
            "ame\xC4"
            "ata x=\"1\"/>");
  EXPECT_EQ(deep->body, "<GameData><a><a><a></a></a></a></GameData>\n");
}

// The executable: --port 0 prints the port it took, serves the folder with
// the faults given, and ends cleanly on SIGTERM.
TEST(AdServerProgram, PrintsItsPortServesAndStopsOnSigterm) {
  nettest::TempDir dir;
  dir.Write("allcomman.xml", "<GameData/>");
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, out[1], 1);
  posix_spawn_file_actions_addclose(&fa, out[0]);
  std::vector<std::string> args = {GOAT_AD_SERVER,         "--root",    dir.path(), "--port", "0", "--fault",
                                   "/gone.xml status 410", "--seconds", "60"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, GOAT_AD_SERVER, &fa, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&fa);
  close(out[1]);
  FILE* f = fdopen(out[0], "r");
  char line[64] = {};
  ASSERT_NE(fgets(line, sizeof line, f), nullptr);
  fclose(f);
  const int port = std::atoi(line);
  ASSERT_GT(port, 0) << line;

  eng::CurlHttpService http;
  const std::string base = "http://127.0.0.1:" + std::to_string(port);
  std::optional<eng::HttpReply> ok, gone;
  http.Get(base + "/allcomman.xml", 100, [&](const eng::HttpReply& r) { ok = r; });
  http.Get(base + "/gone.xml", 100, [&](const eng::HttpReply& r) { gone = r; });
  EXPECT_TRUE(nettest::PollUntil(http, [&] { return ok && gone; }));
  kill(pid, SIGTERM);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  ASSERT_TRUE(ok && gone);
  EXPECT_EQ(ok->body, "<GameData/>");
  EXPECT_EQ(gone->status, 410);
}

TEST(AdServerProgram, ABadFaultIsAUsageError) {
  std::vector<std::string> args = {GOAT_AD_SERVER, "--root", "/tmp", "--fault", "/a.xml explode"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, GOAT_AD_SERVER, &fa, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&fa);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace
