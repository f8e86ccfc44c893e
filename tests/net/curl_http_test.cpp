// The libcurl service against the loopback fixture server: what comes back
// for good replies and for every way a download can go wrong.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "engine/core/Engine.h"
#include "net_fixture.h"

namespace {

using eng::CurlHttpService;
using eng::HttpReply;
using nettest::PollUntil;
using tools::Fault;

class CurlHttp : public ::testing::Test {
 protected:
  void SetUp() override {
    files.Write("allcomman.xml", "<GameData><AdType RotationType=\"2_3\"/></GameData>");
    files.Write("big.bin", std::string(5000, 'b'));
    ASSERT_GT(server.Start(0), 0);
  }

  // One GET, polled to its end.
  HttpReply Fetch(CurlHttpService& http, const std::string& url, std::size_t cap = 1u << 20) {
    std::optional<HttpReply> got;
    int calls = 0;
    http.Get(url, cap, [&](const HttpReply& r) {
      got = r;
      ++calls;
    });
    EXPECT_TRUE(PollUntil(http, [&] { return got.has_value(); })) << url;
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(http.InFlight(), 0u);
    return got.value_or(HttpReply{});
  }

  nettest::TempDir files;
  tools::AdServer server{files.path()};
};

TEST_F(CurlHttp, AWholeReplyComesBackWithItsBody) {
  CurlHttpService http;
  const HttpReply r = Fetch(http, server.Url("/allcomman.xml"));
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, "<GameData><AdType RotationType=\"2_3\"/></GameData>");
  EXPECT_TRUE(r.error.empty());
  EXPECT_EQ(server.Hits("/allcomman.xml"), 1);
}

// Every failure: ok false, no body, a reason for the log, and the status the
// server sent (0 when no reply arrived).
TEST_F(CurlHttp, EveryFailureIsReportedWithAReasonAndNoBody) {
  const std::string refusedUrl =
      "http://127.0.0.1:" + std::to_string(nettest::ClosedPort()) + "/allcomman.xml";
  server.AddFault("/refuse.xml", Fault{Fault::Kind::Refuse, 0, ""});
  server.AddFault("/truncated.xml", Fault{Fault::Kind::Truncate, 10, ""});
  files.Write("truncated.xml", std::string(400, 't'));
  server.AddFault("/huge.xml", Fault{Fault::Kind::Oversize, 3u << 20, ""});
  server.AddFault("/busy.xml", Fault{Fault::Kind::Status, 503, ""});
  server.AddFault("/to-file.xml", Fault{Fault::Kind::Redirect, 0, "file:///etc/passwd"});
  server.AddFault("/to-ftp.xml", Fault{Fault::Kind::Redirect, 0, "ftp://127.0.0.1/x"});
  for (int i = 0; i < 6; ++i)  // /r0 -> /r1 -> ... -> /r6: six redirects
    server.AddFault("/r" + std::to_string(i), Fault{Fault::Kind::Redirect, 0, "/r" + std::to_string(i + 1)});
  files.Write("r6", "end of the chain");

  struct Case {
    const char* name;
    std::string url;
    std::size_t cap;
    long status;
    const char* why;  // a part of the reason
  };
  const std::string tlsUrl = "https://127.0.0.1:" + std::to_string(server.port()) + "/allcomman.xml";
  const Case cases[] = {
      {"missing file", server.Url("/nothing-here.xml"), 1u << 20, 404, "HTTP status 404"},
      {"path outside the folder", server.Url("/%2e%2e/etc/passwd"), 1u << 20, 404, "HTTP status 404"},
      {"nobody listening", refusedUrl, 1u << 20, 0, "onnect"},
      {"closed before the reply", server.Url("/refuse.xml"), 1u << 20, 200, "closed"},
      {"truncated reply", server.Url("/truncated.xml"), 1u << 20, 200, "closed"},
      {"announced size over the cap", server.Url("/huge.xml"), 1u << 20, 200, "size cap"},
      {"file over the cap", server.Url("/big.bin"), 4000, 200, "size cap"},
      {"server error", server.Url("/busy.xml"), 1u << 20, 503, "HTTP status 503"},
      {"redirect to file:", server.Url("/to-file.xml"), 1u << 20, 302, "rotocol \"file\""},
      {"redirect to ftp:", server.Url("/to-ftp.xml"), 1u << 20, 302, "rotocol \"ftp\""},
      {"six redirects", server.Url("/r0"), 1u << 20, 302, "redirect"},
      {"not http", "file:///etc/passwd", 1u << 20, 0, "rotocol \"file\""},
      {"tls to a plain server", tlsUrl, 1u << 20, 0, "SSL"},
  };
  CurlHttpService http;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HttpReply r = Fetch(http, c.url, c.cap);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.body.empty());
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(r.status, c.status) << r.error;
    EXPECT_NE(r.error.find(c.why), std::string::npos) << r.error;
  }
}

TEST_F(CurlHttp, ASizeCapFailureSaysSo) {
  CurlHttpService http;
  server.AddFault("/huge.xml", Fault{Fault::Kind::Oversize, 3u << 20, ""});
  EXPECT_NE(Fetch(http, server.Url("/huge.xml")).error.find("size cap"), std::string::npos);
  EXPECT_NE(Fetch(http, server.Url("/big.bin"), 4999).error.find("size cap"), std::string::npos);
  const HttpReply exact = Fetch(http, server.Url("/big.bin"), 5000);  // the cap itself is allowed
  EXPECT_TRUE(exact.ok) << exact.error;
  EXPECT_EQ(exact.body.size(), 5000u);
}

TEST_F(CurlHttp, FiveRedirectsAreFollowed) {
  for (int i = 0; i < 5; ++i)
    server.AddFault("/r" + std::to_string(i), Fault{Fault::Kind::Redirect, 0, "/r" + std::to_string(i + 1)});
  files.Write("r5", "end of the chain");
  CurlHttpService http;
  const HttpReply r = Fetch(http, server.Url("/r0"));
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.body, "end of the chain");
}

TEST_F(CurlHttp, ASlowReplyFailsAtTheTotalTimeout) {
  server.AddFault("/slow.xml", Fault{Fault::Kind::Delay, 3000, ""});
  CurlHttpService::Limits limits;
  limits.totalTimeoutMs = 300;
  CurlHttpService http(limits);
  const auto start = std::chrono::steady_clock::now();
  const HttpReply r = Fetch(http, server.Url("/slow.xml"));
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("imed out"), std::string::npos) << r.error;
  EXPECT_LT(took, 2.0);
  // A delay inside the limit is only a delay.
  server.ClearFaults();
  server.AddFault("/slow.xml", Fault{Fault::Kind::Delay, 50, ""});
  files.Write("slow.xml", "<late/>");
  EXPECT_EQ(Fetch(http, server.Url("/slow.xml")).body, "<late/>");
}

TEST(CurlHttpLimits, TheDefaultsAreTheGamesLimits) {
  CurlHttpService http;
  EXPECT_EQ(http.limits().connectTimeoutMs, 10'000);
  EXPECT_EQ(http.limits().totalTimeoutMs, 30'000);
  EXPECT_EQ(http.limits().maxRedirects, 5);
}

// Replies come from a poll of a later frame, never from Get itself, and a
// cancelled request never calls back.
TEST_F(CurlHttp, RepliesArriveAtALaterFramesPollAndCancelledOnesNever) {
  eng::Engine engine;
  auto& http = engine.AddService<CurlHttpService>();
  ASSERT_EQ(eng::HttpService::Of(engine), &http);
  long answeredInFrame = -1;
  int cancelledCalls = 0;
  const auto kept = http.Get(server.Url("/allcomman.xml"), 1u << 20,
                             [&](const HttpReply& r) { answeredInFrame = engine.time().frameCount(); });
  const auto dropped =
      http.Get(server.Url("/big.bin"), 1u << 20, [&](const HttpReply&) { ++cancelledCalls; });
  EXPECT_NE(kept, 0u);
  EXPECT_NE(kept, dropped);
  EXPECT_EQ(http.InFlight(), 2u);
  http.Cancel(dropped);
  http.Cancel(dropped);  // a second cancel is harmless
  EXPECT_EQ(http.InFlight(), 1u);
  EXPECT_EQ(answeredInFrame, -1);  // not inside Get
  engine.Step(1.0 / 64);
  EXPECT_EQ(answeredInFrame, -1);  // not in the first frame's poll
  for (int i = 0; i < 500 && answeredInFrame < 0; ++i) {
    http.Wait(10);
    engine.Step(1.0 / 64);
  }
  EXPECT_GE(answeredInFrame, 2);
  EXPECT_EQ(cancelledCalls, 0);
  EXPECT_EQ(http.InFlight(), 0u);
}

// Three downloads side by side, and a callback that starts the next one.
TEST_F(CurlHttp, RequestsRunSideBySideAndACallbackMayStartAnother) {
  CurlHttpService http;
  server.AddFault("/slow.xml", Fault{Fault::Kind::Delay, 200, ""});
  files.Write("slow.xml", "slow");
  std::vector<std::string> order;
  http.Get(server.Url("/slow.xml"), 1u << 20, [&](const HttpReply& r) { order.push_back("slow:" + r.body); });
  http.Get(server.Url("/allcomman.xml"), 1u << 20, [&](const HttpReply& r) {
    order.push_back(std::string("common:") + (r.ok ? "ok" : r.error));
    http.Get(server.Url("/big.bin"), 1u << 20,
             [&](const HttpReply& b) { order.push_back("big:" + std::to_string(b.body.size())); });
  });
  http.Get(server.Url("/missing"), 1u << 20,
           [&](const HttpReply& r) { order.push_back("missing:" + std::to_string(r.status)); });
  EXPECT_EQ(http.InFlight(), 3u);
  ASSERT_TRUE(PollUntil(http, [&] { return order.size() == 4; }));
  ASSERT_EQ(order.back(), "slow:slow");  // the slow one did not hold the others up
  EXPECT_NE(std::find(order.begin(), order.end(), "common:ok"), order.end());
  EXPECT_NE(std::find(order.begin(), order.end(), "big:5000"), order.end());
  EXPECT_NE(std::find(order.begin(), order.end(), "missing:404"), order.end());
}

TEST_F(CurlHttp, OfflineOverrideFailsEveryRequestWithoutTheNetwork) {
  CurlHttpService http;
  http.SetReachableOverride(false);
  EXPECT_FALSE(http.IsReachable());
  const HttpReply r = Fetch(http, server.Url("/allcomman.xml"));
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, "offline");
  EXPECT_EQ(server.Hits("/allcomman.xml"), 0);
  http.SetReachableOverride(true);
  EXPECT_TRUE(http.IsReachable());
  EXPECT_TRUE(Fetch(http, server.Url("/allcomman.xml")).ok);
  http.SetReachableOverride(std::nullopt);
  EXPECT_EQ(http.IsReachable(), eng::NonLoopbackInterfaceUp());
}

TEST_F(CurlHttp, ACallbackThatThrowsIsLoggedAndTheOthersStillRun) {
  eng::Log log;
  CurlHttpService http;
  int second = 0;
  http.Get(server.Url("/allcomman.xml"), 1u << 20,
           [](const HttpReply&) { throw std::runtime_error("boom"); });
  http.Get(server.Url("/allcomman.xml"), 1u << 20, [&](const HttpReply&) { ++second; });
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (http.InFlight() > 0 && std::chrono::steady_clock::now() < end) {
    http.Wait(10);
    http.Poll(&log);
  }
  EXPECT_EQ(second, 1);
  EXPECT_TRUE(log.Contains("threw: boom"));
}

}  // namespace

namespace {

// https against fixture servers with certificates of their own: trusted and
// for this host it works; not trusted, or made out for another host, it fails.
TEST(CurlHttps, ThePeerAndItsHostNameAreVerified) {
  nettest::TempDir files;
  files.Write("allcomman.xml", "<GameData/>");
  tools::AdServer good(files.path(), tools::AdServer::Tls{"127.0.0.1"});
  tools::AdServer elsewhere(files.path(), tools::AdServer::Tls{"elsewhere.invalid"});
  ASSERT_TRUE(good.tlsReady());
  ASSERT_TRUE(elsewhere.tlsReady());
  ASSERT_GT(good.Start(0), 0);
  ASSERT_GT(elsewhere.Start(0), 0);
  ASSERT_EQ(good.Url("/a").rfind("https://127.0.0.1:", 0), 0u);

  auto fetch = [](const std::string& trusted, const std::string& url) {
    CurlHttpService::Limits limits;
    limits.trustedPem = trusted;
    CurlHttpService http(limits);
    std::optional<HttpReply> got;
    http.Get(url, 1000, [&](const HttpReply& r) { got = r; });
    EXPECT_TRUE(PollUntil(http, [&] { return got.has_value(); }));
    return got.value_or(HttpReply{});
  };
  const HttpReply trusted = fetch(good.certificatePem(), good.Url("/allcomman.xml"));
  EXPECT_TRUE(trusted.ok) << trusted.error;
  EXPECT_EQ(trusted.body, "<GameData/>");

  struct Case {
    const char* name;
    std::string trusted, url;
  };
  const Case cases[] = {
      {"self-signed, not trusted", "", good.Url("/allcomman.xml")},
      {"trusted but for another host", elsewhere.certificatePem(), elsewhere.Url("/allcomman.xml")},
      {"another server's certificate trusted", elsewhere.certificatePem(), good.Url("/allcomman.xml")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HttpReply r = fetch(c.trusted, c.url);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.body.empty());
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.error.empty());
  }
}

}  // namespace
