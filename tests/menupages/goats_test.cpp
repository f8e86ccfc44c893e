// The menu goats' idle cycles and walks, and the goat head prop.
#include <set>

#include "MenuPagesFixture.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/MeshRenderer.h"
#include "game/menu/GoatHeadAnimationHandler.h"
#include "game/menu/MenuGoatManager.h"

namespace menupages {
namespace {

using game::MenuGoatManager;

class MenuGoatsTest : public MenuPagesTest {
 protected:
  void SetUp() override { Load(); }
  // Goats are numbered from 1, the parts array from 0: Goat(1) is parts.goats[0].
  MenuGoatManager* Goat(int n) {
    return parts.goats[static_cast<size_t>(n - 1)]->GetComponent<MenuGoatManager>();
  }
  eng::Animation* Clips(int n) {
    return parts.goats[static_cast<size_t>(n - 1)]->GetComponent<eng::Animation>();
  }
};

TEST_F(MenuGoatsTest, PathNames) {
  EXPECT_EQ(MenuGoatManager::PathName(3, 1), "Goat3Path1");
  EXPECT_EQ(MenuGoatManager::PathName(5, 2), "Goat5Path2");
  for (int n = 1; n <= 5; ++n)
    for (int k = 1; k <= 2; ++k) EXPECT_NE(engine.Find(MenuGoatManager::PathName(n, k)), nullptr);
}

// Goat 1 is the selected one, so goat 2 must never walk, however often its count runs out. The
// count is compared on each of the 3840 frames of a minute, since a drop in it is the only sign of
// a restart; it may reach the total but not pass it.
TEST_F(MenuGoatsTest, AGoatThatIsNotShownOnlyIdlesAndRestartsItsCount) {
  menu->mi_SelectedGoatID = 1;
  MenuGoatManager* g = Goat(2);
  const glm::vec3 stand = At(parts.goats[1]);
  EXPECT_GE(g->mf_TotalAniamtionCount, 3);
  EXPECT_LE(g->mf_TotalAniamtionCount, 6);
  int restarts = 0, last = g->mf_CompletedAniamtionCount;
  for (int i = 0; i < 64 * 60; ++i) {
    Step();
    if (g->mf_CompletedAniamtionCount < last) ++restarts;
    last = g->mf_CompletedAniamtionCount;
    ASSERT_LE(last, g->mf_TotalAniamtionCount);
    ASSERT_FALSE(Clips(2)->IsPlaying("Walk"));
  }
  EXPECT_GE(restarts, 2);
  ExpectNear(At(parts.goats[1]), stand);
  EXPECT_EQ(parts.goats[1]->GetComponent<eng::MeshRenderer>()->texture, "MenuGoatSkin2");
}

TEST_F(MenuGoatsTest, TheShownGoatWalksOneOfItsPathsAfterItsCycleAndEndsWhereThePathEnds) {
  menu->mi_SelectedGoatID = 1;
  MenuGoatManager* g = Goat(1);
  const glm::vec3 stand = At(parts.goats[0]);
  // The length of the idle cycle is random, so the test waits for the walk itself and gives up
  // after 30 s instead of hanging.
  int guard = 0;
  while (!Clips(1)->IsPlaying("Walk") && ++guard < 64 * 30) Step();
  ASSERT_TRUE(Clips(1)->IsPlaying("Walk"));
  EXPECT_TRUE(engine.log().HasLine("PATH"));
  // The walk begins on the step after the last idle, which leaves the count one above the total.
  // The count stays there during the walk, and so tells walking from idling further down.
  EXPECT_EQ(g->mf_CompletedAniamtionCount, g->mf_TotalAniamtionCount + 1);

  // The path ends where it starts, so the final position alone could not tell a walk from standing
  // still. The widest distance in x is kept for that reason.
  float widest = 0.0f;
  const double start = now();
  // The walk lasts 20 s. The loop stops about two frames short of that, and the three frames after
  // it carry the goat over the end and into a new cycle.
  while (now() - start < 20.0 - 2 * kFrame) {
    Step();
    widest = std::max(widest, std::abs(At(parts.goats[0]).x - stand.x));
  }
  EXPECT_GT(widest, 2.0f) << "out to one side and back";
  EXPECT_EQ(g->mf_CompletedAniamtionCount, g->mf_TotalAniamtionCount + 1) << "still walking";
  RunFor(3 * kFrame);
  ExpectNear(At(parts.goats[0]), stand);
  EXPECT_EQ(g->mf_CompletedAniamtionCount, 1) << "a new cycle started";
  EXPECT_GE(g->mf_TotalAniamtionCount, 3);
  EXPECT_LE(g->mf_TotalAniamtionCount, 6);
}

// A goat built here, with idle clips of one length.
class OneGoatTest : public MenuPagesTest {
 protected:
  // All four idle clips get the same length, so the time between steps does not depend on which
  // one is drawn. The fields have to be set before the next Step(), in which the component's Start
  // runs and plays the first idle.
  MenuGoatManager* Make(float clipLength, int id) {
    eng::GameObject* o = engine.CreateObject("TestGoat");
    auto* clips = o->AddComponent<eng::Animation>();
    for (const char* n : {"a", "b", "c", "d"}) clips->AddClip(eng::AnimationClip::Make(n, clipLength));
    clips->AddClip(eng::AnimationClip::Make("w", 1.0f, eng::WrapMode::Loop));
    auto* g = o->AddComponent<MenuGoatManager>();
    g->mi_GoatID = id;
    g->m_Animtion = clips;
    g->idleAnimation1 = "a";
    g->idleAnimation2 = "b";
    g->eatAnimtion = "c";
    g->roarAniamtion = "d";
    g->walkAniamtion = "w";
    g->mf_EatSpeed = 2.0f;
    return g;
  }
};

// A clip of 1.0 s gives a step after 0.85 s, which is 54.4 frames; steps fall only on whole
// frames, hence the tolerance of one frame. The goat's id is 4 while goat 1 is selected, so no
// walk comes between the idles. The comparison starts at the second step and so leaves out the
// first gap.
TEST_F(OneGoatTest, EachIdleStepComesAClipLengthLess015sAfterTheLast) {
  Load();
  menu->mi_SelectedGoatID = 1;
  MenuGoatManager* g = Make(1.0f, 4);
  std::vector<double> steps;
  int last = -1;
  while (steps.size() < 6) {
    Step();
    if (g->mf_CompletedAniamtionCount != last) steps.push_back(now());
    last = g->mf_CompletedAniamtionCount;
  }
  for (size_t i = 1; i + 1 < steps.size(); ++i) EXPECT_NEAR(steps[i + 1] - steps[i], 0.85, kFrame + 1e-9);
}

// 0.1 s less the margin of 0.15 s is below zero. The wait must then end at once, neither hanging
// nor skipping the step.
TEST_F(OneGoatTest, AnIdleShorterThanTheMarginStepsInTheNextFrame) {
  Load();
  menu->mi_SelectedGoatID = 1;
  MenuGoatManager* g = Make(0.1f, 4);
  Step();  // Start: the first idle
  const int first = g->mf_CompletedAniamtionCount;
  Step();
  EXPECT_NE(g->mf_CompletedAniamtionCount, first);
}

TEST_F(OneGoatTest, AWalkWithoutItsPathGoesBackToTheIdles) {
  Load();
  // Selected and tested goat are the same here, so the goat does try to walk once its idles are
  // through.
  menu->mi_SelectedGoatID = 7;
  MenuGoatManager* g = Make(0.5f, 7);  // there is no "Goat7Path1" or "Goat7Path2"
  RunFor(5.0);
  EXPECT_TRUE(engine.log().Contains("has no path"));
  // A walk would hold the count at the total plus one; a count within the total shows that the
  // goat is idling again.
  EXPECT_LE(g->mf_CompletedAniamtionCount, g->mf_TotalAniamtionCount);
}

class GoatHeadTest : public MenuPagesTest {
 protected:
  void SetUp() override {
    Load();
    head = parts.goatHead->GetComponent<game::GoatHeadAnimationHandler>();
    animator = parts.goatHead->GetComponent<eng::Animator>();
    renderer = parts.goatHead->GetComponent<eng::MeshRenderer>();
  }
  game::GoatHeadAnimationHandler* head = nullptr;
  eng::Animator* animator = nullptr;
  eng::MeshRenderer* renderer = nullptr;
};

TEST_F(GoatHeadTest, StartsWithItsAnimatorOff) {
  EXPECT_EQ(game::GoatHeadAnimationHandler::Instance.get(), head);
  EXPECT_EQ(head->m_Animator.get(), animator);
  EXPECT_FALSE(animator->enabled());
}

// The value 10 is set at once and starts the way out; hiding waits 0.5 s so that it can be seen.
// The prop is still drawn after 30 frames and gone after 33, with IdelNo back at 0 and the
// animator off, as at the start.
TEST_F(GoatHeadTest, DisableGoesOutThenHidesAfterHalfASecond) {
  head->EnableAnimator();
  RunFor(0.5);
  head->DisableAniamtor();
  EXPECT_EQ(animator->GetInteger("IdelNo"), 10);
  RunFor(0.5 - 2 * kFrame);
  EXPECT_TRUE(renderer->enabled());
  RunFor(3 * kFrame);
  EXPECT_EQ(animator->GetInteger("IdelNo"), 0);
  EXPECT_FALSE(renderer->enabled());
  EXPECT_FALSE(animator->enabled());
}

// The renderer is switched off first to stand for a head hidden earlier. Renderer and animator
// come on at once, but the value 100 follows only after 0.3 s: not yet at 18 frames (0.281 s), set
// at 21 (0.328 s).
TEST_F(GoatHeadTest, EnableShowsAndComesInAfter03s) {
  renderer->SetEnabled(false);
  head->EnableAnimator();
  EXPECT_TRUE(renderer->enabled());
  EXPECT_TRUE(animator->enabled());
  RunFor(0.3 - 2 * kFrame);
  EXPECT_NE(animator->GetInteger("IdelNo"), 100);
  RunFor(3 * kFrame);
  EXPECT_EQ(animator->GetInteger("IdelNo"), 100);
}

// Comparing whole sets checks both sides: each pose from 0 to 5 turns up, and no other value does,
// such as the 10 and 100 used for going out and coming in. With 200 even draws from six poses,
// missing one by chance is practically impossible.
TEST_F(GoatHeadTest, IdleChangeDrawsPosesZeroToFive) {
  head->EnableAnimator();
  Step();
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) {
    head->GoatHeadAniamtionChange();
    seen.insert(animator->GetInteger("IdelNo"));
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5}));
}

}  // namespace
}  // namespace menupages
