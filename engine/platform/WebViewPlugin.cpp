#include "engine/platform/WebViewPlugin.h"

#include "engine/core/Engine.h"

namespace eng {

namespace {

// The plug-in's static methods and how many arguments each takes.
struct Method {
  const char* name;
  std::size_t args;
};
constexpr Method kMethods[] = {
    {"SetToastObj", 0},       {"ShowToastMessage", 1},
    {"LoadDummyExitView", 1}, {"LoadDummyMoreGamesView", 1},
    {"showMoreGamesView", 2}, {"hideWebView", 0},
    {"showExitView", 2},      {"FBShare", 1},
};

}  // namespace

WebViewPlugin& WebViewPlugin::Of(Engine& engine) {
  if (WebViewPlugin* p = engine.GetService<WebViewPlugin>()) return *p;
  return engine.AddService<WebViewPlugin>(engine);
}

bool WebViewPlugin::CallStatic(const std::string& className, const std::string& method,
                               const std::vector<std::string>& args) {
  std::string line = "WebViewPlugin: " + className + "." + method + "(";
  for (std::size_t i = 0; i < args.size(); ++i) line += (i ? ", " : "") + args[i];
  line += ")";
  if (className != kClass) {
    engine_->log().Write(line + " failed: no such class");
    return false;
  }
  const Method* m = nullptr;
  for (const Method& k : kMethods)
    if (method == k.name) m = &k;
  if (!m || m->args != args.size()) {
    engine_->log().Write(line + " failed: no such method");
    return false;
  }
  engine_->log().Write(line);
  calls_.push_back({method, args});
  if (method == "ShowToastMessage") {
    toast_ = args[0];
    toastUntil_ = engine_->time().unscaledTime() + kToastSeconds;
  } else if (method == "showMoreGamesView" || method == "showExitView") {
    webView_ = args[0];
  } else if (method == "hideWebView") {
    webView_.reset();
  } else if (method == "LoadDummyExitView") {
    preloadedExit_ = args[0];
  } else if (method == "LoadDummyMoreGamesView") {
    preloadedMoreGames_ = args[0];
  }
  return true;
}

void WebViewPlugin::SetReceiver(const std::string& objectName, Receiver r) {
  receiverName_ = objectName;
  receiver_ = std::move(r);
}

void WebViewPlugin::ClearReceiver(const std::string& objectName) {
  if (objectName != receiverName_) return;
  receiverName_.clear();
  receiver_ = nullptr;
}

bool WebViewPlugin::Deliver(const std::string& method, const std::string& arg) {
  if (!receiver_) {
    engine_->log().Write("WebViewPlugin: no object " + std::string(kReceiverObject) + " for " + method);
    return false;
  }
  engine_->log().Write("WebViewPlugin: callback " + receiverName_ + "." + method + "(" + arg + ")");
  Receiver r = receiver_;  // the receiver may replace itself
  r(method, arg);
  return true;
}

void WebViewPlugin::CloseView() {
  if (!webView_) return;
  engine_->log().Write("WebViewPlugin: the web view closed");
  webView_.reset();
  Deliver("unityhideWebView", "");
}

std::optional<std::string> WebViewPlugin::toast() const {
  if (engine_->time().unscaledTime() >= toastUntil_) return std::nullopt;
  return toast_;
}

}  // namespace eng
