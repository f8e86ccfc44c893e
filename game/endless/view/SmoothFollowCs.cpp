#include "game/endless/view/SmoothFollowCs.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/ScreenText.h"
#include "game/core/GameEnums.h"
#include "game/endless/run/PlyerMStright.h"

namespace game {

namespace {

constexpr glm::vec3 kStartLight{48.22958f, 208.8466f, 226.192f};
constexpr glm::vec3 kRunLight{50.0f, 330.0f, 0.0f};
constexpr glm::vec3 kRunView{20.0f, 330.95f, 0.0f};
constexpr glm::vec3 kPowerView{15.0f, 230.0f, 0.0f};

}  // namespace

void SmoothFollowCs::Describe(eng::TypeInfo<SmoothFollowCs>& t) {
  t.Method("changeStartingPos", &SmoothFollowCs::changeStartingPos);
  t.Method("firstLightAngle", &SmoothFollowCs::firstLightAngle);
  t.Method("powerModeOn", &SmoothFollowCs::powerModeOn);
  t.Method("powermodeOff", &SmoothFollowCs::powermodeOff);
  t.Method("powermodeBool", &SmoothFollowCs::powermodeBool);
  t.Method("distanceFun", &SmoothFollowCs::distanceFun);
}

eng::GameObject* SmoothFollowCs::CameraObject() const {
  eng::Camera* c = cam.get();
  return c ? c->gameObject() : gameObject();
}

void SmoothFollowCs::Light(const glm::vec3& euler) {
  if (eng::GameObject* l = myDirectionLight.get()) l->transform().SetEulerAngles(euler);
}

void SmoothFollowCs::RotateCamera(const glm::vec3& euler, float time, const char* ease) {
  eng::TweenService::Of(engine()).RotateTo(CameraObject(), euler,
                                           eng::TweenArgs::Make(time, 0.01f, eng::Ease::FromName(ease)));
}

void SmoothFollowCs::Start() {
  onlyTopView = false;
  Light(kStartLight);
  Invoke("changeStartingPos", 1.5f);
  if (PlyerMStright* r = PlyerMStright::mee.get()) r->StopRun = false;
  mee = this;
  if (eng::ScreenText* t = _distance.get()) t->fontSize = screen().width / 35;
  startPoint = transform()->position().z;
  horseDead = false;
  startingCamView = true;
}

void SmoothFollowCs::changeStartingPos() {
  changeCamPosition = 1;
  changeCamPosition2 = 1;
  startingCamView = false;
  RotateCamera(kRunView, 4.0f, "easeOutExpo");
  firstLightAngle();
}

void SmoothFollowCs::firstLightAngle() { Light(kRunLight); }

void SmoothFollowCs::powerModeOn() {
  changeCamPosition2 = 1;
  RotateCamera(kPowerView, 1.2f, "easeInOutCirc");
  onlyTopView = true;
  Invoke("powermodeOff", 10.0f);
  Light(kStartLight);
}

void SmoothFollowCs::powermodeOff() {
  onlyTopView = false;
  changeCamPosition = 1;
  RotateCamera(kRunView, 1.2f, "easeInOutCirc");
  firstLightAngle();
  Invoke("powermodeBool", 3.0f);
}

void SmoothFollowCs::powermodeBool() {
  if (PlyerMStright* r = PlyerMStright::mee.get()) r->GameTesting = false;
}

void SmoothFollowCs::distanceFun() {
  if (prefs().GetInt(GameEnums::Distance) < distanceTraveled)
    prefs().SetInt(GameEnums::Distance, distanceTraveled);
}

void SmoothFollowCs::Update() {
  if (!target) target = engine().Find("JX");
  eng::GameObject* t = target.get();
  PlyerMStright* runner = PlyerMStright::mee.get();
  if (!t || !runner) return;
  eng::Transform& me = *transform();
  const float d = distance, h = static_cast<float>(camheight);
  if (runner->StopRun || horseDead) {
    wantedPosition = t->transform().TransformPoint({5.0f, h + 3.2f, -d});
    me.SetPosition(glm::mix(me.position(), wantedPosition, time().deltaTime() * damping));
    distanceFun();
    return;
  }
  if (startingCamView && !onlyTopView)
    wantedPosition = t->transform().TransformPoint({8.0f, h + 4.0f, -(d - 13.0f)});
  else if (!onlyTopView && changeCamPosition == 1)
    wantedPosition = t->transform().TransformPoint({3.0f, h + 4.2f, -(d - 4.5f)});
  else if (!onlyTopView && changeCamPosition == 2)
    wantedPosition = t->transform().TransformPoint({8.0f, h + 4.0f, -(d - 13.0f)});
  else if (onlyTopView && changeCamPosition2 == 1)
    wantedPosition = t->transform().TransformPoint({4.0f, h + 2.0f, -(d - 15.0f)});
  else if (onlyTopView && changeCamPosition2 == 2)
    wantedPosition = t->transform().TransformPoint({0.0f, h + 15.0f, -(d - 3.0f)});
  me.SetPosition(glm::mix(me.position(), wantedPosition, std::min(1.0f, time().deltaTime() * damping)));
  distanceTraveled = static_cast<int>(std::nearbyint(startPoint + (me.position().z + 17760.0f) / 10.0f));
  if (eng::ScreenText* txt = _distance.get()) txt->text = "Distance : " + std::to_string(distanceTraveled);
}

void SmoothFollowCs::SmoothLookAt() {
  eng::GameObject* t = target.get();
  if (!t) return;
  eng::Transform& me = *transform();
  const glm::vec3 dir = t->transform().position() - me.position();
  if (glm::length(dir) < 1e-6f) return;
  const glm::quat want = glm::quatLookAt(glm::normalize(dir), glm::vec3(0, 1, 0));
  me.SetRotation(glm::slerp(me.rotation(), want, std::min(1.0f, 6.0f * time().deltaTime())));
}

}  // namespace game
