/*
 * Animates the main menu's elements in and out and keeps the coin text in step with them.
 * Activation starts the entry, which sets the shared input lock and clears it by a timer; the exit
 * sets the lock and leaves it set. The last callback of each direction does the follow-up work:
 * the entry fills in the wallet, the exit reports to the controller and deactivates the page.
 */
#include "game/menu/MenuButtonsHandler.h"

#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/ScreenText.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalVariables.h"
#include "game/menu/GoatMenuHandler.h"
#include "game/menu/MenuTweens.h"

namespace game {

namespace {
using menu_tweens::FadeTo;
using menu_tweens::MoveTo;
using menu_tweens::Step;
// Counted from the start of the entry. At a base delay of 0.1 s the coin board arrives at 0.1 +
// 0.5 + 0.35 = 0.95 s, so input opens slightly before that.
constexpr float kEntryLock = 0.8f;
}  // namespace

void MenuButtonsHandler::Describe(eng::TypeInfo<MenuButtonsHandler>& t) {
  // Invoke and the tween steps refer to methods by these strings, so a renamed method needs its
  // string changed in both places.
  t.Method("OnAnimComplete", &MenuButtonsHandler::OnAnimComplete);
  t.Method("AnimationCompleteCallBack", &MenuButtonsHandler::AnimationCompleteCallBack);
  t.Method("disableTouch", &MenuButtonsHandler::disableTouch);
  t.Method("AniamteButtons", &MenuButtonsHandler::AniamteButtons);
  t.Method("AnimateButtonAndDisable", &MenuButtonsHandler::AnimateButtonAndDisable);
  t.Method("removeTweenAndResetWithNew", &MenuButtonsHandler::removeTweenAndResetWithNew);
}

void MenuButtonsHandler::Awake() { f_delay = 0.5f; }

void MenuButtonsHandler::OnEnable() { AniamteButtons(); }

void MenuButtonsHandler::OnApplicationQuit() {
  // Both markers go back to 0 on quitting, so the next run does not find values left by this one.
  prefs().SetInt("ISGameStart", 0);
  prefs().SetInt("ISGameStart_Camera", 0);
}

void MenuButtonsHandler::AniamteButtons() {
  if (GameManager* gm = GameManager::Instance()) gm->IsMenuPage = true;
  // Any value except 6 is replaced by 0.1 s, the base from which the starts below are counted:
  // Play at 0.2 s, the side buttons at 0.45 s, the coin board at 0.6 s.
  if (f_delay != 6.0f) f_delay = 0.1f;
  const float d = f_delay;
  auto at = [](float delay) { return Step{0.35f, delay, "easeInOutExpo", {}, nullptr}; };
  FadeTo(mg_Title, 1.0f, Step{0.35f, d, "linear", {}, nullptr});
  MoveTo(mg_PlayButton, {0.39f, 0.25f, 0.0f}, at(d + 0.1f));
  MoveTo(mg_G_Sign, {0.25f, 0.05f, 0.0f}, at(d + 0.2f));
  MoveTo(mg_Fconnect, {0.57f, 0.05f, 0.0f}, at(d + 0.2f));
  MoveTo(mg_LeaderBoard, {0.03f, 0.7f, 1.0f}, at(d + 0.35f));
  MoveTo(mg_Achivement, {0.03f, 0.56f, 0.0f}, at(d + 0.35f));
  MoveTo(mg_MoreGames, {0.03f, 0.42f, 1.0f}, at(d + 0.35f));
  MoveTo(mg_GiftBox, {0.9f, 0.7f, 1.0f}, at(d + 0.35f));
  MoveTo(mg_SettingsButton, {0.9f, 0.56f, 1.0f}, at(d + 0.35f));
  MoveTo(mg_MoneyBoard, {0.72f, 0.895f, 1.0f},
         Step{0.35f, d + 0.5f, "easeInOutExpo", "OnAnimComplete", gameObject()});
  MoveTo(mg_WatchVideo, {0.03f, 0.86f, 1.0f}, at(d + 0.5f));
  GlobalVariables::g_bIsAnimationAvaliable = true;
  Invoke("disableTouch", kEntryLock);
}

void MenuButtonsHandler::AnimateButtonAndDisable() {
  // The number is cleared before the board leaves; OnAnimComplete writes it again, freshly read,
  // after the next entry.
  SetCoinText("");
  if (GameManager* gm = GameManager::Instance()) gm->IsMenuPage = false;
  GlobalVariables::g_bIsAnimationAvaliable = true;
  auto at = [](float time, float delay) { return Step{time, delay, "easeInOutExpo", {}, nullptr}; };
  MoveTo(mg_LeaderBoard, {-2.0f, 0.7f, 0.0f}, at(0.35f, 0.05f));
  MoveTo(mg_Achivement, {-2.0f, 0.56f, 0.0f}, at(0.35f, 0.05f));
  MoveTo(mg_MoreGames, {-2.0f, 0.42f, 1.0f}, at(0.35f, 0.05f));
  MoveTo(mg_GiftBox, {2.0f, 0.7f, 1.0f}, at(0.35f, 0.05f));
  MoveTo(mg_SettingsButton, {2.0f, -0.15f, 1.0f}, at(0.35f, 0.05f));
  MoveTo(mg_G_Sign, {0.25f, -2.0f, 0.0f}, at(0.35f, 0.1f));
  MoveTo(mg_Fconnect, {0.57f, -2.0f, 0.0f}, at(0.35f, 0.1f));
  MoveTo(mg_PlayButton, {0.39f, -2.0f, 0.0f}, at(0.5f, 0.15f));
  MoveTo(mg_MoneyBoard, {0.72f, 2.0f, 1.0f}, at(0.5f, 0.2f));
  MoveTo(mg_WatchVideo, {0.03f, 2.0f, 1.0f}, at(0.35f, 0.2f));
  // The title fade starts last, at 0.25 s, and carries the callback that closes the page.
  FadeTo(mg_Title, 0.0f, Step{0.35f, 0.25f, "linear", "AnimationCompleteCallBack", gameObject()});
}

// Restarts the entry. Tweens still running on the listed elements are stopped first, so that they
// do not compete with the new ones for the same positions.
void MenuButtonsHandler::removeTweenAndResetWithNew() {
  for (const eng::Ref<eng::GameObject>* e : {&mg_Title, &mg_PlayButton, &mg_MoneyBoard, &mg_SettingsButton,
                                             &mg_MoreGames, &mg_Achivement, &mg_LeaderBoard, &mg_G_Sign})
    menu_tweens::StopAll(*e);
  f_delay = 1.0f;
  AniamteButtons();
}

void MenuButtonsHandler::OnAnimComplete() {
  SetCoinText(std::to_string(prefs().GetInt(GlobalVariables::g_sTotalPointsScored)));
}

void MenuButtonsHandler::AnimationCompleteCallBack() {
  // The lock stays set until the next page's entry releases it.
  if (GoatMenuHandler* menu = GoatMenuHandler::Instance()) menu->MenuPageCloseCallBack();
  gameObject()->SetActive(false);
}

void MenuButtonsHandler::disableTouch() { GlobalVariables::g_bIsAnimationAvaliable = false; }

// Writes to whichever text component the object carries, or to both; a missing object is skipped.
void MenuButtonsHandler::SetCoinText(const std::string& text) {
  eng::GameObject* o = mg_AvaliablePoints.get();
  if (!o) return;
  if (auto* t = o->GetComponent<eng::ScreenText>()) t->text = text;
  if (auto* t = o->GetComponent<eng::Text>()) t->text = text;
}

}  // namespace game
