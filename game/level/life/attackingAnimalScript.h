#pragma once
// A chasing jungle animal ("Lion" or "Rhino", by its object's name): it runs
// at the goat within its radius and, while touching it, drains the level's
// health bar ("Healthbar", a screen texture whose inset width is the health)
// at its power per second. An empty bar ends the level as failed, once, and
// only while the level is being played; the animal then switches itself off.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class attackingAnimalScript : public eng::Component {
 public:
  eng::Ref<eng::GameObject> Animal1;  // the model ("idle", "RunNew", "clawsAttackCombo")
  float Animal1Speed = 0.0f;
  eng::Ref<eng::GameObject> Dinos;  // the goat
  float DistanceBt = 0.0f;
  int DistanceToFind = 0;
  eng::Ref<eng::GameObject> healthBar;
  float xScale = 0.0f;

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const eng::Collision& collision) override;
  void OnCollisionStay(const eng::Collision& collision) override;
  void OnCollisionExit(const eng::Collision& collision) override;

  float FindDist() const;
  void LookingToDino();
  // Reach and power of a kind by name; 0 for any name but "Lion" and "Rhino".
  static float animalType(const std::string& animalName);
  static float animalPower(const std::string& animalName);
  // How hard a lion's charge shoves the goat away, once per new contact (u/s).
  static constexpr float kLionShove = 6.0f, kLionShoveUp = 2.0f;

 private:
  void Press(const eng::Collision& collision);
  void Shove(const eng::Collision& collision);
  void CrossFade(const char* clip);
  void CrossFadeGoat(const char* clip);
  void StopSoundLoop();
  bool warnedBar_ = false, warnedGoatModel_ = false;
};

}  // namespace game
