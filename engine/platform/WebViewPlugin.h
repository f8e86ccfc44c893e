#pragma once
// A stand-in for the game's Android web-view plug-in
// (com.kestrune.webviewhandler.WebViewActivity), at the same seam: the game
// makes static calls into the plug-in's class by method name, and the
// plug-in calls back into one named scene object by method name.
//
// Every call is recorded (calls()) and logged as
// "WebViewPlugin: CLASS.METHOD(arg, ...)". The stand-in keeps what a player
// would see: a full-screen web view (its address) after "showMoreGamesView"
// or "showExitView" until "hideWebView", and a toast line for a few seconds
// after "ShowToastMessage". A call into another class, or an unknown method,
// fails as the bridge would: logged, and CallStatic returns false.
//
// Callbacks (Deliver) go to the receiver the game registered under its
// object's name; the receiver decides which method names it answers.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Service.h"

namespace eng {

class Engine;

class WebViewPlugin : public Service {
 public:
  static constexpr const char* kClass = "com.kestrune.webviewhandler.WebViewActivity";
  // The name of the object the plug-in delivers its callbacks to.
  static constexpr const char* kReceiverObject = "WebViewController";
  static constexpr double kToastSeconds = 3.5;

  struct Call {
    std::string method;
    std::vector<std::string> args;
    bool operator==(const Call&) const = default;
  };
  using Receiver = std::function<void(const std::string& method, const std::string& arg)>;

  explicit WebViewPlugin(Engine& engine) : engine_(&engine) {}
  // The engine's plug-in, added on first use.
  static WebViewPlugin& Of(Engine& engine);

  // A static call by method name; false when the bridge fails it.
  bool CallStatic(const std::string& className, const std::string& method,
                  const std::vector<std::string>& args);
  const std::vector<Call>& calls() const { return calls_; }

  void SetReceiver(const std::string& objectName, Receiver r);
  void ClearReceiver(const std::string& objectName);
  // Delivers a callback to the receiver object; false (logged) when there is
  // no such object.
  bool Deliver(const std::string& method, const std::string& arg = "");

  // What shows: the web view's address, the toast line (while it lasts).
  const std::optional<std::string>& webView() const { return webView_; }
  std::optional<std::string> toast() const;
  // The pages the game asked to preload.
  const std::string& preloadedExit() const { return preloadedExit_; }
  const std::string& preloadedMoreGames() const { return preloadedMoreGames_; }
  // The web view's own close control: the view goes and the game hears
  // "unityhideWebView".
  void CloseView();

 private:
  Engine* engine_;
  std::vector<Call> calls_;
  std::string receiverName_;
  Receiver receiver_;
  std::optional<std::string> webView_;
  std::string toast_;
  double toastUntil_ = -1;
  std::string preloadedExit_, preloadedMoreGames_;
};

}  // namespace eng
