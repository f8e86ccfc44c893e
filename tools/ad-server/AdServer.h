#pragma once
// The fixture HTTP server of the tests and demos: serves the files of one
// folder on a loopback port (127.0.0.1 only) and can misbehave per path.
//
// Faults, written "PATH KIND [ARG]" (one a line in a faults file, '#' starts
// a comment; or one per --fault option):
//   /a.xml delay 2000        wait 2000 ms before answering (then any other fault)
//   /a.xml refuse            close the connection before the reply is complete
//   /a.xml status 503        answer with that status and a short text body
//   /a.xml truncate 100      announce the whole file, send its first 100 bytes, close
//   /a.xml oversize 2000000  answer 200 with that many filler bytes instead of the file
//   /a.xml redirect URL      answer 302 with Location: URL
//   /a.xml notutf8           answer the file with each capital letter's top bit set
//                            (bytes 0xC1 to 0xDA alone: not UTF-8)
//   /a.xml nest 100000       answer 200 with an XML document nested that many elements deep
// A path may have several faults: the delays come first, then the first of
// the others. PATH "*" applies to every path without faults of its own.
//
// Files are looked up below the folder only: a path with a ".." part, a
// backslash or a NUL is answered 404, and so is a folder or a missing file.
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

struct Fault {
  enum class Kind { Delay, Refuse, Status, Truncate, Oversize, Redirect, NotUtf8, Nest };
  Kind kind = Kind::Delay;
  long n = 0;            // delay ms, status code, byte counts
  std::string location;  // redirect
  bool operator==(const Fault&) const = default;
};

struct FaultLine {
  std::string path;
  Fault fault;
};

// One fault from "PATH KIND [ARG]"; nullopt with `why` set when it is bad.
std::optional<FaultLine> ParseFault(std::string_view text, std::string* why);
// A faults file; false with `why` ("line N: ...") when it can't be read or a line is bad.
bool LoadFaults(const std::string& file, std::vector<FaultLine>& out, std::string* why);

class AdServer {
 public:
  // Serving https instead: the server makes a throwaway self-signed
  // certificate for `host` (an IP address or a DNS name) when it is built.
  struct Tls {
    std::string host = "127.0.0.1";
  };

  explicit AdServer(std::string folder, std::optional<Tls> tls = std::nullopt);
  ~AdServer();  // stops
  AdServer(const AdServer&) = delete;
  AdServer& operator=(const AdServer&) = delete;

  // Faults may be changed while the server runs.
  void AddFault(const std::string& path, Fault fault);
  void ClearFaults();

  // Binds 127.0.0.1:`port` (0: a free port) and serves from a thread of its
  // own; returns the port, or -1 when it can't bind.
  int Start(int port = 0);
  void Stop();
  int port() const { return port_; }
  // "http://127.0.0.1:PORT" (https with Tls) followed by `path`.
  std::string Url(const std::string& path) const;
  // With Tls: the certificate in PEM, for a client that is to trust it; and
  // whether it could be made ("" and false without Tls).
  const std::string& certificatePem() const { return certificatePem_; }
  bool tlsReady() const { return !certificatePem_.empty(); }
  // Requests that reached `path` so far.
  long Hits(const std::string& path) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int port_ = -1;
  bool tls_ = false;
  std::string certificatePem_;
};

}  // namespace tools
