#include "engine/platform/WebViewPluginView.h"

#include "engine/core/Engine.h"
#include "engine/platform/WebViewPlugin.h"
#include "engine/ui/Widgets.h"

namespace eng {

void WebViewPluginView::Update() {
  WebViewPlugin& plugin = WebViewPlugin::Of(engine());
  const std::optional<std::string>& view = plugin.webView();
  if (GameObject* p = page.get()) {
    if (p->activeSelf() != view.has_value()) p->SetActive(view.has_value());
  }
  if (Text* t = address.get(); t && view) t->text = *view;
  const std::optional<std::string> toast = plugin.toast();
  if (GameObject* line = toastLine.get()) {
    if (line->activeSelf() != toast.has_value()) line->SetActive(toast.has_value());
  }
  if (Text* t = toastText.get(); t && toast) t->text = *toast;
}

void WebViewPluginView::CloseClicked() { WebViewPlugin::Of(engine()).CloseView(); }

}  // namespace eng
