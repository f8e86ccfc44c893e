/*
 * Checks links against a short list of schemes and passes the accepted ones to a replaceable
 * backend. Named addresses are checked when they are set and again when opened, since
 * OpenAddress() ends in Open(). The spawning backend starts one process per link and keeps its
 * pid, so that finished ones can be collected on a later call.
 */
#include "engine/platform/LinkOpener.h"

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdlib>
#include <memory>

#include "engine/core/Engine.h"

extern char** environ;

namespace eng {

namespace {

// Only `s` is lowered, so `prefix` must already be in lower case.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

struct EnvAddress {
  const char* which;
  const char* variable;
};
constexpr EnvAddress kEnvAddresses[] = {{LinkOpener::kPrivacy, "GOAT_PRIVACY_URL"},
                                        {LinkOpener::kTerms, "GOAT_TERMS_URL"}};

}  // namespace

LinkOpener::LinkOpener(Engine& engine) : engine_(&engine) {
  // Defaults go in first, so a rejected override leaves a usable address, which the log line can
  // then name. An empty variable counts as unset.
  addresses_[kPrivacy] = kDefaultPrivacyUrl;
  addresses_[kTerms] = kDefaultTermsUrl;
  for (const EnvAddress& e : kEnvAddresses)
    if (const char* v = std::getenv(e.variable); v && *v)
      if (!SetAddress(e.which, v))
        engine_->log().Write(std::string("LinkOpener: ") + e.variable +
                             " is not an http, https or market link; kept " + addresses_[e.which]);
}

LinkOpener& LinkOpener::Of(Engine& engine) {
  if (LinkOpener* l = engine.GetService<LinkOpener>()) return *l;
  return engine.AddService<LinkOpener>(engine);
}

bool LinkOpener::Allowed(std::string_view url) {
  std::string_view rest;
  for (std::string_view scheme : {"http://", "https://", "market://"})
    if (StartsWithNoCase(url, scheme)) {
      rest = url.substr(scheme.size());
      break;
    }
  if (rest.empty()) return false;
  for (char c : rest) {
    // Where char is signed, bytes above 0x7f would be negative and fail the test below as control
    // characters.
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return false;  // spaces and control characters
  }
  return true;
}

bool LinkOpener::Open(const std::string& url) {
  if (!Allowed(url)) {
    refused_.push_back(url);
    engine_->log().Write("LinkOpener: refused " + url);
    return false;
  }
  // Recorded before the backend runs, so opened() also holds links that it failed to hand on.
  opened_.push_back(url);
  engine_->log().Write("LinkOpener: open " + url);
  if (!backend_) return true;
  const bool ok = backend_(url);
  if (!ok) engine_->log().Write("LinkOpener: could not hand on " + url);
  return ok;
}

bool LinkOpener::OpenAddress(const std::string& which) {
  const std::string url = Address(which);
  // Empty can only mean an unknown name, because SetAddress() refuses empty links.
  if (url.empty()) {
    engine_->log().Write("LinkOpener: no address named '" + which + "'");
    return false;
  }
  return Open(url);
}

std::string LinkOpener::Address(const std::string& which) const {
  auto it = addresses_.find(which);
  return it == addresses_.end() ? std::string() : it->second;
}

bool LinkOpener::SetAddress(const std::string& which, const std::string& url) {
  if (!Allowed(url)) return false;
  addresses_[which] = url;
  return true;
}

LinkOpener::Backend SpawnBrowserBackend() {
  // The openers started earlier are reaped, without waiting, at each new link.
  auto started = std::make_shared<std::vector<pid_t>>();
  return [started](const std::string& url) {
    // waitpid gives 0 while the child still runs; a collected pid or an error (-1) drops the
    // entry.
    std::erase_if(*started, [](pid_t p) { return waitpid(p, nullptr, WNOHANG) != 0; });
    std::string program = "xdg-open";
    std::string arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    // Success means only that the process started; what xdg-open then does with the link isn't
    // reported.
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
    started->push_back(pid);
    return true;
  };
}

}  // namespace eng
