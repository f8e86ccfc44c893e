#include "game/level/cameras/CameraFollow.h"

// The camera is written once, in the shared template of the header.
namespace game {
template class ChaseCamera<CameraFollow>;
}  // namespace game
