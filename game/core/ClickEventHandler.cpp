/*
 * Turns a button name into a log line by exact, case-sensitive comparison; Start publishes the
 * newest instance in place of any earlier one, and Describe registers the handler by name.
 */
#include "game/core/ClickEventHandler.h"

#include "engine/core/Log.h"

namespace game {

void ClickEventHandler::Describe(eng::TypeInfo<ClickEventHandler>& t) {
  t.Method("clickEventForButtons", &ClickEventHandler::clickEventForButtons);
}

void ClickEventHandler::Start() { instance_ = this; }

void ClickEventHandler::clickEventForButtons(std::string ButtonString) {
  if (ButtonString == "RetryButton")
    log().Write("Retry Button");
  else if (ButtonString == "MenuPagePlayButton")
    log().Write("Menu Play button");
}

}  // namespace game
