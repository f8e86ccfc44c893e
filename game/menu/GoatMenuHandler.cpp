#include "game/menu/GoatMenuHandler.h"

#include <algorithm>
#include <optional>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/platform/LinkOpener.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Gui.h"
#include "engine/ui/ScreenTexture.h"
#include "engine/ui/Widgets.h"
#include "game/ads/AdManager.h"
#include "game/ads/bannerAd.h"
#include "game/core/ButtonScalingAnimation.h"
#include "game/core/GlobalVariables.h"
#include "game/core/LoadingPage.h"
#include "game/core/ScaleController.h"
#include "game/core/SoundHandler.h"
#include "game/core/World.h"
#include "game/menu/GiftPageHandler.h"
#include "game/menu/MenuButtonsHandler.h"
#include "game/menu/MenuLinks.h"
#include "game/menu/MenuPageCameraScript.h"
#include "game/menu/SettingsPageHandler.h"

namespace game {

namespace {

using GV = GlobalVariables;

const char* const kUnlockedLevels = "UnlockedLevels";
const char* const kIsPlayerPrefs = "IsPlayerPrefs";
const char* const kFreeModePurchased = "FreeModePurchased";
const char* const kLoadingScene = "LoadingScene";

// One step covers the strip's whole travel, from 0 to -0.81, so it has two resting places.
constexpr float kThemeStep = 0.81f;
constexpr float kThemeStripEnd = -0.81f;
constexpr float kLoadingPanelTime = 1.1f;
// The time after GoatMenuScene in which a tap may still cut the start animation short.
constexpr float kStartAnimationWindow = 5.0f;

// The rewarded-video payment. It holds nothing of the scene that asked for
// the video: it only adds its coins to the stored wallet of the running game,
// so it is safe whenever the video ends (another scene, or none at all).
void PayVideoReward(bool rewarded) {
  if (!rewarded) return;
  // Looked up when the video ends, not when it was requested, so a game that has shut down in
  // between is simply not paid.
  eng::Engine* world = World();
  if (!world) return;
  eng::PreferenceStore& prefs = world->prefs();
  prefs.SetInt(GV::g_sTotalPointsScored,
               prefs.GetInt(GV::g_sTotalPointsScored) + GoatMenuHandler::kVideoReward);
  world->log().Write("Reward video: +" + std::to_string(GoatMenuHandler::kVideoReward) + " coins");
}

// One callback object per button, made on first use and kept for the process.
AdManager::RewardVideoCallback& VideoCallback(bool upgradePage) {
  // Static storage keeps each callback's address valid while a video is running, even if the menu
  // scene has gone.
  static std::optional<AdManager::RewardVideoCallback> menuPage, goatPage;
  std::optional<AdManager::RewardVideoCallback>& slot = upgradePage ? goatPage : menuPage;
  if (!slot) slot = AdManager::RewardVideoCallback(&PayVideoReward);
  return *slot;
}

eng::ScreenTexture* TextureOf(const eng::Ref<eng::GameObject>& obj) {
  eng::GameObject* o = obj.get();
  return o ? o->GetComponent<eng::ScreenTexture>() : nullptr;
}

}  // namespace

GoatMenuHandler* GoatMenuHandler::Instance() {
  // An object already marked for destruction is passed over, so during a scene change the search
  // below can find its successor.
  if (GoatMenuHandler* m = _instance.get(); m && !m->gameObject()->destroyMarked()) return m;
  eng::Engine* world = World();
  _instance = world ? world->FindObjectOfType<GoatMenuHandler>() : nullptr;
  return _instance.get();
}

void GoatMenuHandler::Describe(eng::TypeInfo<GoatMenuHandler>& t) {
  // Invoke and the button animation reach methods by name, so a renamed method needs its string
  // changed here and at the caller.
  t.Method("ButtonClickAnimationComplete", &GoatMenuHandler::ButtonClickAnimationComplete);
  t.Method("disableStartAniamtion", &GoatMenuHandler::disableStartAniamtion);
  t.Method("cloaseLoading", &GoatMenuHandler::cloaseLoading);
  t.Method("openLoadingpage", &GoatMenuHandler::openLoadingpage);
  t.Method("moveToPreviousPage", &GoatMenuHandler::moveToPreviousPage);
  t.Method("ExitPageClick", &GoatMenuHandler::ExitPageClick);
  t.Method("Exitgame", &GoatMenuHandler::Exitgame);
  t.Method("achv", &GoatMenuHandler::achv);
  t.Method("LB", &GoatMenuHandler::LB);
  t.Method("PlayButtonclick", &GoatMenuHandler::PlayButtonclick);
  t.Method("RequestToPurchased", &GoatMenuHandler::RequestToPurchased);
  t.Method("GoatMenuScene", &GoatMenuHandler::GoatMenuScene);
  t.Method("ChangeScene", &GoatMenuHandler::ChangeScene);
}

// ---------------------------------------------------------------- lifecycle

void GoatMenuHandler::Awake() {
  _instance = this;
  // Level 1 is open from the first run, and an existing count is left alone. LevelUnlocksOfGoats
  // reads it in Start.
  if (!prefs().HasKey(kUnlockedLevels)) prefs().SetInt(kUnlockedLevels, 1);
}

void GoatMenuHandler::Start() {
  if (AdManager* ads = AdManager::instance.get()) ads->RunActions(AdManager::PageType::Menu, 1, 0);
  if (bannerAd* banner = bannerAd::instance.get()) banner->showBanner();
  // Text grows with the screen: 1280 pixels wide gives size 32.
  if (eng::Text* t = VideoCount.get()) t->fontSize = screen().width / 40;
  // Has to precede the goat page, whose lock text and play button depend on the enabled-goat count
  // this may raise.
  LevelUnlocksOfGoats();
  menu_links::CameraFlight(engine(), eCURRENTPAGE::GoatSelection);
  moveToGoatSelectionPage();
  if (LoadingPage* overlay = LoadingPage::Instance()) overlay->DisableDirectionLight();
  // Village and time trial are preset, so ChangeScene has a valid pair even if the player picks
  // neither.
  OnThemeSelection(eGAME_THEME::VILLAGE);
  GV::mGamePlayMode = eGAMEPLAY_MODE::TIMETRAIL;
}

void GoatMenuHandler::Update() {
  // Theme arrows: each shows while the strip can still move its way.
  if (eng::GameObject* strip = mg_ThemesParent.get()) {
    const float x = strip->transform().position().x;
    // The comparison is exact: an arrow disappears only when the strip rests precisely on that
    // end, and both show while it slides.
    if (eng::ScreenTexture* left = TextureOf(mg_LeftArrow)) left->SetEnabled(x != 0.0f);
    if (eng::ScreenTexture* right = TextureOf(mg_RightArrow)) right->SetEnabled(x != kThemeStripEnd);
  }

  // The first touch in the frame it began, else a mouse press in this frame.
  const eng::Input& in = input();
  // Touch goes first and excludes the mouse, so a press reported as both is handled once. Further
  // fingers are ignored.
  if (in.touchCount() > 0) {
    const eng::Touch& t = in.GetTouch(0);
    if (t.phase == eng::TouchPhase::Began) InputHandler(glm::vec3(t.position, 0.0f));
  } else if (in.GetMouseButtonDown(0)) {
    InputHandler(glm::vec3(in.mousePosition(), 0.0f));
  }

  if (eng::ScreenTexture* free = TextureOf(mg_FreeRoamButton))
    free->color =
        FreeModePurchased != 0 ? glm::vec4(0.5f, 0.5f, 0.5f, 0.8f) : glm::vec4(0.5f, 0.5f, 0.5f, 0.3f);
}

void GoatMenuHandler::OnGUI() {
  ScaleController::setGUIScale(engine());
  if (!showCreditsPage) return;
  eng::GuiService& gui = eng::GuiService::Of(engine());
  const eng::Resources& res = eng::Resources::Of(engine());
  const eng::Texture* bg = mg_CreditsPageBg.empty() ? nullptr : res.LoadTexture(mg_CreditsPageBg);
  const eng::Texture* list = creditList.empty() ? nullptr : res.LoadTexture(creditList);
  // Drawn before the groups, so the scrolling list lies on top of the background.
  gui.DrawTexture(eng::Rect(410, 121, 445, 440), bg);
  gui.BeginGroup(eng::Rect(410, 189, 410, 350));
  gui.BeginGroup(eng::Rect(70, ypos, 300, 1000), list);
  gui.EndGroup();
  gui.EndGroup();
  // The list starts at 350, the height of the outer group, and climbs to -865 at 30 units per
  // second. That is 1215 units, about 40 s with one call per frame, and then it starts again from
  // below.
  if (ypos > -865.0f)
    ypos -= 30.0f * time().deltaTime();
  else
    ypos = 350.0f;
}

// ---------------------------------------------------------------- from outside

void GoatMenuHandler::GoatMenuScene() {
  log().Write(std::string("GoatMenuScene: loading is over") + (isRetryPress ? " (retry)" : ""));
  if (isRetryPress) {
    moveToGoatSelectionPage();
  } else {
    // One page at a time: the goat page (and its canvas with PLAY) goes
    // while the main menu shows, so that neither its pictures nor its
    // buttons stand under the main menu's. The page state stays as it was;
    // the main menu's Settings and the theme page's Back bring it back.
    SetActive(mg_GoatSelectionHandler, false);
    SetActive(MenuCanvas, false);
    SetActive(mg_MenuButtonsHandler, true);
    menu_links::CameraRelease(engine());
  }
  SetDefaultPreferences();
  Invoke("disableStartAniamtion", kStartAnimationWindow);
}

void GoatMenuHandler::ChangeScene() {
  log().Write("in change scene");
  // Village has its own scenes; the other themes share the jungle ones. Village with free roam
  // loads "Game", for example.
  const bool village = GV::mGameTheme == eGAME_THEME::VILLAGE;
  switch (GV::mGamePlayMode) {
    case eGAMEPLAY_MODE::TIMETRAIL:
      GV::g_sSceneToBeLoaded = village ? "Village_Theme" : "Jungle_Theme";
      break;
    case eGAMEPLAY_MODE::FREE_ROAM:
      GV::g_sSceneToBeLoaded = village ? "Game" : "GameJungle";
      break;
    default:
      break;  // the scene name stays as it was
  }
  // The goat and the scene name are stored in globals before the load, because they must outlast
  // this object.
  GV::g_iCurrentGoatSelected = PlayableGoat();
  engine().LoadScene(kLoadingScene);
}

void GoatMenuHandler::ButtonClickAnimationComplete() {
  // What each click tag does once its press animation has ended. The tag
  // stays: a second completion repeats the action.
  struct Action {
    const std::string& tag;
    void (*run)(GoatMenuHandler&);
  };
  static const auto menuPageExit = [](GoatMenuHandler& m) {
    if (MenuButtonsHandler* page = menu_links::Page<MenuButtonsHandler>(m.mg_MenuButtonsHandler))
      page->AnimateButtonAndDisable();
  };
  static const auto modeChoice = [](GoatMenuHandler& m) {
    if (SoundHandler* s = SoundHandler::Instance()) s->PlayUpgradeAudio();
    m.OnModeSelection(m._sbuttonClicked == GV::g_sFreeRoamButton ? eGAMEPLAY_MODE::FREE_ROAM
                                                                 : eGAMEPLAY_MODE::TIMETRAIL);
  };
  static const Action kActions[] = {
      {GV::g_sMenu_PlayButton, menuPageExit},
      {GV::g_sMenu_SettingsButton, menuPageExit},
      {GV::g_sMenu_GiftButton, menuPageExit},
      {GV::g_sPrevGoatButton, [](GoatMenuHandler& m) { m.SetSelectedGoatId(m.mi_SelectedGoatID - 1); }},
      {GV::g_sNextGoatButton, [](GoatMenuHandler& m) { m.SetSelectedGoatId(m.mi_SelectedGoatID + 1); }},
      {GV::g_sGoatSelectionBackBtn,
       [](GoatMenuHandler& m) { menu_links::GoatPageExit(m.engine(), m.mg_GoatSelectionHandler); }},
      {GV::g_sVillageThemeButton, [](GoatMenuHandler& m) { m.OnThemeSelection(eGAME_THEME::VILLAGE); }},
      {GV::g_sCityThemeButton,
       [](GoatMenuHandler& m) {
         if (m.prefs().GetInt(GV::g_sEnabledTheme) >= 2)
           m.OnThemeSelection(eGAME_THEME::CITY);
         else
           m.log().Write("City Theme Not enabled");
       }},
      {GV::g_sJungleThemeButton,
       [](GoatMenuHandler& m) {
         if (m.prefs().GetInt(GV::g_sEnabledTheme) >= 3)
           m.OnThemeSelection(eGAME_THEME::JUNGLE);
         else
           m.log().Write("Jungle Theme Not enabled");
       }},
      {GV::g_sTheme_BackButton,
       [](GoatMenuHandler& m) { menu_links::ThemePageExit(m.engine(), m.mg_ThemeSelectionHandler); }},
      {GV::g_sFreeRoamButton, modeChoice},
      {GV::g_sTimeTrialButton, modeChoice},
      {GV::g_sModeCloseButton,
       [](GoatMenuHandler& m) { menu_links::ModePageExit(m.engine(), m.mg_ModeSeletionHandler); }},
      {GV::g_sSettingsCloseButton,
       [](GoatMenuHandler& m) {
         m.log().Write("Settings Close");
         if (SettingsPageHandler* page = menu_links::Page<SettingsPageHandler>(m.mg_SetitngsPageHandler))
           page->ExitAniamtion();
       }},
      {GV::g_sGiftCloseButton,
       [](GoatMenuHandler& m) {
         m.log().Write("g_sGiftCloseButton");
         if (GiftPageHandler* page = menu_links::Page<GiftPageHandler>(m.mg_GiftPageHandler))
           page->ExitAniamtion();
       }},
  };
  for (const Action& a : kActions)
    if (_sbuttonClicked == a.tag) return a.run(*this);
}

// ---------------------------------------------------------------- page moves

void GoatMenuHandler::MenuPageCloseCallBack() {
  // A pending retry counts as Play, whichever tag is stored.
  if (_sbuttonClicked == GV::g_sMenu_PlayButton || isRetryPress)
    moveToThemeSelectionPage();
  else if (_sbuttonClicked == GV::g_sMenu_SettingsButton)
    MoveToSettingsPage();
  else if (_sbuttonClicked == GV::g_sMenu_GiftButton)
    MoveToGiftPage();
  else
    log().Write("wrong Selection");
}

void GoatMenuHandler::moveToThemeSelectionPage() {
  // A recorded goat-page Back means the player is going backwards, so the level page must not
  // open. moveToMenuPage and moveToPreviousPage clear that record; if it stayed, the next Play
  // would stop here.
  if (_pbuttonClicked == GV::g_sGoatSelectionBackBtn) return;
  isRetryPress = false;
  // Comes before the level page is switched on, because it switches that page off too.
  HideOtherPages();
  SetActive(LoadingPagePanel, true);
  SetActive(LevelselectionPage, true);
  // The panel covers the new page for 1.1 s and is then removed by name.
  Invoke("cloaseLoading", kLoadingPanelTime);
  GV::g_iCurrentGoatSelected = PlayableGoat();
}

void GoatMenuHandler::moveToMenuPage() {
  const std::string& tag = _sbuttonClicked;
  // Despite the method's name, only the gift page returns to the main menu. A chosen theme
  // continues to the mode page, and Back from the themes or settings returns to the goat page.
  if (tag == GV::g_sVillageThemeButton || tag == GV::g_sCityThemeButton || tag == GV::g_sJungleThemeButton) {
    moveToModeSelectionPage();
  } else if (tag == GV::g_sGiftCloseButton) {
    mCurrentPage = eCURRENTPAGE::Menu;
    SetActive(mg_MenuButtonsHandler, true);
  } else if (tag == GV::g_sTheme_BackButton || tag == GV::g_sSettingsCloseButton) {
    // Forgets an earlier Back, which would otherwise block moveToThemeSelectionPage.
    _pbuttonClicked.clear();
    HideOtherPages();
    mCurrentPage = eCURRENTPAGE::GoatSelection;
    SetActive(mg_GoatSelectionHandler, true);
    SetActive(MenuCanvas, true);
  }
}

void GoatMenuHandler::ModeSelectionCloseCallBack() {
  // Closing the mode page returns to the level page; any other tag leads to the goat page.
  if (_sbuttonClicked == GV::g_sModeCloseButton) {
    moveToThemeSelectionPage();
    log().Write("Here");
  } else {
    moveToGoatSelectionPage();
  }
}

void GoatMenuHandler::HideOtherPages() {
  // The mode, gift and settings pages are not hidden here; they have to be closed by their own
  // exits.
  SetActive(mg_GoatSelectionHandler, false);
  SetActive(mg_ThemeSelectionHandler, false);
  SetActive(MenuCanvas, false);
  SetActive(LevelselectionPage, false);
}

void GoatMenuHandler::moveToGoatSelectionPage() {
  // The first-run defaults go in before the page opens: the page reads the
  // wallet (50 on a first run) and the goat locks when it is switched on.
  SetDefaultPreferences();
  HideOtherPages();
  SetSelectedGoatId(mi_SelectedGoatID);
  mCurrentPage = eCURRENTPAGE::GoatSelection;
  SetActive(mg_GoatSelectionHandler, true);
  SetActive(MenuCanvas, true);
}

void GoatMenuHandler::cloaseLoading() { SetActive(LoadingPagePanel, false); }

void GoatMenuHandler::openLoadingpage() {
  SetActive(LoadingPagePanel, true);
  Invoke("cloaseLoading", kLoadingPanelTime);
}

void GoatMenuHandler::MoveToSettingsPage() {
  mCurrentPage = eCURRENTPAGE::Settings;
  HideOtherPages();
  SetActive(mg_SetitngsPageHandler, true);
}

void GoatMenuHandler::MoveToGiftPage() {
  mCurrentPage = eCURRENTPAGE::Gift;
  SetActive(mg_GiftPageHandler, true);
}

void GoatMenuHandler::moveToModeSelectionPage() {
  mCurrentPage = eCURRENTPAGE::GoatSelection;
  SetActive(mg_ModeSeletionHandler, true);
}

void GoatMenuHandler::moveToPreviousPage() {
  // Here the choice follows _pbuttonClicked, the button that led away from a page, and not the tag
  // of the last press. An unknown value changes nothing.
  if (_pbuttonClicked == GV::g_sMenu_PlayButton) {
    mCurrentPage = eCURRENTPAGE::Menu;
    SetActive(mg_MenuButtonsHandler, true);
  } else if (_pbuttonClicked == GV::g_sTheme_BackButton) {
    mCurrentPage = eCURRENTPAGE::Theme;
    SetActive(mg_ThemeSelectionHandler, true);
  } else if (_pbuttonClicked == GV::g_sGoatSelectionBackBtn) {
    // Cleared before the page opens, so this Back is used up once.
    _pbuttonClicked.clear();
    log().Write("GoatSelection GlobalVariables.g_sGoatSelectionBackBtn");
    moveToGoatSelectionPage();
  }
}

// ---------------------------------------------------------------- goats, themes, modes

void GoatMenuHandler::SetSelectedGoatId(int selectedGoat) {
  const int goat = std::clamp(selectedGoat, 1, GV::g_iTotalGoatCharacters);
  // The lock is taken only for a camera move, whose end releases it: a clamp
  // that keeps the goat (Prev on goat 1, Next on goat 5) leaves input free.
  if (goat != mi_SelectedGoatID) {
    GV::g_bIsAnimationAvaliable = true;
    menu_links::CameraGoatMove(engine(), mi_SelectedGoatID, goat);
  }
  mi_SelectedGoatID = goat;
  // Each arrow vanishes at its end of the range, so goat 1 has no Prev and the last goat no Next.
  SetActive(mg_PrevButton, goat != 1);
  SetActive(mg_NextButton, goat != GV::g_iTotalGoatCharacters);
  if (eng::ScreenTexture* name = mg_GoatName.get()) {
    // Goats count from 1 and the names from 0, so goat 3 uses entry 2. If the list is too short,
    // the previous picture stays.
    const size_t i = static_cast<size_t>(goat - 1);
    if (i < mArr_GoatNameTexture.size())
      name->SetTexture(eng::Resources::Of(engine()).LoadTexture(mArr_GoatNameTexture[i]));
  }
  log().Write(std::to_string(goat));
  checkForVideoBTNs(goat);
}

void GoatMenuHandler::checkForVideoBTNs(int goat) {
  // Goats unlock in order, so goat n is playable when this count is at least n. With a count of 2,
  // goat 3 shows "Unlock After Level 10" and Play is greyed out.
  const int enabled = prefs().GetInt(GV::g_sEnabledGoat);
  auto setLock = [&](const std::string& text, bool playable) {
    if (eng::Text* t = VideoCount.get()) t->text = text;
    if (eng::Button* b = MenuPlayBtn.get()) b->interactable = playable;
  };
  auto coinButton = [&](bool on) {
    // The fourth entry is the button that sells goat 5. The size test protects scenes that list
    // fewer buttons.
    if (eng::GameObject* b = HorseBTNs.size() > 3 ? HorseBTNs[3].get() : nullptr) {
      b->SetActive(on);
      if (eng::ScreenTexture* t = b->GetComponent<eng::ScreenTexture>()) t->SetEnabled(on);
    }
  };
  switch (goat) {
    case 1:
      setLock("", true);
      break;
    case 2:
      enabled <= 1 ? setLock("Unlock After Level 5", false) : setLock("", true);
      break;
    case 3:
      enabled <= 2 ? setLock("Unlock After Level 10", false) : setLock("", true);
      break;
    case 4:
      enabled <= 3 ? setLock("Unlock After Level 15", false) : setLock("", true);
      // Stepping back from goat 5 passes through goat 4, so the coin button is put away here.
      coinButton(false);
      break;
    case 5:
      if (enabled <= 4) {
        // Goat 5 is bought, not earned by levels, so the coin button takes the place of a text.
        coinButton(true);
        setLock("", false);
      } else {
        setLock("", true);
      }
      break;
    default:
      break;
  }
}

void GoatMenuHandler::OnThemeSelection(eGAME_THEME _theme) {
  // Stored at once, while the page changes later: when the exit is over, moveToMenuPage sees the
  // theme's tag and opens the mode page.
  GV::mGameTheme = _theme;
  menu_links::ThemePageExit(engine(), mg_ThemeSelectionHandler);
}

void GoatMenuHandler::OnModeSelection(eGAMEPLAY_MODE _mode) {
  log().Write("Goat Selection");
  menu_links::CameraFlight(engine(), eCURRENTPAGE::GoatSelection);
  // Must be set before ChangeScene, which picks the scene from it.
  GV::mGamePlayMode = _mode;
  ChangeScene();
}

void GoatMenuHandler::RequestToPurchased(int tCoins) {
  const int wallet = prefs().GetInt(GV::g_sTotalPointsScored);
  // A wallet equal to the price is enough: 500 coins buy an item of 500 and leave 0. Too few coins
  // end the request silently.
  if (wallet < tCoins) return;
  PlayClick();
  // Makes the purchase act like a press on the free-roam button, so the end of the animation goes
  // on to start that mode.
  _sbuttonClicked = GV::g_sFreeRoamButton;
  if (eng::GameObject* b = mg_FreeRoamButton.get()) {
    auto* anim = b->GetComponent<ButtonScalingAnimation>();
    if (!anim) anim = b->AddComponent<ButtonScalingAnimation>();
    anim->OnButtonClick(gameObject());
  }
  prefs().SetInt(GV::g_sTotalPointsScored, prefs().GetInt(GV::g_sTotalPointsScored) - tCoins);
  FreeModePurchased = 1;
  prefs().SetInt(kFreeModePurchased, 1);
}

void GoatMenuHandler::LevelUnlocksOfGoats() {
  const int levels = prefs().GetInt(kUnlockedLevels);
  // Twelve unlocked levels give 3 goats, 15 or more give 4, and fewer than 5 give 0, which changes
  // nothing.
  const int goats = levels >= 15 ? 4 : levels >= 10 ? 3 : levels >= 5 ? 2 : 0;
  // The count is only ever raised, so a bought goat 5 survives this.
  if (goats > prefs().GetInt(GV::g_sEnabledGoat)) prefs().SetInt(GV::g_sEnabledGoat, goats);
}

int GoatMenuHandler::PlayableGoat() const {
  // Raising a missing or zero count to 1 also keeps the lower bound of the last clamp from
  // exceeding its upper one.
  const int enabled = std::clamp(prefs().GetInt(GV::g_sEnabledGoat), 1, GV::g_iTotalGoatCharacters);
  if (mi_SelectedGoatID >= 1 && mi_SelectedGoatID <= enabled) return mi_SelectedGoatID;
  // A locked goat may be on view but not taken into a level. With 2 enabled, goat 4 on view and
  // goat 1 used last, the result is 1.
  return std::clamp(GV::g_iCurrentGoatSelected, 1, enabled);
}

// ---------------------------------------------------------------- other operations

void GoatMenuHandler::SetDefaultPreferences() {
  eng::PreferenceStore& p = prefs();
  if (p.GetInt(kIsPlayerPrefs) == 0) {
    p.SetInt("tutorialIndex", 0);
    // 50 to start with; a welcome gift claimed on the terms page before the
    // first menu is already in the wallet and stays.
    const bool giftClaimed = p.GetInt("IsWelcomeGiftClaimed") == 1;
    p.SetInt(GV::g_sTotalPointsScored, 50 + (giftClaimed ? p.GetInt(GV::g_sTotalPointsScored) : 0));
    p.SetInt(GV::g_sEnabledGoat, 1);
    p.SetInt(kFreeModePurchased, 1);
    p.SetInt("WatchVideoTo5", 5);
    p.SetInt("WatchVideoTo7", 7);
    p.SetInt("WatchVideoTo10", 10);
    p.SetInt(kIsPlayerPrefs, 1);  // last: a run cut short writes them all again
  }
  GetPreferences();
}

void GoatMenuHandler::GetPreferences() {
  // Update reads this copy every frame for the button's colour, so it has to be renewed after the
  // stored value changes.
  FreeModePurchased = prefs().GetInt(kFreeModePurchased);
  isGoatSelectionEnable = false;
}

void GoatMenuHandler::InputHandler(glm::vec3 pos3) {
  if (GV::g_bIsAnimationAvaliable) return;
  // A pop-up of the ad manager (the menu ad, rate, share...) lies over the
  // page: the press is the pop-up's alone.
  if (AdManager::Checkanyactivepopupmethod()) return;
  const glm::vec2 pos(pos3);

  // The buttons in the order they are tested; the first hit acts. A row
  // answers only while its page is active (main-menu rows: always, the page
  // stands off-screen while another shows) and, where marked, while its
  // button is active in the hierarchy.
  enum class On { Always, Goat, Theme, Mode, Gift, Settings };
  using Button = eng::Ref<eng::GameObject> GoatMenuHandler::*;
  using Act = void (*)(GoatMenuHandler&);
  struct Row {
    On page;
    Button button;
    Act act;
    bool mustBeActive = false;
  };
  static const Row kRows[] = {
      // Main-menu page.
      {On::Always, &GoatMenuHandler::mg_MenuPage_PlayButton,
       [](GoatMenuHandler& m) { m.TagAndPop(m.mg_MenuPage_PlayButton, GV::g_sMenu_PlayButton); }},
      {On::Always, &GoatMenuHandler::mg_MenuPage_SettingsButton,
       [](GoatMenuHandler& m) { m.TagAndPop(m.mg_MenuPage_SettingsButton, GV::g_sMenu_SettingsButton); }},
      {On::Always, &GoatMenuHandler::mg_MenuPage_GiftButton,
       [](GoatMenuHandler& m) { m.TagAndPop(m.mg_MenuPage_GiftButton, GV::g_sMenu_GiftButton); }},
      {On::Always, &GoatMenuHandler::mg_MenuPage_MoreGames,
       [](GoatMenuHandler& m) {
         m.PlayClick();
         m.MoreGames();
       }},
      {On::Always, &GoatMenuHandler::mg_MenuPage_watchvideo500,
       [](GoatMenuHandler& m) {
         m.PlayClick();
         m.WatchVideoFor500(false);
       }},
      {On::Goat, &GoatMenuHandler::mg_upgradePage_watchvideo500,
       [](GoatMenuHandler& m) {
         m.PlayClick();
         m.WatchVideoFor500(true);
       }},
      {On::Always, &GoatMenuHandler::mg_MenuPage_LeaderBoard,
       [](GoatMenuHandler& m) {
         m.PlayClick();
         m.OnButtonClick(m.mg_MenuPage_LeaderBoard.get());
       },
       true},
      {On::Always, &GoatMenuHandler::mg_MenuPage_Achivement,
       [](GoatMenuHandler& m) {
         m.PlayClick();
         m.OnButtonClick(m.mg_MenuPage_Achivement.get());
       },
       true},
      {On::Always, &GoatMenuHandler::mg_MenuPage_G_Sign,
       [](GoatMenuHandler& m) {
         m.PlayClick();
         m.OnButtonClick(m.mg_MenuPage_G_Sign.get());
       },
       true},
      // Goat page (goat 5's coin button follows these rows, below).
      {On::Goat, &GoatMenuHandler::mg_PrevButton,
       [](GoatMenuHandler& m) {
         m.log().Write("Prev");
         m.TagAndPop(m.mg_PrevButton, GV::g_sPrevGoatButton);
       }},
      {On::Goat, &GoatMenuHandler::mg_NextButton,
       [](GoatMenuHandler& m) {
         m.log().Write("Next");
         m.TagAndPop(m.mg_NextButton, GV::g_sNextGoatButton);
       }},
  };
  static const Row kLaterRows[] = {
      // Theme page.
      {On::Theme, &GoatMenuHandler::mg_LeftArrow,
       [](GoatMenuHandler& m) {
         m.PlayClick();
         if (m.mg_ThemesParent && m.mg_ThemesParent->transform().position().x < 0.0f) {
           m.themePos += kThemeStep;
           m.MoveThemeStrip();
         }
       }},
      {On::Theme, &GoatMenuHandler::mg_RightArrow,
       [](GoatMenuHandler& m) {
         if (m.mg_ThemesParent && m.mg_ThemesParent->transform().position().x > kThemeStripEnd) {
           m.themePos -= kThemeStep;
           m.MoveThemeStrip();
         }
         m.PlayClick();
       }},
      {On::Theme, &GoatMenuHandler::mg_JungleThemeButton,
       [](GoatMenuHandler& m) { m.TagAndPop(m.mg_JungleThemeButton, GV::g_sJungleThemeButton); }},
      {On::Theme, &GoatMenuHandler::mg_VillageThemeButton,
       [](GoatMenuHandler& m) { m.TagAndPop(m.mg_VillageThemeButton, GV::g_sVillageThemeButton); }},
      {On::Theme, &GoatMenuHandler::mg_CityThemeButton,
       [](GoatMenuHandler& m) { m.TagAndPop(m.mg_CityThemeButton, GV::g_sCityThemeButton); }},
      {On::Theme, &GoatMenuHandler::mg_ThemeBackButton,
       [](GoatMenuHandler& m) { m.TagAndPop(m.mg_ThemeBackButton, GV::g_sTheme_BackButton); }},
      // Mode page.
      {On::Mode, &GoatMenuHandler::mg_FreeRoamButton,
       [](GoatMenuHandler& m) {
         m.FreeModePurchased = 1;
         m.TagAndPop(m.mg_FreeRoamButton, GV::g_sFreeRoamButton);
       }},
      {On::Mode, &GoatMenuHandler::mg_TimeTrailButton,
       [](GoatMenuHandler& m) { m.TagAndPop(m.mg_TimeTrailButton, GV::g_sTimeTrialButton); }},
      {On::Mode, &GoatMenuHandler::mg_ModeSelectionCloseButton,
       [](GoatMenuHandler& m) { m.TagAndPop(m.mg_ModeSelectionCloseButton, GV::g_sModeCloseButton); }},
      // Gift page: the social buttons only write their lines.
      {On::Gift, &GoatMenuHandler::mg_GiftCloseButton,
       [](GoatMenuHandler& m) {
         m.log().Write("Close");
         m.TagAndPop(m.mg_GiftCloseButton, GV::g_sGiftCloseButton);
       }},
      {On::Gift, &GoatMenuHandler::mg_GiftYoutubeButton,
       [](GoatMenuHandler& m) {
         m.PlayClick();
         m.log().Write("Youtube");
       }},
      {On::Gift, &GoatMenuHandler::mg_GiftInstagramButton,
       [](GoatMenuHandler& m) {
         m.PlayClick();
         m.log().Write("mg_GiftInstagramButton");
       }},
      {On::Gift, &GoatMenuHandler::mg_GiftFBLikeButton,
       [](GoatMenuHandler& m) {
         m.PlayClick();
         m.log().Write("FBLikeButton");
       }},
      {On::Gift, &GoatMenuHandler::mg_GiftDownloadButton,
       [](GoatMenuHandler& m) {
         m.PlayClick();
         m.log().Write("mg_GiftDownloadButton");
       }},
      // Settings page.
      {On::Settings, &GoatMenuHandler::mg_SettingsCloseButton,
       [](GoatMenuHandler& m) { m.TagAndPop(m.mg_SettingsCloseButton, GV::g_sSettingsCloseButton); }},
      {On::Settings, &GoatMenuHandler::mg_SettingsMoreGames,
       [](GoatMenuHandler& m) {
         m.PlayClick();
         m.OnButtonClick(m.mg_SettingsMoreGames.get());
         m.MoreGames();
         m.log().Write("Settings Moregames");
       }},
      {On::Settings, &GoatMenuHandler::mg_SettingsHomeBTN,
       [](GoatMenuHandler& m) {
         m.TagAndPop(m.mg_SettingsHomeBTN, GV::g_sSettingsCloseButton);
         m.log().Write("Home");
       }},
      {On::Settings, &GoatMenuHandler::mg_PrivacyButton,
       [](GoatMenuHandler& m) {
         m.PlayClick();
         m.log().Write("Home");
         m.OpenLink(eng::LinkOpener::kPrivacy);
       }},
      {On::Settings, &GoatMenuHandler::mg_TermsCloseButton,
       [](GoatMenuHandler& m) {
         m.PlayClick();
         m.log().Write("Home");
         m.OpenLink(eng::LinkOpener::kTerms);
       }},
  };

  const bool open[] = {true,
                       PageActive(mg_GoatSelectionHandler),
                       PageActive(mg_ThemeSelectionHandler),
                       PageActive(mg_ModeSeletionHandler),
                       PageActive(mg_GiftPageHandler),
                       PageActive(mg_SetitngsPageHandler)};
  auto tryRows = [&](const auto& rows) {
    for (const Row& r : rows) {
      if (!open[static_cast<int>(r.page)]) continue;
      const eng::Ref<eng::GameObject>& b = this->*r.button;
      if (r.mustBeActive && !(b && b->activeInHierarchy())) continue;
      if (!Hit(b, pos)) continue;
      r.act(*this);
      return true;
    }
    return false;
  };
  if (tryRows(kRows)) return;
  // Goat 5's coin button answers the primary pointer's press itself.
  if (open[static_cast<int>(On::Goat)] && HorseBTNs.size() > 3 && HorseBTNs[3] &&
      HorseBTNs[3]->activeInHierarchy() && input().GetMouseButtonDown(0) &&
      Hit(HorseBTNs[3], input().mousePosition()))
    return UnlockGoat5WithCoins();
  if (tryRows(kLaterRows)) return;

  // Taps on the scene itself.
  const int w = screen().width, h = screen().height;
  const auto fw = static_cast<float>(w), fh = static_cast<float>(h);
  if (mCurrentPage == eCURRENTPAGE::Menu) {
    PlayClick();
    if (pos.x > static_cast<float>(w / 8) && pos.x < fw / 1.25f && pos.y > static_cast<float>(h / 8) &&
        pos.y < fh / 1.25f)
      stopTweenForMenu();
    return;
  }
  if (mCurrentPage == eCURRENTPAGE::GoatSelection && isGoatSelectionEnable) {
    PlayClick();
    if (pos.x > fw / 2.4f && pos.x < fw / 1.35f && pos.y > fh / 14.5f && pos.y < fh * 0.5f)
      log().Write("Horse Selection Click");
  }
}

void GoatMenuHandler::OnButtonClick(eng::GameObject* button) {
  if (!button) return;
  auto* anim = button->GetComponent<ButtonScalingAnimation>();
  // The animation component is added on the first press and found again on later ones.
  if (!anim) anim = button->AddComponent<ButtonScalingAnimation>();
  anim->OnButtonClick();
}

void GoatMenuHandler::stopTweenForMenu() {
  if (!IsStartAniamtion) return;
  IsStartAniamtion = false;
  auto* tweens = service<eng::TweenService>();
  eng::Camera* cam = eng::Camera::main(engine());
  if (tweens && cam && tweens->Count(cam->gameObject()) > 0) {
    // A goat's depth move among them ends as its own end would, so that it
    // does not leave the arrows, the goat's panel and the lock switched off.
    if (auto* script = cam->gameObject()->GetComponent<MenuPageCameraScript>()) script->FinishDepthMove();
    tweens->Stop(cam->gameObject());
    if (eng::GameObject* anchor = mg_MenuPagePos.get()) {
      cam->transform()->SetPosition(anchor->transform().position());
      cam->transform()->SetRotation(anchor->transform().rotation());
    }
  }
  if (MenuButtonsHandler* page = menu_links::Page<MenuButtonsHandler>(mg_MenuButtonsHandler))
    page->removeTweenAndResetWithNew();
}

void GoatMenuHandler::disableStartAniamtion() { IsStartAniamtion = false; }

void GoatMenuHandler::MoreGames() {
  log().Write("More Games Click");
  if (AdManager* ads = AdManager::instance.get()) ads->ShowMoreGames();
}

// The ad manager's achievements and leaderboards do nothing in this game.
void GoatMenuHandler::achv() {}
void GoatMenuHandler::LB() {}
void GoatMenuHandler::PlayButtonclick() {}

void GoatMenuHandler::ExitPageClick() { SetActive(ExitPage, true); }

void GoatMenuHandler::Exitgame(bool exit) {
  if (exit)
    engine().RequestQuit();
  else
    SetActive(ExitPage, false);
}

// ---------------------------------------------------------------- scene controls

void GoatMenuHandler::OnMenuPlayBtnClick() {
  // This press does not come through InputHandler, so it has to test the lock and the page itself.
  if (GV::g_bIsAnimationAvaliable || !PageActive(mg_GoatSelectionHandler)) return;
  // A button that is not set does not block the way; only one locked by checkForVideoBTNs does.
  if (eng::Button* b = MenuPlayBtn.get(); b && !b->interactable) return;
  PlayClick();
  menu_links::GoatPageExit(engine(), mg_GoatSelectionHandler);
}

void GoatMenuHandler::OpenThemesFromLevelPage() {
  if (!PageActive(LevelselectionPage)) return;
  PlayClick();
  // The level buttons stay out of reach under the theme and mode pages; the
  // mode page's Close brings the level page back.
  SetActive(LevelselectionPage, false);
  // Presents the move as a return to the themes, which makes moveToPreviousPage open the theme
  // page.
  _pbuttonClicked = GV::g_sTheme_BackButton;
  moveToPreviousPage();
}

// ---------------------------------------------------------------- helpers

bool GoatMenuHandler::PageActive(const eng::Ref<eng::GameObject>& page) const {
  // Looks at the page's own switch and not at its parents; an unset page counts as closed.
  const eng::GameObject* p = page.get();
  return p && p->activeSelf();
}

bool GoatMenuHandler::Hit(const eng::Ref<eng::GameObject>& button, glm::vec2 pos) const {
  const eng::ScreenTexture* t = TextureOf(button);
  // A button without a screen texture can never be hit, so InputHandler needs no null tests of its
  // own.
  return t && t->HitTest(pos);
}

void GoatMenuHandler::PlayClick() {
  if (SoundHandler* s = SoundHandler::Instance()) s->PlayButtonClick();
}

void GoatMenuHandler::TagAndPop(const eng::Ref<eng::GameObject>& button, const std::string& tag) {
  PlayClick();
  // Stored before the animation starts, because its end reads the tag. If the button is missing,
  // the tag is kept but no action follows from here.
  _sbuttonClicked = tag;
  eng::GameObject* b = button.get();
  if (!b) return;
  auto* anim = b->GetComponent<ButtonScalingAnimation>();
  if (!anim) anim = b->AddComponent<ButtonScalingAnimation>();
  // Passing this object makes it the receiver of the completion call, which separates this from
  // OnButtonClick.
  anim->OnButtonClick(gameObject());
}

void GoatMenuHandler::MoveThemeStrip() {
  auto* tweens = service<eng::TweenService>();
  if (!tweens || !mg_ThemesParent) return;
  eng::TweenArgs a;
  a.time = 0.35f;
  a.delay = 0.0f;
  a.ease = eng::Ease::FromName("easeOutBack");
  tweens->MoveTo(mg_ThemesParent.get(), glm::vec3(themePos, 0.0f, 0.0f), a);
}

void GoatMenuHandler::UnlockGoat5WithCoins() {
  // Nothing to sell once goat 5 is playable; the price is checked against the
  // wallet as it stands now.
  if (prefs().GetInt(GV::g_sEnabledGoat) >= GV::g_iTotalGoatCharacters) return;
  if (prefs().GetInt(GV::g_sTotalPointsScored) < kGoat5Price) return;
  if (eng::Text* t = VideoCount.get()) t->text.clear();
  // Indexed without a size check: InputHandler, the caller, has made sure there are more than
  // three entries.
  if (eng::GameObject* b = HorseBTNs[3].get()) {
    if (eng::ScreenTexture* tex = b->GetComponent<eng::ScreenTexture>()) tex->SetEnabled(false);
    b->SetActive(false);
  }
  // Storing the full count unlocks goat 5 for good, and LevelUnlocksOfGoats will not lower it.
  prefs().SetInt(GV::g_sEnabledGoat, GV::g_iTotalGoatCharacters);
  menu_links::HideStoreBuyButton(engine(), mg_GoatSelectionHandler);
  // Goat 5 is on view during the purchase, so Play is freed here without another call to
  // checkForVideoBTNs.
  if (eng::Button* b = MenuPlayBtn.get()) b->interactable = true;
  prefs().SetInt(GV::g_sTotalPointsScored, prefs().GetInt(GV::g_sTotalPointsScored) - kGoat5Price);
}

void GoatMenuHandler::WatchVideoFor500(bool upgradePage) {
  // Nothing is paid at this point; PayVideoReward adds the coins later, and only if the video
  // reports a reward.
  if (AdManager* ads = AdManager::instance.get())
    ads->ShowRewardVideoWithCallback(VideoCallback(upgradePage));
}

void GoatMenuHandler::OpenLink(const std::string& which) { eng::LinkOpener::Of(engine()).OpenAddress(which); }

void GoatMenuHandler::SetActive(const eng::Ref<eng::GameObject>& obj, bool on) {
  // Pages and buttons not assigned in the scene are skipped, which lets the page moves list them
  // unconditionally.
  if (eng::GameObject* o = obj.get()) o->SetActive(on);
}

}  // namespace game
