#include "game/menu/MenuGoatManager.h"

#include "engine/core/Engine.h"
#include "engine/tween/TweenService.h"
#include "game/core/SoundHandler.h"
#include "game/menu/GoatMenuHandler.h"

namespace game {

void MenuGoatManager::Describe(eng::TypeInfo<MenuGoatManager>& t) {
  t.Method("animationCallback", &MenuGoatManager::animationCallback);
}

std::string MenuGoatManager::PathName(int goat, int which) {
  return "Goat" + std::to_string(goat) + "Path" + std::to_string(which);
}

int MenuGoatManager::DrawCycleLength() { return random().Range(3, 7); }  // 3 to 6

void MenuGoatManager::Start() {
  if (_mat) _mat->texture = _tex;
  mf_TotalAniamtionCount = DrawCycleLength();
  mf_CompletedAniamtionCount = 0;
  NextStep();
}

bool MenuGoatManager::IsSelectedGoat() {
  GoatMenuHandler* menu = GoatMenuHandler::Instance();
  return menu && menu->mi_SelectedGoatID == mi_GoatID;
}

// With a cycle length of 3, calls one to three play idles and the fourth goes over the limit. The
// selected goat then walks; another goat sets the count back to 0, keeps its length and idles
// again. Selection is tested only at this point, so a newly chosen goat finishes its cycle first.
void MenuGoatManager::NextStep() {
  ++mf_CompletedAniamtionCount;
  if (mf_CompletedAniamtionCount > mf_TotalAniamtionCount) {
    if (IsSelectedGoat()) {
      Walk();
      return;
    }
    mf_CompletedAniamtionCount = 0;
  }
  Idle();
}

void MenuGoatManager::Idle() {
  if (SoundHandler* sound = SoundHandler::Instance()) sound->PlayGoatWalkSound(false);
  const std::string* clips[] = {&idleAnimation1, &idleAnimation2, &eatAnimtion, &roarAniamtion};
  const float speeds[] = {mf_Idle1Speed, mf_Idle2Speed, mf_EatSpeed, mf_RoarSpeed};
  // The upper bound is exclusive, giving 0 to 3. The pick indexes both arrays, so clips and speeds
  // must stay in the same order.
  const int pick = random().Range(0, 4);
  float length = 0.0f;
  eng::Animation* player = m_Animtion.get();
  if (player && player->CrossFade(*clips[pick], kIdleFade)) {
    eng::AnimationState* s = player->state(*clips[pick]);
    s->speed = speeds[pick];
    // A clip that reports 2.0 s leads to a wait of 1.85 s, so the next crossfade begins before
    // this clip has ended.
    length = s->length();
  }
  // A clip shorter than the early margin (or none at all) waits no time: the
  // next step comes in the next frame.
  pending_ = StartCoroutine(WaitThenStep(length - kIdleEarly));
}

eng::Routine MenuGoatManager::WaitThenStep(float seconds) {
  co_await eng::WaitForSeconds(seconds);
  NextStep();
}

void MenuGoatManager::Walk() {
  if (eng::Animation* player = m_Animtion.get(); player && player->CrossFade(walkAniamtion))
    player->state(walkAniamtion)->speed = mf_GoatWalkSpeed;
  if (SoundHandler* sound = SoundHandler::Instance()) sound->PlayGoatWalkSound(true);
  const std::string path = PathName(mi_GoatID, random().Range(1, 3));
  log().Write("PATH");
  eng::TweenArgs a;
  a.time = kWalkTime;
  a.ease = eng::EaseType::Linear;
  a.orientToPath = true;
  a.onComplete = "animationCallback";
  a.onCompleteTarget = gameObject();
  auto* tw = service<eng::TweenService>();
  if (!tw || tw->MoveToPath(gameObject(), path, a) == 0) {
    // No walk to wait for: back to the idles instead of standing still for good.
    log().Write("MenuGoatManager: goat " + std::to_string(mi_GoatID) + " has no path " + path);
    animationCallback();
  }
}

void MenuGoatManager::animationCallback() {
  mf_TotalAniamtionCount = DrawCycleLength();
  mf_CompletedAniamtionCount = 0;
  NextStep();
}

}  // namespace game
