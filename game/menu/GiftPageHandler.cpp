/*
 * Runs a menu page through staggered tweens: activation plays the entry, and the exit ends in a
 * callback that hands control back to the menu and switches the page off. The back key does what
 * the close button does, storing the close tag in the menu first and then starting the exit. That
 * tag has to be in place by the end of the exit, because moveToMenuPage chooses the next page from
 * it.
 */
#include "game/menu/GiftPageHandler.h"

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
// Equals the delay of the last entry tween, so input opens as the back button starts to slide in,
// 0.35 s before it arrives.
constexpr float kEntryLock = 1.1f;
// A step without a completion call; just the final fade of the exit needs one.
Step At(float time, float delay) { return Step{time, delay, "easeInOutExpo", {}, nullptr}; }
}  // namespace

void GiftPageHandler::Describe(eng::TypeInfo<GiftPageHandler>& t) {
  // The delayed unlock and the tween's completion call reach these methods by name, so the strings
  // must match those used below.
  t.Method("EntryAniamtion", &GiftPageHandler::EntryAniamtion);
  t.Method("ExitAniamtion", &GiftPageHandler::ExitAniamtion);
  t.Method("OnExitAniamtionComplete", &GiftPageHandler::OnExitAniamtionComplete);
  t.Method("disableTouch", &GiftPageHandler::disableTouch);
}

void GiftPageHandler::OnEnable() { EntryAniamtion(); }

void GiftPageHandler::Update() {
  if (!input().GetKeyDown("Escape")) return;
  if (GoatMenuHandler* menu = GoatMenuHandler::Instance())
    menu->_sbuttonClicked = GlobalVariables::g_sGiftCloseButton;
  menu_links::CameraFlight(engine(), eCURRENTPAGE::Menu);
  ExitAniamtion();
}

void GiftPageHandler::EntryAniamtion() {
  FadeTo(mg_BG, 1.0f, At(0.35f, 0.05f));
  MoveTo(mg_TitleStrip, {0.31f, 0.77f, 1.0f}, At(0.35f, 0.15f));
  MoveTo(mg_Title, {0.37f, 0.83f, 3.0f}, At(0.35f, 0.15f));
  MoveTo(mg_FacebookLike, {0.28f, 0.6f, 2.0f}, At(0.35f, 0.3f));
  MoveTo(mg_Youtube, {0.28f, 0.46f, 2.0f}, At(0.35f, 0.5f));
  MoveTo(mg_instagram, {0.28f, 0.32f, 2.0f}, At(0.35f, 0.7f));
  MoveTo(mg_Download, {0.28f, 0.18f, 2.0f}, At(0.35f, 0.9f));
  MoveTo(mg_BackButton, {0.8f, 0.79f, 1.0f}, At(0.35f, 1.1f));
  delay = 1.1f;
  GlobalVariables::g_bIsAnimationAvaliable = true;
  Invoke("disableTouch", kEntryLock);
}

void GiftPageHandler::ExitAniamtion() {
  log().Write("Exit animation");
  MoveTo(mg_Download, {0.28f, -2.0f, 2.0f}, At(0.35f, 0.1f));
  MoveTo(mg_instagram, {0.28f, -2.0f, 2.0f}, At(0.35f, 0.3f));
  MoveTo(mg_Youtube, {0.28f, -2.0f, 2.0f}, At(0.35f, 0.5f));
  MoveTo(mg_FacebookLike, {0.28f, -2.0f, 2.0f}, At(0.35f, 0.7f));
  MoveTo(mg_TitleStrip, {0.31f, 1.5f, 1.0f}, At(0.35f, 1.1f));
  MoveTo(mg_Title, {0.39f, 1.5f, 3.0f}, At(0.35f, 1.1f));
  // Starts last and ends at 1.55 s, after the title's 1.45 s, so the completion call cannot cut a
  // move short.
  FadeTo(mg_BG, 0.0f, Step{0.35f, 1.2f, "easeInOutExpo", "OnExitAniamtionComplete", gameObject()});
  delay = 1.2f;
  GlobalVariables::g_bIsAnimationAvaliable = false;
}

void GiftPageHandler::OnExitAniamtionComplete() {
  if (GoatMenuHandler* menu = GoatMenuHandler::Instance()) menu->moveToMenuPage();
  // Switching the page off lets the next activation run OnEnable and replay the entry.
  gameObject()->SetActive(false);
}

void GiftPageHandler::disableTouch() { GlobalVariables::g_bIsAnimationAvaliable = false; }

}  // namespace game
