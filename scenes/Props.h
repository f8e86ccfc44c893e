#pragma once
// The breakable props of the goat levels. A prop is a root object carrying an
// ObjectID (its kind), whose children are its pieces: primitives with a
// colour, a box collider and the prop's tag, and no rigid body until the goat
// first hits the prop. The first piece of a prop is named after its tag (the
// guide arrow looks for that name).
//
// Each theme has a mix (how many props of each kind a level holds) and a
// seeded layout that scatters them on a jittered grid around the goat's
// start, leaving the start, the car's place and the lane ahead of the goat
// clear except for one crate straight ahead.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "game/level/props/ObjectType.h"

namespace eng {
class Engine;
class GameObject;
class Transform;
}  // namespace eng

namespace scenes {

enum class Theme { Village, Jungle };

// Where the goats stand when a level starts (facing +z), and where the car is parked.
inline constexpr glm::vec3 kGoatStart{0.0f, 0.0f, 0.0f};
inline constexpr glm::vec3 kCarPark{-9.0f, 0.0f, 3.0f};
// The crate straight ahead of the goat.
inline constexpr glm::vec3 kFirstProp{0.0f, 0.0f, 6.0f};

// The tag the pieces of a prop of `kind` carry (empty for a kind no level uses).
std::string TagOf(game::eOBJECT_TYPE kind);

// How many props of each kind a level of `theme` holds, at scale 1. The task
// kinds come in the numbers TaskHandler's per-kind maxima give.
std::vector<std::pair<game::eOBJECT_TYPE, int>> PropMix(Theme theme);
int PropTotal(Theme theme);

struct PropPlacement {
  game::eOBJECT_TYPE kind = game::eOBJECT_TYPE::NONE;
  glm::vec3 position{0.0f};
  float yaw = 0.0f;  // degrees
};

// The props of a level: the mix times `scale`, laid out from `seed`; the same
// arguments give the same layout. The first entry is the crate ahead of the goat.
std::vector<PropPlacement> LayOutProps(Theme theme, int scale, std::uint64_t seed);
// Half the side of the square the layout covers.
float LayoutHalfExtent(Theme theme, int scale);

// The lane between the village's houses and its wall holds the props the
// achievements count beyond the square's own: more fruit shops, banana trees
// and small crates, and the city's people and street signs. Jungle: none.
std::vector<std::pair<game::eOBJECT_TYPE, int>> BackLaneMix(Theme theme);
// The back lane's props spread round a square of half side `r`.
std::vector<PropPlacement> LayOutBackLane(Theme theme, float r);

// Builds one prop (root "<Kind name>" with its pieces) under `parent`.
eng::GameObject* BuildProp(eng::Engine& engine, game::eOBJECT_TYPE kind, const glm::vec3& position, float yaw,
                           eng::Transform* parent = nullptr);

// The name of the root object of a prop of `kind` ("WoodenBox", "FruitShop", ...).
std::string PropName(game::eOBJECT_TYPE kind);

}  // namespace scenes
