// Every input of the checked-in fuzz corpus through its target: the seeds,
// and each input a fuzz run found crashing once it has been fixed (saved in
// tests/fuzz/corpus/NAME). A target aborts or trips a sanitizer on a fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz/Targets.h"

namespace {

namespace fs = std::filesystem;

struct Target {
  const char* corpus;
  int (*run)(const std::uint8_t*, std::size_t);
};

TEST(FuzzCorpusTest, EveryCheckedInInputPassesItsTarget) {
  for (const Target& t :
       {Target{"script", fuzz::Script}, Target{"prefs", fuzz::Prefs}, Target{"adconfig", fuzz::AdConfig},
        Target{"geoip", fuzz::GeoIp}, Target{"adplan", fuzz::AdPlan}, Target{"video", fuzz::Video}}) {
    const fs::path dir = fs::path(GOAT_SOURCE_DIR) / "tests/fuzz/corpus" / t.corpus;
    int inputs = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
      std::ifstream in(entry.path(), std::ios::binary);
      const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      SCOPED_TRACE(entry.path().string());
      EXPECT_EQ(t.run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
      ++inputs;
    }
    EXPECT_GT(inputs, 0) << dir;  // a corpus folder that went missing is a fault
  }
}

}  // namespace
