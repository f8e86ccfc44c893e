// The menu camera: flights between the anchors, depth moves between goats,
// and a flight that cuts a depth move short.
#include "MenuPagesFixture.h"
#include "engine/anim/Animation.h"
#include "game/menu/MenuPageCameraScript.h"

namespace menupages {
namespace {

using game::eCURRENTPAGE;
using game::MenuPageCameraScript;

class CameraTest : public MenuPagesTest {
 protected:
  // The page is activated without a camera flight, so a test that needs the camera at an anchor
  // has to fly it there first.
  void SetUp() override {
    Load();
    cam = parts.cameraScript;
    parts.goatPage->SetActive(true);
    RunFor(1.6);  // the goat page's entry is over: the lock is free
  }
  // The script hides things by switching off their texture, not the object, so activeSelf() would
  // not tell.
  bool On(const eng::GameObject* o) { return o->GetComponent<eng::ScreenTexture>()->enabled(); }
  bool ArrowsOn() { return On(parts.prevButton) && On(parts.nextButton); }
  float Z() { return At(parts.camera).z; }
  eng::TweenService& tweens() { return *engine.GetService<eng::TweenService>(); }

  MenuPageCameraScript* cam = nullptr;
};

// A flight takes 2.5 s, or 160 frames. The first two runs add up to 64 + 92 = 156 frames, where
// the tween must still exist; five more make 161, where it must be gone and the camera exactly on
// the anchor. The sway animation is off for the goat page and back on for the menu as soon as the
// flight is ordered, not when it lands.
TEST_F(CameraTest, FlightsLandOnTheirAnchorsIn25Seconds) {
  auto* sway = parts.camera->GetComponent<eng::Animation>();
  cam->rotateCameraBasedOnButtonClick(glm::vec3(0.0f, -30.0f, 0.0f), eCURRENTPAGE::GoatSelection);
  EXPECT_TRUE(engine.log().HasLine("GoatSelectionCAmera"));
  EXPECT_FALSE(sway->enabled());
  ExpectNear(cam->_newPos, At(parts.goatAnchor));
  RunFor(1.0);
  EXPECT_GT(glm::distance(At(parts.camera), At(parts.goatAnchor)), 0.05f);
  RunFor(1.5 - 4 * kFrame);
  EXPECT_TRUE(engine.GetService<eng::TweenService>()->Count(parts.camera) > 0) << "still flying";
  RunFor(5 * kFrame);
  EXPECT_EQ(engine.GetService<eng::TweenService>()->Count(parts.camera), 0);
  ExpectNear(At(parts.camera), At(parts.goatAnchor));
  ExpectNear(parts.camera->transform().eulerAngles(), parts.goatAnchor->transform().eulerAngles(), 1e-3f);

  cam->rotateCameraBasedOnButtonClick(glm::vec3(0.0f), eCURRENTPAGE::Menu);
  EXPECT_TRUE(engine.log().HasLine("MenuCAmera"));
  EXPECT_TRUE(sway->enabled());
  RunFor(2.6);
  ExpectNear(At(parts.camera), At(parts.menuAnchor));
  ExpectNear(parts.camera->transform().eulerAngles(), parts.menuAnchor->transform().eulerAngles(), 1e-3f);
}

// Each round first starts a flight to the menu, so that there is a tween to stop. The camera must
// then stay where it was cut after 0.5 s, while mNextPage still takes the requested page.
TEST_F(CameraTest, FlightForAnyOtherPageOnlyStopsTheCamera) {
  for (eCURRENTPAGE page :
       {eCURRENTPAGE::Theme, eCURRENTPAGE::Settings, eCURRENTPAGE::Gift, eCURRENTPAGE::Mode}) {
    cam->rotateCameraBasedOnButtonClick(glm::vec3(0.0f), eCURRENTPAGE::Menu);
    RunFor(0.5);
    const glm::vec3 here = At(parts.camera);
    cam->rotateCameraBasedOnButtonClick(glm::vec3(0.0f), page);
    EXPECT_EQ(tweens().Count(parts.camera), 0) << game::PageName(page);
    RunFor(0.5);
    ExpectNear(At(parts.camera), here);
    EXPECT_EQ(cam->mNextPage, page);
  }
}

TEST_F(CameraTest, DepthMoveToTheNextGoatSwitchesPanelsAndReleasesTheLock) {
  // Puts the camera at the goat anchor, whose depth of 123.29 is the start of the move to goat 2.
  cam->rotateCameraBasedOnButtonClick(glm::vec3(0.0f), eCURRENTPAGE::GoatSelection);
  RunFor(2.6);
  ASSERT_FLOAT_EQ(Z(), 123.29f);
  const glm::vec2 xy(At(parts.camera));

  GV::g_bIsAnimationAvaliable = true;  // as the goat choice sets it
  cam->moveCameraOnGoatChange(1, 2);
  EXPECT_EQ(cam->horseid, 1);
  EXPECT_FALSE(ArrowsOn());
  EXPECT_FALSE(On(parts.goatDetails[0]));
  EXPECT_FALSE(On(parts.goatDetails[1]));

  // The move lasts 2.0 s, or 128 frames: after 125 the camera is still short of 119.0 with arrows
  // and lock unchanged, and after 129 all of them have switched. The new goat's panel comes on
  // only at the end, though both panels went off at the start.
  RunFor(2.0 - 3 * kFrame);
  EXPECT_GT(Z(), 119.0f);
  EXPECT_TRUE(GV::g_bIsAnimationAvaliable);
  EXPECT_FALSE(ArrowsOn());
  RunFor(4 * kFrame);
  EXPECT_FLOAT_EQ(Z(), 119.0f);
  EXPECT_FLOAT_EQ(At(parts.camera).x, xy.x) << "only the depth moves";
  EXPECT_FLOAT_EQ(At(parts.camera).y, xy.y);
  EXPECT_TRUE(ArrowsOn());
  EXPECT_TRUE(On(parts.goatDetails[1]));
  EXPECT_FALSE(On(parts.goatDetails[0]));
  EXPECT_FALSE(GV::g_bIsAnimationAvaliable);
}

// Goats count from 1 and campos from 0, so goat 2 stops at campos[1]. Each run of 2.1 s outlasts
// the 2.0 s move, so that no move is cut by the next; the last literal ties the table's end to a
// known depth.
TEST_F(CameraTest, DepthStopPerGoat) {
  for (int goat = 2; goat <= 5; ++goat) {
    cam->moveCameraOnGoatChange(goat - 1, goat);
    RunFor(2.1);
    EXPECT_FLOAT_EQ(Z(), cam->campos[static_cast<size_t>(goat - 1)]);
  }
  EXPECT_FLOAT_EQ(Z(), 105.7f);
}

// A cut move must not leave its end undone, since its end is what shows the arrows and the panel
// and frees the lock. The new flight therefore jumps to the goal first: cut at 0.5 s on the way
// from goat 1 to goat 3, the depth is 114.6 at once, and only then does the flight itself begin
// or, for the theme page, the camera stop.
TEST_F(CameraTest, FlightThatCutsADepthMoveFinishesItFirst) {
  for (eCURRENTPAGE page : {eCURRENTPAGE::Menu, eCURRENTPAGE::Theme}) {
    cam->rotateCameraBasedOnButtonClick(glm::vec3(0.0f), eCURRENTPAGE::GoatSelection);
    RunFor(2.6);
    cam->moveCameraOnGoatChange(1, 3);
    GV::g_bIsAnimationAvaliable = true;
    RunFor(0.5);
    ASSERT_TRUE(cam->depthMoveRunning());

    cam->rotateCameraBasedOnButtonClick(glm::vec3(0.0f), page);
    EXPECT_FALSE(cam->depthMoveRunning());
    EXPECT_FLOAT_EQ(Z(), 114.6f) << "the depth of goat 3, " << game::PageName(page);
    EXPECT_TRUE(ArrowsOn());
    EXPECT_TRUE(On(parts.goatDetails[2]));
    EXPECT_FALSE(GV::g_bIsAnimationAvaliable) << "the lock is not left set";
    RunFor(2.6);
    // For the menu the flight goes on to its anchor, depth included. For the theme page nothing
    // moves after the jump, so the camera keeps the goat anchor's x and y with the depth of goat
    // 3.
    ExpectNear(At(parts.camera), page == eCURRENTPAGE::Menu
                                     ? At(parts.menuAnchor)
                                     : glm::vec3(At(parts.goatAnchor).x, At(parts.goatAnchor).y, 114.6f));
    cam->moveCameraOnGoatChange(3, 1);  // back to goat 1 for the next round
    RunFor(2.1);
  }
}

// A goat change while the camera still flies to an anchor (a tap on Next
// soon after the goat page's entry): the flight's turn goes on, and the
// camera still reaches the anchor's x and y while its depth goes to the new
// goat's stop, instead of halting where the flight was cut.
TEST_F(CameraTest, ADepthMoveDuringAFlightStillLandsOnTheAnchorsXAndY) {
  for (eCURRENTPAGE page : {eCURRENTPAGE::GoatSelection, eCURRENTPAGE::Menu}) {
    const eng::GameObject* anchor = page == eCURRENTPAGE::Menu ? parts.menuAnchor : parts.goatAnchor;
    // Starts from the other anchor, so that the flight has a real distance to cover in each round.
    parts.camera->transform().SetPosition(
        At(page == eCURRENTPAGE::Menu ? parts.goatAnchor : parts.menuAnchor));
    cam->rotateCameraBasedOnButtonClick(glm::vec3(0.0f), page);
    RunFor(0.4);
    // Guards the test itself: if the camera were already near the anchor in x and y, the checks
    // below would pass without showing that the flight went on.
    ASSERT_GT(glm::distance(glm::vec2(At(parts.camera)), glm::vec2(At(anchor))), 0.5f);

    GV::g_bIsAnimationAvaliable = true;
    cam->moveCameraOnGoatChange(1, 2);
    // The flight started 0.4 s earlier, so this run ends 2.6 s after its start, past its 2.5 s,
    // and 0.2 s past the end of the depth move.
    RunFor(2.2);
    EXPECT_NEAR(At(parts.camera).x, At(anchor).x, 1e-4f) << game::PageName(page);
    EXPECT_NEAR(At(parts.camera).y, At(anchor).y, 1e-4f) << game::PageName(page);
    EXPECT_FLOAT_EQ(Z(), 119.0f) << game::PageName(page);
    ExpectNear(parts.camera->transform().eulerAngles(), anchor->transform().eulerAngles(), 1e-3f);
    EXPECT_FALSE(GV::g_bIsAnimationAvaliable);
    EXPECT_TRUE(ArrowsOn());

    cam->moveCameraOnGoatChange(2, 1);  // back to goat 1 for the next round
    RunFor(2.1);
  }
}

// Without a depth to cover there would be no end of a move to bring the arrows back, so the call
// must leave them on and start no tween.
TEST_F(CameraTest, MovingToTheSameGoatChangesNothing) {
  cam->moveCameraOnGoatChange(2, 2);
  EXPECT_TRUE(ArrowsOn());
  EXPECT_FALSE(cam->depthMoveRunning());
  EXPECT_EQ(tweens().Count(parts.camera), 0);
}

TEST_F(CameraTest, CallableByNameAsTheControllerCallsIt) {
  cam->rotateCameraBasedOnButtonClick(glm::vec3(0.0f), eCURRENTPAGE::GoatSelection);
  RunFor(2.6);
  // By name: the page as a number, the goat alone (from the goat it last moved to).
  ASSERT_TRUE(engine.Call(*cam, "moveCameraOnGoatChange", eng::Arg(2)));
  RunFor(2.1);
  EXPECT_FLOAT_EQ(Z(), 119.0f);
  EXPECT_TRUE(On(parts.goatDetails[1]));
  // With one argument the goat to leave is the one last moved to, here goat 2, so it is
  // goatDetails[1] that goes off.
  ASSERT_TRUE(engine.Call(*cam, "moveCameraOnGoatChange", eng::Arg(4)));
  EXPECT_FALSE(On(parts.goatDetails[1])) << "the previous goat's panel goes off";
  RunFor(2.1);
  EXPECT_FLOAT_EQ(Z(), 110.0f);

  // Finishing by name 0.3 s into a 2.0 s move must give the same result as letting it run out: the
  // depth of goat 5, its panel, the arrows and no tween left on the camera.
  ASSERT_TRUE(engine.Call(*cam, "moveCameraOnGoatChange", eng::Arg(5)));
  RunFor(0.3);
  ASSERT_TRUE(engine.Call(*cam, "FinishDepthMove"));  // before someone else removes the camera's tweens
  EXPECT_FLOAT_EQ(Z(), 105.7f);
  EXPECT_TRUE(On(parts.goatDetails[4]));
  EXPECT_TRUE(ArrowsOn());
  EXPECT_EQ(tweens().Count(parts.camera), 0);

  ASSERT_TRUE(
      engine.Call(*cam, "rotateCameraBasedOnButtonClick", eng::Arg(static_cast<int>(eCURRENTPAGE::Menu))));
  EXPECT_EQ(cam->mNextPage, eCURRENTPAGE::Menu);
  // Set by hand, so that the release by the call below can be seen.
  GV::g_bIsAnimationAvaliable = true;
  ASSERT_TRUE(engine.Call(*cam, "RequestToCameraMovement"));
  EXPECT_FALSE(GV::g_bIsAnimationAvaliable);
  EXPECT_EQ(MenuPageCameraScript::mInstance(), cam);
}

}  // namespace
}  // namespace menupages
