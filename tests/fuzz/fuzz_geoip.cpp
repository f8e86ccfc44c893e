// The country lookup's reply check on any bytes: with the per-application
// file's IP exemption on, a reply that names "India" keeps the common file's
// rotation (2_3) and any other reply takes the per-application one (3);
// nothing else may come of it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/AdRoad.h"
#include "fuzz/Targets.h"

namespace {

constexpr const char* kApp =
    R"(<GameData><IP On="1"/><AdType RotationType="3" RotationRewardType="3"/><UnityAds ID="u"/></GameData>)";
constexpr const char* kCommon =
    R"(<GameData><PopUpLvls RateInLvls="2_5" ShareInLvls="3" Unlockupgradevideo="1_2"/>)"
    R"(<Coins RateCoins="40" ShareCoins="30"/><AdType RotationType="2_3" RotationRewardType="2_3"/>)"
    R"(<Desc RateDesc="Rate us" ShareDesc="Share us"/>)"
    R"(<Addelay lcaddelay="0.5" lfaddelay="1" prelfdelay="0" upldelay="2" Addelay="45" AdStartdelay="20"/>)"
    R"(<shareLink urlFB="https://share.test/goat"/><AdIn pages="1_0_0_4_0_6" startFrom="0"/></GameData>)";

}  // namespace

int fuzz::GeoIp(const std::uint8_t* data, std::size_t size) {
  const std::string_view reply(reinterpret_cast<const char*>(data), size);
  const RoadOutcome r = RunAdRoad(reply, kApp, kCommon);
  if (!r.finished || !r.loaded || !r.exceptionLine.empty()) std::abort();
  const bool india = reply.find("India") != std::string_view::npos;
  if (r.rotation != (india ? std::vector<int>{2, 3} : std::vector<int>{3})) std::abort();
  return 0;
}

#ifdef GOAT_FUZZER
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::GeoIp(data, size);
}
#endif
