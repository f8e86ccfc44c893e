#pragma once
// The game's side of the web-view plug-in: the calls into the plug-in's
// class by method name, and the four callbacks it answers (OpenLink, ExitApp,
// unityhideWebView, BackPressedAction); any other callback is logged and
// dropped.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class WebViewController : public eng::Component {
 public:
  static inline eng::Ref<WebViewController> instance;

  bool showWebView = false;
  bool showExitView = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void SetToastObj();
  void ShowToastMsg(const std::string& msg);
  void LoadDummyUrls();
  void ShowMoreGames();
  void BackPressedAction();

  // The plug-in's callbacks.
  void OpenLink(const std::string& appId);
  void ExitApp(const std::string& unused);
  void unityhideWebView(const std::string& unused);
  // A callback by method name, as the plug-in delivers it.
  void OnPluginCallback(const std::string& method, const std::string& arg);

  // A static call into the plug-in's class; false when the bridge failed it.
  bool CallPlugin(const std::string& method, const std::vector<std::string>& args = {});

  // A store package name: letters, digits, '.' and '_' only, not empty.
  static bool IsPackageName(const std::string& text);
};

}  // namespace game
