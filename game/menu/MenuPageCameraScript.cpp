#include "game/menu/MenuPageCameraScript.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/ui/ScreenTexture.h"
#include "game/core/GlobalVariables.h"
#include "game/core/World.h"

namespace game {

MenuPageCameraScript* MenuPageCameraScript::mInstance() {
  if (MenuPageCameraScript* c = _instance.get(); c && !c->destroyMarked()) return c;
  eng::Engine* world = World();
  _instance = world ? world->FindObjectOfType<MenuPageCameraScript>() : nullptr;
  return _instance.get();
}

void MenuPageCameraScript::Describe(eng::TypeInfo<MenuPageCameraScript>& t) {
  // Both methods are overloaded, so the casts pick the versions that take a single int.
  t.Method("rotateCameraBasedOnButtonClick", static_cast<void (MenuPageCameraScript::*)(int)>(
                                                 &MenuPageCameraScript::rotateCameraBasedOnButtonClick));
  t.Method("moveCameraOnGoatChange",
           static_cast<void (MenuPageCameraScript::*)(int)>(&MenuPageCameraScript::moveCameraOnGoatChange));
  t.Method("RequestToCameraMovement", &MenuPageCameraScript::RequestToCameraMovement);
  t.Method("EanbleTouchAfterAniamtion", &MenuPageCameraScript::EanbleTouchAfterAniamtion);
  t.Method("FinishDepthMove", &MenuPageCameraScript::FinishDepthMove);
}

void MenuPageCameraScript::Awake() { _instance = this; }

bool MenuPageCameraScript::depthMoveRunning() const {
  const auto* tw = service<eng::TweenService>();
  return depthTween_ != 0 && tw && tw->IsRunning(depthTween_);
}

void MenuPageCameraScript::rotateCameraBasedOnButtonClick(int page) {
  rotateCameraBasedOnButtonClick(glm::vec3(0.0f), static_cast<eCURRENTPAGE>(page));
}

void MenuPageCameraScript::rotateCameraBasedOnButtonClick(glm::vec3 /*rotation*/, eCURRENTPAGE page) {
  mNextPage = page;
  auto* tw = service<eng::TweenService>();
  // A depth move cut short here would leave the arrows and the goat's panel
  // switched off and the input lock set: finish it first.
  FinishDepthMove();
  if (tw) tw->Stop(gameObject());
  log().Write(std::string(PageName(page)) + "CAmera");

  eng::GameObject* target = nullptr;
  auto* ownAnimation = GetComponent<eng::Animation>();
  if (page == eCURRENTPAGE::GoatSelection) {
    if (ownAnimation) ownAnimation->SetEnabled(false);
    target = mg_GoatSelectonStartPos.get();
  } else if (page == eCURRENTPAGE::Menu) {
    if (ownAnimation) ownAnimation->SetEnabled(true);
    target = mg_MenuPos.get();
  } else {
    return;
  }
  if (!target) {
    log().Write("MenuPageCameraScript: no anchor for the flight");
    return;
  }
  _newPos = target->transform().position();
  _newRot = target->transform().eulerAngles();
  if (!tw) return;
  eng::TweenArgs a;
  a.time = kFlightTime;
  a.ease = eng::EaseType::EaseOutQuart;
  flightMove_ = tw->MoveTo(gameObject(), _newPos, a);
  tw->RotateTo(gameObject(), _newRot, a);
}

void MenuPageCameraScript::FinishDepthMove() {
  if (!depthMoveRunning()) return;
  glm::vec3 p = transform()->position();
  p.z = campos[static_cast<size_t>(std::clamp(horseid, 0, 4))];
  transform()->SetPosition(p);
  service<eng::TweenService>()->Stop(depthTween_);
  EanbleTouchAfterAniamtion();
}

void MenuPageCameraScript::moveCameraOnGoatChange(int nextGoatID) {
  // The goat shown so far is taken from horseid before the other overload overwrites it; the + 1
  // turns the index back into a goat number.
  moveCameraOnGoatChange(horseid + 1, nextGoatID);
}

void MenuPageCameraScript::moveCameraOnGoatChange(int prevGoat, int nextGoatID) {
  horseid = nextGoatID - 1;
  // Nothing moves between a goat and itself, so nothing is switched off
  // either (nothing would switch it back on).
  if (prevGoat == nextGoatID) return;
  if (horseid < 0 || horseid > 4) {
    log().Write("MenuPageCameraScript: no depth stop for goat " + std::to_string(nextGoatID));
    horseid = std::clamp(horseid, 0, 4);
    return;
  }
  if (auto* tw = service<eng::TweenService>()) {
    eng::TweenArgs a;
    a.time = kDepthMoveTime;
    a.ease = eng::EaseType::EaseOutSine;
    a.axes = eng::Axis::Z;
    a.onComplete = "EanbleTouchAfterAniamtion";
    a.onCompleteTarget = gameObject();
    glm::vec3 to(0.0f, 0.0f, campos[static_cast<size_t>(horseid)]);
    // The depth move takes the place of a flight's move that is still on its
    // way (one move at a time), so it carries on to the flight's x and y;
    // the flight's turn goes on by itself.
    if (flightMove_ != 0 && tw->IsRunning(flightMove_)) {
      a.axes = eng::Axis::All;
      to = glm::vec3(_newPos.x, _newPos.y, to.z);
    }
    flightMove_ = 0;
    depthTween_ = tw->MoveTo(gameObject(), to, a);
  }
  SetTexturesEnabled(DetailsOf(prevGoat - 1), false);
  SetTexturesEnabled(rightArrow, false);
  SetTexturesEnabled(leftArrow, false);
}

void MenuPageCameraScript::EanbleTouchAfterAniamtion() {
  // Clearing the id first marks the move as over, so a later FinishDepthMove returns at once.
  depthTween_ = 0;
  SetTexturesEnabled(rightArrow, true);
  SetTexturesEnabled(leftArrow, true);
  SetTexturesEnabled(DetailsOf(horseid), true);
  GlobalVariables::g_bIsAnimationAvaliable = false;
}

// Releases the input lock without moving the camera, for changes that need no camera tween.
void MenuPageCameraScript::RequestToCameraMovement() { GlobalVariables::g_bIsAnimationAvaliable = false; }

eng::Ref<eng::GameObject> MenuPageCameraScript::DetailsOf(int index) const {
  // An index without a panel gives an empty reference, which SetTexturesEnabled skips.
  if (index < 0 || index >= static_cast<int>(mg_HorseDetails.size())) return {};
  return mg_HorseDetails[static_cast<size_t>(index)];
}

void MenuPageCameraScript::SetTexturesEnabled(const eng::Ref<eng::GameObject>& obj, bool on) {
  if (eng::GameObject* o = obj.get())
    for (eng::ScreenTexture* t : o->GetComponentsInChildren<eng::ScreenTexture>(true)) t->SetEnabled(on);
}

}  // namespace game
