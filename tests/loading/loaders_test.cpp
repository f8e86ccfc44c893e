// The loading scene's goat head, the older loader and the fade hand-over.
#include <set>

#include "LoadingFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/MeshRenderer.h"
#include "engine/scene/FadeLoader.h"
#include "engine/ui/Gui.h"
#include "engine/ui/ScreenSpace.h"
#include "game/core/GoatHeadAnimationHandlerLoading.h"
#include "game/core/screenTransition.h"

namespace {

using game::GoatHeadAnimationHandlerLoading;

// Checks three ways of covering or making a scene change: the goat head shown in the loading
// scene, the older loader with its turning wheel, and the fade curtain that hides a load. The
// tests build small scenes or use the registered ones, step 1/64 s frames, and read component
// state, log lines and draw records. Frame counts are picked to land just before and just after a
// timed event, so an early or a late one fails.
struct Head {
  eng::MeshRenderer* renderer;
  eng::Animator* animator;
  GoatHeadAnimationHandlerLoading* handler;
};

// A missing object gives three nulls, so tests assert on the handler before they touch the other
// two.
Head FindHead(eng::Engine& e) {
  eng::GameObject* o = e.Find("GoatHead");
  if (!o) return {nullptr, nullptr, nullptr};
  return {o->GetComponent<eng::MeshRenderer>(), o->GetComponent<eng::Animator>(),
          o->GetComponent<GoatHeadAnimationHandlerLoading>()};
}

}  // namespace

TEST_F(LoadingTest, TheGoatHeadShowsItselfAndStartsItsIdleAfterAThirdOfASecond) {
  game::GlobalVariables::g_sSceneToBeLoaded = "NoSuchScene";  // stay in the loading scene
  ASSERT_TRUE(engine.LoadSceneNow("LoadingScene"));
  Head head = FindHead(engine);
  ASSERT_NE(head.handler, nullptr);
  EXPECT_FALSE(head.renderer->enabled());
  Step();  // start
  EXPECT_TRUE(head.renderer->enabled());
  EXPECT_TRUE(head.animator->enabled());
  EXPECT_EQ(head.animator->GetInteger("IdelNo"), 0);
  Step(18);  // 0.28 s after the start
  EXPECT_FALSE(engine.log().HasLine("123"));
  // 18 frames are 0.281 s and 20 are 0.3125 s, so the delayed call has to fall between these two
  // checks.
  Step(2);
  EXPECT_TRUE(engine.log().HasLine("123"));
  EXPECT_EQ(head.animator->GetInteger("IdelNo"), 100);
  // The new IdelNo takes one more frame to show as a state change in the animator.
  Step();
  EXPECT_EQ(head.animator->GetCurrentAnimatorStateInfo().name, "Appear");
}

TEST_F(LoadingTest, TheGoatHeadsEventsHideItAndPickTheNextIdle) {
  game::GlobalVariables::g_sSceneToBeLoaded = "NoSuchScene";
  ASSERT_TRUE(engine.LoadSceneNow("LoadingScene"));
  // 30 frames are 0.47 s, past the delayed write of 100, which would otherwise land among the
  // values checked below.
  Step(30);
  Head head = FindHead(engine);
  ASSERT_NE(head.handler, nullptr);

  std::set<int> picked;
  // With even draws, 60 tries miss one or more of the six values about once in ten thousand runs.
  for (int i = 0; i < 60; ++i) {
    ASSERT_TRUE(engine.Call(*head.handler, "GoatHeadAniamtionChange"));
    const int v = head.animator->GetInteger("IdelNo");
    EXPECT_GE(v, 0);
    EXPECT_LE(v, 5);
    picked.insert(v);
  }
  EXPECT_EQ(picked.size(), 6u);  // 0 to 5, both ends

  // The value 10 is set at once, but hiding waits about half a second: at 31 frames (0.484 s) the
  // head still shows, at 33 (0.516 s) it is off and IdelNo is back to 0.
  ASSERT_TRUE(engine.Call(*head.handler, "DisableAniamtor"));
  EXPECT_EQ(head.animator->GetInteger("IdelNo"), 10);
  Step(31);  // 0.48 s
  EXPECT_TRUE(head.renderer->enabled());
  Step(2);
  EXPECT_EQ(head.animator->GetInteger("IdelNo"), 0);
  EXPECT_FALSE(head.renderer->enabled());
  EXPECT_FALSE(head.animator->enabled());
}

TEST_F(LoadingTest, AGoatHeadWithoutItsControllerLogsInsteadOfFailing) {
  // The object has the handler alone, with no renderer or animator. 25 frames (0.39 s) reach the
  // delayed call, which still logs its 123 and then reports the missing controller.
  engine.scenes().Register("BareHead", [](eng::Engine& e) {
    e.CreateObject("GoatHead")->AddComponent<GoatHeadAnimationHandlerLoading>();
  });
  ASSERT_TRUE(engine.LoadSceneNow("BareHead"));
  Step(25);
  EXPECT_TRUE(engine.log().HasLine("123"));
  EXPECT_TRUE(
      engine.log().HasLine("GoatHeadAnimationHandlerLoading: no animation controller for IdelNo 100"));
}

// ---- the older loader ----

class OlderLoaderTest : public LoadingTest {
 protected:
  game::Loading* loader = nullptr;
  const eng::Texture* wheel = nullptr;

  // The screen size and the texture are set before the load, because the scene's builder hands the
  // texture to the loader and fills the loader pointer. Calling this again in one test builds the
  // scene anew, so an earlier loader pointer must not be kept.
  void Build(int w, int h) {
    engine.screen().width = w;
    engine.screen().height = h;
    eng::InstallScreenSpace(engine);
    wheel = &eng::Resources::Of(engine).RegisterTexture("Wheel", 64, 64);
    engine.scenes().Register("OldLoading", [this](eng::Engine& e) {
      loader = e.CreateObject("Loading")->AddComponent<game::Loading>();
      loader->wheelTexture = wheel;
    });
    ASSERT_TRUE(engine.LoadSceneNow("OldLoading"));
  }
};

// The top edge is two fifths of the height. Only the left edge uses whole-number division: at
// width 1023 it is 511 - 63 = 448, while the size keeps its fraction, 127.875.
TEST_F(OlderLoaderTest, TheWheelIsAnEighthOfTheWidthLeftOfTheCentre) {
  const struct {
    int w, h;
    eng::Rect rect;
  } cases[] = {{1080, 1920, {473, 768, 135, 135}},  // 540 - 67 (whole-number divisions)
               {1280, 800, {560, 320, 160, 160}},
               {1023, 600, {448, 240, 127.875f, 127.875f}}};  // 511 - 63
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    Build(c.w, c.h);
    Step();
    EXPECT_EQ(loader->wheelPosition, c.rect);
  }
}

TEST_F(OlderLoaderTest, TheWheelTurnsAHundredDegreesASecondAboutItsCentre) {
  Build(1280, 800);
  EXPECT_EQ(loader->angle, 10.0f);
  Step(64);
  EXPECT_NEAR(loader->angle, 110.0f, 1e-3);
  const auto drawn = Drawn("Wheel");
  ASSERT_EQ(drawn.size(), 1u);
  // The drawn rotation is expected as a signed angle: 110 stays 110, while 190 would be recorded
  // as -170.
  EXPECT_NEAR(drawn[0].rotation, loader->angle - 360.0f * (loader->angle > 180.0f), 1e-3);
  // Turned about its centre: the outline's middle stays where the wheel's is
  // (GUI centre (640, 400) is the screen point (640, 800 - 400)).
  glm::vec2 mid(0.0f);
  // The mean of a rectangle's four corners is its centre at any angle, so a wrong pivot would move
  // this point even when the angle is right.
  for (const auto& p : drawn[0].quad) mid += p * 0.25f;
  EXPECT_NEAR(mid.x, 640.0f, 1e-3);
  EXPECT_NEAR(mid.y, 400.0f, 1e-3);
  // The GUI matrix is put back for whatever draws after it.
  EXPECT_EQ(eng::GuiService::Of(engine).matrix(), glm::mat4(1.0f));
}

TEST_F(OlderLoaderTest, LoadsTheNamedSceneOneSecondAfterItIsAvailable) {
  game::Loading::levelName = "Village_Theme";
  Build(1280, 800);
  Step(64);  // the first frame finds the scene; one second later it loads
  EXPECT_EQ(engine.activeSceneName(), "OldLoading");
  Step(2);
  EXPECT_EQ(engine.activeSceneName(), "Village_Theme");
  Step(200);
  EXPECT_EQ(engine.activeSceneName(), "Village_Theme");
}

TEST_F(OlderLoaderTest, AnUnknownSceneIsNeverLoadedAndSaidOnce) {
  game::Loading::levelName = "NoSuchLevel";
  Build(1280, 800);
  // 200 frames are over three seconds, well past the one-second delay, and a message logged per
  // frame would push the count below above 1.
  Step(200);
  EXPECT_EQ(engine.activeSceneName(), "OldLoading");
  EXPECT_EQ(engine.log().Count("Loading: no scene named 'NoSuchLevel' to load"), 1u);
}

// ---- the fade loader ----

class FadeTest : public LoadingTest {
 protected:
  // Counts how often the scene is built, since the active scene's name would look the same after a
  // second load.
  int changedBuilds = 0;

  FadeTest() {
    eng::InstallScreenSpace(engine);
    engine.scenes().Register("EmptyMenu", [](eng::Engine&) {});
    engine.scenes().Register("KX7PLevel-1Change", [this](eng::Engine& e) {
      ++changedBuilds;
      e.CreateObject("ChangedLevel");
    });
    engine.scenes().Register("Transition", [](eng::Engine& e) {
      e.CreateObject("screenTransition")->AddComponent<game::screenTransition>();
    });
  }
  eng::FadeLoader& fade() { return eng::FadeLoader::Of(engine); }
};

TEST_F(FadeTest, RequestsWhileAChangeRunsAreIgnored) {
  ASSERT_TRUE(engine.LoadSceneNow("EmptyMenu"));
  // The fade out takes 32 frames and the fade in 16. The refused requests fall right after
  // acceptance, halfway through covering and halfway through clearing, so no stage lets a second
  // change in.
  ASSERT_TRUE(fade().LoadScene("Village_Theme", 0.5f, 0.25f, {1, 0, 0, 1}));
  EXPECT_FALSE(fade().LoadScene("GoatSelectionScene", 0.1f, 0.1f, {0, 0, 0, 1}));
  Step(16);  // a quarter second: half covered
  EXPECT_NEAR(fade().cover(), 0.5f, 1e-4);
  EXPECT_FALSE(fade().LoadScene("GoatSelectionScene", 0.1f, 0.1f, {0, 0, 0, 1}));
  const auto curtain = Drawn("FadeLoaderCurtain");
  ASSERT_EQ(curtain.size(), 1u);
  EXPECT_EQ(curtain[0].rect, eng::Rect(0, 0, 1280, 800));
  EXPECT_EQ(curtain[0].color, glm::vec4(1, 0, 0, 0.5f));

  Step(16);  // fully covered: the load happens at the end of this frame
  EXPECT_EQ(engine.activeSceneName(), "Village_Theme");
  EXPECT_EQ(fade().stage(), eng::FadeLoader::Stage::FadingIn);
  Step(8);
  EXPECT_NEAR(fade().cover(), 0.5f, 1e-4);
  EXPECT_FALSE(fade().LoadScene("GoatSelectionScene", 0.1f, 0.1f, {0, 0, 0, 1}));
  Step(8);
  EXPECT_FALSE(fade().busy());
  Step();
  EXPECT_TRUE(Drawn("FadeLoaderCurtain").empty());
  EXPECT_EQ(engine.Find("FadeLoaderCurtain"), nullptr);
  EXPECT_EQ(engine.activeSceneName(), "Village_Theme");
  // Free again: the next request runs.
  EXPECT_TRUE(fade().LoadScene("GoatSelectionScene", 0.1f, 0.1f, {0, 0, 0, 1}));
}

TEST_F(FadeTest, ScreenTransitionAsksEveryFrameAndTheSceneLoadsOnce) {
  ASSERT_TRUE(engine.LoadSceneNow("Transition"));
  Step();
  ASSERT_TRUE(fade().busy());
  EXPECT_EQ(fade().scene(), "KX7PLevel-1Change");
  EXPECT_EQ(fade().color(), glm::vec4(0, 1, 1, 1));  // cyan
  // With the first step this makes 63 frames, a cover of 63/64. If each new request restarted the
  // fade, the cover would never fill and the scene would never load.
  Step(62);  // asked again every frame: the fade out still ends one second after the first request
  EXPECT_EQ(engine.activeSceneName(), "Transition");
  EXPECT_LT(fade().cover(), 1.0f);
  Step();
  EXPECT_EQ(engine.activeSceneName(), "KX7PLevel-1Change");
  // The asking object went away with its scene, so nothing starts another fade once this one ends.
  Step(64);  // one second of fade in
  EXPECT_FALSE(fade().busy());
  EXPECT_EQ(engine.activeSceneName(), "KX7PLevel-1Change");
  EXPECT_EQ(changedBuilds, 1);
}

TEST_F(FadeTest, AnUnknownSceneLeavesTheSceneAndTheCurtainClears) {
  ASSERT_TRUE(engine.LoadSceneNow("EmptyMenu"));
  // The request is accepted although no such scene exists; the name only matters when the load is
  // tried. Zero durations let cover, failed load and clearing finish within three frames.
  ASSERT_TRUE(fade().LoadScene("NoSuchScene", 0.0f, 0.0f, {0, 0, 0, 1}));
  Step(3);
  EXPECT_EQ(engine.activeSceneName(), "EmptyMenu");
  EXPECT_FALSE(fade().busy());
  EXPECT_TRUE(fade().LoadScene("Village_Theme", 0.0f, 0.0f, {0, 0, 0, 1}));
}

TEST_F(FadeTest, TheFadeRunsWhileTheGameIsPaused) {
  ASSERT_TRUE(engine.LoadSceneNow("EmptyMenu"));
  // At time scale 0 scaled time stands still, so the fade has to run on unscaled time. 16 frames
  // are then exactly the 0.25 s of each half.
  engine.time().timeScale = 0.0f;
  ASSERT_TRUE(fade().LoadScene("Village_Theme", 0.25f, 0.25f, {0, 0, 0, 1}));
  Step(16);
  EXPECT_EQ(engine.activeSceneName(), "Village_Theme");
  Step(16);
  EXPECT_FALSE(fade().busy());
  engine.time().timeScale = 1.0f;
}
