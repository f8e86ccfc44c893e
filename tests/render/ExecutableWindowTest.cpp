// The executable in its desktop window: --window opens it on the test's own X
// server, runs for the time asked, and --screenshot leaves a picture of the
// last frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/Screenshot.h"
#include "render/RenderTestUtil.h"

namespace goat_test {
namespace {

class ExecutableWindowTest : public WindowTest {};

TEST_F(ExecutableWindowTest, WindowRunWritesTheLastFrameAsAPicture) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "goat-window-run";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string shot = (dir / "last.png").string();
  // The child is a sanitizer build too; the GL driver's own allocations are
  // not ours to report.
  const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy '" + std::string(GOAT_BINARY) +
                          "' --window --seconds 0.5 --screen 640x400 --data-dir '" + (dir / "data").string() +
                          "' --screenshot '" + shot + "' >'" + (dir / "err.txt").string() + "' 2>&1";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const auto picture = eng::render::ReadPng(shot);
  ASSERT_TRUE(picture.has_value()) << "no screenshot at " << shot;
  EXPECT_EQ(picture->width, 640);
  EXPECT_EQ(picture->height, 400);
}

}  // namespace
}  // namespace goat_test
