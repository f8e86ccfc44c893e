#pragma once
// The older end screen: takes the run's result at the runner's first stop
// (coins into "CoinsEarned", the best distance against "Distanceata") and
// answers its 3D buttons "replay" and "home", picked by a ray from the main
// camera.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Gui.h"

namespace eng {
class ScreenText;
}

namespace game {

class levelFail : public eng::Component {
 public:
  eng::Ref<eng::ScreenText> highTxt, Coins, Distance;
  int TotalCoins = 0, TotalDistancePrev = 0, TotalDistance = 0, BestDistance = 0;
  bool tempBool = false;  // the run's result has been taken
  eng::GuiStyle textStyle, textStyle2;
  std::string _font;

  void Start() override;
  void Update() override;
  void OnGUI() override;
};

}  // namespace game
