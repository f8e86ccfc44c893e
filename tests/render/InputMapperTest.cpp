// SDL events as the game sees them after the engine samples its input.
// These need no display: the events are made by hand.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/SdlInputMapper.h"

using namespace eng;
using eng::render::SdlInputMapper;

namespace {

// Feeds hand-made SDL events through the mapper and checks what a game would read back from the
// engine. Each builder below fills the one member of the SDL_Event union that belongs to its event
// type, and one Sample call stands for one frame. Button edges, touch phases and axes are read
// after Sample, so events fed before the same call land in the same frame. SDL counts y downward
// from the top, while the positions checked here count upward from the bottom.
SDL_Event Mouse(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

SDL_Event Motion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.which = which;
  return e;
}

// Only the scancode is filled in, not the key symbol, so the mapping has to go by the physical
// key. SDL sets repeat on the key-downs it sends while a key stays held.
SDL_Event Key(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = code;
  e.key.repeat = repeat;
  return e;
}

// SDL reports fingers as fractions of the window, 0 to 1 with y downward, where mouse events carry
// pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// GoogleTest builds a new fixture for each test, so held keys, finger numbers and the screen size
// do not carry over.
class InputMapperTest : public ::testing::Test {
 protected:
  void Feed(const SDL_Event& e) { mapper.Handle(e, engine); }
  void Sample() { engine.input().Sample(); }
  Input& in() { return engine.input(); }

  Engine engine;  // screen 1280 x 800
  SdlInputMapper mapper;
};

TEST_F(InputMapperTest, LeftButtonIsMouseZeroAndTheFirstTouchWithYFlipped) {
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50));
  Sample();
  ASSERT_EQ(in().touchCount(), 1);
  EXPECT_EQ(in().GetTouch(0).fingerId, 0);
  EXPECT_EQ(in().GetTouch(0).phase, TouchPhase::Began);
  // The 800 rows run from 0 to 799, so SDL's y of 50 becomes 799 - 50 = 749.
  EXPECT_EQ(in().GetTouch(0).position, glm::vec2(100, 749));
  EXPECT_TRUE(in().GetMouseButtonDown(0));
  EXPECT_EQ(in().mousePosition(), glm::vec2(100, 749));

  Feed(Motion(140, 0));
  Sample();
  ASSERT_EQ(in().touchCount(), 1);
  EXPECT_EQ(in().GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(in().GetTouch(0).position, glm::vec2(140, 799));
  // The delta is taken after the flip: (100, 749) to (140, 799) is (40, 50), upward although SDL's
  // y fell.
  EXPECT_EQ(in().GetTouch(0).deltaPosition, glm::vec2(40, 50));
  EXPECT_TRUE(in().GetMouseButton(0));

  Feed(Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 140, 0));
  Sample();
  // A lifted touch is still listed in the sample that reports Ended; the next sample has none.
  ASSERT_EQ(in().touchCount(), 1);
  EXPECT_EQ(in().GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(in().GetMouseButtonUp(0));

  // Moving with the button up moves the pointer only.
  Feed(Motion(10, 799));
  Sample();
  EXPECT_EQ(in().touchCount(), 0);
  EXPECT_EQ(in().mousePosition(), glm::vec2(10, 0));
}

// SDL numbers the middle button 2 and the right one 3, but the engine reads right as 1 and middle
// as 2, so subtracting one would not do.
TEST_F(InputMapperTest, OtherButtonsAreMouseButtonsWithoutTouches) {
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5));
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 5, 5));
  Sample();
  EXPECT_EQ(in().touchCount(), 0);
  EXPECT_FALSE(in().GetMouseButton(0));
  EXPECT_TRUE(in().GetMouseButtonDown(1));
  EXPECT_TRUE(in().GetMouseButtonDown(2));
}

TEST_F(InputMapperTest, TouchScreenFingersAreNumberedFromOneAndSdlMouseCopiesAreDropped) {
  Feed(Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.0f));
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 320, 0, SDL_TOUCH_MOUSEID));  // SDL's copy
  Feed(Finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f));
  Sample();
  ASSERT_EQ(in().touchCount(), 2);
  EXPECT_EQ(in().GetTouch(0).fingerId, 1);
  // Fractions scale by the last pixel, not by the size: 0.25 * 1279 = 319.75, and y = 0 at the top
  // becomes 799.
  EXPECT_EQ(in().GetTouch(0).position, glm::vec2(319.75f, 799));
  EXPECT_EQ(in().GetTouch(1).fingerId, 2);
  EXPECT_EQ(in().GetTouch(1).position, glm::vec2(639.5f, 399.5f));
  // The first finger drives the pointer (the engine's rule); SDL's mouse copy
  // of it would have made a third touch at finger 0.
  EXPECT_TRUE(in().GetMouseButtonDown(0));
  EXPECT_EQ(in().mousePosition(), glm::vec2(319.75f, 799));

  Feed(Finger(SDL_FINGERMOTION, 42, 0.5f, 0.25f));
  Feed(Finger(SDL_FINGERUP, 9001, 0.25f, 0.0f));
  Sample();
  EXPECT_EQ(in().GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(in().GetTouch(1).phase, TouchPhase::Moved);
  // The flip comes before the scaling: (1 - 0.25) * 799 = 599.25.
  EXPECT_EQ(in().GetTouch(1).position, glm::vec2(639.5f, 599.25f));

  // A new finger takes the lowest free id.
  Feed(Finger(SDL_FINGERDOWN, 7, 0.0f, 1.0f));
  // The ended touch is gone by now, which frees id 1. Finger 42 moves up to slot 0, so a slot
  // index does not identify a finger from one sample to the next.
  Sample();
  ASSERT_EQ(in().touchCount(), 2);
  EXPECT_EQ(in().GetTouch(1).fingerId, 1);
  EXPECT_EQ(in().GetTouch(1).position, glm::vec2(0, 0));
}

TEST_F(InputMapperTest, KeysAreReportedByTheirNames) {
  const std::pair<SDL_Scancode, const char*> table[] = {
      {SDL_SCANCODE_A, "A"},
      {SDL_SCANCODE_W, "W"},
      {SDL_SCANCODE_Z, "Z"},
      {SDL_SCANCODE_SPACE, "Space"},
      {SDL_SCANCODE_ESCAPE, "Escape"},
      {SDL_SCANCODE_UP, "UpArrow"},
      {SDL_SCANCODE_LEFT, "LeftArrow"},
      {SDL_SCANCODE_RIGHT, "RightArrow"},
      {SDL_SCANCODE_DOWN, "DownArrow"},
      {SDL_SCANCODE_1, "Alpha1"},
      {SDL_SCANCODE_0, "Alpha0"},
      {SDL_SCANCODE_KP_4, "Keypad4"},
      {SDL_SCANCODE_RETURN, "Return"},
      {SDL_SCANCODE_F5, "F5"},
      {SDL_SCANCODE_LSHIFT, "LeftShift"},
  };
  for (auto [code, name] : table) {
    SCOPED_TRACE(name);
    Feed(Key(SDL_KEYDOWN, code));
    Sample();
    EXPECT_TRUE(in().GetKeyDown(name));
    EXPECT_TRUE(in().GetKey(name));
    Feed(Key(SDL_KEYUP, code));
    Sample();
    EXPECT_TRUE(in().GetKeyUp(name));
    EXPECT_FALSE(in().GetKey(name));
  }
}

TEST_F(InputMapperTest, KeyRepeatDoesNotPressAgain) {
  Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_W));
  Sample();
  // The sample before this one has used up the first press, so GetKeyDown could only be true again
  // if the repeat counted as a new press.
  Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_W, 1));
  Sample();
  EXPECT_TRUE(in().GetKey("W"));
  EXPECT_FALSE(in().GetKeyDown("W"));
  EXPECT_FLOAT_EQ(in().GetRawAxis("Vertical"), 1.0f);
}

TEST_F(InputMapperTest, ArrowsAndWasdDriveTheRawAxes) {
  struct Case {
    std::vector<SDL_Scancode> held;
    float horizontal, vertical;
  };
  const Case cases[] = {
      {{SDL_SCANCODE_RIGHT}, 1, 0},
      {{SDL_SCANCODE_A}, -1, 0},
      {{SDL_SCANCODE_W}, 0, 1},
      {{SDL_SCANCODE_DOWN}, 0, -1},
      {{SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT}, 0, 0},  // opposite keys cancel
      {{SDL_SCANCODE_D, SDL_SCANCODE_UP}, 1, 1},
      {{SDL_SCANCODE_LEFT, SDL_SCANCODE_A}, -1, 0},  // both keys of one side
  };
  for (const Case& c : cases) {
    for (SDL_Scancode k : c.held) Feed(Key(SDL_KEYDOWN, k));
    Sample();
    EXPECT_FLOAT_EQ(in().GetRawAxis("Horizontal"), c.horizontal);
    EXPECT_FLOAT_EQ(in().GetRawAxis("Vertical"), c.vertical);
    for (SDL_Scancode k : c.held) Feed(Key(SDL_KEYUP, k));
    Sample();
    EXPECT_FLOAT_EQ(in().GetRawAxis("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(in().GetRawAxis("Vertical"), 0.0f);
  }
  // Letting go of one of two keys on a side keeps the axis.
  Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_LEFT));
  Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_A));
  Feed(Key(SDL_KEYUP, SDL_SCANCODE_LEFT));
  Sample();
  // No events arrive before this second sample, so the -1 has to come from A still being held.
  Sample();
  EXPECT_FLOAT_EQ(in().GetRawAxis("Horizontal"), -1.0f);
}

TEST_F(InputMapperTest, SpaceIsTheJumpButton) {
  Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
  Sample();
  EXPECT_TRUE(in().GetRawButtonDown("Jump"));
  EXPECT_TRUE(in().GetKeyDown("Space"));
  Feed(Key(SDL_KEYUP, SDL_SCANCODE_SPACE));
  Sample();
  EXPECT_TRUE(in().GetRawButtonUp("Jump"));
  EXPECT_FALSE(in().GetRawButton("Jump"));
}

TEST_F(InputMapperTest, TiltKeysTipTheAccelerometerWhileHeld) {
  EXPECT_EQ(in().acceleration(), glm::vec3(0, 0, -1));  // flat
  Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_L));
  Sample();
  EXPECT_FLOAT_EQ(in().acceleration().x, SdlInputMapper::kTilt);
  EXPECT_NEAR(glm::length(in().acceleration()), 1.0f, 1e-5f);
  Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_KP_4));  // the other way as well: level again
  Sample();
  EXPECT_FLOAT_EQ(in().acceleration().x, 0.0f);
  Feed(Key(SDL_KEYUP, SDL_SCANCODE_L));
  Sample();
  EXPECT_FLOAT_EQ(in().acceleration().x, -SdlInputMapper::kTilt);
  Feed(Key(SDL_KEYUP, SDL_SCANCODE_KP_4));
  Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_I));
  Sample();
  EXPECT_FLOAT_EQ(in().acceleration().x, 0.0f);
  EXPECT_FLOAT_EQ(in().acceleration().y, SdlInputMapper::kTilt);
}

TEST_F(InputMapperTest, CloseQuitsAndResizeUpdatesTheScreen) {
  SDL_Event resize{};
  resize.type = SDL_WINDOWEVENT;
  resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  resize.window.data1 = 1024;
  resize.window.data2 = 600;
  Feed(resize);
  // The new size is there at once, without a Sample; so is the quit request further down.
  EXPECT_EQ(engine.screen().width, 1024);
  EXPECT_EQ(engine.screen().height, 600);
  // Positions now flip against the new height.
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 0));
  Sample();
  EXPECT_EQ(in().mousePosition(), glm::vec2(0, 599));

  EXPECT_FALSE(engine.quitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Feed(quit);
  EXPECT_TRUE(engine.quitRequested());
}

// ---- the endless run's controls ----

TEST_F(InputMapperTest, InARunTheSteeringKeysTiltAndUpOrShiftArrowsSwipe) {
  Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_A));  // run controls off: no tilt
  Sample();
  EXPECT_FLOAT_EQ(in().acceleration().x, 0.0f);
  Feed(Key(SDL_KEYUP, SDL_SCANCODE_A));
  mapper.SetRunControls(true, engine);
  const struct {
    SDL_Scancode key;
    float tilt;
  } tilts[] = {{SDL_SCANCODE_A, -SdlInputMapper::kTilt},
               {SDL_SCANCODE_LEFT, -SdlInputMapper::kTilt},
               {SDL_SCANCODE_D, SdlInputMapper::kTilt},
               {SDL_SCANCODE_RIGHT, SdlInputMapper::kTilt}};
  for (const auto& t : tilts) {
    Feed(Key(SDL_KEYDOWN, t.key));
    Sample();
    EXPECT_FLOAT_EQ(in().acceleration().x, t.tilt) << SdlInputMapper::KeyName(t.key);
    Feed(Key(SDL_KEYUP, t.key));
    Sample();
    EXPECT_FLOAT_EQ(in().acceleration().x, 0.0f);
  }

  // A swipe: down at the middle, the drag in the next frame while held, up in
  // the one after; twice the swipe threshold (1280 / 30 = 42) long.
  struct Swipe {
    std::vector<SDL_Scancode> keys;
    glm::vec2 drag;
  };
  const Swipe swipes[] = {{{SDL_SCANCODE_UP}, {0, 84}},
                          {{SDL_SCANCODE_W}, {0, 84}},
                          {{SDL_SCANCODE_SPACE}, {0, 84}},
                          {{SDL_SCANCODE_LSHIFT, SDL_SCANCODE_LEFT}, {-84, 0}},
                          {{SDL_SCANCODE_RSHIFT, SDL_SCANCODE_RIGHT}, {84, 0}}};
  const glm::vec2 mid(640, 400);
  for (const Swipe& s : swipes) {
    SCOPED_TRACE(SdlInputMapper::KeyName(s.keys.back()));
    // Each frame the window ticks the mapper, then hands it the events.
    for (SDL_Scancode k : s.keys) Feed(Key(SDL_KEYDOWN, k));
    Sample();
    EXPECT_TRUE(in().GetMouseButtonDown(0));
    EXPECT_EQ(in().mousePosition(), mid);
    EXPECT_FLOAT_EQ(in().acceleration().x, 0.0f);  // Shift+arrow swipes instead of tilting
    mapper.Tick(engine);
    Sample();
    EXPECT_TRUE(in().GetMouseButton(0));
    EXPECT_EQ(in().mousePosition(), mid + s.drag);
    mapper.Tick(engine);
    Sample();
    EXPECT_TRUE(in().GetMouseButtonUp(0));
    for (SDL_Scancode k : s.keys) Feed(Key(SDL_KEYUP, k));
    mapper.Tick(engine);
    Sample();
    EXPECT_FALSE(in().GetMouseButton(0));
  }
}

TEST_F(InputMapperTest, InARunAControllersLeftStickTiltsToo) {
  auto stick = [&](Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    e.caxis.value = value;
    Feed(e);
    Sample();
  };
  stick(32767);
  EXPECT_FLOAT_EQ(in().acceleration().x, 0.0f);  // outside a run the stick does not tilt
  mapper.SetRunControls(true, engine);
  Sample();
  EXPECT_FLOAT_EQ(in().acceleration().x, SdlInputMapper::kTilt);
  stick(-16384);
  EXPECT_NEAR(in().acceleration().x, -0.5f * SdlInputMapper::kTilt, 1e-4f);
  stick(3000);  // inside the dead zone
  EXPECT_FLOAT_EQ(in().acceleration().x, 0.0f);
  mapper.SetRunControls(false, engine);
  stick(32767);
  EXPECT_FLOAT_EQ(in().acceleration().x, 0.0f);
}

}  // namespace
