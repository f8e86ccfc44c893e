#pragma once
// What the time-up page and its distance-run twin share: the entry animation
// (the same timing, three score rows that differ) under the input lock, the
// page action at start and the back key as Retry.
#include <array>
#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace eng {
class Component;
class Engine;
class Input;
class PreferenceStore;
}  // namespace eng

namespace game {

struct TimeUpEntry {
  eng::Ref<eng::GameObject> bg, title, titleStrip, scoreStrip;
  std::array<eng::Ref<eng::GameObject>, 3> rows;
  std::array<glm::vec3, 3> rowTargets;
  eng::Ref<eng::GameObject> watchVideo, share, home, retry, moreGames;
};

// The page's elements that both pages name alike, with its three score rows.
template <class Page>
TimeUpEntry TimeUpEntryOf(const Page& page, const std::array<eng::Ref<eng::GameObject>, 3>& rows,
                          const std::array<glm::vec3, 3>& rowTargets) {
  TimeUpEntry entry;
  entry.bg = page.mg_BG;
  entry.title = page.mg_Title;
  entry.titleStrip = page.mg_TitleStrip;
  entry.scoreStrip = page.mg_ScoreStrip;
  entry.rows = rows;
  entry.rowTargets = rowTargets;
  entry.watchVideo = page.lc_WatchVideo500;
  entry.share = page.mg_FB;
  entry.home = page.mg_Home;
  entry.retry = page.mg_Retry;
  entry.moreGames = page.mg_MG;
  return entry;
}

// Starts the entry tweens and returns the last delay (2.05 s), after which
// the page releases the input lock.
float RunTimeUpEntry(eng::Engine& engine, const TimeUpEntry& page);

// Starts the entry, takes the input lock and has the page's "disableTouch"
// called after the last delay, which it returns.
float ShowTimeUpEntry(eng::Component& page, const TimeUpEntry& entry);

// What both pages do at Start: the level-failed page action, with the level
// from the preferences.
void ReportTimeUpPage(eng::PreferenceStore& prefs);

// The back key, when it went down this frame while a level controller has the
// level lost: Retry through the controller's dispatch.
void BackKeyRetries(const eng::Input& input);

}  // namespace game
