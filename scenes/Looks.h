#pragma once
// How the goat scenes look in the window, laid over what their builders made:
// the camera clears to a sky with distance fog, the ground, walls and trunks
// wear the generated surface textures, and the particle effects get the sizes,
// speeds and counts that make them read (a puff on every butted prop, the
// goats' trotting dust, blood on a knocked bystander, the fountain's water,
// the achievement's gold flare). Headless runs carry the same values; nothing here changes play.
namespace eng {
class Engine;
}

namespace scenes {

void DressLevel(eng::Engine& e, bool jungle);
void DressMenu(eng::Engine& e);

}  // namespace scenes
