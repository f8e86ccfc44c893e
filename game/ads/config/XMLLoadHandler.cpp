#include "game/ads/config/XMLLoadHandler.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/media/ImageDecoder.h"
#include "engine/net/HttpService.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Widgets.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/ads/AdManager.h"
#include "game/ads/AdSettings.h"
#include "game/ads/config/DataHandler.h"
#include "game/ads/config/SafeFiles.h"
#include "game/ads/config/VideoFiles.h"
#include "game/ads/menuad/MenuAdPageHandler.h"
#include "game/ads/menuad/MoreGamesHandler.h"
#include "game/ads/networks/AllAdsHandler.h"
#include "game/ads/popups/WelcomePageHandler.h"
#include "game/ads/webview/WebViewController.h"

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

namespace {

struct Fetched {
  bool finished = false;
  eng::HttpReply reply;
};

// Starts a GET; the answer is filled in by the service's callback.
std::shared_ptr<Fetched> Fetch(eng::Engine& engine, const std::string& url, std::size_t cap) {
  auto answer = std::make_shared<Fetched>();
  eng::HttpService* http = eng::HttpService::Of(engine);
  if (!http) {
    answer->reply.error = "no HTTP service";
    answer->finished = true;
    return answer;
  }
  http->Get(url, cap, [answer](const eng::HttpReply& r) {
    answer->reply = r;
    answer->finished = true;
  });
  return answer;
}

std::string ReplyError(const eng::HttpReply& r) {
  if (!r.error.empty()) return r.error;
  return "status " + std::to_string(r.status);
}

}  // namespace

eng::Routine XMLLoadHandler::LoadMenuAdXML() {
  AdManager* ads = AdManager::instance.get();
  if (!ads || !ads->isWifi_OR_Data_Availble()) {
    log().Write("No Internet Connection to get XML data");
    co_return;
  }
  log().Write("------------------------MenuAdXML Reader Start");
  std::shared_ptr<Fetched> answer = Fetch(engine(), ads->MenuAdUrl, eng::HttpService::kXmlCap);
  Fetched* waiting = answer.get();
  if (!answer->finished) co_await eng::WaitUntil([waiting] { return waiting->finished; });
  if (!answer->reply.ok) {
    log().Write("---------- error DoSomething");
    co_return;
  }
  auto doc = std::make_shared<pugi::xml_document>();
  const pugi::xml_parse_result parsed =
      doc->load_buffer(answer->reply.body.data(), answer->reply.body.size());
  if (!parsed) {
    log().Write(std::string("----------------Error loading :\n") + parsed.description());
    co_return;
  }
  log().Write("------------------------ loaded");
  menuAdDocument_ = doc;
  MainMenuAdNode = menuAdDocument_->child("games");
  ReadMenuAdXmlData();
}

bool XMLLoadHandler::IsFoundInList(const std::string& Url) {
  const std::string& appId = AdSettings::Of(engine()).appId;
  if (Url.find(appId) != std::string::npos) {
    log().Write("----------found same identifier");
    return true;
  }
  AdManager* ads = AdManager::instance.get();
  if (!ads) return false;
  for (const std::string& taken : ads->MenuAdLinkTo)
    if (taken.find(Url) != std::string::npos) return true;
  return false;
}

bool XMLLoadHandler::ReadMenuAdXmlData() {
  AdManager* ads = AdManager::instance.get();
  if (!ads) return false;
  const std::string& appId = AdSettings::Of(engine()).appId;
  try {
    if (!MainMenuAdNode) throw ReadError("the menu-ad file has no games element");
    // 1. Start afresh.
    ads->MenuAdImgLink.clear();
    ads->MenuAdLinkTo.clear();
    ads->MenuAdTextures.clear();
    // 2. The game's own element, else the common one.
    pugi::xml_node chosen = MainMenuAdNode.child(appId.c_str());
    if (chosen) {
      const std::string link = NeedText(chosen, "linkto");
      if (!IsFoundInList(link)) {
        ads->MenuAdImgLink.push_back(NeedText(chosen, "mimg"));
        ads->MenuAdLinkTo.push_back(link);
      }
    } else {
      log().Write("bundle identifier node not found");
      chosen = Need(MainMenuAdNode, "common");
    }
    // 3. The menu ads of the game's orientation.
    const char* orientation =
        ads->Game_Resolution == AdManager::GameResolution::Portrait ? "Portrait" : "LandScape";
    pugi::xml_node shape = Need(MainMenuAdNode, orientation);
    for (int i = 1; i <= 9; ++i) {
      pugi::xml_attribute img = shape.attribute(("mimg" + std::to_string(i)).c_str());
      if (!img) continue;
      const std::string link = NeedText(shape, ("linkto" + std::to_string(i)).c_str());
      if (IsFoundInList(link)) continue;
      ads->MenuAdImgLink.push_back(img.value());
      ads->MenuAdLinkTo.push_back(link);
    }
    // 4. The web pages.
    ads->MgLink = NeedText(chosen, "MgLink");
    ads->ExitLink = NeedText(chosen, "exitLink");
    // 5. The more-games entries.
    ads->MgImgLinkList.clear();
    ads->MgLinkToList.clear();
    ads->MgImgList.clear();
    if (pugi::xml_node mg = MainMenuAdNode.child("moregames")) {
      MoreGamesNode = mg;
      for (int i = 1; i <= 10; ++i)
        if (pugi::xml_attribute a = mg.attribute(("mgImgLink" + std::to_string(i)).c_str()))
          ads->MgImgLinkList.push_back(a.value());
      const int count = static_cast<int>(ads->MgImgLinkList.size());
      for (int i = 1; i <= count; ++i)
        if (pugi::xml_attribute a = mg.attribute(("mgLinkto" + std::to_string(i)).c_str()))
          ads->MgLinkToList.push_back(a.value());
      for (std::size_t i = 0; i < ads->MgLinkToList.size();) {
        if (ads->MgLinkToList[i].find(appId) == std::string::npos) {
          ++i;
          continue;
        }
        ads->MgLinkToList.erase(ads->MgLinkToList.begin() + static_cast<std::ptrdiff_t>(i));
        if (i < ads->MgImgLinkList.size())
          ads->MgImgLinkList.erase(ads->MgImgLinkList.begin() + static_cast<std::ptrdiff_t>(i));
      }
      ads->MgImgList.assign(ads->MgImgLinkList.size(), std::string());
      if (!ads->MgImgLinkList.empty()) StartCoroutine(DownloadImg(ads->MgImgLinkList[0], 0));
    }
    // 6. The web-view plug-in loads the exit and more-games pages ahead.
    log().Write("------ LoadDummyUrls exit=" + ads->ExitLink + " moregames=" + ads->MgLink);
    if (WebViewController* web = WebViewController::instance.get()) web->LoadDummyUrls();
    // 7. The menu-ad images.
    ads->MenuAdTextures.assign(ads->MenuAdImgLink.size(), std::string());
    if (!ads->MenuAdImgLink.empty() && !ads->MenuAdImgLink[0].empty()) StartCoroutine(LoadMenuAd(0));
    return true;
  } catch (const ReadError& e) {
    log().Write(std::string("---------- menu-ad XML reading error: ") + e.what());
    return false;
  }
}

eng::Routine XMLLoadHandler::LoadMenuAd(int Index) {
  log().Write("---- LoadMenuAd Index=" + std::to_string(Index));
  AdManager* ads = AdManager::instance.get();
  if (!ads || Index < 0 || Index >= static_cast<int>(ads->MenuAdImgLink.size())) co_return;
  const std::size_t at = static_cast<std::size_t>(Index);
  std::shared_ptr<Fetched> answer = Fetch(engine(), ads->MenuAdImgLink[at], kImageCap);
  Fetched* waiting = answer.get();
  if (!answer->finished) co_await eng::WaitUntil([waiting] { return waiting->finished; });
  if (!answer->reply.ok) {
    log().Write("menuAd not loaded=" + ReplyError(answer->reply));
    co_return;
  }
  std::string why;
  std::optional<eng::DecodedImage> image = eng::ImageDecoder::Decode(answer->reply.body, &why);
  if (!image) {
    log().Write("menuAd not loaded=" + why);
    co_return;
  }
  ads = AdManager::instance.get();
  if (!ads || at >= ads->MenuAdTextures.size()) co_return;
  // The name is stored only once the whole picture is a texture.
  const std::string name = "MenuAdTexture" + std::to_string(Index);
  eng::Resources::Of(engine()).RegisterImage(name, image->width, image->height, image->rgba);
  ads->MenuAdTextures[at] = name;
  ++imagesLoaded;
  if (Index != 0) co_return;
  if (MenuAdPageHandler* page = MenuAdPageHandler::instance.get())
    if (eng::RawImage* img = page->MenuAdImgNew.get()) img->texture = name;
  ads->SetCurrentMenuAdIndex();
  WelcomePageHandler* terms = WelcomePageHandler::instance.get();
  const bool termsShowing = terms && terms->showing();
  if (!termsShowing && prefs().GetString("IsGotWelcomeGift", "false") == "true" && ads->MenuAdInPages[0] == 1)
    ads->StartCoroutine(ads->OpenMenuScene(0.0f, true));
  for (int i = 1; i < static_cast<int>(ads->MenuAdImgLink.size()); ++i) StartCoroutine(LoadMenuAd(i));
}

int XMLLoadHandler::IsFoundMGLink(int Index) {
  AdManager* ads = AdManager::instance.get();
  if (!ads || Index < 0 || Index >= static_cast<int>(ads->MgImgLinkList.size())) return -1;
  const std::string& url = ads->MgImgLinkList[static_cast<std::size_t>(Index)];
  for (std::size_t j = 0; j < ads->MgImgLinkList.size() && j < ads->MgImgList.size(); ++j)
    if (static_cast<int>(j) != Index && ads->MgImgLinkList[j] == url && !ads->MgImgList[j].empty())
      return static_cast<int>(j);
  return -1;
}

eng::Routine XMLLoadHandler::DownloadImg(std::string url, int Index) {
  const int found = IsFoundMGLink(Index);
  NextMGIndex = Index + 1;
  bool got = false;
  AdManager* ads = AdManager::instance.get();
  if (!ads || Index < 0 || Index >= static_cast<int>(ads->MgImgList.size())) co_return;
  if (found != -1) {
    ads->MgImgList[static_cast<std::size_t>(Index)] = ads->MgImgList[static_cast<std::size_t>(found)];
    got = true;
  } else {
    std::shared_ptr<Fetched> answer = Fetch(engine(), url, kImageCap);
    Fetched* waiting = answer.get();
    if (!answer->finished) co_await eng::WaitUntil([waiting] { return waiting->finished; });
    std::string why;
    std::optional<eng::DecodedImage> image;
    if (answer->reply.ok)
      image = eng::ImageDecoder::Decode(answer->reply.body, &why);
    else
      why = ReplyError(answer->reply);
    ads = AdManager::instance.get();
    if (!ads || Index >= static_cast<int>(ads->MgImgList.size())) co_return;
    if (image) {
      const std::string name = "MoreGamesImage" + std::to_string(Index);
      eng::Resources::Of(engine()).RegisterImage(name, image->width, image->height, image->rgba);
      ads->MgImgList[static_cast<std::size_t>(Index)] = name;
      ++imagesLoaded;
      got = true;
    } else {
      log().Write("XMLLoadHandler DownloadImg error 1111=" + why);
    }
  }
  const std::size_t next = static_cast<std::size_t>(NextMGIndex);
  if (got && next < ads->MgLinkToList.size() && next < ads->MgImgLinkList.size())
    StartCoroutine(DownloadImg(ads->MgImgLinkList[next], NextMGIndex));
  MoreGamesHandler* list = MoreGamesHandler::instance.get();
  if (list && !list->IsCreatedMGList && next >= ads->MgImgList.size())
    list->CreateMGList(static_cast<int>(ads->MgImgList.size()));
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

std::string XMLLoadHandler::Bookkeep(const std::string& key, const std::string& fileName) {
  const std::string newName = fileName + ".MP4";
  if (!IsPlainFileName(newName)) {
    log().Write("------ video file name '" + fileName + "' is not a plain name: the video stays off");
    return "";
  }
  const std::string folder = AdSettings::Of(engine()).dataFolder;
  const std::string oldName = prefs().GetString(key, "");
  prefs().SetString(key, newName);
  if (folder.empty()) return newName;
  std::error_code ec;
  if (!oldName.empty() && oldName != newName && IsPlainFileName(oldName) &&
      std::filesystem::exists(std::filesystem::path(folder) / oldName, ec)) {
    log().Write("*********************************** delete file");
    std::filesystem::remove(std::filesystem::path(folder) / oldName, ec);
  }
  if (oldName.empty() && std::filesystem::exists(std::filesystem::path(folder) / newName, ec))
    std::filesystem::remove(std::filesystem::path(folder) / newName, ec);
  return newName;
}

eng::Routine XMLLoadHandler::DownloadVideo(int MiniGameAdIndex) {
  const int i = MiniGameAdIndex;
  const std::string key = "MiniGameVideoFileName_" + std::to_string(i + 1);
  log().Write("------------ Video Controller DownloadVideo");
  log().Write("------------ Video Controller DownloadVideo path=" + VideoCachePath(engine(), key));
  AdManager* ads = AdManager::instance.get();
  if (!ads) co_return;
  if (VideoCached(engine(), key)) {
    log().Write("---------------------------------- file already exist");
    ads->MiniGameAdsDownloadedIndexList.push_back(i);
    co_return;
  }
  if (i < 0 || i >= static_cast<int>(ads->MiniGameAdsVidoLinkList.size()) ||
      i >= static_cast<int>(MiniGameVideoNames.size()) ||
      MiniGameVideoNames[static_cast<std::size_t>(i)].empty())
    co_return;
  eng::Ref<XMLLoadHandler> self(this);
  FetchVideo(engine(), ads->MiniGameAdsVidoLinkList[static_cast<std::size_t>(i)],
             MiniGameVideoNames[static_cast<std::size_t>(i)], key, [self, i](bool ok) {
               AdManager* a = AdManager::instance.get();
               if (ok && self.get() && a) a->MiniGameAdsDownloadedIndexList.push_back(i);
             });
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
    GameVideoNames.clear();
    MiniGameVideoNames.clear();
    if (pugi::xml_node g = MainNode.child("GamesAds")) {
      for (int i = 1; i <= 3; ++i)
        if (pugi::xml_attribute a = g.attribute(("video" + std::to_string(i)).c_str()))
          ads->GameAdsVidoLinkList.push_back(a.value());
      const int count = static_cast<int>(ads->GameAdsVidoLinkList.size());
      for (int i = 1; i <= count; ++i)
        if (pugi::xml_attribute a = g.attribute(("videoLink" + std::to_string(i)).c_str()))
          ads->GameAdsLinkToList.push_back(a.value());
      GameVideoNames.assign(static_cast<std::size_t>(count), "");
      for (int i = 1; i <= count; ++i)
        if (pugi::xml_attribute a = g.attribute(("FileName" + std::to_string(i)).c_str()))
          GameVideoNames[static_cast<std::size_t>(i - 1)] =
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
      MiniGameVideoNames.assign(static_cast<std::size_t>(count), "");
      for (int i = 1; i <= count; ++i)
        if (pugi::xml_attribute a = m.attribute(("FileName" + std::to_string(i)).c_str())) {
          MiniGameVideoNames[static_cast<std::size_t>(i - 1)] =
              Bookkeep("MiniGameVideoFileName_" + std::to_string(i), a.value());
          if (!MiniGameVideoNames[static_cast<std::size_t>(i - 1)].empty())
            StartCoroutine(DownloadVideo(i - 1));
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
