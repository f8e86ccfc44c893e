#pragma once
// One level button of the level-selection page (a UI-toolkit button). It
// shows its lock while the level is still locked; a press on an unlocked one
// stores "SelectedLevel" and starts the level through the menu controller.
// The scene binds the button's click to LoadBikeSelection.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace eng {
class Text;
}

namespace game {

class LoadCurrentLevel : public eng::Component {
 public:
  int currentLevel = 1;  // the button's level number
  eng::Ref<eng::GameObject> lockImg;
  eng::Ref<eng::Text> lvlNumTxt;

  void Start() override;
  void LoadBikeSelection();

  static void Describe(eng::TypeInfo<LoadCurrentLevel>& t);

 private:
  bool Locked() const;
};

}  // namespace game
