#include "engine/adnet/AdPlan.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace eng {

const char* AdNetworkName(AdNetwork n) {
  switch (n) {
    case AdNetwork::AdMob:
      return "admob";
    case AdNetwork::Unity:
      return "unity";
    case AdNetwork::Audience:
      return "audience";
  }
  return "?";
}

const char* AdKindName(AdKind k) {
  switch (k) {
    case AdKind::Interstitial:
      return "interstitial";
    case AdKind::Rewarded:
      return "rewarded";
    case AdKind::Banner:
      return "banner";
  }
  return "?";
}

double AdPlanRule::DurationOr(AdKind kind) const {
  if (duration >= 0) return duration;
  return kind == AdKind::Rewarded ? 5.0 : 3.0;
}

namespace {

// Splits a line into words; a value may be quoted ("No fill").
std::vector<std::string> Words(std::string_view line, std::string& error) {
  std::vector<std::string> out;
  std::string cur;
  bool quoted = false, any = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if (!quoted && (c == ' ' || c == '\t')) {
      if (any) out.push_back(cur);
      cur.clear();
      any = false;
    } else {
      cur += c;
      any = true;
    }
  }
  if (quoted) error = "a quote is not closed";
  if (any) out.push_back(cur);
  return out;
}

std::optional<std::vector<bool>> Flags(const std::string& text, const char* yes, const char* no) {
  std::vector<bool> out;
  std::stringstream ss(text);
  std::string item;
  while (std::getline(ss, item, ',')) {
    if (item == yes)
      out.push_back(true);
    else if (item == no)
      out.push_back(false);
    else
      return std::nullopt;
  }
  if (out.empty()) return std::nullopt;
  return out;
}

std::optional<double> Seconds(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !std::isfinite(v) || v < 0 || v > 3600) return std::nullopt;
  return v;
}

}  // namespace

AdPlan::Parsed AdPlan::Parse(std::string_view text) {
  Parsed r;
  std::size_t lineNo = 0, pos = 0;
  while (pos <= text.size()) {
    const std::size_t nl = text.find('\n', pos);
    std::string_view line =
        text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    ++lineNo;
    auto fail = [&](const std::string& why) {
      r.error = "line " + std::to_string(lineNo) + ": " + why;
      return r;
    };
    if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    std::string werr;
    const std::vector<std::string> w = Words(line, werr);
    if (!werr.empty()) return fail(werr);
    if (w.empty()) continue;
    if (w.size() < 3) return fail("expected NETWORK KIND key=value ...");
    std::vector<AdNetwork> nets;
    if (w[0] == "*") nets = {AdNetwork::AdMob, AdNetwork::Unity, AdNetwork::Audience};
    for (AdNetwork n : {AdNetwork::AdMob, AdNetwork::Unity, AdNetwork::Audience})
      if (w[0] == AdNetworkName(n)) nets = {n};
    if (nets.empty()) return fail("unknown network '" + w[0] + "' (admob, unity, audience or *)");
    std::vector<AdKind> kinds;
    if (w[1] == "*") kinds = {AdKind::Interstitial, AdKind::Rewarded, AdKind::Banner};
    for (AdKind k : {AdKind::Interstitial, AdKind::Rewarded, AdKind::Banner})
      if (w[1] == AdKindName(k)) kinds = {k};
    if (kinds.empty()) return fail("unknown ad kind '" + w[1] + "' (interstitial, rewarded, banner or *)");
    for (std::size_t i = 2; i < w.size(); ++i) {
      const auto eq = w[i].find('=');
      if (eq == std::string::npos) return fail("'" + w[i] + "' is not key=value");
      const std::string key = w[i].substr(0, eq), value = w[i].substr(eq + 1);
      for (AdNetwork n : nets)
        for (AdKind k : kinds) {
          AdPlanRule& rule = r.plan.Rule(n, k);
          if (key == "fill") {
            const auto f = Flags(value, "yes", "no");
            if (!f) return fail("fill takes yes or no, comma separated");
            rule.fill = *f;
          } else if (key == "outcome") {
            const auto f = Flags(value, "complete", "skip");
            if (!f) return fail("outcome takes complete or skip, comma separated");
            rule.complete = *f;
          } else if (key == "latency" || key == "duration") {
            const auto s = Seconds(value);
            if (!s) return fail(key + " takes seconds from 0 to 3600");
            (key == "latency" ? rule.latency : rule.duration) = *s;
          } else if (key == "error") {
            rule.error = value;
          } else {
            return fail("unknown key '" + key + "' (fill, latency, error, outcome, duration)");
          }
        }
    }
  }
  return r;
}

AdPlan::Parsed AdPlan::Load(const std::string& path) {
  std::error_code ec;
  std::ifstream in(path, std::ios::binary);
  if (!in || std::filesystem::is_directory(path, ec)) {  // a folder opens, but reads as nothing
    Parsed r;
    r.error = "can't read " + path;
    return r;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return Parse(ss.str());
}

}  // namespace eng
