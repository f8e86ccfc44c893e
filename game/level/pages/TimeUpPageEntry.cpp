#include "game/level/pages/TimeUpPageEntry.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/tween/TweenService.h"
#include "game/ads/AdManager.h"
#include "game/core/GlobalVariables.h"
#include "game/level/flow/GameplayManager.h"

namespace game {

float RunTimeUpEntry(eng::Engine& engine, const TimeUpEntry& page) {
  eng::TweenService& tw = eng::TweenService::Of(engine);
  float delay = 0.1f;
  auto move = [&](const eng::Ref<eng::GameObject>& obj, glm::vec3 to) {
    if (obj) tw.MoveTo(obj.get(), to, eng::TweenArgs::Make(0.35f, delay, eng::EaseType::EaseInOutExpo));
  };
  auto fade = [&](const eng::Ref<eng::GameObject>& obj) {
    if (obj) tw.FadeTo(obj.get(), 1.0f, eng::TweenArgs::Make(0.3f, delay, eng::EaseType::Linear));
  };
  fade(page.bg);
  delay += 0.25f;
  move(page.title, {0.34f, 0.745f, 2.3f});
  move(page.titleStrip, {0.3f, 0.68f, 2.1f});
  delay += 0.25f;
  fade(page.scoreStrip);
  for (size_t i = 0; i < page.rows.size(); ++i) {
    delay += 0.25f;
    move(page.rows[i], page.rowTargets[i]);
  }
  delay += 0.35f;
  move(page.watchVideo, {0.14f, 0.24f, 5.0f});
  move(page.share, {0.7f, 0.24f, 5.0f});
  delay += 0.35f;
  move(page.home, {0.34f, 0.23f, 5.0f});
  move(page.retry, {0.45f, 0.225f, 5.0f});
  move(page.moreGames, {0.58f, 0.23f, 5.0f});
  return delay;
}

float ShowTimeUpEntry(eng::Component& page, const TimeUpEntry& entry) {
  const float delay = RunTimeUpEntry(page.engine(), entry);
  GlobalVariables::g_bIsAnimationAvaliable = true;
  page.Invoke("disableTouch", delay);
  return delay;
}

void ReportTimeUpPage(eng::PreferenceStore& prefs) {
  if (AdManager* ads = AdManager::instance.get())
    ads->RunActions(AdManager::PageType::LF, prefs.GetInt("Level", 0), 0);
}

void BackKeyRetries(const eng::Input& input) {
  if (!input.GetKeyDown("Escape")) return;
  GameplayManager* gm = GameplayManager::Instance();
  if (!gm || gm->mGameState != eGAME_STATE::GameOverState) return;
  gm->_sButtonClickTag = GlobalVariables::g_sRetryButton;
  gm->ButtonClickAnimationComplete();
}

}  // namespace game
