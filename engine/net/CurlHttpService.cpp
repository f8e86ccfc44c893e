#include "engine/net/CurlHttpService.h"

#include <curl/curl.h>

#include <mutex>

#include "engine/core/Engine.h"
#include "engine/net/Deliver.h"
#include "engine/net/Reachability.h"

namespace eng {

struct CurlHttpService::Transfer {
  std::uint64_t id = 0;
  std::string url;
  std::size_t maxBytes = 0;
  Callback done;
  long stamp = 0;  // polls done when it was asked for
  CURL* easy = nullptr;
  std::string body;
  bool overCap = false;
  bool finished = false;
  HttpReply reply;
  char errorText[CURL_ERROR_SIZE] = {};
};

namespace {

CURLM* Multi(void* m) { return static_cast<CURLM*>(m); }

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

CurlHttpService::CurlHttpService(Limits limits) : limits_(limits) {
  GlobalInit();
  multi_ = curl_multi_init();
}

CurlHttpService::~CurlHttpService() {
  for (auto& [id, t] : transfers_)
    if (t->easy) {
      curl_multi_remove_handle(Multi(multi_), t->easy);
      curl_easy_cleanup(t->easy);
    }
  transfers_.clear();
  if (multi_) curl_multi_cleanup(Multi(multi_));
}

bool CurlHttpService::IsReachable() const { return reachableOverride_.value_or(NonLoopbackInterfaceUp()); }

std::uint64_t CurlHttpService::Get(const std::string& url, std::size_t maxBytes, Callback done) {
  auto t = std::make_unique<Transfer>();
  t->id = nextId_++;
  t->url = url;
  t->maxBytes = maxBytes;
  t->done = std::move(done);
  t->stamp = inPoll_ ? polls_ - 1 : polls_;
  const std::uint64_t id = t->id;

  auto fail = [&](std::string why) {
    t->finished = true;
    t->reply.error = std::move(why);
  };
  if (reachableOverride_ == std::optional<bool>(false)) {
    fail("offline");
  } else if (!multi_ || !(t->easy = curl_easy_init())) {
    fail("the HTTP library could not start a transfer");
  } else {
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, limits_.maxRedirects);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, limits_.totalTimeoutMs);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!limits_.trustedPem.empty()) {
      curl_blob ca{limits_.trustedPem.data(), limits_.trustedPem.size(), CURL_BLOB_COPY};
      curl_easy_setopt(e, CURLOPT_CAINFO_BLOB, &ca);
    }
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "goat");
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
    curl_easy_setopt(
        e, CURLOPT_WRITEFUNCTION, +[](char* data, std::size_t size, std::size_t count, void* user) {
          auto* tr = static_cast<Transfer*>(user);
          const std::size_t n = size * count;
          if (tr->body.size() + n > tr->maxBytes) {
            tr->overCap = true;
            return std::size_t{0};  // aborts the transfer
          }
          tr->body.append(data, n);
          return n;
        });
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    if (curl_multi_add_handle(Multi(multi_), e) != CURLM_OK) {
      curl_easy_cleanup(e);
      t->easy = nullptr;
      fail("the HTTP library could not start a transfer");
    }
  }
  transfers_.emplace(id, std::move(t));
  return id;
}

void CurlHttpService::Cancel(std::uint64_t id) {
  auto it = transfers_.find(id);
  if (it == transfers_.end()) return;
  if (CURL* e = it->second->easy) {
    curl_multi_remove_handle(Multi(multi_), e);
    curl_easy_cleanup(e);
  }
  transfers_.erase(it);
}

void CurlHttpService::Finish(Transfer& t, int code) {
  t.finished = true;
  HttpReply& r = t.reply;
  long status = 0;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  r.status = status;
  const auto c = static_cast<CURLcode>(code);
  if (t.overCap || c == CURLE_FILESIZE_EXCEEDED) {
    r.error = "reply over the size cap of " + std::to_string(t.maxBytes) + " bytes";
  } else if (c != CURLE_OK) {
    r.error = t.errorText[0] ? t.errorText : curl_easy_strerror(c);
  } else if (status < 200 || status >= 300) {
    r.error = "HTTP status " + std::to_string(status);
  } else {
    r.ok = true;
    r.body = std::move(t.body);
  }
  t.body.clear();
  curl_multi_remove_handle(Multi(multi_), t.easy);
  curl_easy_cleanup(t.easy);
  t.easy = nullptr;
}

void CurlHttpService::Poll(Log* log) {
  ++polls_;
  if (multi_ && !transfers_.empty()) {
    int running = 0;
    curl_multi_perform(Multi(multi_), &running);
    int left = 0;
    while (CURLMsg* m = curl_multi_info_read(Multi(multi_), &left)) {
      if (m->msg != CURLMSG_DONE) continue;
      Transfer* t = nullptr;
      curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, &t);
      if (t) Finish(*t, m->data.result);
    }
  }
  // Take the due ones out first: a callback may Get or Cancel.
  std::vector<std::unique_ptr<Transfer>> due;
  for (auto it = transfers_.begin(); it != transfers_.end();) {
    if (it->second->finished && it->second->stamp <= polls_ - 2) {
      due.push_back(std::move(it->second));
      it = transfers_.erase(it);
    } else {
      ++it;
    }
  }
  inPoll_ = true;
  for (auto& t : due) DeliverReply(t->done, t->reply, t->url, log);
  inPoll_ = false;
}

void CurlHttpService::Wait(int ms) {
  if (!multi_) return;
  int fds = 0;
  curl_multi_poll(Multi(multi_), nullptr, 0, ms, &fds);
}

void CurlHttpService::OnPhase(Phase phase, Engine& engine) {
  if (phase == Phase::EndOfFrame) Poll(&engine.log());
}

}  // namespace eng
