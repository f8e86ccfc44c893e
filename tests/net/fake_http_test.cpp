// The scripted HTTP service that the game's tests use: it keeps the real
// service's promises (later frame, once, size cap, offline, no body on failure).
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Engine.h"
#include "engine/net/FakeHttpService.h"

namespace {

using eng::FakeHttpService;
using eng::HttpReply;

constexpr double kDt = 1.0 / 64;

struct FakeHttp : ::testing::Test {
  eng::Engine engine;
  FakeHttpService& http = engine.AddService<FakeHttpService>();

  // Gets `url` and counts the frame the reply arrives in.
  struct Asked {
    std::optional<HttpReply> reply;
    long frame = -1;
    int calls = 0;
  };
  Asked& Ask(const std::string& url, std::size_t cap = 1u << 20) {
    asked.push_back(std::make_unique<Asked>());
    Asked* a = asked.back().get();
    http.Get(url, cap, [this, a](const HttpReply& r) {
      a->reply = r;
      a->frame = engine.time().frameCount();
      ++a->calls;
    });
    return *a;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kDt);
  }
  std::vector<std::unique_ptr<Asked>> asked;
};

TEST_F(FakeHttp, IsFoundAsTheEnginesHttpService) { EXPECT_EQ(eng::HttpService::Of(engine), &http); }

TEST(HttpServiceOf, IsNullWhenNoneIsInstalled) {
  eng::Engine engine;
  EXPECT_EQ(eng::HttpService::Of(engine), nullptr);
}

TEST_F(FakeHttp, ScriptedRepliesArriveOnceAtTheEndOfTheNextFrame) {
  http.Reply("http://cfg/a.xml", "<GameData/>");
  http.Status("http://cfg/b.xml", 404);
  http.Fail("http://geo/json", "connection refused");
  Frames(1);
  // Asked for during frame 2 (from a component, as the game does).
  Asked* a = nullptr;
  Asked* b = nullptr;
  Asked* g = nullptr;
  Asked* u = nullptr;
  struct Asker : eng::Component {
    std::function<void()> f;
    void Update() override {
      if (f) f();
      f = nullptr;
    }
  };
  auto* asker = engine.CreateObject("asker")->AddComponent<Asker>();
  asker->f = [&] {
    a = &Ask("http://cfg/a.xml");
    b = &Ask("http://cfg/b.xml");
    g = &Ask("http://geo/json");
    u = &Ask("http://nobody/scripted");
  };
  Frames(1);  // frame 2 asks
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(http.InFlight(), 4u);
  EXPECT_FALSE(a->reply);  // not at the end of the frame that asked
  Frames(1);               // frame 3 answers
  for (Asked* x : {a, b, g, u}) {
    EXPECT_EQ(x->frame, 3);
    EXPECT_EQ(x->calls, 1);
  }
  EXPECT_TRUE(a->reply->ok);
  EXPECT_EQ(a->reply->status, 200);
  EXPECT_EQ(a->reply->body, "<GameData/>");
  EXPECT_FALSE(b->reply->ok);
  EXPECT_EQ(b->reply->status, 404);
  EXPECT_TRUE(b->reply->body.empty());
  EXPECT_FALSE(g->reply->ok);
  EXPECT_EQ(g->reply->status, 0);
  EXPECT_EQ(g->reply->error, "connection refused");
  EXPECT_EQ(u->reply->error, "no reply scripted for http://nobody/scripted");
  Frames(3);
  EXPECT_EQ(a->calls, 1);
  EXPECT_EQ(http.InFlight(), 0u);
  EXPECT_EQ(http.CountRequests("http://cfg/a.xml"), 1u);
  ASSERT_EQ(http.requests().size(), 4u);
  EXPECT_EQ(http.requests()[0].maxBytes, 1u << 20);
}

TEST_F(FakeHttp, ADelayedReplyWaitsForTheRealClock) {
  http.Reply("http://cfg/slow.xml", "late", 0.5);  // 32 frames of 1/64 s
  Asked& a = Ask("http://cfg/slow.xml");           // before the first frame, at real time 0
  Frames(31);
  EXPECT_FALSE(a.reply);
  Frames(1);  // the clock reads 0.5 at the end of frame 32
  ASSERT_TRUE(a.reply);
  EXPECT_EQ(a.frame, 32);
  EXPECT_EQ(a.reply->body, "late");
}

TEST_F(FakeHttp, HeldRequestsWaitForTheScriptAndCancelledOnesNeverAnswer) {
  http.Hold("http://cfg/never.xml");
  Asked& held = Ask("http://cfg/never.xml");
  Asked& cancelled = Ask("http://cfg/never.xml");
  Frames(10);
  EXPECT_FALSE(held.reply);
  EXPECT_EQ(http.InFlight(), 2u);
  http.Cancel(2);  // ids count from 1
  http.Reply("http://cfg/never.xml", "now");
  Frames(1);
  ASSERT_TRUE(held.reply);
  EXPECT_EQ(held.reply->body, "now");
  EXPECT_EQ(cancelled.calls, 0);
  EXPECT_EQ(http.InFlight(), 0u);
}

TEST_F(FakeHttp, TheSizeCapAndTheOfflineOverrideFailRequests) {
  http.Reply("http://cfg/big.xml", std::string(100, 'x'));
  Asked& over = Ask("http://cfg/big.xml", 99);
  Asked& exact = Ask("http://cfg/big.xml", 100);
  Frames(2);
  EXPECT_FALSE(over.reply->ok);
  EXPECT_TRUE(over.reply->body.empty());
  EXPECT_NE(over.reply->error.find("size cap"), std::string::npos);
  EXPECT_TRUE(exact.reply->ok);

  EXPECT_TRUE(http.IsReachable());
  http.SetReachable(false);
  EXPECT_FALSE(http.IsReachable());
  http.SetReachableOverride(true);
  EXPECT_TRUE(http.IsReachable());
  http.SetReachableOverride(false);
  Asked& off = Ask("http://cfg/big.xml");
  Frames(2);
  EXPECT_FALSE(off.reply->ok);
  EXPECT_EQ(off.reply->error, "offline");
}

TEST_F(FakeHttp, ACallbackMayAskAgainAndItsReplyComesANextFrame) {
  http.Reply("http://cfg/a.xml", "a");
  http.Reply("http://cfg/b.xml", "b");
  long bFrame = -1;
  http.Get("http://cfg/a.xml", 100, [&](const HttpReply&) {
    http.Get("http://cfg/b.xml", 100, [&](const HttpReply&) { bFrame = engine.time().frameCount(); });
    throw std::runtime_error("the game's bug");
  });
  Frames(1);  // asked outside a frame: answered at frame 2 at the earliest
  EXPECT_EQ(bFrame, -1);
  Frames(1);
  EXPECT_TRUE(engine.log().Contains("threw: the game's bug"));
  Frames(1);
  EXPECT_EQ(bFrame, 3);
}

}  // namespace
