#pragma once
// An HttpService for tests: no sockets, replies scripted by URL.
//
//   auto& http = engine.AddService<eng::FakeHttpService>();
//   http.Reply("http://cfg/allcomman.xml", "<GameData>...</GameData>");  // 200 with that body
//   http.Fail("http://geo/json", "refused");            // ok=false, status 0
//   http.Status("http://cfg/app.xml", 404);             // ok=false, status 404
//   http.Reply("http://cfg/slow.xml", body, 4.0);       // answered 4 s (real clock) after the Get
//   http.Hold("http://cfg/never.xml");                  // never answered (stays in flight)
//
// Rules, the same as the real service's:
// - A reply is handed to its callback at a poll, never inside Get and never
//   at the poll of the frame that asked: with no delay, a Get made during
//   frame N is answered at the end of frame N + 1. With `afterSeconds`, not
//   before the real clock (engine.time().unscaledTime()) has passed that many
//   seconds since the frame that asked began.
// - The service polls in Phase::EndOfFrame (after the scene change, before
//   the store's commit); tests may call Poll() themselves.
// - A body longer than the request's maxBytes fails ("reply over the size
//   cap"); a status outside 200..299 fails with that status; a failed reply
//   never carries a body.
// - A URL nobody scripted fails with "no reply scripted for <url>".
// - While the reachability override reads false (SetReachableOverride(false),
//   as --offline does), every Get fails with "offline" at the next poll.
//   IsReachable() is the override, else SetReachable()'s value (default true).
// - A script stays for every later Get of that URL until replaced.
// Every Get is kept in requests() (URL and maxBytes) for checks.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/net/HttpService.h"

namespace eng {

class Log;

class FakeHttpService : public HttpService {
 public:
  struct Request {
    std::string url;
    std::size_t maxBytes = 0;
  };

  // Scripts `url`: a 200 reply with `body`, or any reply as given.
  void Reply(const std::string& url, std::string body, double afterSeconds = 0);
  void Reply(const std::string& url, HttpReply reply, double afterSeconds = 0);
  // A failure with no reply (status 0) and `error` as the reason.
  void Fail(const std::string& url, std::string error = "connection refused", double afterSeconds = 0);
  // A reply with `status` (failed unless 2xx).
  void Status(const std::string& url, long status, double afterSeconds = 0);
  // Requests of `url` stay in flight until the script changes (a later
  // script answers them at the next poll) or they are cancelled.
  void Hold(const std::string& url);
  void Forget(const std::string& url);

  void SetReachable(bool reachable) { reachable_ = reachable; }

  std::uint64_t Get(const std::string& url, std::size_t maxBytes, Callback done) override;
  void Cancel(std::uint64_t id) override;
  std::size_t InFlight() const override { return pending_.size(); }
  bool IsReachable() const override { return reachableOverride_.value_or(reachable_); }

  // Hands over the replies that are due at real time `now`. A callback that
  // throws is written to `log` (when given) and the others still run.
  void Poll(double now, Log* log = nullptr);
  void OnPhase(Phase phase, Engine& engine) override;

  const std::vector<Request>& requests() const { return requests_; }
  // How many Gets asked for `url`.
  std::size_t CountRequests(const std::string& url) const;

 private:
  struct Script {
    HttpReply reply;
    double afterSeconds = 0;
    bool hold = false;
  };
  struct Pending {
    std::uint64_t id;
    std::string url;
    std::size_t maxBytes;
    Callback done;
    long stamp;    // polls done when it was asked for (see PollStamp)
    double since;  // real time of the last poll before it was asked for
    bool offline;
  };

  std::map<std::string, Script> scripts_;
  std::vector<Pending> pending_;
  std::vector<Request> requests_;
  std::uint64_t nextId_ = 1;
  bool reachable_ = true;
  long polls_ = 0;
  bool inPoll_ = false;
  double lastNow_ = 0;
};

}  // namespace eng
