#pragma once
// The goat game's sound effects and music loops, synthesised once per engine
// when a scene first registers them (a later scene finds them made).
#include <string>
#include <vector>

#include "engine/audio/Synth.h"

namespace eng {
class Resources;
}

namespace scenes {

struct GameSound {
  std::string name;
  eng::SynthRecipe recipe;
};

// Every effect: "ButtonClick", "HitSteel", "HitBox", "HitWood",
// "HitTrafficLight", "OnHit", "GoatWalk", "GoatNoise", "GoatAttack",
// "AchievementJingle", "LevelComplete", "LevelFailed", "Upgrade", "Splash".
const std::vector<GameSound>& EffectSounds();
// The level's two music loops ("LevelMusic", "LevelMusic2") and the menu's
// ("MenuMusic", "MenuMusic2").
const std::vector<GameSound>& LevelMusic();
const std::vector<GameSound>& MenuMusic();
// The endless run's: "ButtonClick", "LevelFailed", "RunMusic" (its loop),
// "RunTryAgain", "RunCoin", "RunPower", "RunMagnet", "RunFall", "RunLoop"
// (running feet, looped), "RunLand".
const std::vector<GameSound>& RunSounds();
// The horse menus' loop, "HorseMenuTheme".
const std::vector<GameSound>& HorseMenuMusic();

void RegisterSounds(eng::Resources& res, const std::vector<GameSound>& sounds);

}  // namespace scenes
