#pragma once
// The pop-up entrance shared by the ad manager's pop-ups: the panel is set to
// its rest position and moves in from 1000 units above in 0.4 s with the
// spring ease.
namespace eng {
class GameObject;
}

namespace game {

void PopUpEntrance(eng::GameObject* panel);
// Sets every button's scale to 1 and scales it up from 0 over `time`
// seconds after `delay` with the spring ease.
void SpringIn(eng::GameObject* button, float time, float delay);

}  // namespace game
