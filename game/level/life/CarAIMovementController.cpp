#include "game/level/life/CarAIMovementController.h"

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/path/PathFollower.h"
#include "engine/path/TweenComponent.h"
#include "game/level/flow/GameplayManager.h"

namespace game {

void CarAIMovementController::Describe(eng::TypeInfo<CarAIMovementController>& t) {
  t.Method("OnCarhit", &CarAIMovementController::OnCarhit);
  t.Method("PauseMovement", &CarAIMovementController::PauseMovement);
  t.Method("resumeMovement", &CarAIMovementController::resumeMovement);
  t.Method("EnableMovement", &CarAIMovementController::EnableMovement);
  t.Method("DisableMovement", &CarAIMovementController::DisableMovement);
  t.Method("deleteHumoid", &CarAIMovementController::deleteHumoid);
}

void CarAIMovementController::Start() {
  _lookAtTransform = engine().Find("CamLookAt");
  if (!_lookAtTransform)
    log().Write("CarAIMovementController: no CamLookAt for " + name() + ", it drives unculled");
}

void CarAIMovementController::Update() {
  if (_isCollision || !_lookAtTransform) return;
  const float d = glm::distance(transform()->position(), _lookAtTransform->transform().position());
  dis = d;
  const GameplayManager* gm = GameplayManager::Instance();
  const bool onFoot = !gm || gm->mGameContoller == eGAME_CONTROLLER::Character;
  if (_isAnimating) {
    if (d < kHoldDistance && !_isPause && onFoot) {
      _isPause = true;
      PauseMovement();
    }
    if (d > kHoldDistance && _isPause && onFoot) {
      _isPause = false;
      resumeMovement();
    }
    if (d > kSleepDistance) {
      PauseMovement();
      _isAnimating = false;
    }
  } else if (d < kSleepDistance) {
    _isPause = false;
    resumeMovement();
    _isAnimating = true;
  }
}

void CarAIMovementController::PauseMovement() {
  if (auto* follower = GetComponent<eng::PathFollower>()) follower->Pause();
  if (auto* tween = GetComponent<eng::TweenComponent>()) tween->SetEnabled(false);
}

void CarAIMovementController::resumeMovement() {
  if (auto* follower = GetComponent<eng::PathFollower>()) follower->Resume();
}

void CarAIMovementController::OnCarhit() {
  _isCollision = true;
  if (GameplayManager* gm = GameplayManager::Instance())
    gm->ScoringForCarAndHumanHit(true);
  else
    log().Write("CarAIMovementController: no GameplayManager to score " + name());
  DisableMovement();
}

void CarAIMovementController::EnableMovement() {
  if (auto* follower = GetComponent<eng::PathFollower>()) follower->StartMove();
  if (auto* tween = GetComponent<eng::TweenComponent>()) tween->SetEnabled(true);
}

void CarAIMovementController::DisableMovement() {
  if (auto* follower = GetComponent<eng::PathFollower>()) follower->Stop();
  if (auto* tween = GetComponent<eng::TweenComponent>()) {
    tween->SetEnabled(false);
    engine().Destroy(tween);
  }
}

void CarAIMovementController::deleteHumoid() { engine().Destroy(gameObject()); }

}  // namespace game
