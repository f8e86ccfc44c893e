#pragma once
// The second copy of the chase camera (see CameraFollow.h), with its own
// static instace.
#include "game/level/cameras/CameraFollow.h"

namespace game {

class CameraFollow1 : public ChaseCamera<CameraFollow1> {};

}  // namespace game
