#pragma once
// The fuzz targets' bodies. Each aborts on a broken promise; the sanitizers
// catch the rest. Built as libFuzzer programs by the fuzz preset
// (GOAT_FUZZER), and run over the checked-in corpus by the regular tests.
#include <cstddef>
#include <cstdint>

namespace fuzz {

int Script(const std::uint8_t* data, std::size_t size);
int Prefs(const std::uint8_t* data, std::size_t size);
int AdConfig(const std::uint8_t* data, std::size_t size);
int GeoIp(const std::uint8_t* data, std::size_t size);
int AdPlan(const std::uint8_t* data, std::size_t size);
int Video(const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
