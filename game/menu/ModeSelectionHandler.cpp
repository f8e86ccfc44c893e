#include "game/menu/ModeSelectionHandler.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/ScreenText.h"
#include "engine/ui/Widgets.h"
#include "game/core/GlobalVariables.h"
#include "game/core/World.h"
#include "game/menu/GoatMenuHandler.h"
#include "game/menu/MenuLabels.h"
#include "game/menu/MenuPageCameraScript.h"

namespace game {

namespace {

using GV = GlobalVariables;

}  // namespace

ModeSelectionHandler* ModeSelectionHandler::Instance() {
  // A stored page already marked for destruction is not returned; the search then replaces the
  // reference, with null when there is no world.
  if (ModeSelectionHandler* p = _instance.get(); p && !p->destroyMarked()) return p;
  eng::Engine* world = World();
  _instance = world ? world->FindObjectOfType<ModeSelectionHandler>(true) : nullptr;
  return _instance.get();
}

void ModeSelectionHandler::Describe(eng::TypeInfo<ModeSelectionHandler>& t) {
  t.Method("ExitAnimation", &ModeSelectionHandler::ExitAnimation);
  t.Method("EntryAnimation", &ModeSelectionHandler::EntryAnimation);
  t.Method("disableTouch", &ModeSelectionHandler::disableTouch);
  t.Method("OnExitAnimationComplete", &ModeSelectionHandler::OnExitAnimationComplete);
}

void ModeSelectionHandler::Awake() { _instance = this; }

void ModeSelectionHandler::OnEnable() {
  SetMenuLabel(mg_AvaliablePoints, std::to_string(prefs().GetInt(GV::g_sTotalPointsScored)));
  if (auto* tw = service<eng::TweenService>(); tw && mg_BG)
    tw->FadeTo(mg_BG.get(), 0.0f, eng::TweenArgs::Make(0.001f, 0.0f, eng::EaseType::Linear));
  EntryAnimation();
}

void ModeSelectionHandler::EntryAnimation() {
  if (auto* tw = service<eng::TweenService>()) {
    auto move = [&](const eng::Ref<eng::GameObject>& e, glm::vec3 to, float d) {
      if (e) tw->MoveTo(e.get(), to, eng::TweenArgs::Make(0.35f, d, eng::EaseType::EaseInOutExpo));
    };
    delay = 0.2f;
    if (mg_BG) tw->FadeTo(mg_BG.get(), 0.5f, eng::TweenArgs::Make(0.5f, delay, eng::EaseType::Linear));
    delay = 0.1f;
    move(mg_Title, {0.336f, 0.76f, 1.2f}, delay);
    move(mg_TitleStrip, {0.3f, 0.7f, 1.0f}, delay);
    move(mg_TimeTrailBtn, {0.33f, 0.5f, 1.2f}, delay);
    move(mg_FreeRoamBtn, {0.33f, 0.34f, 1.0f}, delay);
    delay = 0.6f;
    move(mg_BackBTN, {0.03f, 0.91f, 1.0f}, delay);
  } else {
    log().Write("ModeSelectionHandler: no tween service for the entry");
  }
  GV::g_bIsAnimationAvaliable = true;
  Invoke("disableTouch", 0.6f);
}

void ModeSelectionHandler::disableTouch() { GV::g_bIsAnimationAvaliable = false; }

void ModeSelectionHandler::ExitAnimation() {
  GV::g_bIsAnimationAvaliable = true;
  auto* tw = service<eng::TweenService>();
  eng::TweenId last = 0;
  if (tw) {
    auto move = [&](const eng::Ref<eng::GameObject>& e, glm::vec3 to, float d) {
      if (e) tw->MoveTo(e.get(), to, eng::TweenArgs::Make(0.35f, d, eng::EaseType::EaseInOutExpo));
    };
    delay = 0.1f;
    move(mg_TimeTrailBtn, {0.33f, -2.0f, 1.2f}, delay);
    move(mg_FreeRoamBtn, {0.33f, -2.0f, 1.0f}, delay);
    move(mg_Title, {0.336f, 2.0f, 1.2f}, delay);
    move(mg_TitleStrip, {0.3f, 2.0f, 1.0f}, delay);
    delay = 0.4f;
    eng::TweenArgs a = eng::TweenArgs::Make(0.5f, delay, eng::EaseType::Linear);
    a.onComplete = "OnExitAnimationComplete";
    a.onCompleteTarget = gameObject();
    if (mg_BG) last = tw->FadeTo(mg_BG.get(), 0.0f, a);
    move(mg_BackBTN, {0.03f, 1.1f, 1.0f}, delay);
  }
  if (last == 0 && gameObject()->activeInHierarchy()) {
    log().Write("ModeSelectionHandler: nothing to animate, the exit ends at once");
    OnExitAnimationComplete();
  }
}

void ModeSelectionHandler::OnExitAnimationComplete() {
  if (GoatMenuHandler* menu = GoatMenuHandler::Instance())
    menu->ModeSelectionCloseCallBack();
  else
    log().Write("ModeSelectionHandler: no menu controller at the end of the exit");
  gameObject()->SetActive(false);
}

void ModeSelectionHandler::Update() {
  if (!input().GetKeyDown("Escape")) return;
  // The button is recorded before ExitAnimation, which can reach the controller within the same
  // call when there is no fade.
  if (GoatMenuHandler* menu = GoatMenuHandler::Instance()) menu->_sbuttonClicked = GV::g_sModeCloseButton;
  if (MenuPageCameraScript* cam = MenuPageCameraScript::mInstance())
    cam->rotateCameraBasedOnButtonClick(glm::vec3(0.0f, -30.0f, 0.0f), eCURRENTPAGE::Theme);
  ExitAnimation();
}

}  // namespace game
