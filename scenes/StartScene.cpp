// The start scene (build position 0): the long-lived services of the ad
// manager on objects that survive scene loads, and the pop-up canvas with the
// first-run terms page, the exit confirmation and the two video offer pages.
#include <functional>
#include <string>

#include "engine/adnet/AdNetworks.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/ui/Widgets.h"
#include "game/ads/AdManager.h"
#include "game/ads/RewardCallbacksHandler.h"
#include "game/ads/bannerAd.h"
#include "game/ads/config/XMLLoadHandler.h"
#include "game/ads/networks/AllAdsHandler.h"
#include "game/ads/networks/FacebookAdHandler.h"
#include "game/ads/popups/ExitPopHandler.h"
#include "game/ads/popups/SurviveSceneLoads.h"
#include "game/ads/popups/Watchvideoupgradescript.h"
#include "game/ads/popups/WelcomePageHandler.h"
#include "game/ads/popups/watchvideo.h"
#include "game/core/GameManager.h"
#include "scenes/LoadingScenes.h"
#include "scenes/Services.h"

namespace scenes::loading {

namespace {

using eng::GameObject;

const glm::vec4 kShade{0.0f, 0.0f, 0.0f, 0.6f};
const glm::vec4 kPanel{0.96f, 0.93f, 0.85f, 1.0f};
const glm::vec4 kButton{0.95f, 0.62f, 0.12f, 1.0f};
const glm::vec4 kLinkButton{0.35f, 0.55f, 0.85f, 1.0f};
const glm::vec4 kInk{0.15f, 0.1f, 0.05f, 1.0f};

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
  ui.Button("AcceptBtn", panel, {0, -170}, {420, 80}, "Accept", glm::vec4(0.2f, 0.65f, 0.25f, 1.0f),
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
  // The last three children are no pop-ups: the launch's loading indicator,
  // the toast line and the canvas frame.
  eng::Text* loading =
      ui.Label("LaunchLoading", canvas, {1180, 40}, {200, 50}, "Loading...", 28, glm::vec4(1.0f));
  loading->gameObject()->SetActive(false);
  ui.Node("ToastLine", canvas);
  ui.Node("CanvasFrame", canvas);
  ads->Loading = eng::Ref<GameObject>(loading->gameObject());
  ads->Canvasobj = eng::Ref<GameObject>(canvas);
}

}  // namespace scenes::loading
