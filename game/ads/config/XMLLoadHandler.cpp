#include "game/ads/config/XMLLoadHandler.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/ads/AdManager.h"
#include "game/ads/AdSettings.h"
#include "game/ads/config/DataHandler.h"
#include "game/ads/config/SafeFiles.h"
#include "game/ads/networks/AllAdsHandler.h"
#include "game/ads/popups/WelcomePageHandler.h"

namespace game {

namespace {

// A reading error: the reading stops where it is thrown.
struct ReadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

pugi::xml_node Need(pugi::xml_node parent, const char* name) {
  pugi::xml_node n = parent.child(name);
  if (!n) throw ReadError(std::string("the element ") + name + " is missing");
  return n;
}

std::string NeedText(pugi::xml_node n, const char* attr) {
  pugi::xml_attribute a = n.attribute(attr);
  if (!a) throw ReadError(std::string(n.name()) + " has no attribute " + attr);
  return a.value();
}

int ParseInt(const std::string& text, const char* what) {
  int v = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(first, last, v);
  if (ec != std::errc() || ptr != last || first == last)
    throw ReadError(std::string(what) + ": '" + text + "' is not a whole number");
  return v;
}

float ParseFloat(const std::string& text, const char* what) {
  char* end = nullptr;
  const float v = std::strtof(text.c_str(), &end);
  if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(v))
    throw ReadError(std::string(what) + ": '" + text + "' is not a number");
  return v;
}

std::vector<int> ParseList(const std::string& text, const char* what) {
  std::vector<int> out;
  std::size_t start = 0;
  while (true) {
    const std::size_t us = text.find('_', start);
    out.push_back(
        ParseInt(text.substr(start, us == std::string::npos ? std::string::npos : us - start), what));
    if (us == std::string::npos) break;
    start = us + 1;
  }
  return out;
}

int NeedInt(pugi::xml_node n, const char* attr) { return ParseInt(NeedText(n, attr), attr); }
float NeedFloat(pugi::xml_node n, const char* attr) { return ParseFloat(NeedText(n, attr), attr); }

}  // namespace

void XMLLoadHandler::Awake() {
  Instance = this;
  const AdSettings& s = AdSettings::Of(engine());
  DataHandlerRef = std::make_shared<DataLoader::DataHandler>(engine(), s.appConfigBase, s.appId, s.geoIpUrl);
}

void XMLLoadHandler::Start() {
  IsXmlDataLoaded = false;
  StartCoroutine(LoadAllCommonXMLNew());
  StartCoroutine(LoadMenuAdXML());
}

eng::Routine XMLLoadHandler::LoadMenuAdXML() {
  // The menu ad and the more-games tiles come later: nothing is fetched.
  co_return;
}

eng::Routine XMLLoadHandler::LoadAllCommonXMLNew() {
  co_await eng::WaitForSeconds(0);
  AdManager* ads = AdManager::instance.get();
  const std::string url = ads ? ads->AllCommonUrl : AdSettings::Of(engine()).configBase + "allcomman.xml";
  struct Answer {
    bool finished = false;
    DataLoader::DataHandler::Result result;
  };
  auto answer = std::make_shared<Answer>();
  DataHandlerRef->LoadData(url, [answer](const DataLoader::DataHandler::Result& r) {
    answer->result = r;
    answer->finished = true;
  });
  Answer* waiting = answer.get();  // the frame keeps it alive while the wait is asked
  if (!answer->finished) co_await eng::WaitUntil([waiting] { return waiting->finished; });
  const DataLoader::DataHandler::Result result = answer->result;
  commonRoadDone = true;
  if (!result.error.empty()) {
    log().Write("XML reading error: " + result.error);
    co_return;
  }
  if (result.document) {
    log().Write("XML downloaded successfully");
    document_ = result.document;
    MainNode = document_->child("GameData");
    ReadAllCommonXmlData();
  } else {
    log().Write("XML downloading error");
    if (AdManager* a = AdManager::instance.get()) a->SetInitialAdIndex(true);
  }
}

void XMLLoadHandler::Bookkeep(const std::string& key, const std::string& fileName) {
  const std::string newName = fileName + ".MP4";
  if (!IsPlainFileName(newName)) {
    log().Write("------ video file name '" + fileName + "' is not a plain name: the video stays off");
    return;
  }
  const std::string folder = AdSettings::Of(engine()).dataFolder;
  const std::string oldName = prefs().GetString(key, "");
  prefs().SetString(key, newName);
  if (folder.empty()) return;
  std::error_code ec;
  if (!oldName.empty() && oldName != newName && IsPlainFileName(oldName) &&
      std::filesystem::exists(std::filesystem::path(folder) / oldName, ec)) {
    log().Write("*********************************** delete file");
    std::filesystem::remove(std::filesystem::path(folder) / oldName, ec);
  }
  if (oldName.empty() && std::filesystem::exists(std::filesystem::path(folder) / newName, ec))
    std::filesystem::remove(std::filesystem::path(folder) / newName, ec);
}

bool XMLLoadHandler::ReadAllCommonXmlData() {
  log().Write("---------- ReadingXmlData ------------");
  AdManager* ads = AdManager::instance.get();
  AllAdsHandler* all = AllAdsHandler::instance.get();
  if (!ads) {
    log().Write("XML reading error: no ad manager");
    return false;
  }
  try {
    if (!MainNode) throw ReadError("the common XML has no GameData");
    // 1. PopUpLvls
    pugi::xml_node n = Need(MainNode, "PopUpLvls");
    ads->RatingPopInLevels.clear();
    ads->RatingPopInLevels = ParseList(NeedText(n, "RateInLvls"), "RateInLvls");
    ads->SharingPopInLevels.clear();
    ads->SharingPopInLevels = ParseList(NeedText(n, "ShareInLvls"), "ShareInLvls");
    ads->Watchvideoupgradelevelcomplete.clear();
    ads->Watchvideoupgradelevelcomplete = ParseList(NeedText(n, "Unlockupgradevideo"), "Unlockupgradevideo");
    // 2. Coins
    n = Need(MainNode, "Coins");
    ads->RateCoins = NeedInt(n, "RateCoins");
    ads->ShareCoins = NeedInt(n, "ShareCoins");
    // 3. FBAds
    int fbOn = 0;
    if (pugi::xml_node fb = MainNode.child("FBAds")) {
      fbOn = NeedInt(fb, "On");
      if (all) all->IsFBAdsOn = fbOn;
      if (fbOn == 1) {
        const std::string normal = NeedText(fb, "Normal"), rewarded = NeedText(fb, "Rewarded");
        if (all) {
          all->FBInterstitialID = normal;
          all->FBRewardedID = rewarded;
        }
      }
    } else if (all) {
      all->IsFBAdsOn = 0;
    }
    // 4. UnityAds (the first)
    if (pugi::xml_node u = MainNode.child("UnityAds")) {
      const std::string id = NeedText(u, "ID");
      if (all) all->ThirdNetworkGameID = id;
    }
    // 5. AppReview
    if (pugi::xml_node r = MainNode.child("AppReview"))
      ads->IsAppReviewOn = NeedInt(r, "On");
    else
      ads->IsAppReviewOn = 0;
    // 6. AdType
    n = Need(MainNode, "AdType");
    const std::vector<int> rotation = ParseList(NeedText(n, "RotationType"), "RotationType");
    ads->RotationAdsList.clear();
    for (int code : rotation)
      if (code != 4 || fbOn != 0) ads->RotationAdsList.push_back(code);
    const std::vector<int> rewarded = ParseList(NeedText(n, "RotationRewardType"), "RotationRewardType");
    ads->RotationVideoAdsList.clear();
    for (int code : rewarded)
      if (code != 4 || fbOn != 0) ads->RotationVideoAdsList.push_back(code);
    for (std::size_t i = 0; i < rotation.size(); ++i)
      log().Write("****** RotationType[" + std::to_string(i) + "]=" + std::to_string(rotation[i]));
    for (std::size_t i = 0; i < rewarded.size(); ++i)
      log().Write("****** RotationRewardType[" + std::to_string(i) + "]=" + std::to_string(rewarded[i]));
    // 7. Desc
    n = Need(MainNode, "Desc");
    ads->RateDesc = NeedText(n, "RateDesc");
    ads->ShareDesc = NeedText(n, "ShareDesc");
    // 8. Addelay
    n = Need(MainNode, "Addelay");
    ads->LcAdDelay = NeedFloat(n, "lcaddelay");
    ads->LfAdDelay = NeedFloat(n, "lfaddelay");
    ads->PreLfAdDelay = NeedFloat(n, "prelfdelay");
    ads->LsAdDelay = NeedFloat(n, "upldelay");
    if (n.attribute("AdCallDelay")) ads->AdCallDelay = NeedFloat(n, "AdCallDelay");
    ads->AdDelay = NeedInt(n, "Addelay");
    ads->AdStartdelay = NeedInt(n, "AdStartdelay");
    ads->LastAdShownTime = -static_cast<float>(ads->AdDelay);
    // 9. shareLink
    n = Need(MainNode, "shareLink");
    ads->ShareUrl = NeedText(n, "urlFB");
    // 10. AdIn
    n = Need(MainNode, "AdIn");
    const std::vector<int> pages = ParseList(NeedText(n, "pages"), "pages");
    if (pages.size() > ads->AdInPages.size()) throw ReadError("pages has more than 6 items");
    for (std::size_t i = 0; i < pages.size(); ++i) ads->AdInPages[i] = pages[i];
    if (n.attribute("MenuAdInPages")) {
      const std::vector<int> menu = ParseList(NeedText(n, "MenuAdInPages"), "MenuAdInPages");
      if (menu.size() > ads->MenuAdInPages.size()) throw ReadError("MenuAdInPages has more than 5 items");
      for (std::size_t i = 0; i < menu.size(); ++i) ads->MenuAdInPages[i] = menu[i];
      WelcomePageHandler* terms = WelcomePageHandler::instance.get();
      const bool termsShowing = terms && terms->showing();
      if (!termsShowing && prefs().GetString("IsGotWelcomeGift", "false") == "true" &&
          ads->MenuAdInPages[0] == 0) {
        log().Write("xml load handler call menuscene medu ad disabled case");
        ads->StartCoroutine(ads->OpenMenuScene(0.0f, true));
      }
    }
    ads->AdsStartFromSession = NeedInt(n, "startFrom");
    if (n.attribute("moregames")) ads->IsMoreGamesOn = NeedInt(n, "moregames");
    if (n.attribute("IsMenuAdOnlyOnce")) ads->IsMenuAdOnlyOnce = NeedInt(n, "IsMenuAdOnlyOnce");
    ads->SetInitialAdIndex(true);
    // 11. Notification
    if (pugi::xml_node note = MainNode.child("Notification")) NeedText(note, "onesignal");
    // 12. GamesAds
    ads->GameAdsVidoLinkList.clear();
    ads->GameAdsLinkToList.clear();
    if (pugi::xml_node g = MainNode.child("GamesAds")) {
      for (int i = 1; i <= 3; ++i)
        if (pugi::xml_attribute a = g.attribute(("video" + std::to_string(i)).c_str()))
          ads->GameAdsVidoLinkList.push_back(a.value());
      const int count = static_cast<int>(ads->GameAdsVidoLinkList.size());
      for (int i = 1; i <= count; ++i)
        if (pugi::xml_attribute a = g.attribute(("videoLink" + std::to_string(i)).c_str()))
          ads->GameAdsLinkToList.push_back(a.value());
      for (int i = 1; i <= count; ++i)
        if (pugi::xml_attribute a = g.attribute(("FileName" + std::to_string(i)).c_str()))
          Bookkeep("GameVideoFileName_" + std::to_string(i), a.value());
    }
    // 13. MiniGamesAds
    ads->MiniGameAdsVidoLinkList.clear();
    ads->MiniGameAdsLinkToList.clear();
    ads->MiniGameAdsDownloadedIndexList.clear();
    if (pugi::xml_node m = MainNode.child("MiniGamesAds")) {
      if (m.attribute("AdSessionStartCount")) ads->MiniAdStartFrmSession = NeedInt(m, "AdSessionStartCount");
      if (m.attribute("AdStartdelay")) ads->MiniAdStartFrmTime = NeedInt(m, "AdStartdelay");
      for (int i = 1; i <= 3; ++i)
        if (pugi::xml_attribute a = m.attribute(("video" + std::to_string(i)).c_str()))
          ads->MiniGameAdsVidoLinkList.push_back(a.value());
      const int count = static_cast<int>(ads->MiniGameAdsVidoLinkList.size());
      for (int i = 1; i <= count; ++i)
        if (pugi::xml_attribute a = m.attribute(("videoLink" + std::to_string(i)).c_str()))
          ads->MiniGameAdsLinkToList.push_back(a.value());
      for (int i = 1; i <= count; ++i)
        if (pugi::xml_attribute a = m.attribute(("FileName" + std::to_string(i)).c_str())) {
          Bookkeep("MiniGameVideoFileName_" + std::to_string(i), a.value());
          log().Write("------ DownloadVideo " + std::to_string(i - 1) +
                      ": the mini video downloads come later");
        }
    }
    IsXmlDataLoaded = true;
    return true;
  } catch (const ReadError& e) {
    log().Write(std::string("XML reading error: ") + e.what());
    return false;
  }
}

}  // namespace game
