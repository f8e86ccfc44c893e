#pragma once
// The moving extras of the goat levels, and the scenery scripts.
//
// Village levels: bystanders walking short beats along the lanes (knocked
// over by the goat for points), an enemy goat idling near the start, and
// traffic cars driving looping roads around the props, each on its own named
// road. Jungle levels: roaming animals (an elephant, a deer, a zebra) around
// the props, a lion and a rhino that chase the goat, and the health bar they
// drain ("Healthbar", top left). Both: a few spinning, bobbing and flickering
// scenery pieces.
//
// Everything stands between the props (within `half` of the start) and the
// ring of houses or trees (at half + 10), so the start and the goat's lane
// stay clear. `scale` multiplies the extras (benchmarks).
#include "scenes/Props.h"

namespace eng {
class Engine;
}

namespace scenes {

struct LifeCounts {
  int bystanders = 0, enemyGoats = 0, cars = 0, roamers = 0, chasers = 0;
};

// The extras `BuildLevelLife` puts into a level of `theme`.
LifeCounts LifeMix(Theme theme, int scale = 1);

void BuildLevelLife(eng::Engine& engine, Theme theme, float half, int scale = 1);

}  // namespace scenes
