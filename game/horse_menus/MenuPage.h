#pragma once
// The horse main menu: a 3D title and the horse with its rider animate in,
// screen buttons fade in one after another, the settings button slides a
// small pop-out in and out, and three ways on, all through the loading
// scene: the screen play button to "HorseSelection", the store button to
// "StorePage", and the 3D "PlayButton" to "Game". A sound plays 1.5 s after
// the screen starts. Only presses act.
#include <glm/glm.hpp>

#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/PhysicsService.h"

namespace game {

class MenuPage : public eng::Component {
 public:
  eng::Ref<eng::GameObject> title, Player;
  // Screen textures.
  eng::Ref<eng::GameObject> Settings, SettingsPop, audioBtn, MgBtn, playBtn, Store, FBShare, Lboard,
      Achievments, Mg;
  eng::Ray ray;
  eng::RaycastHit hit;
  // True when the next press on Settings opens the pop-out; kept across visits.
  static inline bool showSettings = true;

  void Start() override;
  void Update() override;

  void MovementControl(glm::vec2 position);
  void show(bool boo);
  void ShakeComplete();

  static void Describe(eng::TypeInfo<MenuPage>& t);

 private:
  eng::Routine PlayAudio();
};

}  // namespace game
