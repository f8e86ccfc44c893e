#include "game/level/scripts/Animation_Controller.h"

#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"

namespace game {

void Animation_Controller::Start() {
  animation1 = GetComponent<eng::Animation>();
  if (!animation1) log().Write("Animation_Controller: no clip player on " + name());
}

void Animation_Controller::Update() {
  if (!animation1) return;
  if (input().GetKeyDown("A")) animation1->CrossFade("jump_2");
  if (input().GetKeyDown("B")) animation1->CrossFade("trot_1");
  if (input().GetKeyDown("C")) animation1->CrossFade("grazing_2");
  if (input().GetKeyDown("D")) animation1->CrossFade("rearing_1");
}

}  // namespace game
