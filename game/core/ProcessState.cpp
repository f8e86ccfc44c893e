#include "game/core/ProcessState.h"

#include <functional>

#include "game/ads/popups/RatePopHandler.h"
#include "game/core/EventManager.h"
#include "game/core/GlobalVariables.h"
#include "game/core/Loading.h"
#include "game/core/ScaleController.h"
#include "game/core/World.h"
#include "game/horse_menus/HorseSelectionTween.h"
#include "game/horse_menus/MenuPage.h"
#include "game/horse_menus/characterSelTween.h"
#include "game/endless/older/Timer.h"
#include "game/endless/older/forsaveMe.h"
#include "game/endless/run/LoopTrackCs.h"
#include "game/endless/run/PlyerMStright.h"
#include "game/endless/run/Timer1.h"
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
      // The horse menus.
      Value("characterSelTween::index", characterSelTween::index, 0),
      Value("characterSelTween::charSelected", characterSelTween::charSelected, std::string()),
      Value("HorseSelectionTween::horseIndex", HorseSelectionTween::horseIndex, 0),
      Value("MenuPage::showSettings", MenuPage::showSettings, true),
      // The layout helpers' last results: nothing reads them between calls.
      Value("ScaleController::returnRect", ScaleController::returnRect, eng::Rect()),
      Value("ScaleController::Vec3", ScaleController::Vec3, glm::vec3(1.0f)),
      Value("ScaleController::xValue", ScaleController::xValue, 0.0f),
      Value("ScaleController::xDivValue", ScaleController::xDivValue, 0.0f),
      Value("ScaleController::yDivValue", ScaleController::yDivValue, 0.0f),
      Value("ScaleController::yValue", ScaleController::yValue, 0.0f),
      // The endless run's.
      Value("LoopTrackCs::isStart", LoopTrackCs::isStart, true),
      Value("PlyerMStright::totalKeysNSR", PlyerMStright::totalKeysNSR, 0),
      Value("PlyerMStright::magnetEnabled", PlyerMStright::magnetEnabled, false),
      Value("Timer1::countDownSeconds", Timer1::countDownSeconds, 3),
      Value("Timer1::guiTime", Timer1::guiTime, 0.0f),
      Value("Timer1::restSeconds", Timer1::restSeconds, 0.0f),
      Value("Timer1::roundedRestSeconds", Timer1::roundedRestSeconds, 0),
      Value("Timer::countDownSeconds", Timer::countDownSeconds, 3),
      Value("Timer::guiTime", Timer::guiTime, 0.0f),
      Value("Timer::restSeconds", Timer::restSeconds, 0.0f),
      Value("Timer::roundedRestSeconds", Timer::roundedRestSeconds, 0),
      Value("forsaveMe::hidude", forsaveMe::hidude, 100),
      {"World", [] { return World() == nullptr; }, [] { SetWorld(nullptr); }},
      {"RatePopHandler::RateSuccessCallBack", [] { return RatePopHandler::RateSuccessCallBack.empty(); },
       [] { RatePopHandler::RateSuccessCallBack.Clear(); }},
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
