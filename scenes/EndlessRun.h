#pragma once
// The endless run's scenes: the run ("EndlessRun") and the run with the older
// screens beside it ("EndlessRunOld"). No menu path enters them.
//
// Two track groups 4766 units long leapfrog each other: ground segments with
// the lanes x -10, 0, 10, pits, coin sets, power keys, auto-jump markers and
// five themes of side props each, laid out from the run's seed; the obstacles,
// the key and the boards live outside the groups.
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
  std::vector<glm::vec3> powerKeys;
  std::vector<glm::vec3> keyPlaces;  // one per theme
};

TrackLayout LayOutTrack(std::uint64_t seed, int group);

void BuildEndlessRun(eng::Engine& engine);
void BuildEndlessRunOld(eng::Engine& engine);

}  // namespace scenes
