#include "game/level/pages/PausePageHandler.h"

#include "engine/core/Engine.h"
#include "engine/tween/TweenService.h"
#include "game/core/GlobalVariables.h"
#include "game/level/flow/GameplayManager.h"

namespace game {

namespace {

constexpr float kMoveTime = 0.35f;

}  // namespace

void PausePageHandler::Describe(eng::TypeInfo<PausePageHandler>& t) {
  t.Method("disableTouch", &PausePageHandler::disableTouch);
  t.Method("AnimationCompleteCallBack", &PausePageHandler::AnimationCompleteCallBack);
  t.Method("AniamteButtons", &PausePageHandler::AniamteButtons);
  t.Method("AnimateButtonAndDisable", &PausePageHandler::AnimateButtonAndDisable);
}

bool PausePageHandler::ElementsActive() const {
  for (const auto* e : {&mg_BG, &mg_Title, &mg_TitleStrip, &mg_TitleGamePaused, &mg_Home, &mg_Retry,
                        &mg_Sound, &mg_MG, &mg_Close})
    if (*e && !(*e)->activeInHierarchy()) return false;
  return true;
}

void PausePageHandler::Awake() {
  if (ElementsActive())
    FadeOutAtWake();
  else
    wakeFadePending_ = true;
}

void PausePageHandler::FadeOutAtWake() {
  // The background and the close button start transparent.
  eng::TweenService& tw = eng::TweenService::Of(engine());
  const eng::TweenArgs a = eng::TweenArgs::Make(0.01f, f_delay, eng::EaseType::Linear);
  if (mg_BG) tw.FadeTo(mg_BG.get(), 0.0f, a);
  if (mg_Close) tw.FadeTo(mg_Close.get(), 0.0f, a);
}

void PausePageHandler::OnEnable() {
  if (ElementsActive())
    AniamteButtons();
  else
    entryPending_ = true;
}

void PausePageHandler::LateUpdate() {
  if (wakeFadePending_) {
    wakeFadePending_ = false;
    FadeOutAtWake();
  }
  if (entryPending_) {
    entryPending_ = false;
    AniamteButtons();
  }
}

void PausePageHandler::AniamteButtons() {
  eng::TweenService& tw = eng::TweenService::Of(engine());
  auto move = [&](const eng::Ref<eng::GameObject>& obj, glm::vec3 to) {
    if (obj) tw.MoveTo(obj.get(), to, eng::TweenArgs::Make(kMoveTime, f_delay, eng::EaseType::EaseInOutExpo));
  };
  f_delay = 0.1f;
  if (mg_BG) tw.FadeTo(mg_BG.get(), 1.0f, eng::TweenArgs::Make(0.5f, f_delay, eng::EaseType::Linear));
  f_delay += 0.1f;
  move(mg_Title, {0.42f, 0.73f, 4.0f});
  move(mg_TitleStrip, {0.3f, 0.67f, 3.0f});
  f_delay += 0.1f;
  move(mg_TitleGamePaused, {0.365f, 0.52f, 4.0f});
  f_delay += 0.15f;
  move(mg_Home, {0.2517f, 0.3f, 4.0f});
  move(mg_Retry, {0.53f, 0.3f, 4.0f});
  move(mg_Sound, {0.39f, 0.3f, 4.0f});
  move(mg_MG, {0.67f, 0.3f, 4.0f});
  move(mg_Achievements, {kAchievementsX, 0.3f, 4.0f});
  f_delay += 0.1f;
  if (mg_Close)
    tw.FadeTo(mg_Close.get(), 1.0f, eng::TweenArgs::Make(kMoveTime, f_delay, eng::EaseType::Linear));

  GlobalVariables::g_bIsAnimationAvaliable = true;
  Invoke("disableTouch", f_delay);
}

void PausePageHandler::disableTouch() { GlobalVariables::g_bIsAnimationAvaliable = false; }

void PausePageHandler::Update() {
  if (!input().GetKeyDown("Escape")) return;
  GameplayManager* gm = GameplayManager::Instance();
  if (!gm) {
    log().Write("PausePageHandler: no level controller for the back key");
    return;
  }
  gm->_sButtonClickTag = GlobalVariables::g_sPauseClose;
  gm->ClosePausePage();
}

void PausePageHandler::AnimateButtonAndDisable() {
  GlobalVariables::g_bIsAnimationAvaliable = true;
  f_delay = 0.0f;
  auto place = [](const eng::Ref<eng::GameObject>& obj, glm::vec3 at) {
    if (obj) obj->transform().SetLocalPosition(at);
  };
  place(mg_MG, {0.67f, -2.0f, 4.0f});
  place(mg_Achievements, {kAchievementsX, -2.0f, 4.0f});
  place(mg_Sound, {0.39f, -2.0f, 4.0f});
  place(mg_Home, {0.2517f, -2.0f, 4.0f});
  place(mg_Retry, {0.53f, -2.0f, 4.0f});
  place(mg_Title, {0.42f, 2.0f, 2.2f});
  place(mg_TitleStrip, {0.3f, 2.0f, 2.1f});

  eng::TweenService& tw = eng::TweenService::Of(engine());
  if (mg_Close) tw.FadeTo(mg_Close.get(), 0.0f, eng::TweenArgs::Make(0.01f, 0.0f, eng::EaseType::Linear));
  eng::TweenArgs bg = eng::TweenArgs::Make(0.01f, 0.0f, eng::EaseType::Linear);
  bg.onComplete = "AnimationCompleteCallBack";
  bg.onCompleteTarget = gameObject();
  const bool fading = mg_BG && mg_BG->activeInHierarchy() && tw.FadeTo(mg_BG.get(), 0.0f, bg) != 0;

  if (mg_TitleGamePaused) mg_TitleGamePaused->transform().SetPosition({0.365f, 2.0f, 4.0f});

  if (!fading) {
    // Without a background to fade there is nothing to wait for.
    log().Write("PausePageHandler: no background to fade out, closing at once");
    AnimationCompleteCallBack();
  }
}

void PausePageHandler::AnimationCompleteCallBack() {
  // Back to play only from the pause: a level that ended meanwhile stays ended.
  if (GameplayManager* gm = GameplayManager::Instance())
    gm->ReturnToPlay(eGAME_STATE::PauseState);
  else
    log().Write("PausePageHandler: no level controller to resume");
  GlobalVariables::g_bIsAnimationAvaliable = false;
  gameObject()->SetActive(false);
}

}  // namespace game
