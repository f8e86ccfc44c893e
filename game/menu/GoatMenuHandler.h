#pragma once
// The controller of the goat menu scene. For now it carries what the level
// and the loading overlay use: the retry flag and the end-of-loading call.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class GoatMenuHandler : public eng::Component {
 public:
  // Set by the level's Retry before it leaves for the menu: the menu then
  // reopens at goat selection. Process-wide.
  static inline bool isRetryPress = false;

  // The cached controller, or a search of the loaded scenes when it is gone.
  static GoatMenuHandler* Instance();

  // The loading overlay's bar is full over the menu scene.
  void GoatMenuScene();

 private:
  static inline eng::Ref<GoatMenuHandler> _instance;
};

}  // namespace game
