// The swipe carousel: drags, flicks, snaps, taps and the layout of its items.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "game/core/World.h"
#include "game/menu/SwipeHandler.h"
#include "game/menu/SwipeManager.h"
#include "scenes/MenuPages.h"

namespace menupages {
namespace {

using eng::InputEvent;
using game::SwipeHandler;
using game::SwipeManager;

// Drives the swipe carousel with made-up mouse and touch events and checks which slot it picks and
// where its items stand. SwipeWorld holds an engine and builds either a bare handler with
// 256-pixel slots or a whole carousel over items. A drag moves smoothValue directly; the release
// picks the whole slot currentValue, and later frames ease smoothValue towards it. With a
// carousel, the item positions follow smoothValue. The build helpers have to run before a drag or
// Settle, since those need a handler.
constexpr double kFrame = 1.0 / 64.0;
// Event y counts up from the bottom while the band counts down from the top. On a screen 800 high,
// 400 is the same line both ways, whereas 790 is 10 from the top.
constexpr float kY = 400.0f;  // inside the input band (y 145 to 625 from the top)

// A world with a swipe strip; a test may make a second one.
struct SwipeWorld {
  // The world is one global pointer: a second SwipeWorld takes it over, and its destructor leaves
  // it null.
  SwipeWorld() { game::SetWorld(&engine); }
  ~SwipeWorld() { game::SetWorld(nullptr); }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Step(kFrame);
  }
  void Push(InputEvent::Type type, glm::vec2 pos, int finger = 0) {
    InputEvent e{};
    e.type = type;
    e.pos = pos;
    e.finger = finger;
    engine.input().Push(e);
  }
  // Mouse drag: down at x0, then one frame at each x, released at the last.
  void MouseDrag(float x0, std::initializer_list<float> xs) {
    // The move before the press puts the pointer at x0, so the press does not start from an older
    // position.
    Push(InputEvent::Type::MouseMove, {x0, kY});
    Push(InputEvent::Type::MouseDown, {x0, kY});
    Step();
    // Needs at least one x in the list, as the last one carries the release.
    const float* last = xs.end() - 1;
    for (const float* x = xs.begin(); x != xs.end(); ++x) {
      Push(InputEvent::Type::MouseMove, {*x, kY});
      // Release and last move share a frame, so the distance of that last move still counts as
      // motion when the slot is chosen.
      if (x == last) Push(InputEvent::Type::MouseUp, {*x, kY});
      Step();
    }
  }
  // Frames until the strip is within 1e-4 slots of its target (at most 3 s).
  void Settle() {
    // The time limit keeps a strip that never arrives from hanging the test; the caller's next
    // check then fails instead.
    for (int i = 0;
         i < 64 * 3 && std::abs(handler->smoothValue - static_cast<float>(handler->currentValue)) > 1e-4f;
         ++i)
      Step();
  }

  // A handler set up by hand: six slots 256 pixels wide (exact in binary).
  void MakeHandler() {
    eng::GameObject* o = engine.CreateObject("Swipe");
    handler = o->AddComponent<SwipeHandler>();
    // Set before the first Step, so the values filled in below are the ones that the explicit
    // Setup call works with.
    handler->skipAutoSetup = true;
    handler->mouseRect = eng::Rect(0, 145, 1280, 480);
    // The highest slot index, so slots run from 0 to 5.
    handler->maxValue = 5;
    handler->partWidth = 256.0f;
    handler->Setup();
    Step();
  }
  // The carousel over n items from x 0 to 115, through the scene helper.
  void MakeCarousel(int n) {
    for (int i = 0; i < n; ++i) {
      eng::GameObject* item = engine.CreateObject("Item" + std::to_string(i));
      // Starting at 7 + i, away from the layout's own places, shows whether the carousel has moved
      // an item or left it alone.
      item->transform().SetPosition({7.0f + i, 2.0f, 3.0f});
      items.push_back(item);
    }
    manager = scenes::BuildSwipeCarousel(engine, items, 0.0f, 115.0f);
    handler = manager->gameObject()->GetComponent<SwipeHandler>();
    Step(2);
  }
  float ItemX(int i) { return items[static_cast<size_t>(i)]->transform().position().x; }

  eng::Engine engine;
  SwipeHandler* handler = nullptr;
  SwipeManager* manager = nullptr;
  std::vector<eng::GameObject*> items;
};

class SwipeTest : public ::testing::Test, public SwipeWorld {};

TEST_F(SwipeTest, HelpersAverageFillAndHalveTheRect) {
  std::array<float, 5> a{1, 2, 3, 4, 5};
  EXPECT_FLOAT_EQ(SwipeHandler::GetAvgValue(a), 3.0f);
  SwipeHandler::FillArrayWithValue(a, 0.5f);
  EXPECT_FLOAT_EQ(SwipeHandler::GetAvgValue(a), 0.5f);
  MakeHandler();
  // A width of 100 splits into 50 and 50, so the right half begins at 10 + 50 = 60.
  handler->CalculateEdgeRectsFromMouseRect(eng::Rect(10, 20, 100, 40));
  EXPECT_EQ(handler->leftEdgeRectForClickSwitch, eng::Rect(10, 20, 50, 40));
  EXPECT_EQ(handler->rightEdgeRectForClickSwitch, eng::Rect(60, 20, 50, 40));
}

// Three items are in view, so eight items leave 8 - 3 = 5 as the last slot. The span of 115 over 5
// gives a spacing of 23, and item 7 lies at 161, beyond the span.
TEST_F(SwipeTest, EightItemsGiveSixSlotsOf192PixelsAndAFifthOfTheSpanApart) {
  MakeCarousel(8);
  EXPECT_EQ(handler->maxValue, 5);
  EXPECT_EQ(handler->NumberOfLevel, 8);
  EXPECT_FLOAT_EQ(handler->partWidth, 192.0f);
  EXPECT_FALSE(handler->clickEdgeToSwitch);
  EXPECT_EQ(handler->mouseRect, eng::Rect(0, 145, 1280, 480));
  EXPECT_FLOAT_EQ(manager->swipeSmoothFactor, 0.2f);
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(ItemX(i), 23.0f * i, 1e-4f);
  EXPECT_FLOAT_EQ(items[3]->transform().position().y, 2.0f) << "y and z are kept";
  EXPECT_FLOAT_EQ(items[3]->transform().position().z, 3.0f);

  // 192 pixels to the left, held still, released: one slot.
  MouseDrag(1000, {900, 808, 808, 808, 808, 808, 808, 808});
  EXPECT_EQ(handler->currentValue, 1);
  Settle();
  EXPECT_NEAR(handler->smoothValue, 1.0f, 1e-4f);
  EXPECT_NEAR(ItemX(1), 0.0f, 1e-2f);
  EXPECT_NEAR(ItemX(0), -23.0f, 1e-2f);
}

TEST_F(SwipeTest, SlowReleasesSnapToTheNearestSlot) {
  MakeHandler();
  // 0.3 slots past slot 0 (77 px): back to 0; 0.6 (154 px): on to slot 1.
  MouseDrag(1000, {950, 923, 923, 923, 923, 923, 923});
  EXPECT_EQ(handler->currentValue, 0);
  Settle();
  EXPECT_NEAR(handler->smoothValue, 0.0f, 1e-4f);
  MouseDrag(1000, {950, 846, 846, 846, 846, 846, 846});
  EXPECT_EQ(handler->currentValue, 1);
  Settle();
  EXPECT_NEAR(handler->smoothValue, 1.0f, 1e-4f);
}

TEST_F(SwipeTest, FlicksProjectTheirMotionAndRoundHalvesToEven) {
  MakeHandler();
  // Held at 2.0 for five frames, released at 2.25: projected 2.5, slot 2.
  MouseDrag(1100, {800, 588, 588, 588, 588, 588, 588, 524});
  EXPECT_EQ(handler->currentValue, 2);
  Settle();
  // From slot 2 (smooth 2): held at 3.0, released at 3.25: projected 3.5, slot 4.
  MouseDrag(1100, {900, 844, 844, 844, 844, 844, 844, 780});
  EXPECT_EQ(handler->currentValue, 4);
}

TEST_F(SwipeTest, DragsStop012SlotsPastEitherEndAndEaseBack) {
  MakeHandler();
  Push(InputEvent::Type::MouseMove, {300, kY});
  Push(InputEvent::Type::MouseDown, {300, kY});
  Step();
  Push(InputEvent::Type::MouseMove, {900, kY});  // two slots to the right of slot 0
  Step();
  EXPECT_FLOAT_EQ(handler->smoothValue, -0.12f);
  Push(InputEvent::Type::MouseUp, {900, kY});
  Step();
  EXPECT_EQ(handler->currentValue, 0);
  Settle();
  EXPECT_NEAR(handler->smoothValue, 0.0f, 1e-4f);

  Push(InputEvent::Type::MouseMove, {1270, kY});
  Push(InputEvent::Type::MouseDown, {1270, kY});
  Step();
  Push(InputEvent::Type::MouseMove, {10, kY});  // past the last slot
  Step();
  // 1260 / 256 is about 4.92, still inside the range, so nothing is cut off yet. The next move
  // makes 1970 pixels, about 7.7 slots, and is held at 5 + 0.12.
  EXPECT_NEAR(handler->smoothValue, 1260.0f / 256.0f, 1e-3f);
  Push(InputEvent::Type::MouseMove, {-700, kY});
  Step();
  EXPECT_FLOAT_EQ(handler->smoothValue, 5.12f);
}

// Where the press began decides, not where the pointer goes: the later moves run through the band
// and still do nothing.
TEST_F(SwipeTest, PressThatBeginsOutsideTheBandDoesNotDrag) {
  MakeHandler();
  Push(InputEvent::Type::MouseMove, {1000, 790});  // 10 pixels from the top
  Push(InputEvent::Type::MouseDown, {1000, 790});
  Step();
  for (float x : {900.0f, 700.0f, 500.0f}) {
    Push(InputEvent::Type::MouseMove, {x, kY});
    Step();
  }
  Push(InputEvent::Type::MouseUp, {500, kY});
  Step();
  EXPECT_FLOAT_EQ(handler->smoothValue, 0.0f);
  EXPECT_EQ(handler->currentValue, 0);
}

TEST_F(SwipeTest, TapsStepOneSlotOnlyWhereTapSwitchingIsOn) {
  MakeHandler();
  handler->CalculateEdgeRectsFromMouseRect();
  // Two pixels are less than 0.01 slots, so the release by itself would snap back; a change of
  // slot comes from the tap.
  auto tap = [&](float x) { MouseDrag(x, {x + 2}); };
  tap(1000);
  EXPECT_EQ(handler->currentValue, 1);
  tap(200);
  tap(200);
  EXPECT_EQ(handler->currentValue, 0) << "not below slot 0";
  EXPECT_TRUE(engine.log().HasLine("left"));
  for (int i = 0; i < 7; ++i) tap(1000);
  EXPECT_EQ(handler->currentValue, 5) << "not past the last slot";

  SwipeWorld other;
  other.MakeCarousel(8);
  other.MouseDrag(1000, {1002});
  other.MouseDrag(200, {202});
  EXPECT_EQ(other.handler->currentValue, 0) << "the carousel ignores taps";
  game::SetWorld(&engine);
}

// With timeScale at 0 the scaled game time stands still, so progress over these 16 frames (0.25 s)
// has to come from unscaled time. Setting currentValue directly gives the easing a target without
// a drag.
TEST_F(SwipeTest, EasingRunsOnRealTimeWithoutOvershoot) {
  MakeHandler();
  handler->currentValue = 3;
  engine.time().timeScale = 0.0f;
  Step(16);
  EXPECT_GT(handler->smoothValue, 0.5f) << "the game's time scale does not hold it";
  for (int i = 0; i < 64; ++i) {
    const float before = handler->smoothValue;
    Step();
    ASSERT_GE(handler->smoothValue, before);
    ASSERT_LE(handler->smoothValue, 3.0f);
  }
  EXPECT_NEAR(handler->smoothValue, 3.0f, 1e-4f);
  EXPECT_NEAR(handler->xVelocity, 0.0f, 1e-3f);

  // Coming down from above, the step that would pass the target lands on it.
  handler->currentValue = 1;
  // At -400 slots a second one frame would cover about 6 slots, while the target is 2 away.
  handler->xVelocity = -400.0f;
  Step();
  EXPECT_FLOAT_EQ(handler->smoothValue, 1.0f);
  EXPECT_FLOAT_EQ(handler->xVelocity, 0.0f);
}

// allowInput cuts off drags but leaves the easing running; controlEnabled stops the easing as
// well, so a new target has no effect.
TEST_F(SwipeTest, SwitchesStopWork) {
  MakeHandler();
  handler->allowInput = false;
  MouseDrag(1000, {700, 700, 700});
  EXPECT_FLOAT_EQ(handler->smoothValue, 0.0f);
  handler->currentValue = 2;
  Step(64);
  EXPECT_NEAR(handler->smoothValue, 2.0f, 1e-4f) << "the easing goes on without input";
  handler->controlEnabled = false;
  const float held = handler->smoothValue;
  handler->currentValue = 0;
  Step(64);
  EXPECT_FLOAT_EQ(handler->smoothValue, held);
}

TEST_F(SwipeTest, EnablingTheManagerReturnsTheStripToSlot0) {
  MakeCarousel(8);
  handler->currentValue = 2;
  Settle();
  ASSERT_NEAR(ItemX(2), 0.0f, 1e-2f);
  manager->SetEnabled(false);
  manager->SetEnabled(true);
  EXPECT_EQ(handler->currentValue, 0);
  EXPECT_FLOAT_EQ(handler->smoothValue, 0.0f) << "the setup puts the strip on the target it had: slot 0";
  // Enabling resets the handler's values at once; the items are checked after one more frame. Item
  // 2 is then back at 2 * 23 = 46.
  Step();
  EXPECT_NEAR(ItemX(0), 0.0f, 1e-2f);
  EXPECT_NEAR(ItemX(2), 46.0f, 1e-2f);
}

TEST_F(SwipeTest, ThreeItemsOrFewerStayPutAndDoNotScroll) {
  // With three items or fewer the last slot is 0, so dividing the span by it would give infinity
  // or NaN; the positions must stay at 7 + i.
  for (int n : {3, 2, 0}) {
    SwipeWorld t;
    t.MakeCarousel(n);
    EXPECT_FALSE(t.manager->scrolls());
    EXPECT_EQ(t.handler->maxValue, 0);
    t.MouseDrag(1000, {800, 600, 600});
    t.Step(30);
    EXPECT_FLOAT_EQ(t.handler->smoothValue, 0.0f) << n << " items";
    for (int i = 0; i < n; ++i) {
      const glm::vec3 p = t.items[static_cast<size_t>(i)]->transform().position();
      EXPECT_FLOAT_EQ(p.x, 7.0f + i) << n << " items";
      EXPECT_FALSE(std::isnan(p.x));
    }
  }
  // Each world in the loop nulled the global pointer when it was destroyed, so the fixture's
  // engine is put back.
  game::SetWorld(&engine);
}

TEST_F(SwipeTest, TouchesDragByFingerAndFingersAbove4AreIgnored) {
  MakeHandler();
  // Finger 0 rests outside the band (it also drives the mouse pointer there).
  Push(InputEvent::Type::TouchDown, {600, 790}, 0);
  Step();
  Push(InputEvent::Type::TouchDown, {1000, kY}, 5);
  Step();
  Push(InputEvent::Type::TouchMove, {488, kY}, 5);
  Step();
  EXPECT_FLOAT_EQ(handler->smoothValue, 0.0f) << "finger 5 is not followed";
  Push(InputEvent::Type::TouchUp, {488, kY}, 5);
  Step();

  Push(InputEvent::Type::TouchDown, {1000, kY}, 1);
  Step();
  // 1000 - 488 = 512 pixels, two slots of 256. The five extra still frames make the release a slow
  // one.
  Push(InputEvent::Type::TouchMove, {488, kY}, 1);  // two slots
  Step(6);
  EXPECT_FLOAT_EQ(handler->smoothValue, 2.0f);
  Push(InputEvent::Type::TouchUp, {488, kY}, 1);
  Step();
  EXPECT_EQ(handler->currentValue, 2);
  // Back to 0 after the finger lifts, so its next touch starts afresh.
  EXPECT_EQ(handler->fingerStartArea[1], 0);
}

}  // namespace
}  // namespace menupages
