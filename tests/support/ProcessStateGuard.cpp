// Linked into every test program: each test starts and ends with the game's
// process-wide values at their start values (game::ProcessState), whatever
// the test or the one before it changed. A test may still restore what it
// changes itself; it no longer has to.
#include <gtest/gtest.h>

#include "game/core/ProcessState.h"

namespace {

class ProcessStateGuard : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override { game::ProcessState::Reset(); }
  void OnTestEnd(const ::testing::TestInfo&) override { game::ProcessState::Reset(); }
};

const bool kInstalled = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new ProcessStateGuard);
  return true;
}();

}  // namespace
