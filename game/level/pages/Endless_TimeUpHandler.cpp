#include "game/level/pages/Endless_TimeUpHandler.h"

#include "engine/core/Engine.h"
#include "game/core/GlobalVariables.h"
#include "game/level/pages/TimeUpPageEntry.h"

namespace game {

void Endless_TimeUpHandler::Describe(eng::TypeInfo<Endless_TimeUpHandler>& t) {
  t.Method("disableTouch", &Endless_TimeUpHandler::disableTouch);
  t.Method("AniamteButtons", &Endless_TimeUpHandler::AniamteButtons);
}

void Endless_TimeUpHandler::OnEnable() { AniamteButtons(); }

void Endless_TimeUpHandler::AniamteButtons() {
  const TimeUpEntry entry = TimeUpEntryOf(
      *this, {mg_Distance, mg_CoinsCollected, mg_BestDistance},
      {glm::vec3(0.55f, 0.625f, 5.0f), glm::vec3(0.55f, 0.53f, 5.0f), glm::vec3(0.55f, 0.44f, 5.0f)});
  f_delay = ShowTimeUpEntry(*this, entry);
}

void Endless_TimeUpHandler::disableTouch() { GlobalVariables::g_bIsAnimationAvaliable = false; }

void Endless_TimeUpHandler::Start() {
  f_delay = 2.0f;
  ReportTimeUpPage(prefs());
}

void Endless_TimeUpHandler::Update() { BackKeyRetries(input()); }

}  // namespace game
