#pragma once
// The goat's contact handler: by the tag of what the goat touched it breaks
// the prop into its pieces, pushes them, queues the prop for removal and
// reports it once for points; a trigger contact starts the goat's butt.
//
// The prop hit itself (break, effect, push, report) is shared with the
// vehicle's handler through PropHit below.
#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace game {

// How a prop of one tag breaks and flies.
struct PropRule {
  enum class Push {
    None,
    Back,     // push-back: drag 0.2 and an impulse along the reverse of the hitter's velocity
              // (or along the walking goat's own motion, see PropHit::Run)
    Impulse,  // impulse (up * up + forward * fwd + hitter velocity * vel) * force
  };
  const char* tag;
  std::optional<float> pieceDrag;  // drag given to each piece when it breaks
  Push push = Push::None;
  float force = 0.0f;  // < 0: the handler's mf_Force
  float up = 0.0f, fwd = 0.0f, vel = 0.0f;
  bool touchedDrag = false;   // the touched object also gets drag 0.2
  bool heavyTouched = false;  // the struck piece weighs ten times its siblings
};

// The goat's table and the vehicle's table; null for a tag outside them.
const PropRule* GoatPropRule(const std::string& tag);
const PropRule* CarPropRule(const std::string& tag);

namespace PropHit {
// The fastest a push sends a piece off (units per second): a push-back of
// mf_Force would otherwise throw a fruit-box board at some 800 u/s, through
// walls and the ground.
inline constexpr float kMaxPushSpeed = 25.0f;

// The touched object's body, added when it has none.
eng::Rigidbody& BodyOf(eng::GameObject& obj);
// Steps a to f of a prop hit by `hitter` (whose body velocity sets the
// direction of push-backs). `pieceMass` < 0 takes the kind's mass. A hitter
// that moves by its controller rather than by its body (the walking goat)
// gives `pushAlong`, the direction it walks: push-backs then go that way, away
// from it, as a body's rebound would have sent them.
void Run(eng::GameObject& touched, const PropRule& rule, const glm::vec3& hitterVelocity, float mfForce,
         float pieceMass = -1.0f, std::optional<glm::vec3> pushAlong = std::nullopt);
// Sets a piece's body mass (adding the body when missing) and enables its collider.
void SetMassAndCollider(eng::GameObject& piece, float mass);
// A push-back of `force`: drag 0.2 and an impulse along -unit(hitterVelocity),
// or along unit(*pushAlong) when given (none when the hitter is at rest).
void PushBack(eng::GameObject& touched, float force, const glm::vec3& hitterVelocity,
              std::optional<glm::vec3> pushAlong = std::nullopt);
// An impulse on `body`, its velocity change held to kMaxPushSpeed.
void Impulse(eng::Rigidbody& body, const glm::vec3& impulse);
}  // namespace PropHit

class GoatCollisionController : public eng::Component {
 public:
  float mf_Force = 1000.0f;
  eng::ForceMode _forceMode = eng::ForceMode::Impulse;  // not read

  void OnCollisionEnter(const eng::Collision& collision) override;
  void OnTriggerEnter(eng::Collider* other) override;

  void setMassAndAddColliderForObject(eng::GameObject* piece, float mass);
  void ApplyForceForColliderObj(float forceSpeed, eng::GameObject* touched);
  // The older city and jungle rules (nothing calls it).
  void CityThemeCollisionHandler(const eng::Collision& collision);

 private:
  static constexpr float kFlingMinSpeed = 6.0f, kFlingMaxSpeed = 14.0f, kFlingUp = 5.0f;  // u/s
  glm::vec3 BodyVelocity() const;
  // The goat on foot moves by its controller: the way it walks, if it walks.
  std::optional<glm::vec3> WalkDirection() const;
  // The velocity a push takes: the walking goat's intended velocity, else the body's.
  glm::vec3 PushVelocity() const;
  // A knocked bystander leaves the ground along the goat's motion.
  void Fling(eng::GameObject& person) const;
};

}  // namespace game
