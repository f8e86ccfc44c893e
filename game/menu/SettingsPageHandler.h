#pragma once
// The settings page: entry when it becomes active, exit when the controller
// or the back key asks; the end of the exit calls the controller's
// moveToMenuPage (which opens the goat page) and deactivates the page.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class SettingsPageHandler : public eng::Component {
 public:
  eng::Ref<eng::GameObject> mg_BG, mg_TitleStrip, mg_Title, mg_BackButton, mg_HomeBTN, mg_MoreGames,
      mg_SoundButton, mg_ZQV, mg_Privacy, mg_Terms;
  float delay = 0.0f;

  void OnEnable() override;
  void Update() override;  // the back key

  void EntryAniamtion();
  void ExitAniamtion();
  void OnExitAniamtionComplete();
  void disableTouch();

  static void Describe(eng::TypeInfo<SettingsPageHandler>& t);
};

}  // namespace game
