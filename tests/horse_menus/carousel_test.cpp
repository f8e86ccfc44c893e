// The horse carousel: its arrow lock, the horses' runs on the clock, the
// "run" pulses, the arrows' fades at the ends, press and release feedback,
// the element sizing and the way out.
#include "HorseFixture.h"
#include "engine/anim/Animator.h"

namespace horse {
namespace {

using game::HorseSelectionTween;

constexpr glm::vec3 kEntry{75.0f, -2.2f, 200.0f};
constexpr glm::vec3 kRest{61.0f, -2.2f, -15.0f};
constexpr glm::vec3 kRunOff{61.0f, -2.2f, -35.0f};

class CarouselTest : public HorseTest {
 protected:
  void LoadCarousel() {
    Load("HorseSelection");
    menu = engine.FindObjectOfType<HorseSelectionTween>();
    ASSERT_NE(menu, nullptr);
  }
  // Puts an element where its board's entry leaves it, at once.
  void Place(const std::string& name, glm::vec2 at) {
    eng::Transform& t = Obj(name)->transform();
    t.SetPosition({at.x, at.y, t.position().z});
  }
  void ShowArrows() {
    Place("next", {0.9012551f, 0.01866913f});
    Place("previous", {0.01866913f, 0.01866913f});
  }
  bool Run(int horse) {
    return Obj("horse" + std::to_string(horse))->GetComponent<eng::Animator>()->GetBool("run");
  }
  glm::vec3 Horse(int n) { return At("horse" + std::to_string(n)); }
  size_t NextLines() { return log().Count("next.........................."); }

  HorseSelectionTween* menu = nullptr;
};

TEST_F(CarouselTest, TheArrowsAreLockedForThreeSecondsAfterTheStartAndAfterEachAcceptedRelease) {
  LoadCarousel();
  EXPECT_EQ(HorseSelectionTween::horseIndex, 1);
  EXPECT_TRUE(log().HasLine("........................."));
  ShowArrows();
  const double start = now() - kFrame;  // the start ran in the first frame

  RunFor(1.0);
  Tap(CentreOf("next"));
  EXPECT_EQ(HorseSelectionTween::horseIndex, 1);
  EXPECT_EQ(NextLines(), 0u);
  RunFor(start + 2.95 - now());
  EXPECT_FALSE(menu->makeHorseRun);
  RunFor(start + 3.05 - now());
  EXPECT_TRUE(menu->makeHorseRun);

  Tap(CentreOf("next"));  // accepted
  EXPECT_EQ(HorseSelectionTween::horseIndex, 2);
  EXPECT_EQ(NextLines(), 1u);
  EXPECT_FALSE(menu->makeHorseRun);
  const double accepted = now() - kFrame;

  RunFor(1.0);
  Tap(CentreOf("next"));  // within the lock: only the scales go back
  EXPECT_EQ(HorseSelectionTween::horseIndex, 2);
  EXPECT_EQ(NextLines(), 1u);
  RunFor(accepted + 3.05 - now());
  EXPECT_TRUE(menu->makeHorseRun);
  Tap(CentreOf("previous"));
  EXPECT_EQ(HorseSelectionTween::horseIndex, 1);
  EXPECT_TRUE(log().HasLine("previous"));
}

TEST_F(CarouselTest, AStepRunsTheOldHorseOffAndTheNewOneInOnTheClock) {
  LoadCarousel();
  ShowArrows();
  RunFor(3.1);
  ExpectNear(Horse(1), kRest);  // horse 1 ran in at the start
  for (int n = 2; n <= 6; ++n) ExpectNear(Horse(n), kEntry);

  Tap(CentreOf("next"));
  const double released = now();  // the end of the release frame
  ExpectNear(Horse(2), kEntry);   // put at the entry point at once
  EXPECT_TRUE(Run(1));
  EXPECT_TRUE(Run(2));
  EXPECT_FALSE(Run(3));
  RunFor(0.05);
  EXPECT_TRUE(Run(1) && Run(2));
  RunFor(0.07);
  EXPECT_FALSE(Run(1) || Run(2));  // a pulse of 0.1 s

  // Horse 2 rests after 2 s; horse 1 reaches -35 at 3 s and is back at the
  // entry point from the next frame.
  RunFor(released + 2.0 + 1.5 * kFrame - now());
  ExpectNear(Horse(2), kRest);
  double reachedAt = -1.0;
  while (now() < released + 3.5) {
    Step();
    if (Horse(1) == kRunOff) {
      reachedAt = now();
      break;
    }
  }
  EXPECT_NEAR(reachedAt - released, 3.0, 1.5 * kFrame);
  Step();
  ExpectNear(Horse(1), kEntry);
  RunFor(1.0);
  ExpectNear(Horse(1), kEntry);  // it rests there
  ExpectNear(Horse(2), kRest);
}

TEST_F(CarouselTest, TheEndsDimTheirArrowForOneSecondForwardAndFourSecondsBack) {
  LoadCarousel();
  ShowArrows();
  RunFor(3.1);
  for (int n = 2; n <= 5; ++n) {
    Tap(CentreOf("next"));
    RunFor(3.05);
  }
  ASSERT_EQ(HorseSelectionTween::horseIndex, 5);
  Tap(CentreOf("next"));  // 5 -> 6
  ASSERT_EQ(HorseSelectionTween::horseIndex, 6);
  RunFor(0.6);
  EXPECT_GT(Alpha("next"), 0.1f);
  RunFor(0.55);
  EXPECT_FLOAT_EQ(Alpha("next"), 0.1f);  // done after 0.1 + 1 s

  // At horse 6 an open arrow only brightens the other arrow, logs and locks.
  RunFor(2.0);
  ASSERT_TRUE(menu->makeHorseRun);
  const glm::vec3 six = Horse(6);
  Tap(CentreOf("next"));
  EXPECT_EQ(HorseSelectionTween::horseIndex, 6);
  EXPECT_FALSE(menu->makeHorseRun);
  EXPECT_EQ(NextLines(), 6u);
  EXPECT_FALSE(Run(6));
  RunFor(0.5);
  ExpectNear(Horse(6), six);
  RunFor(2.6);

  for (int n = 5; n >= 2; --n) {
    Tap(CentreOf("previous"));
    RunFor(3.05);
  }
  Tap(CentreOf("previous"));  // 2 -> 1
  ASSERT_EQ(HorseSelectionTween::horseIndex, 1);
  RunFor(1.2);
  EXPECT_GT(Alpha("previous"), 0.1f);  // a 1-s fade would be over by now
  RunFor(3.0);
  EXPECT_FLOAT_EQ(Alpha("previous"), 0.1f);
}

TEST_F(CarouselTest, APressShrinksTheButtonsUnderItAndAnyReleaseRestoresAllNine) {
  LoadCarousel();
  RunFor(2.0);  // the main board is in
  const glm::vec2 play = CentreOf("Menuplay");
  Down(play);
  RunFor(0.15);
  const glm::vec3 pressed = Obj("Menuplay")->transform().localScale();
  EXPECT_NEAR(pressed.x, -0.05f, 1e-5f);
  EXPECT_NEAR(pressed.y, -0.08f, 1e-5f);

  const char* nine[] = {"Menuplay", "leaderboards",  "acchivements",  "MenuSetting", "next",
                        "previous", "Selectionplay", "SelectionHome", "SettingsHome"};
  for (const char* n : nine) Obj(n)->transform().SetLocalScale({0.3f, -0.2f, 1.0f});
  MoveTo({640.0f, 790.0f});
  Up({640.0f, 790.0f});  // on no button
  RunFor(0.15);
  for (const char* n : nine) {
    const glm::vec3 s = Obj(n)->transform().localScale();
    EXPECT_FLOAT_EQ(s.x, 0.0f) << n;
    EXPECT_FLOAT_EQ(s.y, 0.0f) << n;
  }
  EXPECT_EQ(HorseSelectionTween::horseIndex, 1);
  EXPECT_FALSE(log().HasLine("menu Play"));
}

TEST_F(CarouselTest, PlayNamesTheHorseShownThenAndTheBoardsPlayAlwaysLeavesForGame) {
  GV::g_sSceneToBeLoaded = "GoatSelectionScene";
  game::characterSelTween::charSelected = "";
  LoadCarousel();
  RunFor(2.0);
  Tap(CentreOf("Menuplay"));
  EXPECT_TRUE(log().HasLine("menu Play"));
  EXPECT_EQ(game::characterSelTween::charSelected, "Player1");
  RunFor(2.6);  // the horse-select board is in, the lock open
  EXPECT_GT(Alpha("next"), 0.1f);
  EXPECT_LT(Alpha("previous"), 1.0f);  // dimming at horse 1
  Tap(CentreOf("next"));
  ASSERT_EQ(HorseSelectionTween::horseIndex, 2);
  RunFor(2.0);
  Tap(CentreOf("Selectionplay"));
  EXPECT_EQ(game::characterSelTween::charSelected, "Player1");
  EXPECT_EQ(game::Loading::levelName, "Game");
  EXPECT_EQ(GV::g_sSceneToBeLoaded, "Game");
  EXPECT_EQ(engine.activeSceneName(), "LoadingScene");
}

TEST_F(CarouselTest, SettingsAndHomeSwapTheBoards) {
  LoadCarousel();
  RunFor(2.5);
  Tap(CentreOf("MenuSetting"));
  EXPECT_TRUE(log().HasLine("menu MenuSetting"));
  RunFor(2.6);
  ExpectNear(At("SettingsHome"), {0.2599998f, 0.02000046f, At("SettingsHome").z});
  EXPECT_LT(At("Menuplay").y, 0.0f);  // the main board has left
  Tap(CentreOf("SettingsHome"));
  EXPECT_TRUE(log().HasLine("SettingsHome"));
  RunFor(2.6);
  ExpectNear(At("Menuplay"), {0.8000002f, 0.2600002f, At("Menuplay").z});
  EXPECT_LT(At("SettingsHome").y, 0.0f);
}

TEST_F(CarouselTest, ElementsScaleWithTheScreenWidthAgainstA1280PixelReference) {
  engine.screen().width = 640;
  engine.screen().height = 400;
  LoadCarousel();
  auto expectInset = [&](const char* name, eng::Rect want) {
    const eng::Rect got = Obj(name)->GetComponent<eng::ScreenTexture>()->pixelInset;
    EXPECT_EQ(got.x, 0.0f) << name;
    EXPECT_EQ(got.y, 0.0f) << name;
    EXPECT_NEAR(got.width, want.width, 1e-3f) << name;
    EXPECT_NEAR(got.height, want.height, 1e-3f) << name;
  };
  expectInset("Menuplay", {0, 0, 110, 55});          // 220 x 110 in the scene
  expectInset("selectHorseBoard", {0, 0, 390, 75});  // 780 x 150
  expectInset("3d", {0, 0, 70, 50});                 // 140 x 100

  struct Case {
    float w, h, pageres, minscreen;
    float xdash, ydash, x, z;
  };
  const Case cases[] = {
      {200, 100, 1280, 480, 75, 6.4f, 2, 12.8f},
      {100, 200, 1280, 480, 37.5f, 12.8f, 0.5f, 6.4f},
      {640, 640, 640, 320, 320, 1, 1, 1},
  };
  for (const Case& c : cases) {
    menu->buttoncalculations(c.w, c.h, c.pageres, c.minscreen);
    EXPECT_FLOAT_EQ(menu->xdashval, c.xdash);
    EXPECT_FLOAT_EQ(menu->ydashval, c.ydash);
    EXPECT_FLOAT_EQ(menu->xval, c.x);
    EXPECT_FLOAT_EQ(menu->zval, c.z);
    menu->xfun(0, 1);
    menu->xdashfun(c.w, c.pageres, c.minscreen);
    menu->ydashfun(c.minscreen, menu->xdashval);
    menu->xfun(c.w, c.h);
    menu->zfun();
    EXPECT_FLOAT_EQ(menu->zval, c.z);
  }
}

TEST_F(CarouselTest, ShortSceneDataIsNamedOnceAndOnlyTheStepsThatNeedItAreSkipped) {
  ASSERT_TRUE(engine.LoadSceneNow("HorseSelection"));
  menu = engine.FindObjectOfType<HorseSelectionTween>();
  menu->horse[5] = nullptr;
  menu->horsesArray.pop_back();
  Obj("moregames")->SetActive(false);
  Step();
  EXPECT_TRUE(log().HasLine("HorseSelectionTween: horse6 is missing"));
  EXPECT_TRUE(log().HasLine("HorseSelectionTween: horsesArray holds 5 horses, 6 expected"));
  EXPECT_TRUE(log().HasLine("HorseSelectionTween: no element 'moregames' in the scene"));
  ShowArrows();
  RunFor(3.1);
  for (int n = 2; n <= 6; ++n) {
    Tap(CentreOf("next"));
    RunFor(3.05);
  }
  EXPECT_EQ(HorseSelectionTween::horseIndex, 6);
  ExpectNear(Horse(5), kEntry);  // horse 5 ran off; the missing sixth runs nowhere
  EXPECT_FALSE(log().Contains("Exception"));
}

}  // namespace
}  // namespace horse
