#pragma once
// The mode page: free roam or time trial. Its background fades in and its
// title and two mode buttons slide in whenever the page becomes active; Close
// or the device back key slide them out and hand over to the menu controller.
// A mode choice leaves the menu through the scene change, without the exit.
// The controller hit-tests the buttons.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class ModeSelectionHandler : public eng::Component {
 public:
  static ModeSelectionHandler* Instance();

  // Page elements (scene data).
  eng::Ref<eng::GameObject> mg_BG, mg_Title, mg_TitleStrip, mg_TimeTrailBtn, mg_FreeRoamBtn, mg_BackBTN;
  eng::Ref<eng::GameObject> mg_AvaliablePoints;  // the coin count

  float delay = 1.0f;  // running tween delay

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  void EntryAnimation();
  void ExitAnimation();
  void disableTouch();  // releases the input lock (delayed call by name)
  void OnExitAnimationComplete();

  static void Describe(eng::TypeInfo<ModeSelectionHandler>& t);

 private:
  static inline eng::Ref<ModeSelectionHandler> _instance;
};

}  // namespace game
