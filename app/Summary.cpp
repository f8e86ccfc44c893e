#include "app/Summary.h"

#include <sstream>

#include "engine/adnet/AdNetworks.h"
#include "engine/core/Engine.h"
#include "engine/media/VideoPlayers.h"
#include "engine/platform/LocalNotifications.h"
#include "game/ads/AdManager.h"
#include "game/ads/bannerAd.h"
#include "game/ads/config/XMLLoadHandler.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/GameEnums.h"
#include "game/horse_menus/characterSelTween.h"
#include "game/endless/run/LoopTrackCs.h"
#include "game/endless/view/Gui_PlayArea.h"
#include "game/endless/view/SmoothFollowCs.h"
#include "game/level/flow/GameplayManager.h"

namespace app {

Progress Progress::Read(const eng::PreferenceStore& prefs) {
  Progress p;
  p.coins = prefs.GetInt("TotalScoreInGame");
  p.goats = prefs.GetInt("TotalGoatEnabled");
  p.levels = prefs.GetInt("UnlockedLevels");
  p.horseCoins = prefs.GetInt(game::GameEnums::Coins);
  p.horseChars = prefs.GetInt(game::GameEnums::TotalUnlockedChars);
  p.keys = prefs.GetInt(game::GameEnums::keysNumber);
  return p;
}

bool IsHorseMenuScene(const std::string& scene) {
  for (const char* s : {"Menu", "menu", "HorseSelection", "characterSelection", "StorePage"})
    if (scene == s) return true;
  return false;
}

void SceneTrail::OnPhase(eng::Phase phase, eng::Engine& engine) {
  if (phase != eng::Phase::EndOfFrame) return;
  Note(engine.activeSceneName());
  if (!atFirstLevel_ && engine.FindObjectOfType<game::GameplayManager>(true))
    atFirstLevel_ = Progress::Read(engine.prefs());
  NoteRun(engine);
}

void SceneTrail::NoteRun(eng::Engine& engine) {
  game::LoopTrackCs* director = game::LoopTrackCs::looptrackCs.get();
  if (!director) return;
  if (!endless_) {
    endless_.emplace();
    // A run scene loaded during the run: its director has woken but not
    // started, so the run has not set its keys yet.
    if (!director->Player) {
      endless_->before = true;
      endless_->keysBefore = engine.prefs().GetInt(game::GameEnums::keysNumber);
      endless_->walletBefore = engine.prefs().GetInt("TotalScoreInGame");
    }
  }
  if (game::SmoothFollowCs* cam = game::SmoothFollowCs::mee.get()) endless_->distance = cam->distanceTraveled;
  if (game::Gui_PlayArea* hud = game::Gui_PlayArea::mee.get()) endless_->coins = hud->Coins;
}

bool SceneTrail::Note(const std::string& scene) {
  // Only the latest entry is compared: A, A, B, A becomes A, B, A.
  if (scene.empty() || (!scenes_.empty() && scenes_.back() == scene)) return false;
  scenes_.push_back(scene);
  return true;
}

RunSummary Summarise(const SceneTrail& trail, const eng::PreferenceStore& prefs, const Progress& atStart) {
  RunSummary s;
  s.scenes = trail.scenes();
  s.levelScore = prefs.GetInt("CurrentScoreForLevel");
  s.playedALevel = trail.atFirstLevel().has_value();
  s.before = trail.atFirstLevel().value_or(atStart);
  s.after = Progress::Read(prefs);
  s.atStart = atStart;
  for (const std::string& scene : s.scenes)
    s.visitedHorseMenus = s.visitedHorseMenus || IsHorseMenuScene(scene);
  s.horseCharacter = game::characterSelTween::charSelected;
  s.endless = trail.endless();
  s.endlessBest = prefs.GetInt(game::GameEnums::bestDistanceNSR);
  s.endlessKeys = prefs.GetInt(game::GameEnums::keysNumber);
  s.endlessKeysAtStart = atStart.keys;
  s.walletAtStart = atStart.coins;
  return s;
}

std::string FormatSummary(const RunSummary& s) {
  std::ostringstream out;
  out << "summary: scenes";
  for (size_t i = 0; i < s.scenes.size(); ++i) out << (i ? " > " : " ") << s.scenes[i];
  out << '\n';
  if (s.playedALevel)
    out << "summary: level score " << s.levelScore << '\n';
  else
    out << "summary: level score - (no level played)\n";
  const char* when = s.playedALevel ? " (first level's start -> end)" : " (start -> end)";
  out << "summary: coins " << s.before.coins << " -> " << s.after.coins << when << '\n';
  out << "summary: goats unlocked " << s.before.goats << " -> " << s.after.goats << '\n';
  out << "summary: levels unlocked " << s.before.levels << " -> " << s.after.levels << '\n';
  if (s.visitedHorseMenus)
    out << "summary: horse menus: character " << (s.horseCharacter.empty() ? "-" : s.horseCharacter)
        << ", coins " << s.atStart.horseCoins << " -> " << s.after.horseCoins << ", characters unlocked "
        << s.atStart.horseChars << " -> " << s.after.horseChars << '\n';
  if (const std::optional<EndlessRun>& run = s.endless) {
    const int keys0 = run->before ? run->keysBefore : s.endlessKeysAtStart;
    const int wallet0 = run->before ? run->walletBefore : s.walletAtStart;
    out << "summary: endless: distance " << run->distance << ", best " << s.endlessBest << ", coins "
        << run->coins << ", keys " << keys0 << " -> " << s.endlessKeys << ", wallet " << wallet0 << " -> "
        << s.after.coins << '\n';
  }
  return out.str();
}

namespace {

// Promotional videos opened and mini-video tiles played in this run.
int VideosShown(eng::Engine& engine) {
  const eng::VideoPlayers* players = engine.GetService<eng::VideoPlayers>();
  return players ? players->plays() : 0;
}

int NotificationsScheduled(eng::Engine& engine) {
  const eng::LocalNotifications* n = eng::LocalNotifications::Of(engine);
  return n ? n->scheduledThisRun() : 0;
}

}  // namespace

std::string AdsSummaryLine(eng::Engine& engine) {
  game::AdManager* ads = game::AdManager::instance.get();
  if (!ads) return "";
  const game::XMLLoadHandler* xml = game::XMLLoadHandler::Instance.get();
  const eng::AdNetworks* nets = engine.GetService<eng::AdNetworks>();
  const game::bannerAd* banner = game::bannerAd::instance.get();
  const char* shown = "none";
  if (banner && banner->mediumBannerVisible)
    shown = "rect";
  else if (banner && banner->bannerVisible)
    shown = "top";
  std::ostringstream out;
  out << "summary: ads: launch " << ads->SessionCount << ", config "
      << (xml && xml->IsXmlDataLoaded ? "loaded" : "defaults") << ", interstitials "
      << (nets ? nets->shows(eng::AdKind::Interstitial) : 0) << ", rewarded "
      << (nets ? nets->shows(eng::AdKind::Rewarded) : 0) << " (paid " << ads->RewardedPaidCount
      << "), banner " << shown << ", menu ads " << ads->MenuAdShownCount << ", videos " << VideosShown(engine)
      << ", notifications scheduled " << NotificationsScheduled(engine) << '\n';
  return out.str();
}

}  // namespace app
