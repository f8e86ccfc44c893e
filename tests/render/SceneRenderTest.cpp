// The 3D scene drawn in a real window (Xvfb, Mesa software GL).
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/fx/Light.h"
#include "engine/render/DesktopHost.h"
#include "engine/render/Gl.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "engine/resources/Resources.h"
#include "engine/ui/ScreenText.h"
#include "render/RenderTestUtil.h"

using namespace eng;
using namespace goat_test;

namespace {

// Draws whole scenes in a window and judges them mostly by the pixels that come out. RunWindowed
// runs the full game loop and can leave a PNG to read back, while DrawOnce steps the engine once,
// draws one frame and reads it straight from GL. Tests then project world points through the
// scene's camera and look at the pixel found there, with y counted upward from the bottom. Many
// checks use loose colour classes or tolerances, since lighting shades the surfaces. The loop
// tests count frames and engine steps instead, to see when a run ends or pauses.
WindowedOptions Unsynced(long maxFrames, std::string screenshot = {}) {
  WindowedOptions o;
  o.vsync = false;
  o.maxFrames = maxFrames;
  o.screenshotPath = std::move(screenshot);
  return o;
}

// Finds the pixel over an object's centre, cutting off fractions and dropping the depth. The scene
// must have both a main camera and an object of that name.
glm::ivec2 ScreenOf(Engine& e, const std::string& object) {
  const Camera* cam = Camera::main(e);
  const glm::vec3 p = cam->WorldToScreenPoint(e.Find(object)->transform().position());
  return {static_cast<int>(p.x), static_cast<int>(p.y)};
}

// One frame through Window + Renderer, read back before the swap.
render::Image DrawOnce(Engine& e, int* drawCount = nullptr) {
  // Declared before the renderer so that it is destroyed after it: locals go in reverse order, and
  // GL work needs the window's context.
  render::Window window(e, {"test", false});
  render::Renderer renderer;
  // Each call moves the game on by one step, so a test can change the scene between two calls and
  // compare the pictures.
  e.Step(1.0 / 60.0);
  const glm::ivec2 size = window.drawableSize();
  renderer.Draw(e, size.x, size.y);
  if (drawCount) *drawCount = renderer.lastDrawCount();
  return render::ReadFrame(size.x, size.y);
}

TEST_F(WindowTest, TheYardIsDrawnWithItsColoursAndSavedAsPng) {
  Engine e;
  LoadScene(e, "Yard", BuildYard);
  const std::string path = ScreenshotPath("yard");
  // A picture left by an earlier run must not stand in for this one.
  std::filesystem::remove(path);
  const WindowedResult run = RunWindowed(e, Unsynced(3, path));
  ASSERT_TRUE(run.ok) << run.error;
  EXPECT_EQ(run.frames, 3);
  EXPECT_EQ(e.time().frameCount(), 3);
  ASSERT_TRUE(run.screenshotWritten);

  const auto shot = render::ReadPng(path);
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->width, 1280);
  ASSERT_EQ(shot->height, 800);
  std::set<std::uint32_t> colours;
  // Packs red, green and blue into one number and leaves alpha out, so (255, 0, 0) counts as
  // 0xFF0000. A blank frame would give a single value.
  for (size_t i = 0; i < shot->rgba.size(); i += 4)
    colours.insert(shot->rgba[i] << 16 | shot->rgba[i + 1] << 8 | shot->rgba[i + 2]);
  EXPECT_GT(colours.size(), 20u) << "the frame is nearly one colour";

  const glm::ivec2 box = ScreenOf(e, "Red Box");
  EXPECT_TRUE(Reddish(shot->atScreenPoint(box.x, box.y))) << glm::ivec4(shot->atScreenPoint(box.x, box.y)).x;
  const glm::ivec2 ball = ScreenOf(e, "Blue Ball");
  EXPECT_TRUE(Bluish(shot->atScreenPoint(ball.x, ball.y)));
  EXPECT_TRUE(Near(shot->atScreenPoint(640, 795), kSky)) << "sky at the top";
  const glm::u8vec4 ground = shot->atScreenPoint(640, 20);
  EXPECT_GT(ground.y, ground.x + 30) << "grass at the bottom";
  EXPECT_GT(ground.y, ground.z + 30);
  // The sunlit top of the box is brighter than its face toward the camera.
  const glm::vec3 top = Camera::main(e)->WorldToScreenPoint({0, 0.98f, 0.3f});
  // The point lies just under the lid at y = 1. The line from the eye at (0, 4, -10) crosses y = 1
  // near z = 0.23, within the box's -0.5 to 0.5, so the pixel shows the lid.
  const glm::u8vec4 lid = shot->atScreenPoint(static_cast<int>(top.x), static_cast<int>(top.y));
  EXPECT_TRUE(Reddish(lid));
  EXPECT_NE(lid.x, shot->atScreenPoint(box.x, box.y).x);
}

TEST_F(WindowTest, OnlyEnabledMeshesOnActiveObjectsAreDrawn) {
  Engine e;
  LoadScene(e, "Hidden", [](Engine& en) {
    MainCamera(en, {0, 0, -10}, {0, 0, 0});
    Primitive(en, "Inactive", PrimitiveType::Box, {-3, 0, 0}, kRed)->gameObject()->SetActive(false);
    Primitive(en, "Disabled", PrimitiveType::Box, {0, 0, 0}, kRed)->SetEnabled(false);
    Primitive(en, "Clear", PrimitiveType::Box, {3, 0, 0}, glm::vec4(1, 0, 0, 0));
    Primitive(en, "Flat", PrimitiveType::Box, {0, 2, 0}, kRed, {1, 0, 1});
    Primitive(en, "Shown", PrimitiveType::Sphere, {0, -2.5f, 0}, kRed);
  });
  int drawn = 0;
  const render::Image img = DrawOnce(e, &drawn);
  EXPECT_EQ(drawn, 2);  // "Flat" is handed over but has no area to draw
  const Camera* cam = Camera::main(e);
  for (glm::vec3 p : {glm::vec3(-3, 0, 0), glm::vec3(0, 0, 0), glm::vec3(3, 0, 0), glm::vec3(0, 2, 0)}) {
    const glm::vec3 s = cam->WorldToScreenPoint(p);
    EXPECT_TRUE(Near(img.atScreenPoint(static_cast<int>(s.x), static_cast<int>(s.y)), kSky))
        << p.x << "," << p.y;
  }
  const glm::vec3 s = cam->WorldToScreenPoint({0, -2.5f, 0});
  EXPECT_TRUE(Reddish(img.atScreenPoint(static_cast<int>(s.x), static_cast<int>(s.y))));
}

TEST_F(WindowTest, SeeThroughMeshesBlendOverWhatIsBehind) {
  Engine e;
  LoadScene(e, "Glass", [](Engine& en) {
    MainCamera(en, {0, 0, -10}, {0, 0, 0});
    Primitive(en, "Glass", PrimitiveType::Box, {-1, 0, -2}, glm::vec4(1, 1, 1, 0.5f), {2, 2, 0.1f});
    Primitive(en, "Wall", PrimitiveType::Box, {0, 0, 2}, kRed, {6, 6, 0.1f});
  });
  const render::Image img = DrawOnce(e);
  const Camera* cam = Camera::main(e);
  const glm::vec3 through = cam->WorldToScreenPoint({-1, 0, -2});
  // The glass covers x from -2 to 0. The line from the eye to this point passes z = -2 at x =
  // 1.33, so the pixel shows the wall alone.
  const glm::vec3 bare = cam->WorldToScreenPoint({2, 0, 2});
  const glm::u8vec4 a = img.atScreenPoint(static_cast<int>(through.x), static_cast<int>(through.y));
  const glm::u8vec4 b = img.atScreenPoint(static_cast<int>(bare.x), static_cast<int>(bare.y));
  // Drawn after the wall although it is listed first: the wall shows through, paler.
  EXPECT_TRUE(Reddish(b));
  EXPECT_GT(a.x, 100);
  // Green tells the blend best, as the wall has little of it: before lighting, 0.5 * 1 + 0.5 * 0.1
  // = 0.55, about 140 of 255. The bounds leave room for shading.
  EXPECT_GT(a.y, b.y + 40);
  EXPECT_GT(a.y, 60);
  EXPECT_LT(a.y, 200);
}

TEST_F(WindowTest, WithoutACameraTheDefaultViewLooksAtTheOrigin) {
  Engine e;
  LoadScene(e, "Blind", [](Engine& en) { Primitive(en, "Box", PrimitiveType::Box, {0, 0, 0}, kRed); });
  const render::Image img = DrawOnce(e);
  EXPECT_TRUE(Reddish(img.atScreenPoint(640, 400)));
  EXPECT_TRUE(Near(img.atScreenPoint(5, 5), render::DefaultView{}.background));
}

// The ranges leave out x1 and y1, so 1280 and 800 as ends cover the whole frame.
int CountReddish(const render::Image& img, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += Reddish(img.atScreenPoint(x, y));
  return n;
}

// The string and character size are the same for each text, so two texts differ in pixel count by
// distance and colour only.
TextMesh3D* WorldText(Engine& e, const std::string& name, glm::vec3 at, glm::vec4 color) {
  auto* t = e.CreateObject(name)->AddComponent<TextMesh3D>();
  t->transform()->SetPosition(at);
  t->text = "888";
  t->color = color;
  t->characterSize = 1.0f;
  return t;
}

TEST_F(WindowTest, WorldTextsStandAtTheirPlaceSizedByTheirDistance) {
  Engine e;
  LoadScene(e, "Texts", [](Engine& en) {
    MainCamera(en, {0, 0, -10}, {0, 0, 0});
    WorldText(en, "Near", {0, 0, 0}, kRed);
    WorldText(en, "Behind", {0, 0, -20}, {0.1f, 0.9f, 0.1f, 1});  // behind the eye: not drawn
  });
  const render::Image nearShot = DrawOnce(e);
  // Centred on the middle of the screen, nothing of it in the corners.
  const int nearCount = CountReddish(nearShot, 440, 250, 840, 550);
  EXPECT_GT(nearCount, 300);
  EXPECT_EQ(CountReddish(nearShot, 0, 0, 400, 200), 0);
  EXPECT_EQ(CountReddish(nearShot, 880, 600, 1280, 800), 0);
  int green = 0;
  for (int y = 0; y < nearShot.height; y += 2)
    for (int x = 0; x < nearShot.width; x += 2)
      green += Near(nearShot.atScreenPoint(x, y), {0.1f, 0.9f, 0.1f, 1}, 40);
  EXPECT_EQ(green, 0) << "a text behind the camera is not drawn";

  // Twice as far: about a quarter of the ink.
  e.Find("Near")->transform().SetPosition({0, 0, 10});
  const int farCount = CountReddish(DrawOnce(e), 440, 250, 840, 550);
  EXPECT_GT(farCount, 0);
  EXPECT_LT(farCount * 2, nearCount);

  // A switched-off text is not drawn.
  e.Find("Near")->GetComponent<TextMesh3D>()->SetEnabled(false);
  EXPECT_EQ(CountReddish(DrawOnce(e), 0, 0, 1280, 800), 0);
}

// Closes the window through SDL's own queue once the game has run a few frames.
struct Closer : Component {
  long at = 3;
  void Update() override {
    // Equality makes this fire once. The count already includes the running step, so the event is
    // pushed during step 3 and the loop ends before a fourth.
    if (time().frameCount() == at) {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
  }
};

struct Quitter : Component {
  void Update() override {
    if (time().frameCount() == 4) engine().RequestQuit();
  }
};

TEST_F(WindowTest, ClosingTheWindowOrQuittingEndsTheLoop) {
  {
    Engine e;
    LoadScene(e, "Close", [](Engine& en) { en.CreateObject("closer")->AddComponent<Closer>(); });
    // The limit of 200 keeps a loop that misses the quit from running on; the exact counts below
    // show that the quit ended it.
    const WindowedResult run = RunWindowed(e, Unsynced(200));
    ASSERT_TRUE(run.ok) << run.error;
    EXPECT_TRUE(e.quitRequested());
    EXPECT_EQ(run.frames, 3);
    EXPECT_EQ(e.time().frameCount(), 3);
  }
  {
    Engine e;
    LoadScene(e, "Quit", [](Engine& en) { en.CreateObject("quitter")->AddComponent<Quitter>(); });
    const WindowedResult run = RunWindowed(e, Unsynced(200));
    EXPECT_EQ(run.frames, 4);
  }
}

struct Movie : Component {
  void Update() override {
    // This happens once: no Update runs during the suspension, and the count has passed 2 when
    // steps resume.
    if (time().frameCount() == 2) engine().SuspendFrames(0.25);
  }
};

TEST_F(WindowTest, ASuspendedGameWaitsOutItsMovieOnTheRealClock) {
  Engine e;
  LoadScene(e, "Movie", [](Engine& en) { en.CreateObject("movie")->AddComponent<Movie>(); });
  // A frame limit of 0 means none, so the time limit ends the run, leaving about 0.35 seconds for
  // steps around the 0.25 second movie.
  WindowedOptions options = Unsynced(0);
  options.maxSeconds = 0.6;
  const WindowedResult run = RunWindowed(e, options);
  ASSERT_TRUE(run.ok) << run.error;
  EXPECT_GE(run.seconds, 0.6);
  EXPECT_DOUBLE_EQ(e.suspendedFor(), 0.0);
  EXPECT_LT(e.time().frameCount(), run.frames) << "no steps while the movie plays";
  EXPECT_GT(e.time().frameCount(), 2) << "the game goes on after it";
  EXPECT_GE(e.time().realTime, 0.0);
}

TEST_F(WindowTest, TwoHundredBoxesFrameTime) {
  Engine e;
  LoadScene(e, "Crowd", [](Engine& en) {
    BuildYard(en);
    for (int i = 0; i < 200; ++i) {
      const float x = -9.5f + static_cast<float>(i % 20), z = 2.0f + 1.5f * static_cast<float>(i / 20);
      Primitive(
          en, "Crate", PrimitiveType::Box, {x, 0.4f, z},
          {0.3f + 0.035f * static_cast<float>(i % 20), 0.4f, 0.8f - 0.05f * static_cast<float>(i / 20), 1},
          glm::vec3(0.8f));
    }
  });
  const long frames = 120;
  const std::string path = ScreenshotPath("crowd");
  const WindowedResult run = RunWindowed(e, Unsynced(frames, path));
  ASSERT_TRUE(run.ok) << run.error;
  ASSERT_EQ(run.frames, frames);
  const double ms = 1000.0 * run.seconds / static_cast<double>(run.frames);
  RecordProperty("frame_ms", std::to_string(ms));
  std::printf("205 meshes at 1280x800, software GL: %.2f ms a frame (%.0f fps)\n", ms, 1000.0 / ms);
  const auto shot = render::ReadPng(path);
  ASSERT_TRUE(shot);
  const glm::vec3 crate = Camera::main(e)->WorldToScreenPoint({-9.5f + 10, 0.4f, 2.0f + 1.5f * 4});
  EXPECT_FALSE(Near(shot->atScreenPoint(static_cast<int>(crate.x), static_cast<int>(crate.y)), kSky));
}

}  // namespace

namespace {

TEST_F(WindowTest, TheFirstLitDirectionalLightAndMeshTexturesColourTheMeshes) {
  Engine e;
  LoadScene(e, "Lit", [](Engine& en) {
    MainCamera(en, {0, 0, -10}, {0, 0, 0});
    Resources::Of(en).RegisterTexture("moss", 64, 64, {0.2f, 1.0f, 0.2f, 1});
    Primitive(en, "Mossy", PrimitiveType::Box, {-2, 0, 0}, glm::vec4(1))->texture = "moss";
    Primitive(en, "Plain", PrimitiveType::Box, {2, 0, 0}, glm::vec4(1));
    GameObject* off = en.CreateObject("Off Lamp");  // switched off: not used
    off->AddComponent<Light>()->color = {0, 0, 1, 1};
    off->GetComponent<Light>()->SetEnabled(false);
    GameObject* lamp = en.CreateObject("Red Lamp");  // shines along the view, onto the faces seen
    lamp->AddComponent<Light>()->color = {1, 0, 0, 1};
    GameObject* spot = en.CreateObject("Spot");  // not directional: not used
    spot->AddComponent<Light>()->type = LightType::Spot;
  });
  const render::Image img = DrawOnce(e);
  const Camera* cam = Camera::main(e);
  const glm::vec3 plain = cam->WorldToScreenPoint({2, 0, -0.5f});
  const glm::u8vec4 p = img.atScreenPoint(static_cast<int>(plain.x), static_cast<int>(plain.y));
  EXPECT_EQ(p.x, 255);  // white x (ambient + full red light)
  EXPECT_LT(p.y, 130);
  EXPECT_LT(p.z, 140);
  const glm::vec3 mossy = cam->WorldToScreenPoint({-2, 0, -0.5f});
  const glm::u8vec4 m = img.atScreenPoint(static_cast<int>(mossy.x), static_cast<int>(mossy.y));
  EXPECT_GT(m.y, 80);  // green from the texture, ambient only
  EXPECT_LT(m.y, 120);
  EXPECT_GT(m.x, 50) << "the red light falls on it too (ambient alone gives 19)";
  EXPECT_LT(m.z, 40);
}

}  // namespace
