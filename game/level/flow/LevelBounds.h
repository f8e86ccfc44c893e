#pragma once
// The floor under a level. The level's edges are closed by scenery, but a
// body can still leave (thrown over a fence, pushed through a gap). Whatever
// falls below `floorY` is dealt with: the goat is put back at its start point
// (log: "level: goat fell out at (x, y, z); back at the start"); a prop (an
// ObjectID root, by any of its pieces) or a person (a HumoidCollision or the
// enemy goat, by any of its bones) is removed as destroyed.
//
// The goat moves by its controller, a step of up to 0.7 units a frame when it
// trots, which the physics can push it through a wall with; so the walls'
// line is also held here: the goat on foot stays within `reach` of the
// middle on both ground axes, and its feet on the ground.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace game {

class LevelBounds : public eng::Component {
 public:
  float floorY = -5.0f;        // below this a body has fallen out
  glm::vec3 startPoint{0.0f};  // where the goat comes back
  float reach = 0.0f;          // > 0: the goat's |x| and |z| stay at most this
  // The lowest the goat's origin stands while it is in the level: its body's
  // box hangs 0.05 above the origin, so at -0.05 it rests on the ground.
  // Debris piled on the goat mustn't press it into the ground.
  float goatLowest = -0.05f;
  int othersEveryFrames = 8;  // props and people are looked at every so many frames

  void LateUpdate() override;

  // One look at the goat, and at the others: what fell out is dealt with now.
  void CheckGoat();
  void CheckOthers();

 private:
  bool Below(const eng::GameObject& obj) const;  // the object or anything under it
  int frame_ = 0;
};

}  // namespace game
