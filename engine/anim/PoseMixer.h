#pragma once
// Mixes the poses of the clips playing on one object into the parts below it:
// each frame the players add every playing clip at its local time and weight,
// then Apply writes the weighted sum into the parts' local transforms
// (rotations as a normalized quaternion sum). A part's property that the
// playing clips weigh less than fully keeps the rest of its weight at its rest
// pose: the local value it had when a clip first named it; one that no clip
// weighs goes back to its rest pose once, then is left alone.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Object.h"

namespace eng {

class GameObject;

class PoseMixer {
 public:
  // True when the clip has curves to pose (a clip of events alone costs nothing).
  static bool Poses(const AnimationClip* clip) { return clip && !clip->curves.empty(); }

  void Begin();
  // Adds `clip` at `localTime` seconds with `weight`, its parts looked up below `root`.
  void Add(GameObject& root, const std::shared_ptr<const AnimationClip>& clip, double localTime,
           float weight);
  void Apply();
  // Every posed part back at its rest pose.
  void Rest();
  bool empty() const { return channels_.empty(); }

 private:
  struct Channel {
    Ref<GameObject> part;
    PoseProperty property;
    glm::vec3 restValue{0.0f};
    glm::quat restRotation{1, 0, 0, 0};
    glm::vec3 sum{0.0f};
    glm::quat sumRotation{0, 0, 0, 0};
    float weight = 0.0f;
    bool resting = true;
  };
  struct Binding {
    std::weak_ptr<const AnimationClip> clip;
    const AnimationClip* raw;
    std::vector<int> channels;  // per curve; -1 when the part is missing
  };
  const Binding& Bind(GameObject& root, const std::shared_ptr<const AnimationClip>& clip);
  int ChannelFor(GameObject& root, const std::string& part, PoseProperty property);

  std::vector<Channel> channels_;
  std::vector<Binding> bindings_;
};

// The object named by `path` below `root`: a child path ("Body/Head"), else
// the first descendant of that name, depth first. Null when there is none.
GameObject* FindPart(GameObject& root, const std::string& path);

}  // namespace eng
