#pragma once
// The main-menu page: slides its buttons in when it becomes active and out
// when the controller asks (Play, Settings, Gift), then reports the end of
// the exit to the controller and deactivates itself. The controller hit-tests
// the buttons; this component only animates them.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class MenuButtonsHandler : public eng::Component {
 public:
  eng::Ref<eng::GameObject> mg_Title, mg_PlayButton, mg_G_Sign, mg_Fconnect, mg_LeaderBoard, mg_Achivement,
      mg_MoreGames, mg_GiftBox, mg_SettingsButton, mg_MoneyBoard, mg_AvaliablePoints, mg_WatchVideo;
  float f_delay = 1.0f;  // running tween delay

  void Awake() override;
  void OnEnable() override;
  void OnApplicationQuit() override;

  void AniamteButtons();           // entry
  void AnimateButtonAndDisable();  // exit
  void removeTweenAndResetWithNew();
  void OnAnimComplete();             // the coin board is in: show the wallet
  void AnimationCompleteCallBack();  // the exit's last tween
  void disableTouch();

  static void Describe(eng::TypeInfo<MenuButtonsHandler>& t);

 private:
  void SetCoinText(const std::string& text);
};

}  // namespace game
