#pragma once
// The remote ad configuration: at every launch the country lookup, the
// per-application file and the common file are fetched one after the other
// (DataHandler) and the merged common document is read into AdManager and
// AllAdsHandler. Nothing is cached between launches: until a read succeeds,
// and wherever it fails, the built-in values stand.
#include <cstddef>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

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
  // The file names the configuration gives the promotional and mini videos
  // (from 0; "" where none or not a plain name). A name is stored under its
  // key once its file is whole (VideoFiles.h).
  std::vector<std::string> GameVideoNames, MiniGameVideoNames;

  void Awake() override;
  void Start() override;

  // A downloaded picture is at most this big.
  static constexpr std::size_t kImageCap = 8u << 20;

  eng::Routine LoadAllCommonXMLNew();
  eng::Routine LoadMenuAdXML();
  // Reads MainMenuAdNode into the ad manager's menu-ad and more-games lists;
  // false when it stopped at an error.
  bool ReadMenuAdXmlData();
  // Whether a menu-ad link is rejected: it names the game itself, or a link
  // taken already contains it.
  bool IsFoundInList(const std::string& Url);
  eng::Routine LoadMenuAd(int Index);
  eng::Routine DownloadImg(std::string url, int Index);
  // The first other more-games entry with the same image address whose image
  // has arrived, or -1.
  int IsFoundMGLink(int Index);
  // Menu-ad and more-games images that arrived whole and decoded.
  int imagesLoaded = 0;
  // Reads MainNode into the ad manager; false when it stopped at an error.
  bool ReadAllCommonXmlData();
  // Fetches mini video `MiniGameAdIndex` (from 0) unless its file is there;
  // either way it joins MiniGameAdsDownloadedIndexList once present.
  eng::Routine DownloadVideo(int MiniGameAdIndex);

 private:
  // The name to use for the file ("" when refused).
  std::string Bookkeep(const std::string& key, const std::string& fileName);
  std::shared_ptr<pugi::xml_document> document_;
  std::shared_ptr<pugi::xml_document> menuAdDocument_;
};

}  // namespace game
