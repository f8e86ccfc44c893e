#include "game/level/pages/TimeUpHandler.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/tween/TweenService.h"
#include "game/core/GlobalVariables.h"
#include "game/level/flow/GameplayManager.h"
#include "game/level/pages/ResultTotals.h"
#include "game/level/pages/TimeUpPageEntry.h"

namespace game {

namespace {

const char* const kPage = "TimeUpHandler";

}  // namespace

void TimeUpHandler::Describe(eng::TypeInfo<TimeUpHandler>& t) {
  t.Method("disableTouch", &TimeUpHandler::disableTouch);
  t.Method("AniamteButtons", &TimeUpHandler::AniamteButtons);
}

bool TimeUpHandler::Showing() {
  const GameplayManager* gm = GameplayManager::Instance();
  return !gm || gm->mGameState == eGAME_STATE::GameOverState;
}

void TimeUpHandler::OnEnable() {
  if (!Showing()) return;  // standing active at load
  if (!scored_) {
    scored_ = true;
    ScoreWork();
  }
  AniamteButtons();
}

void TimeUpHandler::ScoreWork() {
  currentScore = prefs().GetInt(GlobalVariables::g_sCurrentScore, 0);
  totalPointsScored = ScoreResultPage({lc_ScoreDisplay, lc_TimeBonusDisplay, lc_TotalScoreDisplay},
                                      currentScore, kBonusPerSecond, kPage, prefs(), log());
}

void TimeUpHandler::AniamteButtons() {
  const TimeUpEntry entry = TimeUpEntryOf(
      *this, {lc_ScoreDisplay, lc_TimeBonusDisplay, lc_TotalScoreDisplay},
      {glm::vec3(0.55f, 0.645f, 5.0f), glm::vec3(0.55f, 0.55f, 5.0f), glm::vec3(0.55f, 0.46f, 5.0f)});
  f_delay = ShowTimeUpEntry(*this, entry);
}

void TimeUpHandler::disableTouch() { GlobalVariables::g_bIsAnimationAvaliable = false; }

void TimeUpHandler::Start() {
  f_delay = 2.0f;
  ReportTimeUpPage(prefs());
}

void TimeUpHandler::Update() { BackKeyRetries(input()); }

}  // namespace game
