// What downloads cost a frame: an engine frame with the libcurl service
// polling three downloads in flight (held by the fixture server's delay)
// against the same frame with nothing in flight.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/net/CurlHttpService.h"
#include "tools/ad-server/AdServer.h"

namespace {

constexpr double kFrame = 1.0 / 64.0;

struct Fixture {
  Fixture() {
    std::string pattern = (std::filesystem::temp_directory_path() / "goat-bench-net-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    dir = pattern;
    std::ofstream(dir + "/allcomman.xml") << "<GameData/>";
    server = std::make_unique<tools::AdServer>(dir);
    server->AddFault("/allcomman.xml", tools::Fault{tools::Fault::Kind::Delay, 60'000, ""});
    if (server->Start(0) < 0) std::abort();
  }
  ~Fixture() {
    server.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::string dir;
  std::unique_ptr<tools::AdServer> server;
};

void BM_FrameWithDownloads(benchmark::State& state) {
  const int downloads = static_cast<int>(state.range(0));
  Fixture f;
  eng::Engine engine;
  auto& http = engine.AddService<eng::CurlHttpService>();
  for (int i = 0; i < downloads; ++i)
    http.Get(f.server->Url("/allcomman.xml"), eng::HttpService::kXmlCap, [](const eng::HttpReply&) {});
  for (int i = 0; i < 10; ++i) engine.Step(kFrame);  // connected, request sent, waiting for the reply
  for (auto _ : state) engine.Step(kFrame);
  if (http.InFlight() != static_cast<std::size_t>(downloads)) state.SkipWithError("a download ended early");
  state.counters["in_flight"] = static_cast<double>(http.InFlight());
  for (int i = 0; i < downloads; ++i) http.Cancel(static_cast<std::uint64_t>(i + 1));
}
BENCHMARK(BM_FrameWithDownloads)->Arg(0)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace
