/*
 * Runs the settings page as two staggered tween schedules. Activation plays the entry and raises
 * the shared input lock, which a delayed call to disableTouch clears. The back key records the
 * close button, starts the camera's flight to the menu and plays the exit. The background's fade
 * then calls OnExitAniamtionComplete by name, so that string and the one given to Invoke must
 * match Describe.
 */
#include "game/menu/SettingsPageHandler.h"

#include "engine/core/Engine.h"
#include "game/core/GlobalVariables.h"
#include "game/menu/GoatMenuHandler.h"
#include "game/menu/MenuLinks.h"
#include "game/menu/MenuTweens.h"

namespace game {

namespace {
using menu_tweens::FadeTo;
using menu_tweens::MoveTo;
using menu_tweens::Step;
// Equals the delay of the back button, the last element to start in the entry.
constexpr float kEntryLock = 0.7f;
Step At(float time, float delay) { return Step{time, delay, "easeInOutExpo", {}, nullptr}; }
}  // namespace

void SettingsPageHandler::Describe(eng::TypeInfo<SettingsPageHandler>& t) {
  t.Method("EntryAniamtion", &SettingsPageHandler::EntryAniamtion);
  t.Method("ExitAniamtion", &SettingsPageHandler::ExitAniamtion);
  t.Method("OnExitAniamtionComplete", &SettingsPageHandler::OnExitAniamtionComplete);
  t.Method("disableTouch", &SettingsPageHandler::disableTouch);
}

void SettingsPageHandler::OnEnable() { EntryAniamtion(); }

void SettingsPageHandler::Update() {
  if (!input().GetKeyDown("Escape")) return;
  if (GoatMenuHandler* menu = GoatMenuHandler::Instance())
    menu->_sbuttonClicked = GlobalVariables::g_sSettingsCloseButton;
  menu_links::CameraFlight(engine(), eCURRENTPAGE::Menu);
  ExitAniamtion();
}

void SettingsPageHandler::EntryAniamtion() {
  FadeTo(mg_BG, 1.0f, At(0.35f, 0.05f));
  MoveTo(mg_TitleStrip, {0.31f, 0.71f, 1.0f}, At(0.35f, 0.15f));
  MoveTo(mg_Title, {0.39f, 0.77f, 1.0f}, At(0.35f, 0.15f));
  FadeTo(mg_ZQV, 1.0f, At(0.4f, 0.3f));
  FadeTo(mg_Privacy, 1.0f, At(0.49f, 0.45f));
  FadeTo(mg_Terms, 1.0f, At(0.49f, 0.45f));
  MoveTo(mg_HomeBTN, {0.35f, 0.02f, 2.0f}, At(0.35f, 0.6f));
  MoveTo(mg_MoreGames, {0.46f, 0.02f, 2.0f}, At(0.35f, 0.6f));
  MoveTo(mg_SoundButton, {0.57f, 0.02f, 2.0f}, At(0.35f, 0.6f));
  MoveTo(mg_BackButton, {0.8f, 0.79f, 1.0f}, At(0.35f, 0.7f));
  delay = 0.7f;
  GlobalVariables::g_bIsAnimationAvaliable = true;
  Invoke("disableTouch", kEntryLock);
}

void SettingsPageHandler::ExitAniamtion() {
  // The exit moves keep the x and z of the entry and change only y, so the elements leave
  // vertically.
  MoveTo(mg_HomeBTN, {0.35f, -2.0f, 2.0f}, At(0.35f, 0.01f));
  MoveTo(mg_MoreGames, {0.46f, -2.0f, 2.0f}, At(0.35f, 0.01f));
  MoveTo(mg_SoundButton, {0.57f, -2.0f, 2.0f}, At(0.35f, 0.01f));
  MoveTo(mg_BackButton, {0.8f, 2.0f, 1.0f}, At(0.35f, 0.11f));
  FadeTo(mg_ZQV, 0.0f, At(0.49f, 0.21f));
  FadeTo(mg_Privacy, 0.0f, At(0.49f, 0.36f));
  FadeTo(mg_Terms, 0.0f, At(0.49f, 0.36f));
  MoveTo(mg_TitleStrip, {0.31f, 0.85f, 1.0f}, At(0.35f, 0.46f));
  MoveTo(mg_Title, {0.39f, 0.91f, 1.0f}, At(0.35f, 0.46f));
  // The completion belongs to the tween that ends last: 0.56 + 0.35 = 0.91 s, against 0.36 + 0.49
  // = 0.85 s for mg_Privacy and mg_Terms. A tween made to end later would still be running when
  // the page is deactivated.
  FadeTo(mg_BG, 0.0f, Step{0.35f, 0.56f, "easeInOutExpo", "OnExitAniamtionComplete", gameObject()});
  delay = 0.56f;
}

void SettingsPageHandler::OnExitAniamtionComplete() {
  if (GoatMenuHandler* menu = GoatMenuHandler::Instance()) menu->moveToMenuPage();
  gameObject()->SetActive(false);
}

void SettingsPageHandler::disableTouch() { GlobalVariables::g_bIsAnimationAvaliable = false; }

}  // namespace game
