#pragma once
// The common road's three downloads, one after the other: the country lookup,
// the per-application file and the common file; then the per-application
// rotations merged into the common document.
#include <cstdint>
#include <functional>
#include <memory>
#include <pugixml.hpp>
#include <string>

namespace eng {
class Engine;
}

namespace DataLoader {

class DataHandler : public std::enable_shared_from_this<DataHandler> {
 public:
  // What LoadData hands back: the merged common document (null when the
  // common file could not be downloaded), or an error that ends the road.
  struct Result {
    std::shared_ptr<pugi::xml_document> document;
    std::string error;  // set: the road ends, nothing is applied
  };
  using Done = std::function<void(const Result&)>;

  std::string xmlUrl;  // the per-application base; the id and ".xml" are appended once
  pugi::xml_node MyNode;
  pugi::xml_node MainNodeNew;
  std::shared_ptr<pugi::xml_document> FinalXmlDoc;
  bool IsDone = false;
  bool IPIN = false;
  int IPCheck = 0;

  DataHandler(eng::Engine& engine, std::string appXmlBase, std::string appId, std::string geoIpUrl);
  ~DataHandler();

  // Runs the three steps; `done` runs once, from a later frame (or at once
  // when there is no HTTP service at all).
  void LoadData(const std::string& commonUrl, Done done);
  // The merge; the text of the error when a required part is missing.
  std::string SetValues();

 private:
  void GetLocation();
  void DownloadTestXml();
  void DownloadCommon();
  void Get(const std::string& url,
           std::function<void(bool ok, const std::string& body, const std::string& why)> then);
  void Finish(Result r);

  eng::Engine* engine_;
  std::string appId_, geoIpUrl_, commonUrl_;
  pugi::xml_document appDoc_;
  Done done_;
  std::uint64_t inFlight_ = 0;
};

}  // namespace DataLoader
