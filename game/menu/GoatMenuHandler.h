#pragma once
// The one controller of the menu scene "GoatSelectionScene". It keeps the page
// state, hit-tests every screen-space button of every menu page itself (a
// press becomes a click tag and plays the button's press animation; the
// controller acts on the tag when "ButtonClickAnimationComplete" comes back),
// moves between the pages, writes the first-run defaults, pays rewarded
// videos, and leaves for a level through the loading scene.
//
// The page components only animate their elements in and out and call back
// here (MenuPageCloseCallBack, moveToThemeSelectionPage, moveToMenuPage,
// ModeSelectionCloseCallBack). Every reference below is scene data, set by
// the scene builder.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/core/GameEnumerations.h"
#include "game/menu/eCURRENTPAGE.h"

namespace eng {
class Button;
class ScreenTexture;
class Text;
}  // namespace eng

namespace game {

class GoatMenuHandler : public eng::Component {
 public:
  // Coins a watched rewarded video pays on the main-menu and goat pages.
  static constexpr int kVideoReward = 500;
  // Price of the coin unlock of goat 5 (the goat page's coin button).
  static constexpr int kGoat5Price = 3000;

  // Set by the level's Retry before it leaves for the menu: the menu then
  // reopens at goat selection. Cleared when the level-selection page opens.
  // Process-wide.
  static inline bool isRetryPress = false;

  // The cached controller, or a search of the loaded scenes when it is gone.
  static GoatMenuHandler* Instance();

  // ---- page objects ----
  eng::Ref<eng::GameObject> mg_MenuButtonsHandler;  // main-menu page
  eng::Ref<eng::GameObject> mg_GoatSelectionHandler;
  eng::Ref<eng::GameObject> mg_ThemeSelectionHandler, mg_ModeSeletionHandler;
  eng::Ref<eng::GameObject> mg_SetitngsPageHandler, mg_GiftPageHandler;
  eng::Ref<eng::GameObject> LevelselectionPage;
  eng::Ref<eng::GameObject> LoadingPagePanel;  // covers the level page for 1.1 s when it opens
  eng::Ref<eng::GameObject> MenuCanvas;        // shown with the goat page
  eng::Ref<eng::GameObject> ExitPage;
  eng::Ref<eng::GameObject> mg_MenuPagePos;  // camera anchor of the main-menu page

  // ---- screen-space buttons (objects with a ScreenTexture: its rectangle is the hit area) ----
  eng::Ref<eng::GameObject> mg_MenuPage_PlayButton, mg_MenuPage_SettingsButton, mg_MenuPage_GiftButton,
      mg_MenuPage_MoreGames, mg_MenuPage_watchvideo500, mg_MenuPage_LeaderBoard, mg_MenuPage_Achivement,
      mg_MenuPage_G_Sign;
  eng::Ref<eng::GameObject> mg_PrevButton, mg_NextButton, mg_upgradePage_watchvideo500;
  eng::Ref<eng::GameObject> mg_LeftArrow, mg_RightArrow, mg_ThemesParent, mg_JungleThemeButton,
      mg_VillageThemeButton, mg_CityThemeButton, mg_ThemeBackButton;
  eng::Ref<eng::GameObject> mg_FreeRoamButton, mg_TimeTrailButton, mg_ModeSelectionCloseButton;
  eng::Ref<eng::GameObject> mg_GiftCloseButton, mg_GiftYoutubeButton, mg_GiftInstagramButton,
      mg_GiftFBLikeButton, mg_GiftDownloadButton;
  eng::Ref<eng::GameObject> mg_SettingsCloseButton, mg_SettingsMoreGames, mg_SettingsHomeBTN,
      mg_PrivacyButton, mg_TermsCloseButton;

  // ---- goat page display ----
  eng::Ref<eng::ScreenTexture> mg_GoatName;
  std::vector<std::string> mArr_GoatNameTexture;  // texture names, goat 1 first
  std::vector<eng::Ref<eng::GameObject>> HorseBTNs =
      std::vector<eng::Ref<eng::GameObject>>(6);  // [3]: goat-5 unlock
  eng::Ref<eng::Text> VideoCount;                 // the lock text
  eng::Ref<eng::Button> MenuPlayBtn;              // interactable only for an unlocked goat

  // ---- state ----
  eCURRENTPAGE mCurrentPage = eCURRENTPAGE::Menu;
  int mi_SelectedGoatID = 1;
  std::string _sbuttonClicked;  // click tag: the last pressed button
  std::string _pbuttonClicked;  // previous-page tag (moveToPreviousPage)
  float themePos = 0.0f;        // target x of the theme strip
  int FreeModePurchased = 0;
  bool isGoatSelectionEnable = false;
  bool IsStartAniamtion = true;  // the window in which a tap skips the opening

  // ---- credits roll (scene data; nothing in the menu switches it on) ----
  bool showCreditsPage = false;
  std::string mg_CreditsPageBg, creditList;
  float ypos = 250.0f;

  // ---- lifecycle ----
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnGUI() override;

  // ---- called from outside the menu ----
  // The loading overlay's bar is full over the menu scene.
  void GoatMenuScene();
  // Picks the level scene from mode and theme and leaves through the loading scene.
  void ChangeScene();
  void ButtonClickAnimationComplete();

  // ---- page moves ----
  void MenuPageCloseCallBack();
  void moveToThemeSelectionPage();  // opens the level-selection page
  void moveToMenuPage();
  void ModeSelectionCloseCallBack();
  void HideOtherPages();
  void moveToGoatSelectionPage();
  void cloaseLoading();
  void openLoadingpage();
  void MoveToSettingsPage();
  void MoveToGiftPage();
  void moveToModeSelectionPage();
  void moveToPreviousPage();

  // ---- goats, themes, modes ----
  void SetSelectedGoatId(int selectedGoat);
  void checkForVideoBTNs(int goat);
  void OnThemeSelection(eGAME_THEME _theme);
  void OnModeSelection(eGAMEPLAY_MODE _mode);
  void RequestToPurchased(int tCoins);

  // ---- other operations ----
  void SetDefaultPreferences();
  void GetPreferences();
  void InputHandler(glm::vec3 pos);
  void OnButtonClick(eng::GameObject* button);  // press feedback only
  void stopTweenForMenu();
  void disableStartAniamtion();
  void MoreGames();
  void achv();
  void LB();
  void PlayButtonclick();
  void ExitPageClick();
  void Exitgame(bool exit);

  // ---- scene controls (bound by the scene builder) ----
  // MenuPlayBtn: leaves the goat page for the level-selection page.
  void OnMenuPlayBtnClick();
  // The level-selection page's themes control: opens the theme page (and
  // through it the mode page) by the previous-page tag.
  void OpenThemesFromLevelPage();

  static void Describe(eng::TypeInfo<GoatMenuHandler>& t);

 private:
  bool PageActive(const eng::Ref<eng::GameObject>& page) const;
  bool Hit(const eng::Ref<eng::GameObject>& button, glm::vec2 pos) const;
  void PlayClick();
  void TagAndPop(const eng::Ref<eng::GameObject>& button, const std::string& tag);
  void MoveThemeStrip();
  void UnlockGoat5WithCoins();
  void WatchVideoFor500(bool upgradePage);
  void OpenLink(const std::string& which);
  void LevelUnlocksOfGoats();
  // The goat that may go into a level: the selected one while it is
  // unlocked, else the highest unlocked goat.
  int PlayableGoat() const;
  void SetActive(const eng::Ref<eng::GameObject>& obj, bool on);

  static inline eng::Ref<GoatMenuHandler> _instance;
};

}  // namespace game
