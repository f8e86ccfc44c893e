#pragma once
// The older horse menus, built by code:
// - "Menu" (and the same under "menu"): MenuPage with its audio clip, the 3D
//   `title` and `Player` (horse and rider), the 3D "PlayButton", the ten
//   screen textures at alpha 0 with the pop-out closed, and a walking
//   menuHorseScript horse with its rider `cowBoy`.
// - "HorseSelection": HorseSelectionTween, its 26 board elements at their exit
//   points (the main board's too: the first entry brings it in), and six
//   horses at their entry point, each with an animation controller whose bool
//   "run" starts a 3-s run state.
// - "characterSelection": characterSelTween on the main camera, which carries
//   "playOrBuys", "home" and "StoreButton" (so they stay in view at every
//   anchor), seven characters "Ch1" .. "Ch7" with anchors, price and name
//   labels, `CharGroup` with "Nxt" and "Prev", the screen text "TotalCoins",
//   and the screen button on "homeBtn".
// - "StorePage": store_tween with "Touch_tex", the scrolled column of
//   boards, the 3D "Home" and a static menuHorseScript horse.
// Each has a "Main Camera" tagged "MainCamera"; 3D buttons carry colliders
// for the pick ray (and a script's `tap-object NAME`).
namespace eng {
class Engine;
}

namespace scenes::horse_menus {

void BuildMenu(eng::Engine& engine);
void BuildHorseSelection(eng::Engine& engine);
void BuildCharacterSelection(eng::Engine& engine);
void BuildStorePage(eng::Engine& engine);

// Registers the four scenes (and "menu") after whatever is registered.
void Register(eng::Engine& engine);

}  // namespace scenes::horse_menus
