#pragma once
// The remote ad configuration: at every launch the country lookup, the
// per-application file and the common file are fetched one after the other
// (DataHandler) and the merged common document is read into AdManager and
// AllAdsHandler. Nothing is cached between launches: until a read succeeds,
// and wherever it fails, the built-in values stand.
#include <memory>
#include <pugixml.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace DataLoader {
class DataHandler;
}

namespace game {

class XMLLoadHandler : public eng::Component {
 public:
  static inline eng::Ref<XMLLoadHandler> Instance;

  pugi::xml_node MainNode;
  pugi::xml_node MainMenuAdNode;
  bool IsXmlDataLoaded = false;
  std::shared_ptr<DataLoader::DataHandler> DataHandlerRef;
  pugi::xml_node MoreGamesNode;
  int NextMGIndex = 0;
  // The common road has finished (read, failed or ended with an error).
  bool commonRoadDone = false;

  void Awake() override;
  void Start() override;

  eng::Routine LoadAllCommonXMLNew();
  eng::Routine LoadMenuAdXML();
  // Reads MainNode into the ad manager; false when it stopped at an error.
  bool ReadAllCommonXmlData();

 private:
  void Bookkeep(const std::string& key, const std::string& fileName);
  std::shared_ptr<pugi::xml_document> document_;
};

}  // namespace game
