#include "game/menu/ThemeSelectionHandler.h"

#include <algorithm>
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

void Show(const eng::Ref<eng::GameObject>& obj, bool on) {
  if (obj) obj->SetActive(on);
}

}  // namespace

ThemeSelectionHandler* ThemeSelectionHandler::Instance() {
  if (ThemeSelectionHandler* p = _instance.get(); p && !p->destroyMarked()) return p;
  eng::Engine* world = World();
  _instance = world ? world->FindObjectOfType<ThemeSelectionHandler>(true) : nullptr;
  return _instance.get();
}

void ThemeSelectionHandler::Describe(eng::TypeInfo<ThemeSelectionHandler>& t) {
  t.Method("ExitAnimation", &ThemeSelectionHandler::ExitAnimation);
  t.Method("EntryAnimation", &ThemeSelectionHandler::EntryAnimation);
  t.Method("disableTouch", &ThemeSelectionHandler::disableTouch);
  t.Method("OnExitAnimationComplete", &ThemeSelectionHandler::OnExitAnimationComplete);
}

void ThemeSelectionHandler::Awake() { _instance = this; }

void ThemeSelectionHandler::OnEnable() {
  EntryAnimation();
  SetMenuLabel(mg_AvaliablePoints, std::to_string(prefs().GetInt(GV::g_sTotalPointsScored)));
}

void ThemeSelectionHandler::EntryAnimation() {
  if (auto* tw = service<eng::TweenService>()) {
    auto move = [&](const eng::Ref<eng::GameObject>& e, glm::vec3 to, float d) {
      if (e) tw->MoveTo(e.get(), to, eng::TweenArgs::Make(0.35f, d, eng::EaseType::EaseInOutExpo));
    };
    delay = 0.1f;
    if (mg_BG) tw->FadeTo(mg_BG.get(), 1.0f, eng::TweenArgs::Make(0.35f, delay, eng::EaseType::Linear));
    move(mg_Title, {0.34f, 0.77f, 1.0f}, delay);
    move(mg_TitleStrip, {0.3f, 0.72f, 0.0f}, delay);
    delay = 0.2f;
    if (mg_ThemesParent)
      move(mg_ThemesParent, {mg_ThemesParent->transform().position().x, 0.0f, 0.0f}, delay);
    delay = 0.25f;
    move(mg_ThemeBackBtn, {0.03f, 0.91f, 1.0f}, delay);
  } else {
    log().Write("ThemeSelectionHandler: no tween service for the entry");
  }
  GV::g_bIsAnimationAvaliable = true;
  Invoke("disableTouch", 0.32f);
}

void ThemeSelectionHandler::disableTouch() {
  GV::g_bIsAnimationAvaliable = false;
  eng::PreferenceStore& p = prefs();
  // Both lambdas read the store anew at each use, so the last test below sees a level written by
  // the one before it.
  auto coins = [&] { return static_cast<float>(p.GetInt(GV::g_sTotalPointsScored)); };
  auto level = [&] { return p.GetInt(GV::g_sEnabledTheme); };
  // The indicators are chosen by the level stored before this call; from level 3 on, none of these
  // tests passes.
  if (level() < 3 && coins() < unlockLimit) Show(mg_CityIndicator, true);
  if (level() < 3 && coins() < unlockLimit2 && mg_CityIndicator2 && !mg_CityIndicator2->activeInHierarchy()) {
    Show(mg_CityIndicator2, true);
    Show(mg_CityIndicator, true);
  }
  // Coins that reach both limits write 2 and then 3 in one call; coins that reach only unlockLimit
  // write 2.
  if (level() < 3 && coins() >= unlockLimit) p.SetInt(GV::g_sEnabledTheme, 2);
  if (level() < 3 && coins() >= unlockLimit2) p.SetInt(GV::g_sEnabledTheme, 3);
}

void ThemeSelectionHandler::ExitAnimation() {
  Show(mg_CityIndicator, false);
  Show(mg_CityIndicator2, false);
  GV::g_bIsAnimationAvaliable = true;

  auto* tw = service<eng::TweenService>();
  eng::TweenId last = 0;
  if (tw) {
    auto move = [&](const eng::Ref<eng::GameObject>& e, glm::vec3 to, float d) {
      if (e) tw->MoveTo(e.get(), to, eng::TweenArgs::Make(0.35f, d, eng::EaseType::EaseInOutExpo));
    };
    delay = 0.1f;
    move(mg_ThemeBackBtn, {0.02f, 1.1f, 1.0f}, delay);
    delay = 0.35f;
    if (mg_ThemesParent)
      move(mg_ThemesParent, {mg_ThemesParent->transform().position().x, -1.0f, 0.0f}, delay);
    delay = 0.55f;
    move(mg_Title, {0.335f, 1.25f, 0.0f}, delay);
    move(mg_TitleStrip, {0.3f, 2.0f, 0.0f}, delay);
    delay = 0.65f;
    eng::TweenArgs a = eng::TweenArgs::Make(0.35f, delay, eng::EaseType::Linear);
    a.onComplete = "OnExitAnimationComplete";
    a.onCompleteTarget = gameObject();
    if (mg_BG) last = tw->FadeTo(mg_BG.get(), 0.0f, a);
  }
  // Shown but with nothing to wait for: the exit ends at once. (An exit asked
  // of the hidden page, as the menu's start does, animates nothing and ends
  // nowhere.)
  if (last == 0 && gameObject()->activeInHierarchy()) {
    log().Write("ThemeSelectionHandler: nothing to animate, the exit ends at once");
    OnExitAnimationComplete();
  }
}

void ThemeSelectionHandler::OnExitAnimationComplete() {
  if (GoatMenuHandler* menu = GoatMenuHandler::Instance())
    menu->moveToMenuPage();
  else
    log().Write("ThemeSelectionHandler: no menu controller at the end of the exit");
  gameObject()->SetActive(false);
}

void ThemeSelectionHandler::Update() {
  if (!input().GetKeyDown("Escape")) return;
  // Recorded before ExitAnimation, which calls the controller's moveToMenuPage within the same
  // call when there is no fade to wait for.
  if (GoatMenuHandler* menu = GoatMenuHandler::Instance()) menu->_sbuttonClicked = GV::g_sTheme_BackButton;
  if (MenuPageCameraScript* cam = MenuPageCameraScript::mInstance())
    cam->rotateCameraBasedOnButtonClick(glm::vec3(0.0f, -30.0f, 0.0f), eCURRENTPAGE::Menu);
  ExitAnimation();
}

void ThemeSelectionHandler::LateUpdate() { KeepStripWithinStops(); }

// The arrows step the controller's strip target by one stop while the strip
// is not at the end it points to; a second tap while the strip is still on
// its way would step the target past the end. Bring such a target back to the
// stop and send the strip there instead, with the arrows' own tween.
void ThemeSelectionHandler::KeepStripWithinStops() {
  GoatMenuHandler* menu = GoatMenuHandler::Instance();
  if (!menu) return;
  const float clamped = std::clamp(menu->themePos, kStripLast, kStripFirst);
  if (clamped == menu->themePos) return;
  menu->themePos = clamped;
  eng::GameObject* strip = mg_ThemesParent.get();
  auto* tw = service<eng::TweenService>();
  if (!strip || !tw) return;
  eng::TweenArgs a = eng::TweenArgs::Make(0.35f, 0.0f, eng::EaseType::EaseOutBack);
  tw->MoveTo(strip, glm::vec3(clamped, 0.0f, 0.0f), a);
}

}  // namespace game
