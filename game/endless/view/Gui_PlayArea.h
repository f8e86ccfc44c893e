#pragma once
// The run's coin count and its HUD text "Coins : N".
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class ScreenText;
}

namespace game {

class Gui_PlayArea : public eng::Component {
 public:
  int Coins = 0;
  eng::Ref<eng::ScreenText> coinsTxt;
  eng::Ref<eng::GameObject> target;  // looked up as "JX"; nothing uses it

  static inline eng::Ref<Gui_PlayArea> gui, mee;

  void Start() override;
  void Update() override;
  void OnGUI() override;
};

}  // namespace game
