// The --ad-plan reader on any bytes: it reads a plan or names the bad line.
// Every rule of a plan that was read keeps its lists non-empty and its times
// within 0 to 3600 s; an error starts "line N: ".
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/adnet/AdPlan.h"
#include "fuzz/Targets.h"

int fuzz::AdPlan(const std::uint8_t* data, std::size_t size) {
  const eng::AdPlan::Parsed parsed =
      eng::AdPlan::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!parsed.ok()) {
    if (parsed.error.rfind("line ", 0) != 0) std::abort();
    return 0;
  }
  for (auto n : {eng::AdNetwork::AdMob, eng::AdNetwork::Unity, eng::AdNetwork::Audience})
    for (auto k : {eng::AdKind::Interstitial, eng::AdKind::Rewarded, eng::AdKind::Banner}) {
      const eng::AdPlanRule& rule = parsed.plan.Rule(n, k);
      if (rule.fill.empty() || rule.complete.empty()) std::abort();
      if (!(rule.latency >= 0 && rule.latency <= 3600)) std::abort();
      const double d = rule.DurationOr(k);
      if (!(d >= 0 && d <= 3600)) std::abort();
      (void)rule.FillAt(1000);
      (void)rule.CompleteAt(1000);
    }
  return 0;
}

#ifdef GOAT_FUZZER
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::AdPlan(data, size);
}
#endif
