#pragma once
// A goat standing in the menu scene. It plays random idle clips in cycles of
// three to six; at the end of each cycle the goat that the menu shows (the
// controller's mi_SelectedGoatID) walks one of its two named paths
// ("Goat<n>Path1" or "Goat<n>Path2") in 20 s, and starts a new cycle where
// the path ends. The other goats only idle.
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace game {

class MenuGoatManager : public eng::Component {
 public:
  static constexpr float kIdleFade = 0.25f;
  static constexpr float kIdleEarly = 0.15f;  // the next step comes this long before an idle clip ends
  static constexpr float kWalkTime = 20.0f;

  int mi_GoatID = 1;  // 1 to 5, scene data

  eng::Ref<eng::Animation> m_Animtion;  // the goat's clip player
  // Clip names and their speeds (scene data).
  std::string idleAnimation1, idleAnimation2, eatAnimtion, roarAniamtion, walkAniamtion;
  float mf_Idle1Speed = 1.0f, mf_Idle2Speed = 1.0f, mf_EatSpeed = 1.0f, mf_RoarSpeed = 1.0f,
        mf_GoatWalkSpeed = 1.0f;

  eng::Ref<eng::MeshRenderer> _mat;  // given _tex at start
  std::string _tex;

  int mf_TotalAniamtionCount = 0;      // idles in this cycle, 3 to 6
  int mf_CompletedAniamtionCount = 0;  // idles played in this cycle

  void Start() override;

  void animationCallback();  // end of a walk

  // The path a walk follows: "Goat" + number + "Path" + 1 or 2.
  static std::string PathName(int goat, int which);

  static void Describe(eng::TypeInfo<MenuGoatManager>& t);

 private:
  void NextStep();
  void Idle();
  void Walk();
  eng::Routine WaitThenStep(float seconds);
  bool IsSelectedGoat();
  int DrawCycleLength();

  eng::RoutineId pending_ = 0;
};

}  // namespace game
