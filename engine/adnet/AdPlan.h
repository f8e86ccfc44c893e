#pragma once
// How the simulated ad networks behave, per network and ad kind. Read from a
// small text file (--ad-plan FILE), one rule a line:
//
//   # NETWORK KIND key=value ...
//   admob interstitial fill=no,yes latency=1.5
//   admob rewarded outcome=skip duration=4
//   unity rewarded fill=no
//   audience interstitial fill=no error="No fill"
//   * banner latency=0.2
//
// NETWORK: admob, unity (the third network), audience, or * for all three.
// KIND: interstitial, rewarded, banner, or * for all.
// Keys: fill (yes|no, a comma list: one entry per load, the last repeats),
// latency (seconds from a load to its answer), error (the failure message of
// a load without fill), outcome (complete|skip, a comma list per show like
// fill), duration (seconds an ad stays on screen when nobody closes it).
// Without a rule: every load fills after 0.5 s, every video completes.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class AdNetwork : int { AdMob = 0, Unity = 1, Audience = 2 };
enum class AdKind : int { Interstitial = 0, Rewarded = 1, Banner = 2 };

const char* AdNetworkName(AdNetwork n);
const char* AdKindName(AdKind k);

struct AdPlanRule {
  std::vector<bool> fill{true};      // per load; the last entry repeats
  double latency = 0.5;              // seconds
  std::string error = "No fill";     // message of a failed load
  std::vector<bool> complete{true};  // per show of a video; the last repeats
  double duration = -1;              // seconds on screen; < 0: the kind's default

  bool FillAt(std::size_t n) const { return fill.empty() || fill[std::min(n, fill.size() - 1)]; }
  bool CompleteAt(std::size_t n) const {
    return complete.empty() || complete[std::min(n, complete.size() - 1)];
  }
  double DurationOr(AdKind kind) const;
};

class AdPlan {
 public:
  AdPlanRule& Rule(AdNetwork n, AdKind k) { return rules_[Index(n, k)]; }
  const AdPlanRule& Rule(AdNetwork n, AdKind k) const { return rules_[Index(n, k)]; }

  struct Parsed;
  // The plan from a text; the error is "line N: ..." when a line is bad.
  static Parsed Parse(std::string_view text);
  static Parsed Load(const std::string& path);

 private:
  static std::size_t Index(AdNetwork n, AdKind k) {
    return static_cast<std::size_t>(n) * 3 + static_cast<std::size_t>(k);
  }
  std::array<AdPlanRule, 9> rules_{};
};

struct AdPlan::Parsed {
  AdPlan plan;
  std::string error;
  bool ok() const { return error.empty(); }
};

}  // namespace eng
