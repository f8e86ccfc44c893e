#pragma once
// The ad manager's hub: one per process, on the start scene's service object
// that survives scene loads. It runs the launch (splash movie, first-run
// terms page, the scene at build position 1), holds the configuration that
// XMLLoadHandler reads, answers every page's action (RunActions) with
// interstitial preloads and shows paced by its clock, and shows rewarded
// videos with a callback through the network adapters.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {
class Transform;
}

namespace game {

class AdManager : public eng::Component {
 public:
  enum class PageType : int {
    Menu = 0,
    LvlSelection = 1,
    Upgrade = 2,
    InGame = 3,
    LC = 4,
    LF = 5,
    PreLF = 6,
    PLFToLF = 7,
    PLFToGame = 8,
    PauseReset = 9,
    LCPage = 10,
    RunRequestAd = 11,
    RunShowAd = 12,
    LFPage = 13,
  };
  enum class GameCategory : int { Driving = 0, Simulation, Action, Racing, Casual, Tapping, Match3, Other };
  enum class GameResolution : int { LandScape = 0, Portrait = 1 };
  enum class RewardType : int { WelcomeGift = 0, Coins, DoubleCoins, Resume, WatchVideoAgain, fullNitro };
  enum class RewardDescType : int { WelcomeGift = 0, WatchVideo, Sharing, Rating, Notification, Other };

  // Called at most once with the outcome of a rewarded video (true: the
  // player earned the reward); never called when no video could be shown.
  using RewardVideoCallback = std::function<void(bool)>;
  using RatePopupCallback = std::function<void()>;
  using UpgradeUnlockCallback = std::function<void()>;

  // Set when the hub wakes; a weak handle, empty once its object is gone, so
  // every caller checks it and skips the ad when there is none.
  static inline eng::Ref<AdManager> instance;

  // ---- the record (scene data where noted) ----
  eng::Ref<eng::GameObject> Loading;  // shown while the launch waits (scene data)
  GameCategory Game_Category = GameCategory::Simulation;
  GameResolution Game_Resolution = GameResolution::LandScape;
  float menuAdDelay = 1.0f;
  std::string AllCommonUrl;  // the common configuration file (set when it wakes)
  std::vector<int> RatingPopInLevels, SharingPopInLevels, Watchvideoupgradelevelcomplete;
  std::string ShareUrl, Privacypolicyurl, Termofserviceurl;  // settings (set when it wakes)
  bool IsMenuAdOpenedInMenu = false, IsMenuAdOpenedInLvlSelection = false, IsMenuAdOpenedInUpgrade = false,
       IsMenuAdOpenedInLC = false, IsMenuAdOpenedInLF = false;
  float PopUpDelayTime = 1.0f;
  int PageNavigateCount = 0;
  int SessionCount = 0;
  int AdIndexAtRAdsList = 0;
  int AdIndexAtVideoRAdsList = 0;
  int GameAdIndex = 0;
  int WelcomeGiftReward = 100;          // scene data
  int RewardToWatchAnotherVideo = 100;  // scene data
  std::string RateDesc, ShareDesc;
  std::array<int, 6> AdInPages{1, 0, 0, 4, 0, 6};
  std::array<int, 5> MenuAdInPages{1, 0, 0, 0, 0};
  int AdsStartFromSession = 0;
  int IsMoreGamesOn = 0;
  std::vector<int> RotationAdsList{1, 2, 3};
  std::vector<int> RotationVideoAdsList{1, 2, 3};
  int AdDelay = 90;
  int AdStartdelay = 60;
  int InternalAdStartdelay = 60;
  float LcAdDelay = 0, LfAdDelay = 0, PreLfAdDelay = 0, LsAdDelay = 0, UpgradeAdDelay = 0;
  float AdCallDelay = 0.5f;
  int RateCoins = 0, ShareCoins = 0;
  int VideoRewardCoins = 0;
  RewardType VideoRewardType = RewardType::WelcomeGift;
  int VideoRewardPriority = 0;
  float LastAdShownTime = 0;
  std::vector<std::string> MenuAdTextures;  // texture names; "" for none yet
  std::vector<std::string> MenuAdImgLink, MenuAdLinkTo;
  int CurrentMenuAdIndex = -1;
  std::string MgLink, ExitLink;
  bool IsMenuLoaded = false;
  std::string MenuAdUrl;
  std::vector<std::string> MgImgList, MgImgLinkList, MgLinkToList;
  int DailyRewardStartFromSessionCount = 0;
  int PlayServicesStartFrom = 0;
  int IsMenuAdOnlyOnce = 1;
  std::vector<std::string> GameAdsVidoLinkList, GameAdsLinkToList;
  std::vector<std::string> MiniGameAdsVidoLinkList, MiniGameAdsLinkToList;
  std::vector<int> MiniGameAdsDownloadedIndexList;
  int MiniAdStartFrmSession = 0, MiniAdStartFrmTime = 0;
  int IsAppReviewOn = 0;
  RewardVideoCallback RewardSuccessEvent;
  RatePopupCallback RateSuccessEvent;
  UpgradeUnlockCallback UpgradeSuccessEvent;
  bool isPopUpOpened = false;
  bool Sessionpopupopened = false;
  bool IsMenuadloaded = false;
  eng::Ref<eng::GameObject> Canvasobj;  // the pop-up canvas (scene data)
  std::vector<eng::Ref<eng::GameObject>> Allpopups;
  std::string CurrentPageName;
  int RotationAdCheckCount = 0, RotationVideoAdCheckCount = 0, RotationGameAdCheckCount = 0;

  // What this launch did, for the run's summary.
  int RewardedPaidCount = 0;

  // ---- the launch ----
  void Awake() override;
  void Start() override;
  void OnSceneLoaded(const std::string& sceneName) override;
  void LoadFirstScene();
  // Waits `waitTime` seconds, then loads the scene at build position 1 once.
  eng::Routine OpenMenuScene(float waitTime, bool IsFromXml);
  bool isWifi_OR_Data_Availble() const;
  void ShowToast(const std::string& msg);
  void Privacypolicybuttonfunction();
  void Termsofserviceuttonfunction();
  void SetInitialValues();
  void SetDefaultValues();
  static void CloseAllactivepopups();
  static bool Checkanyactivepopupmethod();

  // ---- the page-action hook ----
  // Page `CurrentPage` opened (or the pause page closed) in level `LvlNo`;
  // `score` is not used.
  void RunActions(PageType CurrentPage, int LvlNo, int score);
  void RequestAd();
  void RequestAdWithDelay();
  void ShowAd();
  void setNextInterstitialAdIndex();
  void setNextRewardVideoAdIndex();
  void setNextGameAdIndex();
  void SetInitialAdIndex(bool IsGotXmlData);
  void ShowMoreGames();
  void ShowLeaderBoards() {}
  void ShowAchievements() {}
  void SubmitScore(int score) {}
  void UnlockAchievements(int LvlNo) {}
  void Opensessionbasedpopups() {}
  void GoToPush();
  // The level-complete gate: the rate pop-up, else the share pop-up, after
  // PopUpDelayTime; true when one of them is coming.
  bool CheckAndDisplayPopUp(int LvlNo);

  // ---- rewarded videos ----
  void RequestRewardVideo();
  void ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback);
  void ShowRewardVideo(int coins, RewardType type);
  void VideoWatchedSuccessfully(bool isRewarded);
  void UpgradeUnlockPopupCheckDone();

  // The current entries of the two rotations; an index past a list that
  // a configuration shortened wraps to 0 first. 0 for an empty list.
  int CurrentInterstitialCode();
  int CurrentRewardedCode();
  void ShowRotationRewardedVideo();

  // The name of a page type as the log writes it ("InGame", "LC", ...).
  static const char* PageName(PageType page);

  // ---- engagement pop-ups ----
  void ShowRatePopWithCallback(int LvlNo, RatePopupCallback SuccessCallback);
  bool CheckAndDisplayRatePopUp(int LvlNo);
  void RatePopupCheckDone();
  void ShowRatePopUp();
  void ShowSharePopUp();
  void FacebookShare(int rewardCoins);
  void ShareIT();
  void FBLike(int rewardCoins);
  void TwitterFollow(int rewardCoins);
  void YoutubeSubscribe(int rewardCoins);
  void InstagramFollow(int rewardCoins);
  // Waits, then relays the reward (RewardCallbacksHandler::AddCoins opens
  // the coin pop-up).
  eng::Routine AddCoinsWithDelay(float waitTime, int coins, RewardDescType TypeofDesc);
  void ShowSocialBtns();
  void HideSocialBtns();
  void ShowLCMoreGames();
  void HideLCMoreGames();
  // Adds `coins` to "TotalScoreInGame" unless `paidKey` is already stored
  // (then nothing); stores it. False when nothing was paid.
  bool PayOnce(const std::string& paidKey, int coins);
  // A pop-up's reward: paid once (PayOnce) and shown by the coin pop-up 2 s later.
  void StartReward(int coins, RewardDescType desc, const char* paidKey);
  // Social pages (settings).
  std::string FacebookPageUrl = "https://www.facebook.com/kestrune";
  std::string TwitterPageUrl = "https://twitter.com/kestrune";
  std::string YoutubePageUrl = "https://www.youtube.com/@kestrune";
  std::string InstagramPageUrl = "https://www.instagram.com/kestrune";

  // ---- menu ad ----
  // Advances the menu-ad rotation to the next entry with an image; leaves it
  // alone while none has one.
  void SetCurrentMenuAdIndex();
  // Menu ads opened in this launch, for the run's summary.
  int MenuAdShownCount = 0;

  static void Describe(eng::TypeInfo<AdManager>& t) {
    t.Method("ShowRatePopUp", &AdManager::ShowRatePopUp);
    t.Method("ShowSharePopUp", &AdManager::ShowSharePopUp);
    t.Method("RequestAd", &AdManager::RequestAd);
    t.Method("RequestAdWithDelay", &AdManager::RequestAdWithDelay);
    t.Method("ShowAd", &AdManager::ShowAd);
    t.Method("Opensessionbasedpopups", &AdManager::Opensessionbasedpopups);
  }

 private:
  void MenuAdStep(int slot, bool& flag, bool setFlag);
  void OpenSocialPage(const std::string& url, const char* usedKey, const char* paidKey, int rewardCoins);

  void Marker(const std::string& key);
  bool MenuAdImageHasTexture() const;
  void ShowOrHide(const eng::Ref<eng::GameObject>& obj, bool on);
  // Shows of a rewarded video while one already runs leave the callback alone.
  bool RewardedVideoRunning() const;
};

}  // namespace game
