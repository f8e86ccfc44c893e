// ad-server: the fixture HTTP server (see AdServer.h). Serves FOLDER on
// 127.0.0.1, prints the port it listens on as the first line of standard
// output, and runs until SIGINT or SIGTERM (or --seconds S have passed).
//
//   ad-server --root FOLDER [--port N] [--fault "PATH KIND [ARG]"]... [--faults FILE] [--seconds S]
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "tools/ad-server/AdServer.h"

namespace {

const char* kUsage =
    "usage: ad-server --root FOLDER [--port N] [--fault \"PATH KIND [ARG]\"]... [--faults FILE] [--seconds "
    "S]\n"
    "  --port 0 (the default) picks a free port; the port is printed on standard output.\n"
    "  faults: delay MS | refuse | status CODE | truncate BYTES | oversize BYTES | redirect URL\n";

int Usage(const std::string& why) {
  std::cerr << "ad-server: " << why << "\n" << kUsage;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string root;
  int port = 0;
  double seconds = 0;
  std::vector<tools::FaultLine> faults;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (a == "--help") {
      std::cout << kUsage;
      return 0;
    }
    const char* v = value();
    if (!v) return Usage(a + " needs a value");
    std::string why;
    if (a == "--root") {
      root = v;
    } else if (a == "--port") {
      char* end = nullptr;
      const long p = std::strtol(v, &end, 10);
      if (*v == '\0' || *end != '\0' || p < 0 || p > 65535) return Usage(std::string("bad port '") + v + "'");
      port = static_cast<int>(p);
    } else if (a == "--seconds") {
      char* end = nullptr;
      seconds = std::strtod(v, &end);
      if (*v == '\0' || *end != '\0' || !(seconds >= 0))
        return Usage(std::string("bad --seconds '") + v + "'");
    } else if (a == "--fault") {
      auto f = tools::ParseFault(v, &why);
      if (!f) return Usage("--fault '" + std::string(v) + "': " + why);
      faults.push_back(std::move(*f));
    } else if (a == "--faults") {
      if (!tools::LoadFaults(v, faults, &why)) return Usage("--faults " + std::string(v) + ": " + why);
    } else {
      return Usage("unknown option '" + a + "'");
    }
  }
  if (root.empty()) return Usage("--root FOLDER is required");

  // The signals are waited for by this thread alone.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  tools::AdServer server(root);
  for (const auto& f : faults) server.AddFault(f.path, f.fault);
  const int bound = server.Start(port);
  if (bound < 0) {
    std::cerr << "ad-server: can't listen on 127.0.0.1:" << port << "\n";
    return 1;
  }
  std::cout << bound << std::endl;
  std::cerr << "ad-server: serving " << root << " on " << server.Url("/") << "\n";

  if (seconds > 0) {
    timespec limit{};
    limit.tv_sec = static_cast<time_t>(seconds);
    limit.tv_nsec = static_cast<long>((seconds - static_cast<double>(limit.tv_sec)) * 1e9);
    sigtimedwait(&stopSignals, nullptr, &limit);
  } else {
    int sig = 0;
    sigwait(&stopSignals, &sig);
  }
  server.Stop();
  return 0;
}
