// The start scene (build position 0): the long-lived services of the ad
// manager on objects that survive scene loads, and the pop-up canvas with the
// first-run terms page, the exit confirmation and the two video offer pages.
#include <functional>
#include <iterator>
#include <string>

#include "engine/adnet/AdNetworks.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/platform/WebViewPluginView.h"
#include "engine/ui/Widgets.h"
#include "game/ads/AdManager.h"
#include "game/ads/RewardCallbacksHandler.h"
#include "game/ads/bannerAd.h"
#include "game/ads/config/XMLLoadHandler.h"
#include "game/ads/menuad/Internaladvertisement.h"
#include "game/ads/menuad/MenuAdPageHandler.h"
#include "game/ads/menuad/MoreGamesHandler.h"
#include "game/ads/networks/AllAdsHandler.h"
#include "game/ads/networks/FacebookAdHandler.h"
#include "game/ads/popups/CoinsClaimPopHandler.h"
#include "game/ads/popups/ExitPopHandler.h"
#include "game/ads/popups/RatePopHandler.h"
#include "game/ads/popups/SharePopHandler.h"
#include "game/ads/popups/SocialBtnsController.h"
#include "game/ads/popups/SurviveSceneLoads.h"
#include "game/ads/popups/Watchvideoupgradescript.h"
#include "game/ads/popups/WelcomePageHandler.h"
#include "game/ads/popups/watchvideo.h"
#include "game/ads/notifications/NotificationRewardHandler.h"
#include "game/ads/notifications/Notifynow.h"
#include "game/ads/videos/GameAdController.h"
#include "game/ads/videos/VideoController.h"
#include "game/ads/webview/WebViewController.h"
#include "game/core/GameManager.h"
#include "scenes/LoadingScenes.h"
#include "scenes/Services.h"

namespace scenes::loading {

namespace {

using eng::GameObject;

const glm::vec4 kShade{0.0f, 0.0f, 0.0f, 0.6f};
const glm::vec4 kPanel{0.96f, 0.93f, 0.85f, 1.0f};
// Dark enough for their white labels to read (4.5:1 and more).
const glm::vec4 kButton{0.70f, 0.35f, 0.0f, 1.0f};
const glm::vec4 kLinkButton{0.15f, 0.35f, 0.70f, 1.0f};
const glm::vec4 kInk{0.15f, 0.1f, 0.05f, 1.0f};
const glm::vec4 kClose{0.7f, 0.2f, 0.2f, 1.0f};
const glm::vec4 kStarOff{0.55f, 0.55f, 0.6f, 1.0f};
const glm::vec4 kStarOn{1.0f, 0.8f, 0.1f, 1.0f};

struct Ui {
  eng::Engine& e;
  float s;  // the 1280 x 800 layout scaled to the screen

  GameObject* Node(const std::string& name, GameObject* parent, glm::vec2 at = glm::vec2(0.0f)) {
    GameObject* o = e.CreateObject(name, parent ? &parent->transform() : nullptr);
    o->transform().SetLocalPosition(glm::vec3(at * s, 0.0f));
    return o;
  }
  eng::Image* Box(const std::string& name, GameObject* parent, glm::vec2 at, glm::vec2 size,
                  glm::vec4 color) {
    GameObject* o = Node(name, parent, at);
    auto* img = o->AddComponent<eng::Image>();
    img->size = size * s;
    img->color = color;
    return img;
  }
  eng::Text* Label(const std::string& name, GameObject* parent, glm::vec2 at, glm::vec2 size,
                   const std::string& text, int fontSize, glm::vec4 color = kInk) {
    GameObject* o = Node(name, parent, at);
    auto* t = o->AddComponent<eng::Text>();
    t->text = text;
    t->fontSize = static_cast<int>(fontSize * s);
    t->size = size * s;
    t->color = color;
    t->alignment = eng::TextAnchor::MiddleCenter;
    t->raycastTarget = false;
    return t;
  }
  GameObject* Button(const std::string& name, GameObject* parent, glm::vec2 at, glm::vec2 size,
                     const std::string& label, glm::vec4 color, std::function<void()> onClick) {
    eng::Image* img = Box(name, parent, at, size, color);
    auto* b = img->gameObject()->AddComponent<eng::Button>();
    b->onClick.AddListener(std::move(onClick));
    Label(name + "Label", img->gameObject(), {0, 0}, size, label, 26, glm::vec4(1.0f));
    return img->gameObject();
  }
  // A page: a root at the screen's centre, a shade over the whole screen
  // that keeps clicks from what lies under it, and the panel that slides in.
  GameObject* Page(const std::string& name, GameObject* canvas, GameObject*& panel, glm::vec2 panelSize) {
    GameObject* root = e.CreateObject(name, &canvas->transform());
    root->transform().SetLocalPosition({e.screen().width * 0.5f, e.screen().height * 0.5f, 0.0f});
    auto* shade = root->AddComponent<eng::Panel>();
    shade->size = {static_cast<float>(e.screen().width), static_cast<float>(e.screen().height)};
    shade->color = kShade;
    panel = Box(name + "PopUp", root, {0, 0}, panelSize, kPanel)->gameObject();
    return root;
  }
};

template <class T, class F>
std::function<void()> Call(const eng::Ref<T>& target, F f) {
  return [target, f] {
    if (T* t = target.get()) (t->*f)();
  };
}

void BuildTermsPage(Ui& ui, GameObject* canvas, int gift) {
  GameObject* panel = nullptr;
  GameObject* root = ui.Page("WelcomePage", canvas, panel, {760, 520});
  auto* page = root->AddComponent<game::WelcomePageHandler>();
  eng::Ref<game::WelcomePageHandler> ref(page);
  using W = game::WelcomePageHandler;
  ui.Label("WelcomeTitle", panel, {0, 200}, {700, 60}, "Welcome to Goat!", 44);
  page->Desc = eng::Ref<GameObject>(
      ui.Label("WelcomeDesc", panel, {0, 120}, {700, 80}, "Please read and accept our terms to play.", 26)
          ->gameObject());
  ui.Button("TermsBtn", panel, {-170, 40}, {300, 60}, "Terms of Service", kLinkButton,
            Call(ref, &W::Termsbuttonclicked));
  ui.Button("PrivacyBtn", panel, {170, 40}, {300, 60}, "Privacy Policy", kLinkButton,
            Call(ref, &W::Privacypolicyclicked));
  page->ClaimBtn = eng::Ref<GameObject>(ui.Button("ClaimBtn", panel, {0, -60}, {420, 70},
                                                  "Claim " + std::to_string(gift) + " coins", kButton,
                                                  Call(ref, &W::claimBtnClick)));
  ui.Button("AcceptBtn", panel, {0, -170}, {420, 80}, "Accept", glm::vec4(0.10f, 0.45f, 0.15f, 1.0f),
            Call(ref, &W::Acceptbuttonclicked));
  ui.Button("CloseAppBtn", panel, {330, 210}, {70, 70}, "X", glm::vec4(0.7f, 0.2f, 0.2f, 1.0f),
            Call(ref, &W::Closeappclicked));
  page->PopUp = eng::Ref<GameObject>(panel);
}

void BuildExitPopUp(Ui& ui, GameObject* canvas) {
  auto* handler = canvas->AddComponent<game::ExitPopHandler>();
  eng::Ref<game::ExitPopHandler> ref(handler);
  GameObject* panel = nullptr;
  GameObject* root = ui.Page("ExitPopUp", canvas, panel, {620, 360});
  ui.Label("ExitText", panel, {0, 80}, {580, 80}, "Do you want to leave the game?", 32);
  handler->YesBtn = eng::Ref<GameObject>(ui.Button("ExitYesBtn", panel, {-140, -80}, {220, 80}, "Yes",
                                                   kButton, Call(ref, &game::ExitPopHandler::YesClick)));
  handler->NoBtn = eng::Ref<GameObject>(ui.Button("ExitNoBtn", panel, {140, -80}, {220, 80}, "No",
                                                  kLinkButton, Call(ref, &game::ExitPopHandler::NoClick)));
  handler->ExitInNoNet = eng::Ref<GameObject>(root);
  handler->PopUp = eng::Ref<GameObject>(panel);
}

void BuildVideoOfferPage(Ui& ui, GameObject* canvas) {
  GameObject* panel = nullptr;
  GameObject* root = ui.Page("WatchVideoPage", canvas, panel, {620, 420});
  auto* page = root->AddComponent<game::watchvideo>();
  eng::Ref<game::watchvideo> ref(page);
  ui.Label("WatchVideoText", panel, {0, 130}, {580, 80}, "Watch a video for 500 coins?", 32);
  eng::Image* bar = ui.Box("WatchVideoBar", panel, {0, 20}, {110, 110}, kButton);
  bar->type = eng::ImageType::Filled;
  bar->fillMethod = eng::FillMethod::Radial360;
  page->RoundBar = eng::Ref<eng::Image>(bar);
  page->AllButtons.push_back(
      eng::Ref<GameObject>(ui.Button("WatchVideoBtn", panel, {-130, -130}, {220, 80}, "Watch", kButton,
                                     Call(ref, &game::watchvideo::ShowVideo))));
  page->AllButtons.push_back(
      eng::Ref<GameObject>(ui.Button("WatchVideoCloseBtn", panel, {130, -130}, {220, 80}, "Later",
                                     kLinkButton, Call(ref, &game::watchvideo::CloseThePage))));
  root->SetActive(false);  // opened by a page that offers it
}

void BuildVideoOfferPopUp(Ui& ui, GameObject* canvas) {
  GameObject* root = ui.e.CreateObject("WatchVideoOfferPopUp", &canvas->transform());
  root->transform().SetLocalPosition({ui.e.screen().width * 0.5f, ui.e.screen().height * 0.5f, 0.0f});
  auto* shade = root->AddComponent<eng::Panel>();
  shade->size = {static_cast<float>(ui.e.screen().width), static_cast<float>(ui.e.screen().height)};
  shade->color = kShade;
  auto* popup = root->AddComponent<game::Watchvideoupgradescript>();
  eng::Ref<game::Watchvideoupgradescript> ref(popup);
  const char* const texts[] = {"Unlock more with a video!", "A free reward for a video!"};
  for (int i = 0; i < 2; ++i) {
    GameObject* design =
        ui.Box("OfferDesign" + std::to_string(i), root, {0, 0}, {620, 420}, kPanel)->gameObject();
    ui.Label("OfferText" + std::to_string(i), design, {0, 120}, {580, 80}, texts[i], 32);
    popup->Rewardpopuptypes.push_back(eng::Ref<GameObject>(design));
  }
  popup->Allclaimsbuttons.push_back(eng::Ref<GameObject>(
      ui.Button("OfferWatchBtn", root, {-130, -130}, {220, 80}, "Watch", kButton,
                Call(ref, &game::Watchvideoupgradescript::WatchvideoUpgradebuttonfunction))));
  popup->Allclaimsbuttons.push_back(
      eng::Ref<GameObject>(ui.Button("OfferCloseBtn", root, {130, -130}, {220, 80}, "Close", kLinkButton,
                                     Call(ref, &game::Watchvideoupgradescript::Closebuttonfunction))));
}

// The promotional video's overlay: the video nearly full screen (a press
// opens the promoted game), the close button with its 5-second fill.
void BuildGameAdOverlay(Ui& ui, GameObject* canvas, GameObject* videoService) {
  GameObject* root = ui.e.CreateObject("GameAdOverlay", &canvas->transform());
  root->transform().SetLocalPosition({ui.e.screen().width * 0.5f, ui.e.screen().height * 0.5f, 0.0f});
  auto* shade = root->AddComponent<eng::Panel>();
  shade->size = {static_cast<float>(ui.e.screen().width), static_cast<float>(ui.e.screen().height)};
  shade->color = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
  auto* overlay = root->AddComponent<game::GameAdController>();
  eng::Ref<game::GameAdController> ref(overlay);
  GameObject* video = ui.Node("GameAdVideo", root);
  auto* picture = video->AddComponent<eng::RawImage>();
  picture->size = glm::vec2(1120, 630) * ui.s;
  video->AddComponent<eng::Button>()->onClick.AddListener(Call(ref, &game::GameAdController::GameAdClick));
  GameObject* close = ui.Button("GameAdCloseBtn", root, {590, 350}, {80, 80}, "X",
                                glm::vec4(0.7f, 0.2f, 0.2f, 1.0f), Call(ref, &game::GameAdController::Close));
  eng::Image* fill = ui.Box("GameAdCloseFill", close, {0, 0}, {80, 80}, glm::vec4(1.0f, 1.0f, 1.0f, 0.45f));
  fill->type = eng::ImageType::Filled;
  fill->fillMethod = eng::FillMethod::Radial360;
  fill->raycastTarget = false;
  overlay->CloseBtn = eng::Ref<GameObject>(close);
  overlay->CloseFillImg = eng::Ref<eng::Image>(fill);
  auto* controller = videoService->AddComponent<game::VideoController>();
  controller->m_rawImage = eng::Ref<eng::RawImage>(picture);
}

// The pop-up a "Reward" notification opens.
void BuildNotificationReward(Ui& ui, GameObject* canvas) {
  GameObject* panel = nullptr;
  GameObject* root = ui.Page("NotificationRewardPopUp", canvas, panel, {620, 400});
  auto* popup = root->AddComponent<game::NotificationRewardHandler>();
  eng::Ref<game::NotificationRewardHandler> ref(popup);
  ui.Label("NotificationRewardText", panel, {0, 110}, {580, 100}, "Welcome back! A little something for you.",
           30);
  popup->ClaimBtn =
      eng::Ref<GameObject>(ui.Button("NotificationClaimBtn", panel, {0, -90}, {260, 80}, "Claim", kButton,
                                     Call(ref, &game::NotificationRewardHandler::ClaimBtnClick)));
  popup->ContinueBtn = eng::Ref<GameObject>(
      ui.Button("NotificationContinueBtn", panel, {0, -90}, {260, 80}, "Continue", kLinkButton,
                Call(ref, &game::NotificationRewardHandler::ContinueBtnClick)));
  popup->PopUp = eng::Ref<GameObject>(panel);
}

// The invitations of the notification series, one a position.
const char* const kNotificationTexts[] = {
    "Your goat misses you! Come back and butt something.",
    "A bonus is waiting for you in the village.",
    "The fences are standing again. Time to knock them over!",
    "New records are waiting to be broken.",
    "The jungle is calling your goat.",
    "Can you finish every task today?",
    "Your coins are waiting to be spent on a new goat.",
    "The villagers think they are safe. Prove them wrong.",
    "A quick level before bed?",
    "Free roam is open: the whole village is yours.",
    "Your goat has been practising its jump.",
    "Achievements are waiting to unlock.",
    "Haven't butted anything in a while? Fix that!",
    "The goats are restless. Play a level!",
};

// What the web-view plug-in shows: its web view over everything, with the
// address and a close control, and its toast line at the bottom.
void BuildWebViewPluginView(Ui& ui, GameObject* webViewService) {
  auto* view = webViewService->AddComponent<eng::WebViewPluginView>();
  eng::Ref<eng::WebViewPluginView> ref(view);
  GameObject* layer = ui.e.CreateObject("WebViewPluginCanvas", &webViewService->transform());
  layer->AddComponent<eng::Canvas>()->sortOrder = 300;
  const float w = static_cast<float>(ui.e.screen().width), h = static_cast<float>(ui.e.screen().height);
  GameObject* page = ui.e.CreateObject("WebViewPage", &layer->transform());
  page->transform().SetLocalPosition({w * 0.5f, h * 0.5f, 0.0f});
  auto* sheet = page->AddComponent<eng::Panel>();
  sheet->size = {w, h};
  sheet->color = glm::vec4(0.97f, 0.97f, 0.97f, 1.0f);
  ui.Box("WebViewAddressBar", page, {0, 360}, {1280, 80}, glm::vec4(0.85f, 0.87f, 0.9f, 1.0f));
  eng::Text* address = ui.Label("WebViewAddress", page, {-40, 360}, {1100, 60}, "", 26);
  ui.Label("WebViewBody", page, {0, 0}, {1100, 200}, "(web page)", 40, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
  ui.Button("WebViewCloseBtn", page, {590, 360}, {70, 60}, "X", glm::vec4(0.7f, 0.2f, 0.2f, 1.0f),
            Call(ref, &eng::WebViewPluginView::CloseClicked));
  page->SetActive(false);
  GameObject* toast = ui.e.CreateObject("PluginToast", &layer->transform());
  toast->transform().SetLocalPosition({w * 0.5f, 70.0f * ui.s, 0.0f});
  auto* toastBack = toast->AddComponent<eng::Image>();
  toastBack->size = glm::vec2(900, 60) * ui.s;
  toastBack->color = glm::vec4(0.1f, 0.1f, 0.1f, 0.85f);
  toastBack->raycastTarget = false;
  eng::Text* toastText = ui.Label("PluginToastText", toast, {0, 0}, {880, 56}, "", 26, glm::vec4(1.0f));
  toast->SetActive(false);
  view->page = eng::Ref<GameObject>(page);
  view->address = eng::Ref<eng::Text>(address);
  view->toastLine = eng::Ref<GameObject>(toast);
  view->toastText = eng::Ref<eng::Text>(toastText);
}

void BuildRatePopUp(Ui& ui, GameObject* canvas) {
  auto* handler = canvas->AddComponent<game::RatePopHandler>();
  eng::Ref<game::RatePopHandler> ref(handler);
  GameObject* panel = nullptr;
  GameObject* root = ui.Page("RatePopUp", canvas, panel, {700, 460});
  ui.Label("RateTitle", panel, {0, 170}, {660, 60}, "Enjoying Goat?", 40);
  handler->Desc = eng::Ref<GameObject>(
      ui.Label("RateDesc", panel, {0, 100}, {660, 60}, "Tell us how you like it!", 28)->gameObject());
  for (int i = 0; i < 5; ++i) {
    const glm::vec2 at{-220.0f + 110.0f * static_cast<float>(i), 0.0f};
    const int stars = i + 1;
    GameObject* star =
        ui.Button("RateStar" + std::to_string(stars), panel, at, {90, 90}, "", kStarOff, [ref, stars] {
          if (game::RatePopHandler* h = ref.get()) h->StarClick(stars);
        });
    // The lit star lies over the button and lets the press through.
    eng::Image* lit = ui.Box("RateStarLit" + std::to_string(stars), star, {0, 0}, {90, 90}, kStarOn);
    lit->raycastTarget = false;
    handler->FillStars.push_back(eng::Ref<GameObject>(lit->gameObject()));
  }
  handler->RateBtn = eng::Ref<GameObject>(ui.Button("RateBtn", panel, {0, -140}, {300, 80}, "Rate", kButton,
                                                    Call(ref, &game::RatePopHandler::RateClick)));
  handler->ThankYouBtn =
      eng::Ref<GameObject>(ui.Button("ThankYouBtn", panel, {0, -140}, {300, 80}, "Thank you", kLinkButton,
                                     Call(ref, &game::RatePopHandler::ThankYouClick)));
  ui.Button("RateCloseBtn", panel, {310, 190}, {64, 64}, "X", kClose,
            Call(ref, &game::RatePopHandler::Close));
  handler->Root = eng::Ref<GameObject>(root);
  handler->PopUp = eng::Ref<GameObject>(panel);
}

void BuildSharePopUp(Ui& ui, GameObject* canvas) {
  auto* handler = canvas->AddComponent<game::SharePopHandler>();
  eng::Ref<game::SharePopHandler> ref(handler);
  GameObject* panel = nullptr;
  GameObject* root = ui.Page("SharePopUp", canvas, panel, {660, 400});
  ui.Label("ShareTitle", panel, {0, 130}, {620, 60}, "Share Goat with friends!", 38);
  handler->Desc = eng::Ref<GameObject>(
      ui.Label("ShareDesc", panel, {0, 50}, {620, 60}, "Invite your friends to play.", 28)->gameObject());
  ui.Button("ShareBtn", panel, {0, -90}, {300, 80}, "Share", kButton,
            Call(ref, &game::SharePopHandler::ShareClick));
  handler->CloseBtn = eng::Ref<GameObject>(ui.Button("ShareCloseBtn", panel, {290, 160}, {64, 64}, "X",
                                                     kClose, Call(ref, &game::SharePopHandler::Close)));
  handler->Root = eng::Ref<GameObject>(root);
  handler->PopUp = eng::Ref<GameObject>(panel);
}

void BuildCoinPopUp(Ui& ui, GameObject* canvas) {
  auto* handler = canvas->AddComponent<game::CoinsClaimPopHandler>();
  eng::Ref<game::CoinsClaimPopHandler> ref(handler);
  GameObject* panel = nullptr;
  GameObject* root = ui.Page("CoinsClaimPopUp", canvas, panel, {640, 420});
  handler->Desc =
      eng::Ref<GameObject>(ui.Label("CoinsClaimDesc", panel, {0, 130}, {600, 60}, "", 36)->gameObject());
  handler->RewardDesc =
      eng::Ref<GameObject>(ui.Label("CoinsClaimReward", panel, {0, 50}, {600, 60}, "", 30)->gameObject());
  ui.Button("CoinsClaimVideoBtn", panel, {0, -90}, {360, 80}, "Watch a video for more", kButton,
            Call(ref, &game::CoinsClaimPopHandler::WatchVideoClick));
  handler->CloseBtn = eng::Ref<GameObject>(ui.Button("CoinsClaimCloseBtn", panel, {280, 170}, {64, 64}, "X",
                                                     kClose, Call(ref, &game::CoinsClaimPopHandler::Close)));
  handler->Root = eng::Ref<GameObject>(root);
  handler->PopUp = eng::Ref<GameObject>(panel);
}

void BuildSocialButtons(Ui& ui, GameObject* canvas) {
  auto* handler = canvas->AddComponent<game::SocialBtnsController>();
  eng::Ref<game::SocialBtnsController> ref(handler);
  GameObject* panel = nullptr;
  GameObject* root = ui.Page("SocialBtns", canvas, panel, {560, 300});
  ui.Label("SocialTitle", panel, {0, 100}, {520, 60}, "Follow us for coins!", 34);
  using S = game::SocialBtnsController;
  struct Net {
    const char* name;
    void (S::*click)();
    eng::Ref<GameObject> S::*button;
    eng::Ref<GameObject> S::*coins;
  };
  const Net nets[] = {{"Facebook", &S::FacebookBtnClick, &S::FacebookBtn, &S::FBCoinsTxt},
                      {"Youtube", &S::YoutubeBtnClick, &S::YoutubeBtn, &S::YoutubeCoinsTxt},
                      {"Twitter", &S::TwitterBtnClick, &S::TwitterBtn, &S::TwitterCoinsTxt},
                      {"Instagram", &S::InstagramBtnClick, &S::InstagramBtn, &S::InstagramCoinsTxt}};
  for (const Net& n : nets) {
    GameObject* b = ui.Button(std::string(n.name) + "Btn", panel, {0, -10}, {320, 80}, n.name, kLinkButton,
                              Call(ref, n.click));
    handler->*n.button = eng::Ref<GameObject>(b);
    handler->*n.coins = eng::Ref<GameObject>(
        ui.Label(std::string(n.name) + "CoinsTxt", b, {0, -70}, {200, 40}, "", 24)->gameObject());
  }
  ui.Button("SocialCloseBtn", panel, {250, 120}, {56, 56}, "X", kClose, Call(ref, &S::Close));
  handler->Root = eng::Ref<GameObject>(root);
}

void BuildMenuAdPage(Ui& ui, GameObject* canvas) {
  auto* handler = canvas->AddComponent<game::MenuAdPageHandler>();
  eng::Ref<game::MenuAdPageHandler> ref(handler);
  GameObject* root = ui.e.CreateObject("MenuAdPage", &canvas->transform());
  const glm::vec2 screen{static_cast<float>(ui.e.screen().width), static_cast<float>(ui.e.screen().height)};
  root->transform().SetLocalPosition({screen.x * 0.5f, screen.y * 0.5f, 0.0f});
  auto* shade = root->AddComponent<eng::Panel>();
  shade->size = screen;
  shade->color = glm::vec4(0.0f, 0.0f, 0.0f, 0.85f);
  // The picture fills most of the screen; a press on it opens the game's link.
  GameObject* frame = ui.e.CreateObject("MenuAdImg", &root->transform());
  auto* frameImg = frame->AddComponent<eng::Image>();
  frameImg->size = screen * 0.86f;
  frameImg->color = glm::vec4(1.0f);
  frame->AddComponent<eng::Button>()->onClick.AddListener(Call(ref, &game::MenuAdPageHandler::MenuAdClick));
  GameObject* picture = ui.e.CreateObject("MenuAdImgNew", &frame->transform());
  auto* raw = picture->AddComponent<eng::RawImage>();
  raw->size = screen * 0.84f;
  raw->raycastTarget = false;
  handler->MenuAdImgNew = eng::Ref<eng::RawImage>(raw);
  handler->MenuAdImg = eng::Ref<GameObject>(frame);
  handler->CloseBtn = eng::Ref<GameObject>(
      ui.Button("MenuAdCloseBtn", root, {screen.x * 0.43f / ui.s, screen.y * 0.43f / ui.s}, {72, 72}, "X",
                kClose, Call(ref, &game::MenuAdPageHandler::Close)));
  handler->Root = eng::Ref<GameObject>(root);
}

void BuildMoreGamesPage(Ui& ui, GameObject* canvas) {
  auto* handler = canvas->AddComponent<game::MoreGamesHandler>();
  eng::Ref<game::MoreGamesHandler> ref(handler);
  GameObject* panel = nullptr;
  GameObject* root = ui.Page("MoreGamesPage", canvas, panel, {900, 620});
  ui.Label("MoreGamesTitle", panel, {0, 260}, {860, 60}, "More games", 40);
  // The rotating tile: one of ten shows at each opening.
  for (int i = 0; i < 10; ++i) {
    GameObject* tile =
        ui.Button("MoreGamesTile" + std::to_string(i), panel, {0, 80}, {420, 260}, "", kPanel, [ref, i] {
          if (game::MoreGamesHandler* h = ref.get()) h->MGBtnClick(i);
        });
    handler->MGList.push_back(eng::Ref<GameObject>(tile));
  }
  // Five slot tiles along the bottom.
  for (int slot = 0; slot < 5; ++slot) {
    eng::Image* img = ui.Box("MoreGamesSlot" + std::to_string(slot), panel,
                             {-340.0f + 170.0f * static_cast<float>(slot), -170.0f}, {150, 150}, kPanel);
    img->gameObject()->AddComponent<eng::Button>();
    auto* ad = img->gameObject()->AddComponent<game::Internaladvertisement>();
    ad->Gameimage = eng::Ref<eng::Image>(img);
    ad->Advertisementgames = static_cast<game::Internaladvertisement::Games>(slot);
  }
  ui.Button("MoreGamesCloseBtn", panel, {420, 280}, {64, 64}, "X", kClose,
            Call(ref, &game::MoreGamesHandler::Close));
  handler->Root = eng::Ref<GameObject>(root);
}

}  // namespace

void BuildStartScene(eng::Engine& engine) {
  InstallServices(engine);
  eng::AdNetworks::Of(engine);
  GameObject* cam = engine.CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<eng::Camera>()->backgroundColor = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
  engine.CreateObject("GameManager")->AddComponent<game::GameManager>()->tCount =
      0;  // every scene gives the tutorial step 0

  auto service = [&engine](const char* name) {
    GameObject* o = engine.CreateObject(name);
    o->AddComponent<game::SurviveSceneLoads>();
    return o;
  };
  GameObject* hub = service("AdManager");
  auto* ads = hub->AddComponent<game::AdManager>();
  hub->AddComponent<game::RewardCallbacksHandler>();
  service("XMLLoadHandler")->AddComponent<game::XMLLoadHandler>();
  service("AllAdsHandler")->AddComponent<game::AllAdsHandler>();
  service("FacebookAdHandler")->AddComponent<game::FacebookAdHandler>();
  service("bannerAd")->AddComponent<game::bannerAd>();

  Ui ui{engine, std::min(engine.screen().width / 1280.0f, engine.screen().height / 800.0f)};
  GameObject* canvas = service("PopUpCanvas");
  canvas->AddComponent<eng::Canvas>()->sortOrder = 100;
  BuildTermsPage(ui, canvas, ads->WelcomeGiftReward);
  BuildExitPopUp(ui, canvas);
  BuildVideoOfferPage(ui, canvas);
  BuildVideoOfferPopUp(ui, canvas);
  BuildGameAdOverlay(ui, canvas, service("VideoController"));
  BuildNotificationReward(ui, canvas);
  BuildRatePopUp(ui, canvas);
  BuildSharePopUp(ui, canvas);
  BuildCoinPopUp(ui, canvas);
  BuildSocialButtons(ui, canvas);
  BuildMoreGamesPage(ui, canvas);
  BuildMenuAdPage(ui, canvas);
  // The last three children are no pop-ups: the launch's loading indicator,
  // the toast line and the canvas frame.
  eng::Text* loading =
      ui.Label("LaunchLoading", canvas, {1180, 40}, {200, 50}, "Loading...", 28, glm::vec4(1.0f));
  loading->gameObject()->SetActive(false);
  ui.Node("ToastLine", canvas);
  ui.Node("CanvasFrame", canvas);
  ads->Loading = eng::Ref<GameObject>(loading->gameObject());
  GameObject* webView = service("WebViewController");
  webView->AddComponent<game::WebViewController>();
  BuildWebViewPluginView(ui, webView);
  auto* series = service("Notifynow")->AddComponent<game::Notifynow>();
  series->Allnotificaiontexts.assign(std::begin(kNotificationTexts), std::end(kNotificationTexts));
  ads->Canvasobj = eng::Ref<GameObject>(canvas);
}

}  // namespace scenes::loading
