#pragma once
// The exit confirmation: the device back key opens and shuts it while the goat
// menu's main page or a level page without a back action of its own is
// current (elsewhere the back key is the page's own); Yes leaves the game.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class ExitPopHandler : public eng::Component {
 public:
  static inline eng::Ref<ExitPopHandler> instance;

  eng::Ref<eng::GameObject> ExitInNoNet;
  eng::Ref<eng::GameObject> PopUp;
  eng::Ref<eng::GameObject> YesBtn;
  eng::Ref<eng::GameObject> NoBtn;
  bool isNativeExtiOpened = false;

  void Awake() override;
  void Update() override;
  void YesClick();
  void NoClick();

  // Whether the back key belongs to the exit confirmation now.
  bool BackKeyIsOurs() const;
  // Whether the back key goes to the web-view plug-in instead: online or
  // with one of its views up, the exit pop-up not showing, an exit page set.
  bool LeavesBackKeyToWebView() const;
};

}  // namespace game
