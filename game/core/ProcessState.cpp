#include "game/core/ProcessState.h"

#include <functional>

#include "game/core/EventManager.h"
#include "game/core/GlobalVariables.h"
#include "game/core/Loading.h"
#include "game/core/ScaleController.h"
#include "game/core/World.h"
#include "game/level/flow/GameplayManager.h"
#include "game/level/goat/CharacterController1.h"
#include "game/menu/GoatMenuHandler.h"

namespace game {

namespace {

struct Entry {
  const char* name;
  std::function<bool()> atStart;
  std::function<void()> reset;
};

// One entry a value: its name, whether it holds its start value, and how to
// put that value back.
template <class T>
Entry Value(const char* name, T& field, T start) {
  return {name, [&field, start] { return field == start; }, [&field, start] { field = start; }};
}

const std::vector<Entry>& Entries() {
  using GV = GlobalVariables;
  static const std::vector<Entry> entries = {
      Value("GlobalVariables::mGamePlayMode", GV::mGamePlayMode, eGAMEPLAY_MODE::TIMETRAIL),
      Value("GlobalVariables::mGameTheme", GV::mGameTheme, eGAME_THEME::VILLAGE),
      Value("GlobalVariables::g_sSceneToBeLoaded", GV::g_sSceneToBeLoaded, std::string("GoatSelectionScene")),
      Value("GlobalVariables::g_iCurrentGoatSelected", GV::g_iCurrentGoatSelected, 1),
      Value("GlobalVariables::g_bIsAnimationAvaliable", GV::g_bIsAnimationAvaliable, true),
      Value("GlobalVariables::g_bIsMoveBack", GV::g_bIsMoveBack, true),
      Value("Loading::levelName", Loading::levelName, std::string()),
      Value("GameplayManager::m_iCurrentScore", GameplayManager::m_iCurrentScore, 0),
      Value("GameplayManager::ShowRating", GameplayManager::ShowRating, 0),
      Value("CharacterController1::mb_EnemyHit", CharacterController1::mb_EnemyHit, false),
      Value("GoatMenuHandler::isRetryPress", GoatMenuHandler::isRetryPress, false),
      Value("EventManager::_created", EventManager::_created, false),
      // The layout helpers' last results: nothing reads them between calls.
      Value("ScaleController::returnRect", ScaleController::returnRect, eng::Rect()),
      Value("ScaleController::Vec3", ScaleController::Vec3, glm::vec3(1.0f)),
      Value("ScaleController::xValue", ScaleController::xValue, 0.0f),
      Value("ScaleController::xDivValue", ScaleController::xDivValue, 0.0f),
      Value("ScaleController::yDivValue", ScaleController::yDivValue, 0.0f),
      Value("ScaleController::yValue", ScaleController::yValue, 0.0f),
      {"World", [] { return World() == nullptr; }, [] { SetWorld(nullptr); }},
  };
  return entries;
}

}  // namespace

std::vector<std::string> ProcessState::Names() {
  std::vector<std::string> out;
  for (const Entry& e : Entries()) out.emplace_back(e.name);
  return out;
}

std::vector<std::string> ProcessState::Changed() {
  std::vector<std::string> out;
  for (const Entry& e : Entries())
    if (!e.atStart()) out.emplace_back(e.name);
  return out;
}

void ProcessState::Reset() {
  for (const Entry& e : Entries()) e.reset();
}

}  // namespace game
