#include "game/level/cameras/CameraFollow1.h"

namespace game {
template class ChaseCamera<CameraFollow1>;
}  // namespace game
