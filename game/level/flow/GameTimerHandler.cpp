#include "game/level/flow/GameTimerHandler.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/ScreenText.h"
#include "game/core/GlobalVariables.h"
#include "game/core/World.h"
#include "game/level/flow/GameplayManager.h"
#include "game/level/flow/TaskHandler.h"

namespace game {

namespace {

constexpr float kBlinkFrom = 5.0f;  // seconds left when blinking begins

}  // namespace

GameTimerHandler* GameTimerHandler::Instance() {
  if (GameTimerHandler* t = _instance.get(); t && !t->gameObject()->destroyMarked()) return t;
  eng::Engine* world = World();
  _instance = world ? world->FindObjectOfType<GameTimerHandler>() : nullptr;
  return _instance.get();
}

void GameTimerHandler::Describe(eng::TypeInfo<GameTimerHandler>& t) {
  t.Method("StartCountDown", &GameTimerHandler::StartCountDown);
}

std::string GameTimerHandler::Format(float remaining) {
  // A last frame can overshoot zero; the clock then reads 00:00.
  const int whole = std::max(0, static_cast<int>(std::ceil(remaining)));
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d", whole / 60, whole % 60);
  return buf;
}

void GameTimerHandler::Start() {
  if (GlobalVariables::mGamePlayMode == eGAMEPLAY_MODE::FREE_ROAM) {
    gameObject()->SetActive(false);
    return;
  }
  StartCountDown();
}

void GameTimerHandler::StartCountDown() {
  TaskHandler* tasks = TaskHandler::Instance();
  if (!tasks) {
    log().Write("GameTimerHandler: no TaskHandler for the level time");
  } else if (tasks->currentTaskIndex < 0 ||
             tasks->currentTaskIndex >= static_cast<int>(tasks->mTime.size())) {
    log().Write("GameTimerHandler: no time for level " + std::to_string(tasks->currentTaskIndex + 1));
  } else {
    mf_LevelCompleteTimer = tasks->mTime[static_cast<size_t>(tasks->currentTaskIndex)];
  }
  Show();
}

void GameTimerHandler::Show() {
  const int whole = std::max(0, static_cast<int>(std::ceil(mf_LevelCompleteTimer)));
  min = whole / 60;
  sec = whole % 60;
  if (auto* text = gameObject()->GetComponent<eng::ScreenText>())
    text->text = Format(mf_LevelCompleteTimer);
  else
    log().Write("GameTimerHandler: no text to show the time on");
}

void GameTimerHandler::Update() {
  GameplayManager* level = GameplayManager::Instance();
  if (!level) {
    if (!warnedNoLevel_) log().Write("GameTimerHandler: no level controller, the countdown waits");
    warnedNoLevel_ = true;
    return;
  }
  if (level->mGameState != eGAME_STATE::PlayState) return;

  const float dt = time().deltaTime();
  mf_LevelCompleteTimer -= dt;
  if (mf_LevelCompleteTimer <= 0.0f) {
    level->ChangeState(eGAME_STATE::GameOverState);
    level->OnTimeUp();
  }
  if (mf_LevelCompleteTimer <= kBlinkFrom) isColorChange = true;
  if (isColorChange) {
    _fColorChnageTimeCu += dt;
    if (_fColorChnageTimeCu >= _fColorChnageTime) {
      if (auto* text = gameObject()->GetComponent<eng::ScreenText>())
        text->color = colorVal == 1 ? BaseColor : AlertColor;
      _fColorChnageTimeCu = 0.0f;
      colorVal = colorVal == 0 ? 1 : 0;
    }
  }
  // Published as it is: after a time-out this is the last value, at or just
  // below zero, and the time-up page's bonus follows it.
  level->levelCompleteTimer = mf_LevelCompleteTimer;
  Show();
}

}  // namespace game
