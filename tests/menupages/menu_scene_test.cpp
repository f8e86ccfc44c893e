// The pages and the 3D set inside the real menu scene, driven by the real
// menu controller: taps on the goat arrows and the theme strip arrows, and a
// back key in the middle of a camera move, and the carousel of boards.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/ui/ScreenTexture.h"
#include "game/core/GlobalVariables.h"
#include "game/core/World.h"
#include "game/menu/GoatMenuHandler.h"
#include "game/menu/MenuGoatManager.h"
#include "game/menu/MenuPageCameraScript.h"
#include "game/menu/SwipeHandler.h"
#include "game/menu/SwipeManager.h"
#include "scenes/Scenes.h"

namespace menupages {
namespace {

using GV = game::GlobalVariables;

// Loads the real GoatSelectionScene into an engine, feeds it touch, key and mouse events, and
// checks where the camera, the pages and the boards end up. SetUp first runs three seconds of
// frames, so a test starts from an idle goat page with the input lock off. Events go into the
// engine's input queue and are followed by stepped frames, which is why the helpers alternate
// pushes and frames. The menu keeps state in process-wide globals; the fixture saves them when it
// is constructed and puts them back when it is destroyed.
class MenuSceneTest : public ::testing::Test {
 protected:
  // A power of two is exact in binary, so adding up many steps brings no rounding drift.
  static constexpr double kDt = 1.0 / 64.0;

  // The world has to be set and the scenes registered before SetUp asks for a scene by name.
  MenuSceneTest() {
    game::SetWorld(&engine);
    scenes::RegisterAll(engine);
  }
  // This body runs before the engine member is destroyed, so the world is already null during the
  // engine's teardown. isRetryPress goes to false, not to a saved value.
  ~MenuSceneTest() override {
    GV::g_bIsAnimationAvaliable = saved_.lock;
    GV::mGameTheme = saved_.theme;
    GV::mGamePlayMode = saved_.mode;
    GV::g_iCurrentGoatSelected = saved_.goat;
    GV::g_sSceneToBeLoaded = saved_.scene;
    game::GoatMenuHandler::isRetryPress = false;
    game::SetWorld(nullptr);
  }

  void SetUp() override {
    ASSERT_TRUE(engine.LoadSceneNow("GoatSelectionScene"));
    menu = game::GoatMenuHandler::Instance();
    ASSERT_NE(menu, nullptr);
    cam = game::MenuPageCameraScript::mInstance();
    ASSERT_NE(cam, nullptr);
    Seconds(3.0);  // the start's flight and the goat page's entry are over
    ASSERT_FALSE(GV::g_bIsAnimationAvaliable);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kDt);
  }
  // Rounds to the nearest whole frame: 0.2 s is 12.8 frames and runs 13, 0.6 s is 38.4 frames and
  // runs 38.
  void Seconds(double s) { Frames(static_cast<int>(s / kDt + 0.5)); }
  eng::GameObject* Obj(const std::string& name) { return engine.FindIncludingInactive(name); }
  bool TextureOn(const std::string& name) { return Obj(name)->GetComponent<eng::ScreenTexture>()->enabled(); }
  // The rectangle is read at the moment of the tap, so a moving element is hit where it is then.
  // Down and up go into separate frames, so a tap costs two frames. Nothing here checks that the
  // texture is shown.
  void Tap(const std::string& name) {
    const glm::vec2 at = Obj(name)->GetComponent<eng::ScreenTexture>()->GetScreenRect().center();
    engine.input().Push({eng::InputEvent::Type::TouchDown, 0, at});
    Frames(1);
    engine.input().Push({eng::InputEvent::Type::TouchUp, 0, at});
    Frames(1);
  }
  void BackKey() {
    engine.input().Push({eng::InputEvent::Type::KeyDown, 0, {}, "Escape"});
    Frames(1);
    engine.input().Push({eng::InputEvent::Type::KeyUp, 0, {}, "Escape"});
    Frames(1);
  }
  float Z() { return cam->transform()->position().z; }

  eng::Engine engine;
  game::GoatMenuHandler* menu = nullptr;
  game::MenuPageCameraScript* cam = nullptr;

 private:
  // The default initializers read the globals while the fixture is being constructed, before the
  // scene load can change them.
  struct Saved {
    bool lock = GV::g_bIsAnimationAvaliable;
    game::eGAME_THEME theme = GV::mGameTheme;
    game::eGAMEPLAY_MODE mode = GV::mGamePlayMode;
    int goat = GV::g_iCurrentGoatSelected;
    std::string scene = GV::g_sSceneToBeLoaded;
  } saved_;
};

TEST_F(MenuSceneTest, StartShowsGoat1FromItsDepthStop) {
  EXPECT_TRUE(Obj("mg_GoatSelectionHandler")->activeSelf());
  EXPECT_FLOAT_EQ(Z(), 123.29f);
  EXPECT_TRUE(TextureOn("GoatDetails1"));
  EXPECT_FALSE(TextureOn("GoatDetails2"));
  EXPECT_FALSE(Obj("mg_PrevButton")->activeSelf()) << "goat 1 has no Prev";
}

TEST_F(MenuSceneTest, NextSlidesTheCameraToGoat2AndFreesTheInputAtTheEnd) {
  Tap("mg_NextButton");
  Seconds(0.2);  // the press animation, then the dispatch
  EXPECT_EQ(menu->mi_SelectedGoatID, 2);
  // True means that input is locked: the slide holds it until the camera has arrived.
  EXPECT_TRUE(GV::g_bIsAnimationAvaliable);
  EXPECT_FALSE(TextureOn("mg_NextButton"));
  EXPECT_FALSE(TextureOn("GoatDetails1"));
  Seconds(2.0);
  EXPECT_FLOAT_EQ(Z(), 119.0f);
  EXPECT_TRUE(TextureOn("mg_NextButton"));
  EXPECT_TRUE(TextureOn("mg_PrevButton"));
  EXPECT_TRUE(TextureOn("GoatDetails2"));
  EXPECT_FALSE(GV::g_bIsAnimationAvaliable);
}

// The key comes about 0.7 s into the slide. Two frames later the camera must already stand at 119
// with the arrows and details back, as if the slide had run out; the page change follows within a
// second.
TEST_F(MenuSceneTest, BackKeyDuringTheSlideFinishesItBeforeLeaving) {
  Tap("mg_NextButton");
  Seconds(0.7);
  ASSERT_TRUE(cam->depthMoveRunning());
  BackKey();
  EXPECT_FLOAT_EQ(Z(), 119.0f);
  EXPECT_TRUE(TextureOn("mg_NextButton"));
  EXPECT_TRUE(TextureOn("mg_PrevButton"));
  EXPECT_TRUE(TextureOn("GoatDetails2"));
  Seconds(1.0);
  EXPECT_FALSE(Obj("mg_GoatSelectionHandler")->activeSelf());
  EXPECT_TRUE(Obj("LevelselectionPage")->activeSelf());
}

TEST_F(MenuSceneTest, QuickTapsOnTheThemeArrowsStopAtTheStripsEnds) {
  // The tag has to be in place before the call; the two together bring up the theme page without
  // tapping through the menu.
  menu->_pbuttonClicked = "ThemeSelectionBackButton";
  menu->moveToPreviousPage();
  Seconds(1.0);
  GV::g_bIsAnimationAvaliable = false;
  eng::GameObject* strip = Obj("mg_ThemesParent");
  ASSERT_EQ(strip->transform().position().x, 0.0f);
  // Three taps take six frames, less than 0.1 s. One step is -0.81, so if each tap counted the
  // strip would be sent to -2.43.
  Tap("mg_RightArrow");
  Tap("mg_RightArrow");  // while the strip is on its way
  Tap("mg_RightArrow");
  Seconds(0.6);
  EXPECT_FLOAT_EQ(menu->themePos, -0.81f);
  EXPECT_EQ(strip->transform().position().x, -0.81f);
  EXPECT_FALSE(TextureOn("mg_RightArrow"));
  Tap("mg_LeftArrow");
  Tap("mg_LeftArrow");
  Seconds(0.6);
  EXPECT_EQ(menu->themePos, 0.0f);
  EXPECT_EQ(strip->transform().position().x, 0.0f);
  EXPECT_FALSE(TextureOn("mg_LeftArrow"));
}

TEST_F(MenuSceneTest, TheShownGoatWalksItsPathsAndTheOthersStay) {
  const glm::vec3 goat2 = Obj("MenuGoat2")->transform().position();
  bool walked = false;
  // Waits up to 40 s (2560 frames) and stops at the first PATH line. The assertion after it tells
  // a goat that never set off from one that walked too little.
  for (int i = 0; i < static_cast<int>(40.0 / kDt) && !walked; ++i) {
    Frames(1);
    walked = engine.log().HasLine("PATH");
  }
  ASSERT_TRUE(walked);
  const glm::vec3 stand = Obj("MenuGoat1")->transform().position();
  float widest = 0.0f;
  // Keeps the greatest distance over 20 s, since a path may lead back near its start and the last
  // position alone would miss the walk.
  for (int i = 0; i < static_cast<int>(20.0 / kDt); ++i) {
    Frames(1);
    widest = std::max(widest, glm::distance(Obj("MenuGoat1")->transform().position(), stand));
  }
  EXPECT_GT(widest, 2.0f);
  EXPECT_EQ(Obj("MenuGoat2")->transform().position(), goat2);
}

// The boards behind the goats ride on the swipe carousel: three in view from
// the goat page, and a drag of one slot to the left brings the next board in
// from the right, where it stays.
TEST_F(MenuSceneTest, TheBoardsBehindTheGoatsScrollOneBoardPerSlotDragged) {
  ASSERT_NE(Obj("SwipeCarousel"), nullptr);
  auto* carousel = Obj("SwipeCarousel")->GetComponent<game::SwipeManager>();
  auto* swipe = Obj("SwipeCarousel")->GetComponent<game::SwipeHandler>();
  ASSERT_TRUE(carousel && swipe);
  ASSERT_TRUE(carousel->scrolls());
  ASSERT_EQ(carousel->obj.size(), 8u);
  eng::Camera* view = eng::Camera::main(engine);
  // Projects through the main camera, so order and visibility are judged in pixels, whichever way
  // world x runs on the screen.
  auto screenX = [&](int board) {
    return view->WorldToScreenPoint(carousel->obj[static_cast<size_t>(board)]->transform().position()).x;
  };
  const float w = static_cast<float>(engine.screen().width);
  for (int i = 0; i < 3; ++i) {
    EXPECT_GT(screenX(i), 0.0f) << "board " << i;
    EXPECT_LT(screenX(i), w) << "board " << i;
  }
  EXPECT_LT(screenX(0), screenX(1));  // laid out from left to right on screen
  EXPECT_GT(screenX(3), w) << "the fourth board waits off the right edge";

  const float step = carousel->obj[0]->transform().position().x - carousel->obj[1]->transform().position().x;
  const glm::vec2 from(900.0f, 400.0f);
  engine.input().Push({eng::InputEvent::Type::MouseMove, 0, from});
  engine.input().Push({eng::InputEvent::Type::MouseDown, 0, from});
  Frames(1);
  for (int i = 1; i <= 24; ++i) {  // a slow drag of one slot's width to the left
    engine.input().Push(
        {eng::InputEvent::Type::MouseMove, 0, from - glm::vec2(swipe->partWidth * i / 24.0f, 0)});
    Frames(1);
  }
  // Ten still frames let the recent motion die out, so the release snaps by distance and is not
  // carried further like a flick.
  Frames(10);
  engine.input().Push({eng::InputEvent::Type::MouseUp, 0, from - glm::vec2(swipe->partWidth, 0)});
  Seconds(1.5);
  EXPECT_EQ(swipe->currentValue, 1);
  // Slot 1 puts board 1 at minXPos and board 0 one signed spacing beyond it.
  EXPECT_NEAR(carousel->obj[1]->transform().position().x, carousel->minXPos, 1e-3f);
  EXPECT_NEAR(carousel->obj[0]->transform().position().x, carousel->minXPos + step, 1e-3f);
  EXPECT_LT(screenX(0), 0.0f) << "the first board has gone off the left edge";
  EXPECT_GT(screenX(3), 0.0f);
  EXPECT_LT(screenX(3), w);
  EXPECT_EQ(carousel->obj[1]->transform().position().z, 88.0f) << "only x moves";
}

}  // namespace
}  // namespace menupages
