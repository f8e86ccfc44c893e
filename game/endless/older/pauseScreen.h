#pragma once
// The older pause screen: screen-space buttons "reset" (loads
// "characterSelection"), "closebutton" (resumes), "Tgame" (nothing), "home"
// (loads "Menu") and "mute" (carries the sound toggle of its own).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class ScreenTexture;
}

namespace game {

class pauseScreen : public eng::Component {
 public:
  eng::Ref<eng::ScreenTexture> resetBtn, audioBtn, homeBtn, mGamesBtn, closeBtn;

  void Start() override;
  void Update() override;
};

}  // namespace game
