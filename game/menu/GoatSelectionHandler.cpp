#include "game/menu/GoatSelectionHandler.h"

#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/ScreenText.h"
#include "engine/ui/ScreenTexture.h"
#include "engine/ui/Widgets.h"
#include "game/core/ButtonScalingAnimation.h"
#include "game/core/GlobalVariables.h"
#include "game/core/World.h"
#include "game/menu/GoatMenuHandler.h"
#include "game/menu/MenuLabels.h"
#include "game/menu/MenuPageCameraScript.h"

namespace game {

namespace {

using GV = GlobalVariables;

}  // namespace

// Reuses the stored page unless it is gone or marked for destruction, then searches the world
// again and stores the result. The result is null when there is no world or no such page, so
// callers must check it.
GoatSelectionHandler* GoatSelectionHandler::Instance() {
  if (GoatSelectionHandler* p = _instance.get(); p && !p->destroyMarked()) return p;
  eng::Engine* world = World();
  _instance = world ? world->FindObjectOfType<GoatSelectionHandler>(true) : nullptr;
  return _instance.get();
}

void GoatSelectionHandler::Describe(eng::TypeInfo<GoatSelectionHandler>& t) {
  // Delayed calls and tween callbacks find their method by these strings. A name must match the
  // one given to Invoke or onComplete letter for letter, including the spelling of
  // "ExitAniamtionComplete".
  t.Method("ExitAnimation", &GoatSelectionHandler::ExitAnimation);
  t.Method("EntryAnimation", &GoatSelectionHandler::EntryAnimation);
  t.Method("EntryAnimationComplete", &GoatSelectionHandler::EntryAnimationComplete);
  t.Method("ExitAniamtionComplete", &GoatSelectionHandler::ExitAniamtionComplete);
  t.Method("disableTouch", &GoatSelectionHandler::disableTouch);
  t.Method("buyBtnPress", &GoatSelectionHandler::buyBtnPress);
  t.Method("EnableStoreBuyButton", &GoatSelectionHandler::EnableStoreBuyButton);
}

void GoatSelectionHandler::Awake() { _instance = this; }

void GoatSelectionHandler::OnEnable() {
  // The buy panel starts hidden at every opening; EnableStoreBuyButton shows it once a goat is on
  // offer.
  if (mg_StoreBuyButton) mg_StoreBuyButton->SetActive(false);
  totalPoints = prefs().GetInt(GV::g_sTotalPointsScored);
  SetMenuLabel(mg_AvaliablePoints, std::to_string(totalPoints));
  EntryAnimation();
}

void GoatSelectionHandler::EntryAnimation() {
  if (GoatMenuHandler* menu = GoatMenuHandler::Instance()) menu->isGoatSelectionEnable = false;
  GV::g_bIsAnimationAvaliable = true;

  auto* tw = service<eng::TweenService>();
  if (!tw) {
    log().Write("GoatSelectionHandler: no tween service for the entry");
  } else {
    auto move = [&](const eng::Ref<eng::GameObject>& e, glm::vec3 to, eng::TweenArgs a) {
      if (e) tw->MoveTo(e.get(), to, a);
    };
    auto fade = [&](const eng::Ref<eng::GameObject>& e, float to, eng::TweenArgs a) { FadeArrow(e, to, a); };
    delay = 1.0f;
    move(mg_GoatTitleStrip, {0.3f, 0.71f, 3.0f},
         eng::TweenArgs::Make(0.35f, delay, eng::EaseType::EaseOutBack));
    move(mg_GoatTitle, {0.35f, 0.77f, 4.0f}, eng::TweenArgs::Make(0.35f, delay, eng::EaseType::EaseOutBack));
    fade(mg_PrevButton, 1.0f, eng::TweenArgs::Make(0.35f, delay, eng::EaseType::Linear));
    delay = 1.05f;
    move(mg_GoatName, {0.43f, 0.03f, 0.0f}, eng::TweenArgs::Make(0.35f, delay, eng::EaseType::EaseOutBack));
    fade(mg_NextButton, 1.0f, eng::TweenArgs::Make(0.35f, delay, eng::EaseType::Linear));
    delay = 1.1f;
    eng::TweenArgs last = eng::TweenArgs::Make(0.35f, delay, eng::EaseType::EaseOutBack);
    last.onComplete = "EntryAnimationComplete";
    last.onCompleteTarget = gameObject();
    move(mg_BackButton, {0.03f, 0.91f, 1.0f}, last);
  }
  Invoke("disableTouch", 1.1f);
}

// A tween needs an active object: an arrow switched off for goat 1 or 5
// would miss its fade and show transparent when a goat move switches it on.
// It takes the fade's end at once instead.
void GoatSelectionHandler::FadeArrow(const eng::Ref<eng::GameObject>& arrow, float to, eng::TweenArgs a) {
  eng::GameObject* o = arrow.get();
  if (!o) return;
  if (o->activeInHierarchy()) {
    if (auto* tw = engine().GetService<eng::TweenService>()) tw->FadeTo(o, to, a);
    return;
  }
  if (auto* t = o->GetComponent<eng::ScreenTexture>()) t->SetAlpha(to);
}

void GoatSelectionHandler::EntryAnimationComplete() {
  if (GoatMenuHandler* menu = GoatMenuHandler::Instance()) menu->isGoatSelectionEnable = true;
}

void GoatSelectionHandler::disableTouch() { GV::g_bIsAnimationAvaliable = false; }

void GoatSelectionHandler::ExitAnimation() {
  if (GoatMenuHandler* menu = GoatMenuHandler::Instance()) menu->isGoatSelectionEnable = false;
  GV::g_bIsAnimationAvaliable = true;

  auto* tw = service<eng::TweenService>();
  eng::TweenId lastTween = 0;
  if (tw) {
    auto move = [&](const eng::Ref<eng::GameObject>& e, glm::vec3 to, eng::TweenArgs a) -> eng::TweenId {
      return e ? tw->MoveTo(e.get(), to, a) : 0;
    };
    auto fade = [&](const eng::Ref<eng::GameObject>& e, float to, eng::TweenArgs a) { FadeArrow(e, to, a); };
    delay = 0.0f;
    fade(mg_PrevButton, 0.0f, eng::TweenArgs::Make(0.25f, delay, eng::EaseType::Linear));
    delay = 0.05f;
    move(mg_GoatName, {0.3f, -0.5f, 0.0f}, eng::TweenArgs::Make(0.35f, delay, eng::EaseType::EaseInBack));
    fade(mg_NextButton, 0.0f, eng::TweenArgs::Make(0.25f, delay, eng::EaseType::Linear));
    delay = 0.1f;
    move(mg_GoatTitle, {0.35f, 1.2f, 4.0f}, eng::TweenArgs::Make(0.35f, delay, eng::EaseType::EaseOutBack));
    delay = 0.2f;
    eng::TweenArgs last = eng::TweenArgs::Make(0.35f, delay, eng::EaseType::EaseInBack);
    last.onComplete = "ExitAniamtionComplete";
    last.onCompleteTarget = gameObject();
    lastTween = move(mg_BackButton, {0.03f, 1.1f, 1.0f}, last);
  }
  // An exit asked for while the page is shown must always end: without its
  // back button tween (no button, no tween service) it ends at once.
  if (lastTween == 0 && gameObject()->activeInHierarchy()) {
    log().Write("GoatSelectionHandler: nothing to animate, the exit ends at once");
    ExitAniamtionComplete();
  }
}

void GoatSelectionHandler::ExitAniamtionComplete() {
  // The controller is told before the page goes inactive. Deactivating the page is also what lets
  // OnEnable reload the wallet and replay the entry at the next opening.
  if (GoatMenuHandler* menu = GoatMenuHandler::Instance())
    menu->moveToThemeSelectionPage();
  else
    log().Write("GoatSelectionHandler: no menu controller at the end of the exit");
  gameObject()->SetActive(false);
}

void GoatSelectionHandler::Update() {
  eng::Input& in = input();
  if (in.GetKeyDown("Escape")) {
    if (GoatMenuHandler* menu = GoatMenuHandler::Instance())
      menu->_sbuttonClicked = GV::g_sGoatSelectionBackBtn;
    // This call must come before ExitAnimation. It finishes a running depth move, which clears the
    // input lock, and ExitAnimation then sets the lock again for the length of the exit. For the
    // Theme page the camera stops its tweens but starts no flight.
    if (MenuPageCameraScript* cam = MenuPageCameraScript::mInstance())
      cam->rotateCameraBasedOnButtonClick(glm::vec3(0.0f, -30.0f, 0.0f), eCURRENTPAGE::Theme);
    ExitAnimation();
  }

  // The coin buy: a press inside the buy button's rectangle.
  eng::GameObject* buy = mg_BuyButton.get();
  if (buy && in.GetMouseButtonDown(0)) {
    auto* tex = buy->GetComponent<eng::ScreenTexture>();
    if (tex && tex->HitTest(in.mousePosition())) {
      auto* press = buy->GetComponent<ButtonScalingAnimation>();
      // The press animation is added at the first press if the button has none, and is found again
      // at later presses.
      if (!press) press = buy->AddComponent<ButtonScalingAnimation>();
      press->OnButtonClick();
      buyBtnPress();
    }
  }
}

int GoatSelectionHandler::PriceOf(int goat) const {
  switch (goat) {
    case 2:
      return Goat2;
    case 3:
      return Goat3;
    case 4:
      return Goat4;
    case 5:
      return Goat5;
    default:
      // Goat 1 ends up here too, as it has no price; callers treat a negative result as not for
      // sale.
      return -1;
  }
}

// Sells goat btnIndex if it has a price, lies above the enabled number and the wallet covers it.
// With 2 enabled, btnIndex 3 and 25000 coins, the price is 20000: the enabled number becomes 3 and
// 5000 coins remain. A wallet equal to the price is enough. Each refusal returns before anything
// is written.
void GoatSelectionHandler::buyBtnPress() {
  const int enabled = prefs().GetInt(GV::g_sEnabledGoat);
  if (enabled >= 5) return;
  const int price = PriceOf(btnIndex);
  // A goat already playable is not sold again (nor the count lowered), and
  // the price is held against the wallet as it stands at the buy.
  if (price < 0 || btnIndex <= enabled) return;
  totalPoints = prefs().GetInt(GV::g_sTotalPointsScored);
  if (totalPoints < price) return;
  prefs().SetInt(GV::g_sEnabledGoat, btnIndex);
  totalPoints -= price;
  SetMenuLabel(mg_AvaliablePoints, std::to_string(totalPoints));
  prefs().SetInt(GV::g_sTotalPointsScored, totalPoints);
  // The stored number now equals btnIndex, so this call hides the buy panel.
  EnableStoreBuyButton(btnIndex);
}

void GoatSelectionHandler::EnableStoreBuyButton(int selectedGoat) {
  const bool show = selectedGoat != prefs().GetInt(GV::g_sEnabledGoat);
  if (show) {
    const int price = PriceOf(selectedGoat);
    // A goat without a price gets an empty label instead of "-1".
    SetMenuLabel(mg_Text, price < 0 ? std::string() : std::to_string(price));
  }
  if (mg_StoreBuyButton && mg_StoreBuyButton->activeInHierarchy() != show) {
    mg_StoreBuyButton->SetActive(show);
    btnIndex = selectedGoat;
  }
}

}  // namespace game
