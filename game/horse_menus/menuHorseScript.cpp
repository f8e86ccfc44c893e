#include "game/horse_menus/menuHorseScript.h"

#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"

namespace game {

namespace {
constexpr glm::vec3 kWalkStart{84.86481f, -0.0858022f, 27.7362f};

eng::Animation* Clips(const eng::Ref<eng::GameObject>& o) {
  eng::GameObject* g = o.get();
  return g ? g->GetComponent<eng::Animation>() : nullptr;
}
}  // namespace

void menuHorseScript::Describe(eng::TypeInfo<menuHorseScript>& t) {
  t.Method("callAnim", &menuHorseScript::callAnim);
}

eng::GameObject* menuHorseScript::Waypoint(int n) const {
  return n >= 0 && static_cast<size_t>(n) < targetPos.size() ? targetPos[static_cast<size_t>(n)].get()
                                                             : nullptr;
}

void menuHorseScript::Start() {
  if (!Clips(horse)) log().Write("menuHorseScript: the horse has no clip player");
  if (animNames.size() < kIdleChoices)
    log().Write("menuHorseScript: animNames holds " + std::to_string(animNames.size()) + " of 3 idle clips");
  if (staticHorse) {
    callAnim();
    return;
  }
  transform()->SetPosition(kWalkStart);
  if (!Waypoint(0) || !Waypoint(1))
    log().Write("menuHorseScript: targetPos holds " + std::to_string(!!Waypoint(0) + !!Waypoint(1)) +
                " of 2 waypoints");
}

void menuHorseScript::Update() {
  if (staticHorse) return;
  eng::GameObject* wp = Waypoint(i);
  if (!stopMoving && !wp) {  // no waypoint to walk to: idle where it stands
    Idle();
    return;
  }
  if (!wp) return;
  const glm::vec3 goal = wp->transform().position();
  if (!stopMoving) {
    const glm::vec3 here = transform()->position();
    const glm::vec3 gap = goal - here;
    const float dist = glm::length(gap);
    const float stepLen = static_cast<float>(speed) * time().deltaTime();
    transform()->SetPosition(dist <= stepLen ? goal : here + gap * (stepLen / dist));
    if (glm::length(glm::vec3(gap.x, 0.0f, gap.z)) > 1e-4f)
      transform()->LookAt(glm::vec3(goal.x, transform()->position().y, goal.z));
    if (eng::Animation* clips = Clips(horse); clips && !clips->isPlaying()) clips->Play("runNew");
  }
  if (glm::length(goal - transform()->position()) < kArrive) {
    if (i == 0) {
      i = 1;
      speed = 20;
    } else if (i == 1 && !stopMoving) {
      Idle();
    }
  }
}

void menuHorseScript::Idle() {
  stopMoving = true;
  callAnim();
}

void menuHorseScript::callAnim() {
  Invoke("callAnim", 3.0f);
  const int r = random().Range(0, kIdleChoices);  // 0 to 2
  if (eng::Animation* clips = Clips(horse)) {
    if (static_cast<size_t>(r) < animNames.size()) clips->Play(animNames[static_cast<size_t>(r)]);
  }
  if (eng::Animation* rider = Clips(cowBoy)) rider->Stop();
}

}  // namespace game
