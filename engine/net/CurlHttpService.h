#pragma once
// The real HttpService: libcurl's multi interface, driven from the main
// thread. Get only queues a transfer; Poll (once a frame, in
// Phase::EndOfFrame: after the scene change, before the store's commit) moves
// every transfer on without blocking and hands finished ones to their
// callbacks. A transfer finished at the poll of the frame that started it
// waits for the next poll, as the interface promises.
//
// Every request: http and https only, also for redirects (anything else, such
// as a redirect to file:, fails); at most `maxRedirects` redirects; TLS peers
// and host names verified; the connect and total timeouts below; a body over
// the request's maxBytes aborts the transfer and fails. A status outside 2xx
// fails with that status and no body. While the reachability override reads
// false (--offline), every Get fails with "offline" without touching the
// network.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/HttpService.h"

namespace eng {

class Log;

class CurlHttpService : public HttpService {
 public:
  struct Limits {
    long connectTimeoutMs = 10'000;
    long totalTimeoutMs = 30'000;
    long maxRedirects = 5;
    // Certificates (PEM) to trust in place of the system's store; empty:
    // the system's store. For tests against a fixture server's own certificate.
    std::string trustedPem;
  };

  explicit CurlHttpService(Limits limits);
  CurlHttpService() : CurlHttpService(Limits{}) {}
  ~CurlHttpService() override;
  CurlHttpService(const CurlHttpService&) = delete;
  CurlHttpService& operator=(const CurlHttpService&) = delete;

  std::uint64_t Get(const std::string& url, std::size_t maxBytes, Callback done) override;
  void Cancel(std::uint64_t id) override;
  std::size_t InFlight() const override { return transfers_.size(); }
  // The override, else whether an interface other than loopback is up.
  bool IsReachable() const override;

  // Moves the transfers on and hands over the finished ones (see above). A
  // callback that throws is written to `log` (when given).
  void Poll(Log* log = nullptr);
  // Sleeps until some transfer has something to do or `ms` pass (tools and
  // tests that wait for replies outside a frame loop).
  void Wait(int ms);
  void OnPhase(Phase phase, Engine& engine) override;

  const Limits& limits() const { return limits_; }

 private:
  struct Transfer;
  void Finish(Transfer& t, int code);

  Limits limits_;
  void* multi_ = nullptr;  // CURLM*
  std::map<std::uint64_t, std::unique_ptr<Transfer>> transfers_;
  std::uint64_t nextId_ = 1;
  long polls_ = 0;
  bool inPoll_ = false;
};

}  // namespace eng
