#include "scenes/MenuScene.h"
#include "scenes/Palette.h"

#include <functional>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/ui/ScreenText.h"
#include "engine/ui/ScreenTexture.h"
#include "engine/ui/Widgets.h"
#include "game/core/ButtonScalingAnimation.h"
#include "game/core/GameManager.h"
#include "game/core/SoundHandler.h"
#include "game/core/mute.h"
#include "game/level/flow/TaskHandler.h"
#include "game/menu/GiftPageHandler.h"
#include "game/menu/GoatMenuHandler.h"
#include "game/menu/LoadCurrentLevel.h"
#include "game/menu/MenuButtonsHandler.h"
#include "game/menu/SettingsPageHandler.h"
#include "scenes/Looks.h"
#include "scenes/Sounds.h"
#include "scenes/MenuPages.h"
#include "scenes/MiniVideoTile.h"
#include "scenes/Services.h"

namespace scenes {

namespace {

using eng::GameObject;
using game::GoatMenuHandler;

const TextureSpec kTextures[] = {
    // main menu
    {"menu_title", 560, 170, kRed, "GOAT RAMPAGE"},
    {"menu_play", 260, 110, kGreen, "PLAY"},
    {"menu_sign", 180, 64, kBlue, "SIGN IN"},
    {"menu_connect", 180, 64, kBlue, "CONNECT"},
    {"menu_leaderboard", 96, 96, kButton, "TOP"},
    {"menu_achievement", 96, 96, kButton, "ACH"},
    {"menu_moregames", 96, 96, kBlue, "MORE"},
    {"menu_gift", 96, 96, kRed, "GIFT"},
    {"menu_settings", 96, 96, kButton, "SET"},
    {"menu_moneyboard", 300, 70, kPanel, ""},  // "COINS" and the count are texts on it
    {"menu_watchvideo", 200, 70, kGreen, "+500"},
    // settings and gift pages
    {"page_bg", 1280, 800, kShade, ""},
    {"page_strip", 520, 100, kPanel, ""},
    {"settings_title", 320, 80, kRed, "SETTINGS"},
    {"gift_title", 320, 80, kRed, "GIFTS"},
    {"btn_back", 90, 90, kRed, "X"},
    {"btn_home", 120, 120, kButton, "HOME"},
    {"btn_moregames", 120, 120, kBlue, "MORE"},
    {"Mute", 120, 120, kButton, "SOUND OFF"},
    {"Unmute", 120, 120, kButton, "SOUND ON"},
    {"settings_zqv", 480, 70, kPanel, "KESTRUNE GAMES"},
    {"settings_privacy", 480, 70, kBlue, "PRIVACY POLICY"},
    {"settings_terms", 480, 70, kBlue, "TERMS OF USE"},
    {"gift_like", 520, 90, kBlue, "LIKE US"},
    {"gift_youtube", 520, 90, kRed, "OUR VIDEOS"},
    {"gift_instagram", 520, 90, kButton, "OUR PHOTOS"},
    {"gift_download", 520, 90, kGreen, "MORE GAMES"},
    // goat page (the canvas and the coin unlock)
    {"goat_unlock5", 240, 80, kButton, "UNLOCK 3000"},
    {"goat_watchvideo", 200, 70, kGreen, "+500"},
};

eng::Resources& Res(eng::Engine& e) { return eng::Resources::Of(e); }

void RegisterMenuTextures(eng::Engine& e) {
  for (const TextureSpec& t : kTextures) Res(e).RegisterTexture(t.name, t.width, t.height, t.color, t.label);
  for (const char* s : {"ui_panel", "ui_button", "ui_level", "ui_lock"})
    Res(e).RegisterSprite(s, 64, 64, std::string(s) == "ui_lock" ? kShade : kButton,
                          "");  // frames under texts
}

// A null parent leaves the object at the root of the scene. The active flag is set here, before
// the caller adds components or children, so a hidden page is already hidden while it is being
// filled.
GameObject* Node(eng::Engine& e, const std::string& name, GameObject* parent, bool active = true) {
  GameObject* o = e.CreateObject(name, parent ? &parent->transform() : nullptr);
  o->SetActive(active);
  return o;
}

// Where a picture hangs from its position: by its lower-left corner (the
// pages' buttons and boards, whose positions the entry animations give), by
// its centre (titles and links placed by the scene), or over the whole screen
// (backgrounds).
enum class Pin { Corner, Centre, Screen };

// A screen texture at `at` (normalised x, y; z the layer), at the picture's
// size times the screen's UI scale.
GameObject* Element(eng::Engine& e, const std::string& name, GameObject* parent, const char* texture,
                    glm::vec3 at, float alpha = 0.5f, Pin pin = Pin::Corner) {
  GameObject* o = Node(e, name, parent);
  const eng::Texture* t = Res(e).LoadTexture(texture);
  const float k = UiScale(e);
  float w = (t ? static_cast<float>(t->width) : 64.0f) * k,
        h = (t ? static_cast<float>(t->height) : 64.0f) * k;
  if (pin == Pin::Screen) w = static_cast<float>(e.screen().width), h = static_cast<float>(e.screen().height);
  const eng::Rect inset = pin == Pin::Corner ? eng::Rect(0, 0, w, h) : eng::Rect(-w / 2, -h / 2, w, h);
  auto* tex = eng::ScreenTexture::Add(*o, inset);
  tex->SetTexture(t);
  tex->color.w = alpha;
  o->transform().SetLocalPosition(at);
  return o;
}

GameObject* Button(eng::Engine& e, const std::string& name, GameObject* parent, const char* texture,
                   glm::vec3 at, float alpha = 0.5f, Pin pin = Pin::Corner) {
  GameObject* b = Element(e, name, parent, texture, at, alpha, pin);
  b->AddComponent<game::ButtonScalingAnimation>();
  return b;
}

eng::ScreenText* Label(eng::Engine& e, const std::string& name, GameObject* parent, glm::vec3 at,
                       int fontSize) {
  GameObject* o = Node(e, name, parent);
  o->transform().SetLocalPosition(at);
  auto* t = o->AddComponent<eng::ScreenText>();
  t->fontSize = UiFont(e, fontSize);
  t->anchor = eng::TextAnchor::MiddleCenter;
  t->alignment = eng::TextAlignment::Center;
  return t;
}

// UI-toolkit pieces, placed at a normalised anchor of the screen.
eng::Image* UiImage(eng::Engine& e, const std::string& name, GameObject* parent, glm::vec2 anchor,
                    glm::vec2 size, const char* sprite, glm::vec4 color) {
  GameObject* o = Node(e, name, parent);
  auto* img = o->AddComponent<eng::Image>();
  img->SetSprite(Res(e).LoadSprite(sprite));
  img->size = size * UiScale(e);
  img->color = color;
  img->PlaceAt(anchor);
  return img;
}

// Dark ink for texts on the light buttons, light ink on the dark panels.
constexpr glm::vec4 kInk{0.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 kLightInk{1.0f, 1.0f, 1.0f, 1.0f};

eng::Text* UiText(eng::Engine& e, const std::string& name, GameObject* parent, glm::vec2 anchor,
                  glm::vec2 size, const std::string& text, int fontSize, glm::vec4 ink = kInk) {
  GameObject* o = Node(e, name, parent);
  auto* t = o->AddComponent<eng::Text>();
  t->text = text;
  t->fontSize = UiFont(e, fontSize);
  t->color = ink;
  t->size = size * UiScale(e);
  t->alignment = eng::TextAnchor::MiddleCenter;
  t->raycastTarget = false;
  t->PlaceAt(anchor);
  return t;
}

// Combines a UiImage, a Button component on the same object and a child text named after the
// button with "Label" appended. The returned Button can be stored by the caller, as
// BuildMenuCanvas does for the play button.
eng::Button* UiButton(eng::Engine& e, const std::string& name, GameObject* parent, glm::vec2 anchor,
                      glm::vec2 size, const std::string& label, std::function<void()> onClick) {
  eng::Image* img = UiImage(e, name, parent, anchor, size, "ui_button", kButton);
  auto* b = img->gameObject()->AddComponent<eng::Button>();
  // An empty function is not added as a listener, so a caller may pass none.
  if (onClick) b->onClick.AddListener(std::move(onClick));
  eng::Text* t = UiText(e, name + "Label", img->gameObject(), anchor, size, label, 28);
  // The label is a child of the button, so a local position of zero centres it there and replaces
  // the placement UiText made from the screen anchor.
  t->transform()->SetLocalPosition(glm::vec3(0.0f));
  return b;
}

// Calls `fn` on the scene's controller when it is still there.
std::function<void()> OnMenu(void (GoatMenuHandler::*fn)()) {
  // Only the member pointer is captured. The controller is looked up at each click, so a listener
  // keeps no pointer to a particular controller and does nothing when Instance returns null.
  return [fn] {
    if (GoatMenuHandler* m = GoatMenuHandler::Instance()) (m->*fn)();
  };
}

// ---------------------------------------------------------------- my pages

GameObject* BuildMainMenuPage(eng::Engine& e) {
  GameObject* page = Node(e, "mg_MenuButtonsHandler", nullptr, false);
  auto* h = page->AddComponent<game::MenuButtonsHandler>();
  // Every element starts where the page's exit leaves it.
  h->mg_Title = Element(e, "mg_Title", page, "menu_title", {0.5f, 0.62f, 1.0f}, 0.0f, Pin::Centre);
  h->mg_PlayButton = Button(e, "mg_MenuPage_PlayButton", page, "menu_play", {0.39f, -2.0f, 0.0f});
  h->mg_G_Sign = Button(e, "mg_MenuPage_G_Sign", page, "menu_sign", {0.25f, -2.0f, 0.0f});
  h->mg_Fconnect = Button(e, "mg_Fconnect", page, "menu_connect", {0.57f, -2.0f, 0.0f});
  h->mg_LeaderBoard = Button(e, "mg_MenuPage_LeaderBoard", page, "menu_leaderboard", {-2.0f, 0.7f, 0.0f});
  h->mg_Achivement = Button(e, "mg_MenuPage_Achivement", page, "menu_achievement", {-2.0f, 0.56f, 0.0f});
  h->mg_MoreGames = Button(e, "mg_MenuPage_MoreGames", page, "menu_moregames", {-2.0f, 0.42f, 1.0f});
  h->mg_GiftBox = Button(e, "mg_MenuPage_GiftButton", page, "menu_gift", {2.0f, 0.7f, 1.0f});
  h->mg_SettingsButton = Button(e, "mg_MenuPage_SettingsButton", page, "menu_settings", {2.0f, -0.15f, 1.0f});
  h->mg_MoneyBoard = Element(e, "mg_MoneyBoard", page, "menu_moneyboard", {0.72f, 2.0f, 1.0f});
  // The caption and the coin count ride on the board, side by side (the
  // board's scale is 0, so their offsets are in pixels from its corner).
  const float k = UiScale(e);
  eng::ScreenText* caption = Label(e, "mg_MoneyCaption", h->mg_MoneyBoard.get(), {0.0f, 0.0f, 0.1f}, 28);
  caption->text = "COINS";
  caption->pixelOffset = glm::vec2(80.0f, 35.0f) * k;
  eng::ScreenText* coins = Label(e, "mg_AvaliablePoints", h->mg_MoneyBoard.get(), {0.0f, 0.0f, 0.1f}, 30);
  coins->pixelOffset = glm::vec2(220.0f, 35.0f) * k;
  h->mg_AvaliablePoints = coins->gameObject();
  h->mg_WatchVideo = Button(e, "mg_MenuPage_watchvideo500", page, "menu_watchvideo", {0.03f, 2.0f, 1.0f});
  AddMiniVideoTile(e, page, game::AdManager::PageType::Menu, {0.17f, 0.25f});
  return page;
}

GameObject* BuildSettingsPage(eng::Engine& e) {
  GameObject* page = Node(e, "mg_SetitngsPageHandler", nullptr, false);
  auto* h = page->AddComponent<game::SettingsPageHandler>();
  h->mg_BG = Element(e, "mg_SettingsBG", page, "page_bg", {0.5f, 0.5f, 0.5f}, 0.0f, Pin::Screen);
  h->mg_TitleStrip = Element(e, "mg_SettingsTitleStrip", page, "page_strip", {0.31f, 0.85f, 1.0f});
  h->mg_Title = Element(e, "mg_SettingsTitle", page, "settings_title", {0.39f, 0.91f, 1.0f});
  h->mg_ZQV = Element(e, "mg_ZQV", page, "settings_zqv", {0.5f, 0.57f, 2.0f}, 0.0f, Pin::Centre);
  h->mg_Privacy =
      Button(e, "mg_PrivacyButton", page, "settings_privacy", {0.5f, 0.45f, 2.0f}, 0.0f, Pin::Centre);
  h->mg_Terms =
      Button(e, "mg_TermsCloseButton", page, "settings_terms", {0.5f, 0.33f, 2.0f}, 0.0f, Pin::Centre);
  h->mg_HomeBTN = Button(e, "mg_SettingsHomeBTN", page, "btn_home", {0.35f, -2.0f, 2.0f});
  h->mg_MoreGames = Button(e, "mg_SettingsMoreGames", page, "btn_moregames", {0.46f, -2.0f, 2.0f});
  h->mg_SoundButton = Element(e, "mute", page, "Unmute", {0.57f, -2.0f, 2.0f});
  h->mg_SoundButton->AddComponent<game::mute>();
  h->mg_BackButton = Button(e, "mg_SettingsCloseButton", page, "btn_back", {0.8f, 2.0f, 1.0f});
  return page;
}

GameObject* BuildGiftPage(eng::Engine& e) {
  GameObject* page = Node(e, "mg_GiftPageHandler", nullptr, false);
  auto* h = page->AddComponent<game::GiftPageHandler>();
  h->mg_BG = Element(e, "mg_GiftBG", page, "page_bg", {0.5f, 0.5f, 0.5f}, 0.0f, Pin::Screen);
  h->mg_TitleStrip = Element(e, "mg_GiftTitleStrip", page, "page_strip", {0.31f, 1.5f, 1.0f});
  h->mg_Title = Element(e, "mg_GiftTitle", page, "gift_title", {0.39f, 1.5f, 3.0f});
  h->mg_FacebookLike = Button(e, "mg_GiftFBLikeButton", page, "gift_like", {0.28f, -2.0f, 2.0f});
  h->mg_Youtube = Button(e, "mg_GiftYoutubeButton", page, "gift_youtube", {0.28f, -2.0f, 2.0f});
  h->mg_instagram = Button(e, "mg_GiftInstagramButton", page, "gift_instagram", {0.28f, -2.0f, 2.0f});
  h->mg_Download = Button(e, "mg_GiftDownloadButton", page, "gift_download", {0.28f, -2.0f, 2.0f});
  h->mg_BackButton = Button(e, "mg_GiftCloseButton", page, "btn_back", {0.8f, 1.1f, 1.0f});
  return page;
}

// One button per level of the level data, five to a row; the themes control
// below them opens the theme page (and through it the mode page).
GameObject* BuildLevelSelectionPage(eng::Engine& e) {
  GameObject* page = Node(e, "LevelselectionPage", nullptr);
  page->AddComponent<eng::Canvas>()->sortOrder = 1;
  const glm::vec2 whole = glm::vec2(e.screen().width, e.screen().height) / UiScale(e);
  UiImage(e, "LevelselectionBG", page, {0.5f, 0.5f}, whole, "ui_panel", {0.15f, 0.1f, 0.05f, 0.85f});
  UiText(e, "LevelselectionTitle", page, {0.5f, 0.88f}, {600.0f, 80.0f}, "SELECT LEVEL", 48, kLightInk);
  const int levels = game::TaskHandler::LevelCount();
  for (int n = 1; n <= levels; ++n) {
    const int col = (n - 1) % 5, row = (n - 1) / 5;
    const glm::vec2 at(0.2f + 0.15f * static_cast<float>(col), 0.68f - 0.17f * static_cast<float>(row));
    eng::Image* img =
        UiImage(e, "LevelButton" + std::to_string(n), page, at, {120.0f, 120.0f}, "ui_level", kButton);
    GameObject* b = img->gameObject();
    auto* button = b->AddComponent<eng::Button>();
    auto* level = b->AddComponent<game::LoadCurrentLevel>();
    level->currentLevel = n;
    eng::Text* num = UiText(e, "Number", b, at, {120.0f, 120.0f}, "", 44);
    num->transform()->SetLocalPosition(glm::vec3(0.0f));
    level->lvlNumTxt = num;
    eng::Image* lock = UiImage(e, "Lock", b, at, {60.0f, 60.0f}, "ui_lock", kShade);
    lock->raycastTarget = false;
    lock->transform()->SetLocalPosition(glm::vec3(35.0f, -35.0f, 0.0f) * UiScale(e));
    level->lockImg = lock->gameObject();
    eng::Ref<game::LoadCurrentLevel> ref(level);
    button->onClick.AddListener([ref] {
      if (game::LoadCurrentLevel* l = ref.get()) l->LoadBikeSelection();
    });
  }
  UiButton(e, "ThemesButton", page, {0.5f, 0.12f}, {300.0f, 80.0f}, "THEMES & MODES",
           OnMenu(&GoatMenuHandler::OpenThemesFromLevelPage));
  return page;
}

GameObject* BuildLoadingPanel(eng::Engine& e) {
  GameObject* panel = Node(e, "LoadingPagePanel", nullptr, false);
  panel->AddComponent<eng::Canvas>()->sortOrder = 10;
  GameObject* cover = Node(e, "LoadingCover", panel);
  auto* p = cover->AddComponent<eng::Panel>();
  p->size = {static_cast<float>(e.screen().width), static_cast<float>(e.screen().height)};
  p->color = {0.05f, 0.05f, 0.05f, 1.0f};
  p->PlaceAt({0.5f, 0.5f});
  UiText(e, "LoadingText", panel, {0.5f, 0.5f}, {400.0f, 80.0f}, "LOADING...", 40, kLightInk);
  return panel;
}

// The goat page's canvas: the play button (interactable only for an unlocked
// goat), the lock text, the goat page's video button and the goat-5 coin unlock.
GameObject* BuildMenuCanvas(eng::Engine& e, GoatMenuHandler& menu) {
  GameObject* canvas = Node(e, "MenuCanvas", nullptr);
  canvas->AddComponent<eng::Canvas>()->sortOrder = 0;
  menu.MenuPlayBtn = UiButton(e, "MenuPlayBtn", canvas, {0.86f, 0.1f}, {200.0f, 90.0f}, "PLAY",
                              OnMenu(&GoatMenuHandler::OnMenuPlayBtnClick));
  menu.VideoCount = UiText(e, "VideoCount", canvas, {0.5f, 0.17f}, {600.0f, 50.0f}, "", 32);
  menu.mg_upgradePage_watchvideo500 =
      Button(e, "mg_upgradePage_watchvideo500", canvas, "goat_watchvideo",
             {std::min(0.27f, 0.5f - (kTopBannerWidth / 2.0f + 200.0f + 10.0f) * UiScale(e) /
                                         static_cast<float>(e.screen().width)),
              0.9f, 1.0f});
  GameObject* unlock = Element(e, "HorseBTNs3", canvas, "goat_unlock5", {0.68f, 0.17f, 2.0f});
  unlock->SetActive(false);
  menu.HorseBTNs[3] = unlock;
  return canvas;
}

GameObject* BuildExitPage(eng::Engine& e) {
  GameObject* page = Node(e, "ExitPage", nullptr, false);
  page->AddComponent<eng::Canvas>()->sortOrder = 20;
  UiImage(e, "ExitBG", page, {0.5f, 0.5f}, {640.0f, 360.0f}, "ui_panel", kPanel);
  UiText(e, "ExitText", page, {0.5f, 0.55f}, {600.0f, 80.0f}, "QUIT THE GAME?", 40, kLightInk);
  UiButton(e, "ExitYes", page, {0.4f, 0.45f}, {180.0f, 80.0f}, "YES", [] {
    if (GoatMenuHandler* m = GoatMenuHandler::Instance()) m->Exitgame(true);
  });
  UiButton(e, "ExitNo", page, {0.6f, 0.45f}, {180.0f, 80.0f}, "NO", [] {
    if (GoatMenuHandler* m = GoatMenuHandler::Instance()) m->Exitgame(false);
  });
  return page;
}

void BuildSound(eng::Engine& e) {
  eng::Resources& res = Res(e);
  RegisterSounds(res, EffectSounds());
  RegisterSounds(res, MenuMusic());
  GameObject* obj = e.CreateObject("SoundHandler");
  auto* sound = obj->AddComponent<game::SoundHandler>();
  auto source = [&](const char* name) {
    auto* s = e.CreateObject(name, &obj->transform())->AddComponent<eng::AudioSource>();
    s->playOnAwake = false;
    return s;
  };
  sound->mAudioSource = source("EffectSource");
  sound->mGoatWalkSource = source("GoatWalkSource");
  eng::AudioSource* music = source("Music");
  music->SetClip(res.LoadAudioClip("MenuMusic"));
  music->SetLoop(true);
  music->SetVolume(0.5f);
  music->playOnAwake = true;
  sound->bgAudio = music;
  // The upgrade sound switches the music over to the second tune.
  eng::AudioSource* music2 = source("Music2");
  music2->SetClip(res.LoadAudioClip("MenuMusic2"));
  music2->SetLoop(true);
  music2->SetVolume(0.5f);
  sound->bgAudio2 = music2;
  sound->mButtonClick = res.LoadAudioClip("ButtonClick");
  sound->upgradeAudio = res.LoadAudioClip("Upgrade");
  sound->mWalkSound = res.LoadAudioClip("GoatWalk");
  sound->mHitSteel = res.LoadAudioClip("HitSteel");
}

// ---------------------------------------------------------------- wiring

// The controller's references to the pages built here; the goat, theme and
// mode pages and the camera anchor come from the scenery builder's parts.
void Wire(eng::Engine& e, GoatMenuHandler& m) {
  // Most pages are inactive at this point, so the search has to include inactive objects.
  auto page = [&](const char* name) -> GameObject* { return e.FindIncludingInactive(name); };
  // Searches only below one page, and gives a null reference when the page or the element is not
  // found, instead of failing.
  auto in = [&](GameObject* root, const char* name) -> eng::Ref<GameObject> {
    return FindInTree(root, name);
  };

  GameObject* menuPage = page("mg_MenuButtonsHandler");
  GameObject* settingsPage = page("mg_SetitngsPageHandler");
  GameObject* giftPage = page("mg_GiftPageHandler");
  m.mg_MenuButtonsHandler = menuPage;
  m.mg_SetitngsPageHandler = settingsPage;
  m.mg_GiftPageHandler = giftPage;
  m.LevelselectionPage = page("LevelselectionPage");
  m.LoadingPagePanel = page("LoadingPagePanel");
  m.MenuCanvas = page("MenuCanvas");
  m.ExitPage = page("ExitPage");

  // The page component already holds these objects; the controller gets its own references to the
  // same ones. A renamed element has to be renamed here too, or the controller's field ends up
  // null.
  m.mg_MenuPage_PlayButton = in(menuPage, "mg_MenuPage_PlayButton");
  m.mg_MenuPage_SettingsButton = in(menuPage, "mg_MenuPage_SettingsButton");
  m.mg_MenuPage_GiftButton = in(menuPage, "mg_MenuPage_GiftButton");
  m.mg_MenuPage_MoreGames = in(menuPage, "mg_MenuPage_MoreGames");
  m.mg_MenuPage_watchvideo500 = in(menuPage, "mg_MenuPage_watchvideo500");
  m.mg_MenuPage_LeaderBoard = in(menuPage, "mg_MenuPage_LeaderBoard");
  m.mg_MenuPage_Achivement = in(menuPage, "mg_MenuPage_Achivement");
  m.mg_MenuPage_G_Sign = in(menuPage, "mg_MenuPage_G_Sign");

  // The field names differ between the two holders: mg_GiftFBLikeButton here is the gift page's
  // mg_FacebookLike, and mg_GiftCloseButton is its mg_BackButton.
  m.mg_GiftCloseButton = in(giftPage, "mg_GiftCloseButton");
  m.mg_GiftYoutubeButton = in(giftPage, "mg_GiftYoutubeButton");
  m.mg_GiftInstagramButton = in(giftPage, "mg_GiftInstagramButton");
  m.mg_GiftFBLikeButton = in(giftPage, "mg_GiftFBLikeButton");
  m.mg_GiftDownloadButton = in(giftPage, "mg_GiftDownloadButton");

  // The sound button is not among the controller's references; it carries its own component.
  m.mg_SettingsCloseButton = in(settingsPage, "mg_SettingsCloseButton");
  m.mg_SettingsMoreGames = in(settingsPage, "mg_SettingsMoreGames");
  m.mg_SettingsHomeBTN = in(settingsPage, "mg_SettingsHomeBTN");
  m.mg_PrivacyButton = in(settingsPage, "mg_PrivacyButton");
  m.mg_TermsCloseButton = in(settingsPage, "mg_TermsCloseButton");
}

}  // namespace

// Depth first, the root before its children and each child's whole subtree before the next child,
// so of several objects with one name the first in that order wins. A null root is accepted and
// gives null, which Wire relies on.
GameObject* FindInTree(GameObject* root, const std::string& name) {
  if (!root) return nullptr;
  if (root->name() == name) return root;
  for (eng::Transform* c : root->transform().children())
    if (GameObject* found = FindInTree(c->gameObject(), name)) return found;
  return nullptr;
}

void BuildGoatSelectionScene(eng::Engine& e) {
  InstallServices(e);
  RegisterMenuTextures(e);
  if (!e.FindObjectOfType<game::GameManager>(true))
    e.CreateObject("GameManager")->AddComponent<game::GameManager>()->tCount = 0;
  BuildSound(e);

  GameObject* controller = e.CreateObject("GoatMenuHandler");
  auto* menu = controller->AddComponent<GoatMenuHandler>();

  // The 3D set (camera, anchors, goats, paths) and the goat, theme and mode pages.
  const MenuPagesParts parts = BuildMenuPagesAndScenery(e);

  BuildMainMenuPage(e);
  BuildSettingsPage(e);
  BuildGiftPage(e);
  BuildLevelSelectionPage(e);
  BuildLoadingPanel(e);
  BuildMenuCanvas(e, *menu);
  BuildExitPage(e);
  Wire(e, *menu);
  WireMenuController(*menu, parts);
  DressMenu(e);
}

}  // namespace scenes
