#include "app/Summary.h"

#include <sstream>

#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"

namespace app {

Progress Progress::Read(const eng::PreferenceStore& prefs) {
  Progress p;
  p.coins = prefs.GetInt("TotalScoreInGame");
  p.goats = prefs.GetInt("TotalGoatEnabled");
  p.levels = prefs.GetInt("UnlockedLevels");
  return p;
}

void SceneTrail::OnPhase(eng::Phase phase, eng::Engine& engine) {
  if (phase == eng::Phase::EndOfFrame) Note(engine.activeSceneName());
}

void SceneTrail::Note(const std::string& scene) {
  if (scene.empty() || (!scenes_.empty() && scenes_.back() == scene)) return;
  scenes_.push_back(scene);
}

std::string FormatSummary(const RunSummary& s) {
  std::ostringstream out;
  out << "summary: scenes";
  for (size_t i = 0; i < s.scenes.size(); ++i) out << (i ? " > " : " ") << s.scenes[i];
  out << '\n';
  out << "summary: level score " << s.levelScore << '\n';
  out << "summary: coins " << s.before.coins << " -> " << s.after.coins << '\n';
  out << "summary: goats unlocked " << s.before.goats << " -> " << s.after.goats << '\n';
  out << "summary: levels unlocked " << s.before.levels << " -> " << s.after.levels << '\n';
  return out.str();
}

}  // namespace app
