#pragma once
// The controller of one goat level scene: level state, HUD hit tests, the
// press-protocol dispatch, pause, fail and complete sequences, camera presets,
// and the scoring of knocked props, cars and bystanders.
//
// This header lists what the rest of the level uses; the controller's own
// fields and steps are added beside them.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/core/GameEnumerations.h"
#include "game/level/ObjectType.h"

namespace game {

class SmooothFollowCamera;

class GameplayManager : public eng::Component {
 public:
  // The stored instance, or a search of the loaded scenes when it is gone.
  static GameplayManager* Instance();

  eGAME_STATE mGameState = eGAME_STATE::InitialState;
  eGAME_CONTROLLER mGameContoller = eGAME_CONTROLLER::Character;
  int mi_CameraID = 1;
  float levelCompleteTimer = 0.0f;
  std::string _sButtonClickTag;
  static inline int m_iCurrentScore = 0;

  // Scene references used by other level components.
  eng::Ref<eng::GameObject> mg_Car, mg_Bike, MobileJoystick;
  eng::Ref<SmooothFollowCamera> CameraObjScript;

  bool IsTutorialComplete();
  void OnTimeUp();
  void InGameUIEnable();
  void EnablePausePage();
  void ClosePausePage();
  void ButtonClickAnimationComplete();
  void ChangeCamera();

  // Scoring entries.
  void onObjectCollided(eOBJECT_TYPE _objType, glm::vec3 pos);
  void ScoringForCarAndHumanHit(bool isCar);
  void ScoringForGoatCollsion();
};

}  // namespace game
