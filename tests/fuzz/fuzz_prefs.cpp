// The preference store opened on a damaged file: any bytes as "prefs.sqlite".
// Opening either reads it or moves it aside and starts afresh; every value it
// reads back must then be readable, and a reopen must give the same values.
#include <unistd.h>

#include "fuzz/ScratchFolder.h"
#include "fuzz/Targets.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"

namespace {

const std::string& Folder() {
  static const std::string folder = fuzz::NewScratchFolder("prefs");
  return folder;
}

}  // namespace

int fuzz::Prefs(const std::uint8_t* data, std::size_t size) {
  namespace fs = std::filesystem;
  const std::string path = Folder() + "/prefs.sqlite";
  for (const auto& entry : fs::directory_iterator(Folder())) fs::remove(entry.path());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  eng::Log log;
  std::vector<std::pair<std::string, std::string>> first;
  {
    auto store = eng::SqlitePreferenceStore::Open(path, log);
    if (!store) return 0;  // logged; the game runs on defaults
    first = store->Dump();
    std::erase_if(first, [](const auto& kv) { return kv.first == "fuzz"; });
    for (const auto& [key, value] : first) {
      if (!store->HasKey(key)) std::abort();
      (void)store->GetInt(key, -1);
      (void)store->GetString(key, "");
    }
    store->SetInt("fuzz", 1);
    store->Commit();
  }
  auto again = eng::SqlitePreferenceStore::Open(path, log);
  if (!again || again->GetInt("fuzz") != 1) std::abort();
  again->DeleteKey("fuzz");
  again->Commit();
  if (again->Dump() != first) std::abort();
  return 0;
}

#ifdef GOAT_FUZZER
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::Prefs(data, size);
}
#endif
