#include "app/Summary.h"

#include <sstream>

#include "engine/adnet/AdNetworks.h"
#include "engine/core/Engine.h"
#include "game/ads/AdManager.h"
#include "game/ads/bannerAd.h"
#include "game/ads/config/XMLLoadHandler.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/level/flow/GameplayManager.h"

namespace app {

Progress Progress::Read(const eng::PreferenceStore& prefs) {
  Progress p;
  p.coins = prefs.GetInt("TotalScoreInGame");
  p.goats = prefs.GetInt("TotalGoatEnabled");
  p.levels = prefs.GetInt("UnlockedLevels");
  return p;
}

void SceneTrail::OnPhase(eng::Phase phase, eng::Engine& engine) {
  if (phase != eng::Phase::EndOfFrame) return;
  Note(engine.activeSceneName());
  if (!atFirstLevel_ && engine.FindObjectOfType<game::GameplayManager>(true))
    atFirstLevel_ = Progress::Read(engine.prefs());
}

bool SceneTrail::Note(const std::string& scene) {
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
  return out.str();
}

std::string AdsSummaryLine(eng::Engine& engine) {
  game::AdManager* ads = game::AdManager::instance.get();
  if (!ads) return "";
  const game::XMLLoadHandler* xml = game::XMLLoadHandler::Instance.get();
  const eng::AdNetworks* nets = engine.GetService<eng::AdNetworks>();
  const game::bannerAd* banner = game::bannerAd::instance.get();
  const char* shown = "none";
  if (banner && banner->mediumBannerVisible) shown = "rect";
  else if (banner && banner->bannerVisible) shown = "top";
  std::ostringstream out;
  out << "summary: ads: launch " << ads->SessionCount << ", config "
      << (xml && xml->IsXmlDataLoaded ? "loaded" : "defaults") << ", interstitials "
      << (nets ? nets->shows(eng::AdKind::Interstitial) : 0) << ", rewarded "
      << (nets ? nets->shows(eng::AdKind::Rewarded) : 0) << " (paid " << ads->RewardedPaidCount << "), banner " << shown
      << ", menu ads " << ads->MenuAdShownCount << '\n';
  return out.str();
}

}  // namespace app
