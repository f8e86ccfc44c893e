#pragma once
// HTTP GET for the game: requests run in the background and their replies are
// handed back on the main thread, once per frame, so the game never blocks on
// the network. Only http and https are fetched. A request that fails in any
// way (no route, refused, timeout, redirect elsewhere, a reply over its size
// cap, a status outside 2xx) comes back with ok == false and a reason; nothing
// throws into the game.
//
// Implementations: CurlHttpService (the game's, libcurl) and FakeHttpService
// (tests: replies scripted by URL). Both poll in Phase::EndOfFrame, so a
// callback runs after the frame's scene change and before the store's commit,
// and a Get made during frame N is answered at the end of frame N + 1 at the
// earliest. While the reachability override reads false (--offline, the
// script's `network off`) every Get fails with the reason "offline".
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Service.h"

namespace eng {

class Engine;

struct HttpReply {
  bool ok = false;    // a whole 2xx reply within the size cap
  long status = 0;    // HTTP status; 0 when no reply arrived
  std::string body;   // the bytes received (empty when !ok)
  std::string error;  // why it failed, for the log
};

class HttpService : public Service {
 public:
  using Callback = std::function<void(const HttpReply&)>;
  static constexpr std::size_t kXmlCap = 1u << 20;     // 1 MB
  static constexpr std::size_t kVideoCap = 50u << 20;  // 50 MB

  // Starts a GET of `url` and returns its id (never 0). `done` runs exactly
  // once, on the main thread, from a later frame's poll (never inside Get),
  // unless the request is cancelled first.
  virtual std::uint64_t Get(const std::string& url, std::size_t maxBytes, Callback done) = 0;
  virtual void Cancel(std::uint64_t id) = 0;
  // Requests started and not yet answered or cancelled.
  virtual std::size_t InFlight() const = 0;

  // Whether a network is there to try: an interface other than loopback is up
  // with an address, unless an override says otherwise (--offline, the
  // script's `network on|off`).
  virtual bool IsReachable() const = 0;
  void SetReachableOverride(std::optional<bool> v) { reachableOverride_ = v; }
  std::optional<bool> reachableOverride() const { return reachableOverride_; }

  // The engine's HTTP service, or nullptr when none was installed.
  static HttpService* Of(Engine& engine);

 protected:
  std::optional<bool> reachableOverride_;
};

}  // namespace eng
