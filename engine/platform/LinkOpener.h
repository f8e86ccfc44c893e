#pragma once
// Opens store, social and web links. Every link of the game goes through this
// one service, which lets through only http://, https:// and market:// links
// (the scheme in any case, then at least one more character, no spaces or
// control characters) and never hands a link to a shell.
//
// Where a link goes is the backend's business: the default one (headless
// runs, tests) only writes "LinkOpener: open <url>" to the debug log; the
// desktop run installs SpawnBrowserBackend(), which starts `xdg-open <url>`
// directly (posix_spawnp with an argument vector, no shell). Every opened or
// refused link is also kept in opened() / refused() for tests.
//
// Fixed addresses (privacy policy, terms of use) are settings: each has a
// built-in default, an environment override read once when the service is
// created (GOAT_PRIVACY_URL, GOAT_TERMS_URL; ignored, with a log line, when
// the override is not an allowed link), and SetAddress() for code and tests.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Service.h"

namespace eng {

class Engine;

class LinkOpener : public Service {
 public:
  // Returns false when the link could not be handed on.
  using Backend = std::function<bool(const std::string& url)>;

  static constexpr const char* kPrivacy = "privacy";
  static constexpr const char* kTerms = "terms";
  static constexpr const char* kDefaultPrivacyUrl = "https://www.kestrune.com/privacy-policy";
  static constexpr const char* kDefaultTermsUrl = "https://www.kestrune.com/terms-of-use";

  explicit LinkOpener(Engine& engine);
  // The engine's link service, added on first use.
  static LinkOpener& Of(Engine& engine);

  // http, https or market, and nothing that could break out of an argument.
  static bool Allowed(std::string_view url);

  // Opens `url` when allowed; a refused link writes "LinkOpener: refused <url>".
  bool Open(const std::string& url);
  // Opens the fixed address named `which` ("privacy", "terms"); an unknown
  // name writes a log line and opens nothing.
  bool OpenAddress(const std::string& which);

  // The address of a fixed page ("" when unknown).
  std::string Address(const std::string& which) const;
  // Sets a fixed address; refused (false, unchanged) when not an allowed link.
  bool SetAddress(const std::string& which, const std::string& url);

  void SetBackend(Backend b) { backend_ = std::move(b); }
  const std::vector<std::string>& opened() const { return opened_; }
  const std::vector<std::string>& refused() const { return refused_; }

 private:
  Engine* engine_;
  Backend backend_;
  std::map<std::string, std::string> addresses_;
  std::vector<std::string> opened_, refused_;
};

// Starts `xdg-open <url>` without a shell and without waiting for it.
LinkOpener::Backend SpawnBrowserBackend();

}  // namespace eng
