// The run scenes as the game loads them: a run that plays by itself, the
// leapfrog in the real track, and what the scene leaves behind.
#include "engine/physics/Rigidbody.h"
#include "tests/endless/EndlessFixture.h"

namespace endless_test {
namespace {

TEST_F(EndlessTest, ARunnerLeftAloneRunsCrashesAndEndsOnTheBoards) {
  LoadRun();
  game::PlyerMStright* r = Runner();
  const float z0 = r->transform()->position().z;
  Seconds(2.0);
  EXPECT_GT(r->transform()->position().z, z0 + 150.0f);
  EXPECT_TRUE(r->isGround);
  EXPECT_TRUE(StepUntil([&] { return Shown(Director()->saveMeGUI); }, 60.0));
}

}  // namespace
}  // namespace endless_test
