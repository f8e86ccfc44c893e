#include "tools/ad-server/AdServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace tools {

namespace {

std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> out;
  std::istringstream in{std::string(text)};
  for (std::string w; in >> w;) {
    if (w[0] == '#') break;
    out.push_back(std::move(w));
  }
  return out;
}

std::optional<long> Number(const std::string& s) {
  if (s.empty() || s.size() > 12) return std::nullopt;
  long v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

std::string ContentType(const std::string& path) {
  const std::string ext = std::filesystem::path(path).extension().string();
  if (ext == ".xml") return "text/xml";
  if (ext == ".json") return "application/json";
  if (ext == ".mp4" || ext == ".MP4") return "video/mp4";
  if (ext == ".png") return "image/png";
  if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
  if (ext == ".txt") return "text/plain";
  return "application/octet-stream";
}

// A request path that stays inside the folder, or nullopt.
std::optional<std::string> SafeRelative(const std::string& path) {
  if (path.empty() || path[0] != '/' || path.find('\0') != std::string::npos ||
      path.find('\\') != std::string::npos)
    return std::nullopt;
  std::string rel = path.substr(1);
  std::istringstream parts(rel);
  for (std::string p; std::getline(parts, p, '/');)
    if (p == "..") return std::nullopt;
  return rel;
}

// A self-signed certificate for `host`, valid from an hour ago for a day.
struct SelfSigned {
  EVP_PKEY* key = nullptr;
  X509* cert = nullptr;
  std::string pem;
  explicit SelfSigned(const std::string& host) {
    key = EVP_EC_gen("P-256");
    cert = X509_new();
    if (!key || !cert) return;
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(host.c_str()),
                               -1, -1, 0);
    X509_set_issuer_name(cert, name);
    in6_addr probe{};
    const bool ip =
        inet_pton(AF_INET, host.c_str(), &probe) == 1 || inet_pton(AF_INET6, host.c_str(), &probe) == 1;
    const std::string san = (ip ? "IP:" : "DNS:") + host;
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    if (X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, san.c_str())) {
      X509_add_ext(cert, ext, -1);
      X509_EXTENSION_free(ext);
    }
    if (X509_sign(cert, key, EVP_sha256()) <= 0) return;
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, cert);
    char* data = nullptr;
    const long n = BIO_get_mem_data(bio, &data);
    pem.assign(data, static_cast<size_t>(n));
    BIO_free(bio);
  }
  ~SelfSigned() {
    X509_free(cert);
    EVP_PKEY_free(key);
  }
  SelfSigned(const SelfSigned&) = delete;
};

}  // namespace

std::optional<FaultLine> ParseFault(std::string_view text, std::string* why) {
  auto fail = [&](std::string w) -> std::optional<FaultLine> {
    if (why) *why = std::move(w);
    return std::nullopt;
  };
  const std::vector<std::string> w = Words(text);
  if (w.size() < 2) return fail("expected 'PATH KIND [ARG]'");
  FaultLine f;
  f.path = w[0];
  if (f.path != "*" && f.path[0] != '/') return fail("the path '" + f.path + "' must start with '/'");
  const std::string& kind = w[1];
  using K = Fault::Kind;
  const std::map<std::string, K> kinds = {{"delay", K::Delay},       {"refuse", K::Refuse},
                                          {"status", K::Status},     {"truncate", K::Truncate},
                                          {"oversize", K::Oversize}, {"redirect", K::Redirect},
                                          {"notutf8", K::NotUtf8},   {"nest", K::Nest}};
  auto k = kinds.find(kind);
  if (k == kinds.end()) return fail("unknown fault '" + kind + "'");
  f.fault.kind = k->second;
  const bool wantsArg = k->second != K::Refuse && k->second != K::NotUtf8;
  if (w.size() != (wantsArg ? 3u : 2u))
    return fail("'" + kind + "' takes " + (wantsArg ? "one argument" : "no argument"));
  if (k->second == K::Redirect) {
    f.fault.location = w[2];
  } else if (wantsArg) {
    const auto n = Number(w[2]);
    if (!n) return fail("'" + w[2] + "' is not a whole number");
    if (k->second == K::Status && (*n < 100 || *n > 599))
      return fail("status " + w[2] + " is not 100 to 599");
    f.fault.n = *n;
  }
  return f;
}

bool LoadFaults(const std::string& file, std::vector<FaultLine>& out, std::string* why) {
  std::ifstream in(file);
  if (!in) {
    if (why) *why = "can't read " + file;
    return false;
  }
  int lineNo = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNo;
    if (Words(line).empty()) continue;
    std::string w;
    auto f = ParseFault(line, &w);
    if (!f) {
      if (why) *why = "line " + std::to_string(lineNo) + ": " + w;
      return false;
    }
    out.push_back(std::move(*f));
  }
  return true;
}

struct AdServer::Impl {
  std::string folder;
  std::unique_ptr<SelfSigned> cert;
  std::unique_ptr<httplib::Server> owned;
  httplib::Server& server() { return *owned; }
  std::thread thread;
  std::atomic<bool> stopping{false};
  mutable std::mutex mu;
  std::map<std::string, std::vector<Fault>> faults;
  std::map<std::string, long> hits;

  std::vector<Fault> FaultsOf(const std::string& path) {
    std::lock_guard lock(mu);
    ++hits[path];
    auto it = faults.find(path);
    if (it == faults.end()) it = faults.find("*");
    return it == faults.end() ? std::vector<Fault>{} : it->second;
  }

  void Sleep(long ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!stopping && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }

  void Serve(const httplib::Request& req, httplib::Response& res) {
    const std::vector<Fault> list = FaultsOf(req.path);
    const Fault* other = nullptr;
    for (const Fault& f : list) {
      if (f.kind == Fault::Kind::Delay)
        Sleep(f.n);
      else if (!other)
        other = &f;
    }
    if (other && other->kind == Fault::Kind::Status) {
      res.status = static_cast<int>(other->n);
      res.set_content("status " + std::to_string(other->n) + "\n", "text/plain");
      return;
    }
    if (other && other->kind == Fault::Kind::Redirect) {
      res.set_redirect(other->location, 302);
      return;
    }
    if (other && other->kind == Fault::Kind::Refuse) {
      res.set_content_provider(1, "text/plain", [](size_t, size_t, httplib::DataSink&) { return false; });
      return;
    }
    if (other && other->kind == Fault::Kind::Oversize) {
      const size_t size = static_cast<size_t>(other->n);
      res.set_content_provider(size, "application/octet-stream",
                               [](size_t offset, size_t length, httplib::DataSink& sink) {
                                 const std::string chunk(std::min<size_t>(length, 64 * 1024), 'x');
                                 return sink.write(chunk.data(), chunk.size());
                               });
      return;
    }
    if (other && other->kind == Fault::Kind::Nest) {
      const size_t depth = static_cast<size_t>(other->n);
      std::string body = "<GameData>";
      body.reserve(depth * 7 + 32);
      for (size_t i = 0; i < depth; ++i) body += "<a>";
      for (size_t i = 0; i < depth; ++i) body += "</a>";
      res.set_content(body + "</GameData>\n", "application/xml");
      return;
    }
    const auto rel = SafeRelative(req.path);
    std::error_code ec;
    const std::filesystem::path file = std::filesystem::path(folder) / rel.value_or("");
    if (!rel || rel->empty() || !std::filesystem::is_regular_file(file, ec)) {
      res.status = 404;
      res.set_content("not found\n", "text/plain");
      return;
    }
    std::ifstream in(file, std::ios::binary);
    auto data =
        std::make_shared<std::string>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string type = ContentType(file.string());
    if (other && other->kind == Fault::Kind::Truncate) {
      const size_t keep = std::min(static_cast<size_t>(other->n), data->size());
      res.set_content_provider(data->size() + (keep == data->size() ? 1 : 0), type,
                               [data, keep](size_t offset, size_t length, httplib::DataSink& sink) {
                                 if (offset >= keep) return false;  // closes the connection
                                 return sink.write(data->data() + offset, std::min(length, keep - offset));
                               });
      return;
    }
    if (other && other->kind == Fault::Kind::NotUtf8)
      for (char& c : *data)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(static_cast<unsigned char>(c) | 0x80);
    res.set_content(*data, type);
  }
};

AdServer::AdServer(std::string folder, std::optional<Tls> tls)
    : impl_(std::make_unique<Impl>()), tls_(tls.has_value()) {
  impl_->folder = std::move(folder);
  if (tls) {
    impl_->cert = std::make_unique<SelfSigned>(tls->host);
    if (!impl_->cert->pem.empty()) {
      impl_->owned = std::make_unique<httplib::SSLServer>(impl_->cert->cert, impl_->cert->key);
      if (impl_->owned->is_valid()) certificatePem_ = impl_->cert->pem;
    }
  }
  if (!impl_->owned) impl_->owned = std::make_unique<httplib::Server>();
}

AdServer::~AdServer() { Stop(); }

void AdServer::AddFault(const std::string& path, Fault fault) {
  std::lock_guard lock(impl_->mu);
  impl_->faults[path].push_back(std::move(fault));
}

void AdServer::ClearFaults() {
  std::lock_guard lock(impl_->mu);
  impl_->faults.clear();
}

int AdServer::Start(int port) {
  if (port_ > 0) return port_;
  if (tls_ && certificatePem_.empty()) return -1;
  Impl* impl = impl_.get();
  impl->server().Get(R"(/.*)",
                     [impl](const httplib::Request& req, httplib::Response& res) { impl->Serve(req, res); });
  impl->server().set_keep_alive_max_count(1);
  if (port == 0) {
    port_ = impl->server().bind_to_any_port("127.0.0.1");
  } else {
    port_ = impl->server().bind_to_port("127.0.0.1", port) ? port : -1;
  }
  if (port_ <= 0) {
    port_ = -1;
    return -1;
  }
  impl->thread = std::thread([impl] { impl->server().listen_after_bind(); });
  // A stop asked for before the listening loop runs would be lost: wait for it.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!impl->server().is_running() && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return port_;
}

void AdServer::Stop() {
  if (!impl_->thread.joinable()) return;
  impl_->stopping = true;
  impl_->server().stop();
  impl_->thread.join();
}

std::string AdServer::Url(const std::string& path) const {
  return (tls_ ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port_) + path;
}

long AdServer::Hits(const std::string& path) const {
  std::lock_guard lock(impl_->mu);
  auto it = impl_->hits.find(path);
  return it == impl_->hits.end() ? 0 : it->second;
}

}  // namespace tools
