#pragma once
// The unlock animation of an achievement badge. The badge (this object, with a
// mesh renderer showing the badge picture) flies in from the lower right,
// grows and spins, gets a flare behind it, shakes, and flies out to the left;
// the level waits in AchievementAnimation meanwhile and returns to play at the
// end. Badge positions are local to the badge's parent (an anchor in front of
// the level camera).
//
// Several unlocks in one frame each run their own timed steps: the badge shows
// the last one's picture, each creates its own flare at 2.5 s and every flare
// is removed at 5.5 s (oldest first), and the level returns to play once.
#include <deque>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class AchievementAnimationScript : public eng::Component {
 public:
  // Timeline of one unlock, seconds from its start.
  static constexpr float kFlareAt = 2.5f;
  static constexpr float kShakeAt = 3.0f;
  static constexpr float kLeaveAt = 5.0f;
  static constexpr float kFlareEndAt = 5.5f;
  static constexpr float kEndAt = 6.5f;

  // Badge pictures by texture name, entry i - 1 for achievement i.
  std::vector<std::string> AchievementTexture;
  eng::Ref<eng::GameObject> mg_FadeObj;      // the dimming layer
  eng::Ref<eng::GameObject> _FlareParticle;  // template of the flare
  eng::Ref<eng::GameObject> InsObj;          // the flare made last

  // Set when it wakes; empty once its object is gone.
  static AchievementAnimationScript* Instance();

  void Awake() override;

  // Achievement `achievementID` (1 to 10) has just been marked done.
  void StartAnimationForAchievements(int achievementID);
  // The timed steps, reached by delayed calls by name.
  void createParticleEffect();
  void DestroyEffects();
  void destroyObjectAfterEffects();

  // Flares created and not yet removed, oldest first.
  const std::deque<eng::Ref<eng::GameObject>>& flares() const { return flares_; }

  static void Describe(eng::TypeInfo<AchievementAnimationScript>& t);

 private:
  std::deque<eng::Ref<eng::GameObject>> flares_;
  static inline eng::Ref<AchievementAnimationScript> instance_;
};

}  // namespace game
