#include "game/ads/webview/WebViewController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/LinkOpener.h"
#include "engine/platform/WebViewPlugin.h"
#include "game/ads/AdManager.h"
#include "game/ads/AdSettings.h"
#include "game/ads/StoreLink.h"
#include "game/ads/popups/ExitPopHandler.h"

namespace game {

namespace {

std::string AppId(eng::Engine& e) { return AdSettings::Of(e).appId; }

// The four callbacks the plug-in may deliver.
struct Callback {
  const char* name;
  void (*run)(WebViewController&, const std::string&);
};
constexpr Callback kCallbacks[] = {
    {"OpenLink", [](WebViewController& w, const std::string& a) { w.OpenLink(a); }},
    {"ExitApp", [](WebViewController& w, const std::string& a) { w.ExitApp(a); }},
    {"unityhideWebView", [](WebViewController& w, const std::string& a) { w.unityhideWebView(a); }},
    {"BackPressedAction", [](WebViewController& w, const std::string&) { w.BackPressedAction(); }},
};

}  // namespace

void WebViewController::Awake() {
  instance = this;
  eng::Ref<WebViewController> self(this);
  eng::WebViewPlugin::Of(engine()).SetReceiver(eng::WebViewPlugin::kReceiverObject,
                                               [self](const std::string& method, const std::string& arg) {
                                                 if (WebViewController* w = self.get())
                                                   w->OnPluginCallback(method, arg);
                                               });
}

void WebViewController::Start() { SetToastObj(); }

void WebViewController::OnDestroy() {
  eng::WebViewPlugin::Of(engine()).ClearReceiver(eng::WebViewPlugin::kReceiverObject);
}

// The plug-in's activity hears the device back key while the game leaves it
// to the web views (the exit pop-up's rule) and answers BackPressedAction.
void WebViewController::Update() {
  if (!input().GetKeyDown("Escape")) return;
  const ExitPopHandler* exitPopUp = ExitPopHandler::instance.get();
  if (exitPopUp && exitPopUp->LeavesBackKeyToWebView())
    eng::WebViewPlugin::Of(engine()).Deliver("BackPressedAction");
}

bool WebViewController::CallPlugin(const std::string& method, const std::vector<std::string>& args) {
  return eng::WebViewPlugin::Of(engine()).CallStatic(eng::WebViewPlugin::kClass, method, args);
}

void WebViewController::SetToastObj() { CallPlugin("SetToastObj"); }

void WebViewController::ShowToastMsg(const std::string& msg) {
  log().Write("----------- callToShowToastMsg");
  CallPlugin("ShowToastMessage", {msg});
}

void WebViewController::LoadDummyUrls() {
  const AdManager* ads = AdManager::instance.get();
  CallPlugin("LoadDummyExitView", {ads ? ads->ExitLink : ""});
  CallPlugin("LoadDummyMoreGamesView", {ads ? ads->MgLink : ""});
}

void WebViewController::ShowMoreGames() {
  showWebView = true;
  const AdManager* ads = AdManager::instance.get();
  CallPlugin("showMoreGamesView", {ads ? ads->MgLink : "", AppId(engine())});
}

void WebViewController::BackPressedAction() {
  if (showWebView) {
    CallPlugin("hideWebView");
    showWebView = false;
  } else if (showExitView) {
    CallPlugin("hideWebView");
    showExitView = false;
  } else {
    const AdManager* ads = AdManager::instance.get();
    CallPlugin("showExitView", {ads ? ads->ExitLink : "", AppId(engine())});
    showExitView = true;
  }
}

bool WebViewController::IsPackageName(const std::string& text) { return game::IsPackageName(text); }

void WebViewController::OpenLink(const std::string& appId) {
  log().Write("---------- OpenLink=" + appId);
  OpenStorePage(engine(), appId);  // a package name only; anything else is logged and ignored
}

void WebViewController::ExitApp(const std::string&) {
  log().Write("----------ExitApp---");
  log().Write("------ ExitApp: moveTaskToBack(true), finish: the game leaves");
  engine().RequestQuit();
}

void WebViewController::unityhideWebView(const std::string&) {
  log().Write("---------- unityhideWebView");
  showWebView = false;
  showExitView = false;
}

void WebViewController::OnPluginCallback(const std::string& method, const std::string& arg) {
  for (const Callback& c : kCallbacks)
    if (method == c.name) {
      c.run(*this, arg);
      return;
    }
  log().Write("---------- WebViewController: no callback '" + method + "': dropped");
}

}  // namespace game
