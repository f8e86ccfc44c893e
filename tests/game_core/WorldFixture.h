#pragma once
// A fresh engine that is also the game's world for the length of one test.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/core/World.h"

class WorldTest : public ::testing::Test {
 protected:
  WorldTest() { game::SetWorld(&engine); }
  ~WorldTest() override { game::SetWorld(nullptr); }

  eng::Engine engine;
};
