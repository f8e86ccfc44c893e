#pragma once
// The endless run's scenes: the run ("EndlessRun") and the run with the older
// screens beside it ("EndlessRunOld"). No menu path enters them.
//
// Two track groups 4766 units long leapfrog each other: ground segments with
// the lanes x -10, 0, 10, pits with water in them, coin sets, power keys,
// auto-jump markers, crates ("Box005") to jump or steer round, bars to get
// past, a cart that crosses the lanes, and five themes of side props each,
// laid out from the run's seed; the obstacles that jump ahead, the key, the
// leaping frogs by the start and the boards live outside the groups.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace eng {
class Engine;
}

namespace scenes {

inline constexpr float kTrackLength = 4766.0f;
// Where the first group ends: the runner starts at z 0, 4566 before it.
inline constexpr float kFirstGroupEnd = 4566.0f;

// One group's layout in its local frame (z from -kTrackLength to 0).
struct TrackLayout {
  struct Span {
    float from, to;  // local z
  };
  std::vector<Span> pits;           // gaps in the ground
  std::vector<glm::vec3> coinSets;  // first coin of each set of six along +z
  // A set laid into the first pit's water: it moves itself out (and down
  // onto the road's middle) when the run starts.
  glm::vec3 wetCoinSet{0.0f};
  std::vector<glm::vec3> powerKeys;
  std::vector<glm::vec3> keyPlaces;  // one per theme
  std::vector<glm::vec3> crates;     // "Box005": solid, one lane wide, on the road
  std::vector<glm::vec3> bars;       // slide obstacles across one lane, at head height
  float cartZ = 0.0f;                // the cart crossing from lane -10 to lane 10 and back
};

inline constexpr glm::vec3 kCrateSize{6.0f, 4.0f, 4.0f};
inline constexpr float kBarBottom = 2.5f, kBarTop = 6.0f;

TrackLayout LayOutTrack(std::uint64_t seed, int group);

void BuildEndlessRun(eng::Engine& engine);
void BuildEndlessRunOld(eng::Engine& engine);

}  // namespace scenes
