#pragma once
// The pause page of a goat level (GameplayManager::PausePage). The level
// controller opens it and hit-tests its buttons; the page runs its own entry
// under the input lock, answers the device back key as Close, and returns the
// level to play once its exit has cleared it away.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class PausePageHandler : public eng::Component {
 public:
  // Page elements (screen-space textures and texts, scene data).
  eng::Ref<eng::GameObject> mg_BG, mg_Title, mg_TitleStrip, mg_TitleGamePaused;
  eng::Ref<eng::GameObject> mg_Home, mg_Retry, mg_Sound, mg_MG, mg_Close;
  eng::Ref<eng::GameObject> mg_Achievements;      // opens the achievement list (may be missing)
  static constexpr float kAchievementsX = 0.81f;  // its place in the button row

  float f_delay = 0.0f;  // running delay of the entry, seconds

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void LateUpdate() override;

  // The entry, at every opening.
  void AniamteButtons();
  // Clears the input lock (delayed call by name).
  void disableTouch();
  // The exit, started by GameplayManager::ClosePausePage.
  void AnimateButtonAndDisable();
  // End of the exit: lock cleared, page hidden, and back to play when the
  // level is still paused.
  void AnimationCompleteCallBack();

  static void Describe(eng::TypeInfo<PausePageHandler>& t);

 private:
  // The engine wakes an object before its children become active, and
  // tweens need an active target: when the page wakes or opens before its
  // elements are active, the fades and the entry start in this frame's late
  // step instead (a tween's clock starts next frame either way).
  bool ElementsActive() const;
  void FadeOutAtWake();
  bool wakeFadePending_ = false;
  bool entryPending_ = false;
};

}  // namespace game
