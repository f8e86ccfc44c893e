#include "game/ads/AdManager.h"

#include <algorithm>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/media/MoviePlayer.h"
#include "engine/net/HttpService.h"
#include "engine/platform/LinkOpener.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Widgets.h"
#include "game/ads/AdSettings.h"
#include "game/ads/RewardCallbacksHandler.h"
#include "game/ads/config/XMLLoadHandler.h"
#include "game/ads/menuad/MenuAdPageHandler.h"
#include "game/ads/menuad/MoreGamesHandler.h"
#include "game/ads/networks/AllAdsHandler.h"
#include "game/ads/networks/FacebookAdHandler.h"
#include "game/ads/videos/VideoController.h"
#include "game/ads/webview/WebViewController.h"
#include "game/ads/popups/RatePopHandler.h"
#include "game/ads/popups/SharePopHandler.h"
#include "game/ads/popups/SocialBtnsController.h"
#include "game/ads/popups/WelcomePageHandler.h"

namespace game {

namespace {

const char* CategoryFile(AdManager::GameCategory c) {
  switch (c) {
    case AdManager::GameCategory::Driving:
      return "Driving.xml";
    case AdManager::GameCategory::Simulation:
      return "Simulation.xml";
    case AdManager::GameCategory::Action:
      return "Action.xml";
    case AdManager::GameCategory::Racing:
      return "Racing.xml";
    case AdManager::GameCategory::Casual:
      return "Casual.xml";
    case AdManager::GameCategory::Tapping:
      return "Tapping.xml";
    case AdManager::GameCategory::Match3:
      return "Match3.xml";
    case AdManager::GameCategory::Other:
      return "Innovative.xml";
  }
  return "Innovative.xml";
}

eng::HttpService* Http(eng::Engine& e) { return eng::HttpService::Of(e); }

bool Contains(const std::vector<int>& list, int code) {
  return std::find(list.begin(), list.end(), code) != list.end();
}

// Adds 1 to the index and the count; wraps to 0 at the list's length.
void Advance(int& index, int& count, std::size_t length) {
  ++index;
  ++count;
  if (index >= static_cast<int>(length)) index = 0;
}

}  // namespace

void AdManager::Awake() {
  instance = this;
  CurrentMenuAdIndex = -1;
  IsMoreGamesOn = 0;
  Sessionpopupopened = false;
  LastAdShownTime = -static_cast<float>(AdDelay);
  const AdSettings& settings = AdSettings::Of(engine());
  if (AllCommonUrl.empty()) AllCommonUrl = settings.configBase + "allcomman.xml";
  if (ShareUrl.empty()) ShareUrl = settings.shareUrl;
  if (Privacypolicyurl.empty()) Privacypolicyurl = settings.privacyUrl;
  if (Termofserviceurl.empty()) Termofserviceurl = settings.termsUrl;
  MenuAdUrl = settings.configBase + CategoryFile(Game_Category);
  if (settings.directScene.empty()) {  // --scene: no movie
    eng::MoviePlayer::Of(engine()).PlayFullScreen("SplashVideo.mp4");
  }
  screen().neverSleep = true;
}

void AdManager::Start() {
  ShowOrHide(Loading, true);
  LoadFirstScene();
  SessionCount = prefs().GetInt("SessionCount", 0);
  prefs().SetInt("SessionCount", SessionCount + 1);
  SessionCount = prefs().GetInt("SessionCount");
  gameObject()->SetName("AdManager");
  SetInitialAdIndex(false);
  SetInitialValues();
  if (eng::GameObject* canvas = Canvasobj.get()) {
    const auto& children = canvas->transform().children();
    for (int i = 0; i < static_cast<int>(children.size()) - 3; ++i)
      Allpopups.push_back(eng::Ref<eng::GameObject>(children[static_cast<std::size_t>(i)]->gameObject()));
  }
  prefs().SetInt("LevelsPageNavigationCount", 0);
  prefs().SetInt("UpgradePageNavigationCount", 0);
}

void AdManager::OnSceneLoaded(const std::string& sceneName) {
  if (!isActiveAndEnabled()) return;  // registered only while enabled
  if (engine().scenes().IndexOf(sceneName) != 1) return;
  ShowOrHide(Loading, false);
  log().Write("Adinpages00=" + std::to_string(AdInPages[0]) +
              ":::IsMenuAdOpened=" + (IsMenuadloaded ? "True" : "False"));
}

void AdManager::LoadFirstScene() {
  log().Write("------- LoadFirstScene");
  ShowOrHide(Loading, false);
  if (!AdSettings::Of(engine()).directScene.empty()) {
    IsMenuLoaded = true;  // --scene: the scene asked for is loaded in the start scene's place
    return;
  }
  if (!prefs().HasKey("IsGotWelcomeGift")) {
    log().Write("------Give welcome gift");
    if (WelcomePageHandler* page = WelcomePageHandler::instance.get())
      page->Open();
    else
      log().Write("------ no terms page in this scene");
    return;
  }
  if (IsMenuLoaded) return;
  log().Write("------OpenMenuScene");
  ShowOrHide(Loading, true);
  float wait = 0.0f;
  XMLLoadHandler* xml = XMLLoadHandler::Instance.get();
  if (!xml || !xml->IsXmlDataLoaded)
    wait = MenuAdImageHasTexture() ? 0.0f : 4.0f;
  else if (MenuAdInPages[0] != 0)
    wait = MenuAdImageHasTexture() ? 0.0f : 4.0f;
  StartCoroutine(OpenMenuScene(wait, false));
}

eng::Routine AdManager::OpenMenuScene(float waitTime, bool IsFromXml) {
  log().Write("--------- Open Menu Scene");
  co_await eng::WaitForSeconds(waitTime);
  if (IsMenuLoaded) co_return;
  engine().LoadScene(1);
  IsMenuLoaded = true;
}

bool AdManager::MenuAdImageHasTexture() const {
  MenuAdPageHandler* page = MenuAdPageHandler::instance.get();
  return page && !page->imageName().empty();
}

bool AdManager::isWifi_OR_Data_Availble() const {
  eng::HttpService* http = Http(engine());
  return http && http->IsReachable();
}

void AdManager::ShowToast(const std::string& msg) {
  log().Write("toast: " + msg);
  if (WebViewController* web = WebViewController::instance.get()) web->ShowToastMsg(msg);
}

void AdManager::Privacypolicybuttonfunction() {
  log().Write("privacypolicy button click url=" + Privacypolicyurl);
  eng::LinkOpener::Of(engine()).Open(Privacypolicyurl);
}

void AdManager::Termsofserviceuttonfunction() {
  log().Write("Termsofservice button click url=" + Termofserviceurl);
  eng::LinkOpener::Of(engine()).Open(Termofserviceurl);
}

void AdManager::SetInitialValues() {
  DailyRewardStartFromSessionCount = 2;
  PlayServicesStartFrom = 2;
  if (AllAdsHandler* all = AllAdsHandler::instance.get()) all->IsFBAdsOn = 0;
}

void AdManager::SetDefaultValues() {
  IsMoreGamesOn = 0;
  CurrentMenuAdIndex = -1;
  Sessionpopupopened = false;
  LastAdShownTime = -static_cast<float>(AdDelay);
}

void AdManager::CloseAllactivepopups() {
  AdManager* self = instance.get();
  if (!self) return;
  for (const auto& p : self->Allpopups)
    if (eng::GameObject* o = p.get())
      if (o->activeSelf()) o->SetActive(false);
}

bool AdManager::Checkanyactivepopupmethod() {
  AdManager* self = instance.get();
  if (!self) return false;
  for (const auto& p : self->Allpopups)
    if (eng::GameObject* o = p.get(); o && o->activeSelf()) return true;
  return false;
}

void AdManager::ShowOrHide(const eng::Ref<eng::GameObject>& obj, bool on) {
  if (eng::GameObject* o = obj.get()) o->SetActive(on);
}

// ------------------------------------------------------------ page hook --

const char* AdManager::PageName(PageType page) {
  switch (page) {
    case PageType::Menu:
      return "Menu";
    case PageType::LvlSelection:
      return "LvlSelection";
    case PageType::Upgrade:
      return "Upgrade";
    case PageType::InGame:
      return "InGame";
    case PageType::LC:
      return "LC";
    case PageType::LF:
      return "LF";
    case PageType::PreLF:
      return "PreLF";
    case PageType::PLFToLF:
      return "PLFToLF";
    case PageType::PLFToGame:
      return "PLFToGame";
    case PageType::PauseReset:
      return "PauseReset";
    case PageType::LCPage:
      return "LCPage";
    case PageType::RunRequestAd:
      return "RunRequestAd";
    case PageType::RunShowAd:
      return "RunShowAd";
    case PageType::LFPage:
      return "LFPage";
  }
  return "Unknown";
}

void AdManager::Marker(const std::string& key) {
  if (!prefs().HasKey(key)) prefs().SetInt(key, 1);
}

void AdManager::MenuAdStep(int slot, bool& flag, bool setFlag) {
  if (slot != 1 || CurrentMenuAdIndex == -1 || MenuAdTextures.empty()) return;
  if (CurrentMenuAdIndex >= static_cast<int>(MenuAdTextures.size())) return;
  const std::string& texture = MenuAdTextures[static_cast<std::size_t>(CurrentMenuAdIndex)];
  if (texture.empty() || flag) return;
  MenuAdPageHandler* page = MenuAdPageHandler::instance.get();
  if (!page) return;
  if (eng::RawImage* img = page->MenuAdImgNew.get()) img->texture = texture;
  page->Open();
  ++MenuAdShownCount;
  if (setFlag) flag = true;
}

void AdManager::RunActions(PageType CurrentPage, int LvlNo, int score) {
  log().Write(std::string("----- RunActions pageType=") + PageName(CurrentPage) + " Currentlevelnumber" +
              std::to_string(LvlNo) + "::CurrentPageName" + CurrentPageName);
  const auto levelMarker = [&](const char* suffix, const char* beyond) {
    Marker(LvlNo <= 9 ? std::to_string(LvlNo) + suffix : std::string(beyond));
  };
  switch (CurrentPage) {
    case PageType::Menu:
      if (SessionCount >= PlayServicesStartFrom)
        log().Write("------------ Call PlayServices CheckAutoSignIn");
      log().Write("------ MenuAd CurrentMenuAdIndex=" + std::to_string(CurrentMenuAdIndex) +
                  " IsMenuAdOpenedInMenu=" + (IsMenuAdOpenedInMenu ? "True" : "False"));
      MenuAdStep(MenuAdInPages[0], IsMenuAdOpenedInMenu, IsMenuAdOnlyOnce == 1);
      if (AdInPages[1] == 2 || AdInPages[2] == 3) RequestAd();
      Invoke("Opensessionbasedpopups", PopUpDelayTime);
      RequestRewardVideo();
      Marker("MenuEvent");
      break;
    case PageType::LvlSelection:
      log().Write("------ LvlSelection");
      CurrentPageName = "LevelSelection";
      RequestRewardVideo();
      if (AdInPages[1] == 2) {
        log().Write("--- LS Ad");
        Invoke("ShowAd", LsAdDelay);
      }
      MenuAdStep(MenuAdInPages[1], IsMenuAdOpenedInLvlSelection, IsMenuAdOnlyOnce == 1);
      Marker("LevelSelectionEvent");
      break;
    case PageType::Upgrade:
      RequestRewardVideo();
      if (AdInPages[2] == 3) {
        log().Write("--- upgrade Ad");
        Invoke("ShowAd", LsAdDelay);
      }
      MenuAdStep(MenuAdInPages[2], IsMenuAdOpenedInUpgrade, IsMenuAdOnlyOnce == 1);
      Marker("UpgradeEvent");
      break;
    case PageType::InGame:
      RequestRewardVideo();
      if (AdInPages[3] == 4 || AdInPages[4] == 5 || AdInPages[5] == 6) Invoke("RequestAd", AdCallDelay);
      levelMarker("_Start", "StartEvent");
      break;
    case PageType::LC:
      CurrentPageName = "Complete";
      isPopUpOpened = CheckAndDisplayPopUp(LvlNo);
      if (AdInPages[3] == 4) {
        log().Write("--- LC Ad");
        Invoke("ShowAd", LcAdDelay);
      }
      break;
    case PageType::LF:
      CurrentPageName = "Fail";
      if (AdInPages[5] == 6) {
        log().Write("--- LF Ad");
        Invoke("ShowAd", LfAdDelay);
      }
      break;
    case PageType::PreLF:
      if (AdInPages[4] == 5) {
        log().Write("--- PLF Ad");
        Invoke("ShowAd", PreLfAdDelay);
      }
      break;
    case PageType::PLFToLF:
    case PageType::PLFToGame:
    case PageType::PauseReset:
      break;
    case PageType::LCPage:
      CurrentPageName = "Complete";
      levelMarker("_Complete", "CompleteEvent");
      MenuAdStep(MenuAdInPages[3], IsMenuAdOpenedInLC, true);
      break;
    case PageType::RunRequestAd:
      RequestAd();
      break;
    case PageType::RunShowAd:
      Invoke("ShowAd", 0.1f);
      break;
    case PageType::LFPage:
      CurrentPageName = "Fail";
      levelMarker("_Fail", "FailEvent");
      MenuAdStep(MenuAdInPages[4], IsMenuAdOpenedInLF, true);
      break;
  }
}

bool AdManager::CheckAndDisplayPopUp(int LvlNo) {
  const bool online = isWifi_OR_Data_Availble();
  if (IsAppReviewOn == 0 && online && Contains(RatingPopInLevels, LvlNo) &&
      prefs().GetString("IsRated", "false") == "false") {
    Invoke("ShowRatePopUp", PopUpDelayTime);
    return true;
  }
  if (online && Contains(SharingPopInLevels, LvlNo) && prefs().GetString("IsFBShared", "false") == "false") {
    Invoke("ShowSharePopUp", PopUpDelayTime);
    return true;
  }
  return false;
}

void AdManager::RequestAd() {
  log().Write("-------AdManager RequestAd");
  if (!isWifi_OR_Data_Availble()) return;
  CancelInvoke("RequestAdWithDelay");
  const double now = time().time();
  const double due = static_cast<double>(LastAdShownTime) + AdDelay;
  if (now < due) {
    const float wait = static_cast<float>((due - now) * 0.5);
    log().Write("------- RequestAd waits " + std::to_string(wait) + " s for the ad delay");
    Invoke("RequestAdWithDelay", wait);
    return;
  }
  log().Write("------- RequestAd now");
  RequestAdWithDelay();
}

int AdManager::CurrentInterstitialCode() {
  if (RotationAdsList.empty() || AdIndexAtRAdsList < 0) return 0;
  if (AdIndexAtRAdsList >= static_cast<int>(RotationAdsList.size())) AdIndexAtRAdsList = 0;
  return RotationAdsList[static_cast<std::size_t>(AdIndexAtRAdsList)];
}

int AdManager::CurrentRewardedCode() {
  if (RotationVideoAdsList.empty() || AdIndexAtVideoRAdsList < 0) return 0;
  if (AdIndexAtVideoRAdsList >= static_cast<int>(RotationVideoAdsList.size())) AdIndexAtVideoRAdsList = 0;
  return RotationVideoAdsList[static_cast<std::size_t>(AdIndexAtVideoRAdsList)];
}

void AdManager::RequestAdWithDelay() {
  log().Write("--- Request AdWith Delay SessionCount=" + std::to_string(SessionCount) +
              "::AdsStartFromSession=" + std::to_string(AdsStartFromSession));
  SessionCount = prefs().GetInt("SessionCount", 1);
  if (SessionCount < AdsStartFromSession) return;
  try {
    AllAdsHandler* all = AllAdsHandler::instance.get();
    if (all) all->RequestNextAdInFail = 0;
    if (RotationAdsList.empty()) return;
    switch (CurrentInterstitialCode()) {
      case 2:
        if (all) all->RequestAdmobInterstitial();
        break;
      case 4:
        if (FacebookAdHandler* fb = FacebookAdHandler::instance.get()) fb->LoadFBInterstitial();
        break;
      case 5:
        if (!GameAdsVidoLinkList.empty())
          if (VideoController* video = VideoController::_instance.get()) video->LoadGameAd();
        break;
      default:
        break;
    }
  } catch (const std::exception& e) {
    log().Write(std::string("Request Ad With Delay exception=") + e.what());
  }
}

void AdManager::ShowAd() {
  log().Write("------------ Show Ad ----------- AdIndexAtRAdsList=" + std::to_string(AdIndexAtRAdsList));
  SessionCount = prefs().GetInt("SessionCount", 1);
  log().Write("------------ SessionCount=" + std::to_string(SessionCount) +
              " AdsStartFromSession=" + std::to_string(AdsStartFromSession));
  if (SessionCount < AdsStartFromSession) return;
  const double now = time().time();
  if (SessionCount == 1 && now < AdStartdelay) return;
  const double due = static_cast<double>(LastAdShownTime) + AdDelay;
  log().Write("------------ time=" + std::to_string(now) + " next=" + std::to_string(due) + " index=" +
              std::to_string(AdIndexAtRAdsList) + " count=" + std::to_string(RotationAdsList.size()));
  if (AdIndexAtRAdsList >= 0 && !RotationAdsList.empty() && now >= due) {
    AllAdsHandler* all = AllAdsHandler::instance.get();
    switch (CurrentInterstitialCode()) {
      case 2:
        if (all) all->ShowAdmobInterstitial();
        break;
      case 3:
        if (all) all->ShowThirdNetworkAd();
        break;
      case 4:
        if (FacebookAdHandler* fb = FacebookAdHandler::instance.get()) fb->ShowFBInterstitial();
        break;
      case 5:
        if (all) all->ShowGameAd();
        break;
      default:
        log().Write("----------- Ads Not Activated");
        break;
    }
    LastAdShownTime = static_cast<float>(now);
    RotationAdCheckCount = 0;
    setNextInterstitialAdIndex();
  } else {
    log().Write("------- Wait for addelay or Ads Not Activated");
  }
}

void AdManager::setNextInterstitialAdIndex() {
  Advance(AdIndexAtRAdsList, RotationAdCheckCount, RotationAdsList.size());
}

void AdManager::setNextRewardVideoAdIndex() {
  Advance(AdIndexAtVideoRAdsList, RotationVideoAdCheckCount, RotationVideoAdsList.size());
}

void AdManager::setNextGameAdIndex() {
  Advance(GameAdIndex, RotationGameAdCheckCount, GameAdsVidoLinkList.size());
}

void AdManager::SetInitialAdIndex(bool IsGotXmlData) {
  log().Write("---- SetInitialAdIndex");
  AdIndexAtRAdsList = -1;
  AdIndexAtVideoRAdsList = -1;
  RotationAdCheckCount = 0;
  setNextInterstitialAdIndex();
  RotationVideoAdCheckCount = 0;
  setNextRewardVideoAdIndex();
  GameAdIndex = -1;
  RotationGameAdCheckCount = 0;
  setNextGameAdIndex();
  if (AllAdsHandler* all = AllAdsHandler::instance.get()) {
    all->IsThirdNetworkInterstitialOn = Contains(RotationAdsList, 3);
    all->IsThirdNetworkRewardOn = Contains(RotationVideoAdsList, 3);
    if (IsGotXmlData) all->InitAdTypes();
  }
}

void AdManager::ShowMoreGames() {
  const std::string& url = AdSettings::Of(engine()).moreGamesUrl;
  log().Write("------- ShowMoreGames");
  eng::LinkOpener::Of(engine()).Open(url);
}

void AdManager::GoToPush() { engine().LoadScene("PushController"); }

// ------------------------------------------------------ rewarded videos --

void AdManager::RequestRewardVideo() {
  log().Write("Reward ad request");
  try {
    for (int code : RotationVideoAdsList) {
      if (code == 2) {
        if (AllAdsHandler* all = AllAdsHandler::instance.get()) all->RequestAdmobRewardBasedVideo();
      } else if (code == 4) {
        if (FacebookAdHandler* fb = FacebookAdHandler::instance.get()) fb->LoadFBRewardedVideo();
      }
    }
  } catch (const std::exception& e) {
    log().Write(std::string("Request Ad With Delay exception=") + e.what());
  }
}

bool AdManager::RewardedVideoRunning() const {
  AllAdsHandler* all = AllAdsHandler::instance.get();
  return all && all->IsRewardVideoRequested;
}

void AdManager::ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback) {
  log().Write("------------ ShowRewardVideoWithCallback Ad ----------- AdIndexAtVideoRAdsList=" +
              std::to_string(AdIndexAtVideoRAdsList));
  // The callback waiting for a running video keeps its place: the outcome of
  // that video is its page's, not this one's.
  if (RewardedVideoRunning() && RewardSuccessEvent)
    log().Write("------ a rewarded video is showing: its callback stays");
  else
    RewardSuccessEvent = std::move(SuccessCallback);
  ShowRotationRewardedVideo();
}

// Shows the rewarded video of the rotation's current entry through its network
// and steps the rotation on.
void AdManager::ShowRotationRewardedVideo() {
  if (AdIndexAtVideoRAdsList < 0 || RotationVideoAdsList.empty()) return;
  AllAdsHandler* all = AllAdsHandler::instance.get();
  switch (CurrentRewardedCode()) {
    case 2:
      if (all) all->ShowAdmobRewardBasedVideo();
      break;
    case 3:
      if (all) all->ShowThirdNetworkRewardedVideo();
      break;
    case 4:
      if (FacebookAdHandler* fb = FacebookAdHandler::instance.get()) fb->ShowFBRewardBasedVideo();
      break;
    default:
      break;
  }
  RotationVideoAdCheckCount = 0;
  setNextRewardVideoAdIndex();
}

void AdManager::ShowRewardVideo(int coins, RewardType type) {
  log().Write("------------ ShowRewardVideo Ad ----------- AdIndexAtVideoRAdsList=" +
              std::to_string(AdIndexAtVideoRAdsList));
  VideoRewardCoins = coins;
  VideoRewardType = type;
  ShowRotationRewardedVideo();
}

void AdManager::VideoWatchedSuccessfully(bool isRewarded) {
  log().Write(std::string("------ VideoWatchedSuccessfully ") + (isRewarded ? "true" : "false"));
  if (isRewarded) ++RewardedPaidCount;
  if (RewardSuccessEvent) {
    // Taken out before the call: it runs once, and a callback it stores
    // while it runs waits for the next video.
    RewardVideoCallback callback = std::move(RewardSuccessEvent);
    RewardSuccessEvent = nullptr;
    callback(isRewarded);
    return;
  }
  if (RewardCallbacksHandler* relay = RewardCallbacksHandler::instance.get())
    relay->VideoRewardCallback(isRewarded);
}

void AdManager::UpgradeUnlockPopupCheckDone() {
  if (!UpgradeSuccessEvent) return;
  UpgradeUnlockCallback callback = std::move(UpgradeSuccessEvent);
  UpgradeSuccessEvent = nullptr;
  callback();
}

// ------------------------------------------------------ engagement pop-ups --

void AdManager::ShowRatePopWithCallback(int LvlNo, RatePopupCallback SuccessCallback) {
  log().Write("---- ShowRatePopWithCallback Lvno=" + std::to_string(LvlNo));
  RateSuccessEvent = std::move(SuccessCallback);
  CheckAndDisplayRatePopUp(LvlNo);
}

bool AdManager::CheckAndDisplayRatePopUp(int LvlNo) {
  log().Write("---- Check And Display RatePopup Lvno=" + std::to_string(LvlNo));
  if (isWifi_OR_Data_Availble() && Contains(RatingPopInLevels, LvlNo) &&
      prefs().GetString("IsRated", "false") == "false" && IsAppReviewOn == 0) {
    Invoke("ShowRatePopUp", PopUpDelayTime);
    return true;
  }
  RatePopupCheckDone();
  return false;
}

void AdManager::RatePopupCheckDone() {
  if (!RateSuccessEvent) return;
  RatePopupCallback callback = std::move(RateSuccessEvent);
  RateSuccessEvent = nullptr;
  callback();
}

void AdManager::ShowRatePopUp() {
  if (RatePopHandler* pop = RatePopHandler::instance.get()) pop->Open();
}

void AdManager::ShowSharePopUp() {
  if (SharePopHandler* pop = SharePopHandler::instance.get()) pop->Open();
}

void AdManager::FacebookShare(int rewardCoins) {
  // The web-view plug-in's static "FBShare" with the share link.
  log().Write("------ plug-in FBShare " + ShareUrl);
  if (WebViewController* web = WebViewController::instance.get()) web->CallPlugin("FBShare", {ShareUrl});
  if (rewardCoins > 0) StartReward(rewardCoins, RewardDescType::Sharing, "FacebookShareCoinsPaid");
}

void AdManager::ShareIT() {
  log().Write("------ plug-in shareIt " + std::to_string(static_cast<int>(RewardDescType::Sharing)));
}

void AdManager::OpenSocialPage(const std::string& url, const char* usedKey, const char* paidKey,
                               int rewardCoins) {
  eng::LinkOpener::Of(engine()).Open(url);
  prefs().SetString(usedKey, "true");
  if (rewardCoins > 0) StartReward(rewardCoins, RewardDescType::Sharing, paidKey);
}

void AdManager::FBLike(int rewardCoins) {
  OpenSocialPage(FacebookPageUrl, "FacebookUsed", "FacebookCoinsPaid", rewardCoins);
}

void AdManager::TwitterFollow(int rewardCoins) {
  OpenSocialPage(TwitterPageUrl, "TwitterUsed", "TwitterCoinsPaid", rewardCoins);
}

void AdManager::YoutubeSubscribe(int rewardCoins) {
  OpenSocialPage(YoutubePageUrl, "YoutubeUsed", "YoutubeCoinsPaid", rewardCoins);
}

void AdManager::InstagramFollow(int rewardCoins) {
  OpenSocialPage(InstagramPageUrl, "InstagramUsed", "InstagramCoinsPaid", rewardCoins);
}

bool AdManager::PayOnce(const std::string& paidKey, int coins) {
  if (coins <= 0 || paidKey.empty() || prefs().HasKey(paidKey)) return false;
  prefs().SetInt("TotalScoreInGame", prefs().GetInt("TotalScoreInGame") + coins);
  prefs().SetInt(paidKey, 1);
  log().Write("------ " + std::to_string(coins) + " coins paid for " + paidKey);
  return true;
}

void AdManager::StartReward(int coins, RewardDescType desc, const char* paidKey) {
  // Paid at the press, so that leaving before the pop-up shows loses nothing.
  PayOnce(paidKey, coins);
  StartCoroutine(AddCoinsWithDelay(2.0f, coins, desc));
}

eng::Routine AdManager::AddCoinsWithDelay(float waitTime, int coins, RewardDescType TypeofDesc) {
  co_await eng::WaitForSeconds(waitTime);
  if (RewardCallbacksHandler* relay = RewardCallbacksHandler::instance.get())
    relay->AddCoins(coins, TypeofDesc, RewardType::Coins);
}

void AdManager::ShowSocialBtns() {
  if (SocialBtnsController* c = SocialBtnsController::instance.get()) c->Open();
}

void AdManager::HideSocialBtns() {
  if (SocialBtnsController* c = SocialBtnsController::instance.get()) c->Close();
}

void AdManager::ShowLCMoreGames() {
  if (MoreGamesHandler* m = MoreGamesHandler::instance.get()) m->Open();
}

void AdManager::HideLCMoreGames() {
  if (MoreGamesHandler* m = MoreGamesHandler::instance.get()) m->Close();
}

// --------------------------------------------------------------- menu ad --

void AdManager::SetCurrentMenuAdIndex() {
  const int count = static_cast<int>(MenuAdTextures.size());
  bool any = false;
  for (const std::string& t : MenuAdTextures) any = any || !t.empty();
  if (!any) return;  // nothing to show: the rotation stays where it is
  // At most one lap: an entry with an image is there.
  for (int step = 0; step < count; ++step) {
    ++CurrentMenuAdIndex;
    if (CurrentMenuAdIndex >= count || CurrentMenuAdIndex < 0) CurrentMenuAdIndex = 0;
    if (!MenuAdTextures[static_cast<std::size_t>(CurrentMenuAdIndex)].empty()) break;
    log().Write("MenuAdTexture null");
  }
  log().Write("CurrentMenuAdIndex=" + std::to_string(CurrentMenuAdIndex));
}

}  // namespace game
