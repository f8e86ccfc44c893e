#include "game/level/Endless_TimeUpHandler.h"

#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/ads/AdManager.h"
#include "game/core/GlobalVariables.h"
#include "game/level/TimeUpPageEntry.h"

namespace game {

void Endless_TimeUpHandler::Describe(eng::TypeInfo<Endless_TimeUpHandler>& t) {
  t.Method("disableTouch", &Endless_TimeUpHandler::disableTouch);
  t.Method("AniamteButtons", &Endless_TimeUpHandler::AniamteButtons);
}

void Endless_TimeUpHandler::OnEnable() { AniamteButtons(); }

void Endless_TimeUpHandler::AniamteButtons() {
  TimeUpEntry entry;
  entry.bg = mg_BG;
  entry.title = mg_Title;
  entry.titleStrip = mg_TitleStrip;
  entry.scoreStrip = mg_ScoreStrip;
  entry.rows = {mg_Distance, mg_CoinsCollected, mg_BestDistance};
  entry.rowTargets = {glm::vec3(0.55f, 0.625f, 5.0f), glm::vec3(0.55f, 0.53f, 5.0f),
                      glm::vec3(0.55f, 0.44f, 5.0f)};
  entry.watchVideo = lc_WatchVideo500;
  entry.share = mg_FB;
  entry.home = mg_Home;
  entry.retry = mg_Retry;
  entry.moreGames = mg_MG;
  f_delay = RunTimeUpEntry(engine(), entry);
  GlobalVariables::g_bIsAnimationAvaliable = true;
  Invoke("disableTouch", f_delay);
}

// While this flag is true, GameplayManager drops taps and jump presses.
void Endless_TimeUpHandler::disableTouch() { GlobalVariables::g_bIsAnimationAvaliable = false; }

void Endless_TimeUpHandler::Start() {
  f_delay = 2.0f;
  if (AdManager* ads = AdManager::instance.get())
    ads->RunActions(AdManager::PageType::LF, prefs().GetInt("Level", 0), 0);
}

void Endless_TimeUpHandler::Update() { BackKeyRetries(input()); }

}  // namespace game
