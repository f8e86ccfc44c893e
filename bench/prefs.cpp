// What the preference store costs a frame: the end-of-frame commit after one
// write, the commit on a quiet frame, and a read.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/prefs/PreferenceStore.h"

namespace {

// A store in a scratch folder, with a few dozen keys like a real save has.
class ScratchStore {
 public:
  ScratchStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "goat-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) dir_ = pattern;
    store_ = eng::SqlitePreferenceStore::Open(dir_ + "/prefs.sqlite", log_);
    if (!store_) return;
    for (int i = 0; i < 64; ++i) store_->SetInt("Achievement " + std::to_string(i), i);
    store_->SetString("PlayerName", "Goat");
    store_->Commit();
  }
  ~ScratchStore() {
    store_.reset();
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  eng::SqlitePreferenceStore* get() { return store_.get(); }

 private:
  std::string dir_;
  eng::Log log_;
  std::unique_ptr<eng::SqlitePreferenceStore> store_;
};

void BM_SetIntAndCommit(benchmark::State& state) {
  ScratchStore scratch;
  auto* store = scratch.get();
  if (!store) return state.SkipWithError("could not open a store");
  int frame = 0;
  for (auto _ : state) {
    store->SetInt("FramesPlayed", ++frame);
    store->Commit();
  }
}
BENCHMARK(BM_SetIntAndCommit);

void BM_CommitNothingPending(benchmark::State& state) {
  ScratchStore scratch;
  auto* store = scratch.get();
  if (!store) return state.SkipWithError("could not open a store");
  for (auto _ : state) store->Commit();
}
BENCHMARK(BM_CommitNothingPending);

void BM_GetInt(benchmark::State& state) {
  ScratchStore scratch;
  auto* store = scratch.get();
  if (!store) return state.SkipWithError("could not open a store");
  const std::string key = "Achievement 42";
  for (auto _ : state) benchmark::DoNotOptimize(store->GetInt(key, -1));
}
BENCHMARK(BM_GetInt);

}  // namespace
