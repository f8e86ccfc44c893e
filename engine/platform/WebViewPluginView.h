#pragma once
// What the web-view plug-in's stand-in shows on screen: its web view as a
// full-screen page with the address and a close control, and its toast as a
// line at the bottom while it lasts. The scene builds the widgets; this
// component shows and fills them from the plug-in every frame.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {

class Text;

class WebViewPluginView : public Component {
 public:
  Ref<GameObject> page;
  Ref<Text> address;
  Ref<GameObject> toastLine;
  Ref<Text> toastText;

  void Update() override;
  // The page's close control.
  void CloseClicked();
};

}  // namespace eng
