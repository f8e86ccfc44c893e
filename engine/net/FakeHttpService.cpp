#include "engine/net/FakeHttpService.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/net/Deliver.h"

namespace eng {

namespace {
constexpr double kSlack = 1e-9;  // frame start times are sums of dt
}

void FakeHttpService::Reply(const std::string& url, std::string body, double afterSeconds) {
  HttpReply r;
  r.ok = true;
  r.status = 200;
  r.body = std::move(body);
  Reply(url, std::move(r), afterSeconds);
}

void FakeHttpService::Reply(const std::string& url, HttpReply reply, double afterSeconds) {
  scripts_[url] = Script{std::move(reply), afterSeconds, false};
}

void FakeHttpService::Fail(const std::string& url, std::string error, double afterSeconds) {
  HttpReply r;
  r.error = std::move(error);
  Reply(url, std::move(r), afterSeconds);
}

void FakeHttpService::Status(const std::string& url, long status, double afterSeconds) {
  HttpReply r;
  r.ok = status >= 200 && status < 300;
  r.status = status;
  if (!r.ok) r.error = "HTTP status " + std::to_string(status);
  Reply(url, std::move(r), afterSeconds);
}

void FakeHttpService::Hold(const std::string& url) { scripts_[url] = Script{{}, 0, true}; }

void FakeHttpService::Forget(const std::string& url) { scripts_.erase(url); }

std::uint64_t FakeHttpService::Get(const std::string& url, std::size_t maxBytes, Callback done) {
  const std::uint64_t id = nextId_++;
  requests_.push_back({url, maxBytes});
  // Asked for from a callback of a poll: that poll belongs to the frame
  // before the next one, so the next poll may answer.
  const long stamp = inPoll_ ? polls_ - 1 : polls_;
  const bool offline = reachableOverride_ == std::optional<bool>(false);
  pending_.push_back({id, url, maxBytes, std::move(done), stamp, lastNow_, offline});
  return id;
}

void FakeHttpService::Cancel(std::uint64_t id) {
  std::erase_if(pending_, [id](const Pending& p) { return p.id == id; });
}

std::size_t FakeHttpService::CountRequests(const std::string& url) const {
  return std::count_if(requests_.begin(), requests_.end(), [&](const Request& r) { return r.url == url; });
}

void FakeHttpService::Poll(double now, Log* log) {
  ++polls_;
  lastNow_ = now;
  // Take out the due ones first: a callback may Get or Cancel.
  std::vector<std::pair<Pending, HttpReply>> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->stamp > polls_ - 2) {
      ++it;
      continue;
    }
    HttpReply reply;
    if (it->offline) {
      reply.error = "offline";
    } else {
      auto s = scripts_.find(it->url);
      if (s == scripts_.end()) {
        reply.error = "no reply scripted for " + it->url;
      } else if (s->second.hold || now + kSlack < it->since + s->second.afterSeconds) {
        ++it;
        continue;
      } else {
        reply = s->second.reply;
        if (reply.ok && reply.body.size() > it->maxBytes) {
          reply.ok = false;
          reply.error = "reply over the size cap of " + std::to_string(it->maxBytes) + " bytes";
        }
        if (!reply.ok) reply.body.clear();
      }
    }
    due.emplace_back(std::move(*it), std::move(reply));
    it = pending_.erase(it);
  }
  inPoll_ = true;
  for (auto& [p, reply] : due) DeliverReply(p.done, reply, p.url, log);
  inPoll_ = false;
}

void FakeHttpService::OnPhase(Phase phase, Engine& engine) {
  if (phase == Phase::EndOfFrame) Poll(engine.time().unscaledTime(), &engine.log());
}

}  // namespace eng
