// Character select: buying and playing through the 3D play-or-buy button,
// swipes, the highlight, the button's face, the group slides and the direct
// ways to "Menu" and "StorePage".
#include "HorseFixture.h"
#include "engine/core/MeshRenderer.h"
#include "engine/ui/ScreenText.h"
#include "game/core/GameEnums.h"

namespace horse {
namespace {

using game::characterSelTween;
using game::GameEnums;

class CharacterTest : public HorseTest {
 protected:
  void LoadSelect() {
    Load("characterSelection");
    sel = engine.FindObjectOfType<characterSelTween>();
    ASSERT_NE(sel, nullptr);
  }
  void Swipe(glm::vec2 from, glm::vec2 to) {
    Down(from);
    MoveTo(to);
    Up(to);
  }
  float ScaleOf(int character) { return Obj("Ch" + std::to_string(character))->transform().localScale().x; }
  bool LabelsShown(int character) {
    return Obj("Price" + std::to_string(character))->activeSelf() &&
           Obj("Title" + std::to_string(character))->activeSelf();
  }
  std::string Face() { return Obj("playOrBuys")->GetComponent<eng::MeshRenderer>()->texture; }

  characterSelTween* sel = nullptr;
};

TEST_F(CharacterTest, PlayOrBuySpendsTheWalletOnlyForALockedCharacterItCanPay) {
  struct Case {
    int coins, count, index;
    int coinsAfter, countAfter;
    const char* selected;  // null: nothing happens, no hand-off
  };
  const Case cases[] = {
      {0, 0, 1, 0, 0, nullptr},
      {9999, 0, 1, 9999, 0, nullptr},
      {10000, 0, 1, 0, 1, "Player2"},
      {5, 4, 2, 5, 4, "Player3"},
      {100000, 0, 4, 0, 4, "Player5"},
      {0, 0, 0, 0, 0, "Player1"},
      {300000, 6, 6, 300000, 6, "Player7"},
      {299999, 5, 6, 299999, 5, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("coins " + std::to_string(c.coins) + " count " + std::to_string(c.count) + " index " +
                 std::to_string(c.index));
    prefs().SetInt(GameEnums::Coins, c.coins);
    prefs().SetInt(GameEnums::TotalUnlockedChars, c.count);
    characterSelTween::charSelected = "before";
    GV::g_sSceneToBeLoaded = "GoatSelectionScene";
    LoadSelect();
    characterSelTween::index = c.index;
    RunFor(1.0);  // the camera glides to the character
    Tap(SeenAt("playOrBuys"));
    EXPECT_EQ(prefs().GetInt(GameEnums::Coins), c.coinsAfter);
    EXPECT_EQ(prefs().GetInt(GameEnums::TotalUnlockedChars), c.countAfter);
    EXPECT_GE(prefs().GetInt(GameEnums::Coins), 0);
    if (c.selected) {
      EXPECT_EQ(characterSelTween::charSelected, c.selected);
      EXPECT_EQ(engine.activeSceneName(), "LoadingScene");
      EXPECT_EQ(GV::g_sSceneToBeLoaded, "Game");
      EXPECT_EQ(game::Loading::levelName, "Game");
    } else {
      EXPECT_EQ(characterSelTween::charSelected, "before");
      EXPECT_EQ(engine.activeSceneName(), "characterSelection");
    }
  }
}

TEST_F(CharacterTest, OnlyANearlyHorizontalSwipeStepsAndNeverPastTheEnds) {
  struct Case {
    int index;
    glm::vec2 delta;
    int after;
  };
  const float c30 = 400.0f * std::cos(glm::radians(30.0f)), s30 = 400.0f * std::sin(glm::radians(30.0f));
  const float c29 = 400.0f * std::cos(glm::radians(29.0f)), s29 = 400.0f * std::sin(glm::radians(29.0f));
  const Case cases[] = {
      {3, {0, 0}, 3},     // a release at the press point
      {3, {-400, 0}, 4},  // left shows the next one
      {3, {400, 0}, 2},   // right the previous one
      {3, {-c29, s29}, 4},
      {3, {c29, -s29}, 2},
      {3, {-c30, s30 + 1.0f}, 3},  // 30 degrees off and more: no step
      {3, {c30, -s30 - 1.0f}, 3},
      {3, {0, 400}, 3},
      {6, {-400, 0}, 6},  // left at character 7
      {0, {400, 0}, 0},   // right at character 1
  };
  LoadSelect();
  for (const Case& c : cases) {
    SCOPED_TRACE("index " + std::to_string(c.index) + " swipe " + std::to_string(c.delta.x) + "," +
                 std::to_string(c.delta.y));
    characterSelTween::index = c.index;
    // Presses start above or below the characters, where the pick ray finds nothing.
    const glm::vec2 from{640.0f - c.delta.x / 2, c.delta.y > 0 ? 60.0f : 760.0f};
    Swipe(from, from + c.delta);
    EXPECT_EQ(characterSelTween::index, c.after);
    EXPECT_TRUE(log().HasLine(std::to_string(c.after) + " : index"));
  }
}

TEST_F(CharacterTest, PickingACharacterHighlightsItAndResetsOnlyItsNeighbours) {
  LoadSelect();
  EXPECT_FLOAT_EQ(ScaleOf(1), 2.0f);
  EXPECT_FALSE(LabelsShown(2));  // character 2's labels start hidden
  // The camera glides to character 6's anchor, where "Ch6" is in view.
  characterSelTween::index = 5;
  RunFor(1.5);
  Obj("Ch5")->transform().SetLocalScale(glm::vec3(2.0f));
  Obj("Ch7")->transform().SetLocalScale(glm::vec3(2.0f));
  Tap(SeenAt("Ch6"));
  EXPECT_EQ(characterSelTween::index, 5);
  EXPECT_TRUE(log().Contains("hit.transform.name Ch6"));
  EXPECT_FLOAT_EQ(ScaleOf(5), 1.0f);
  EXPECT_FLOAT_EQ(ScaleOf(7), 1.0f);
  EXPECT_FLOAT_EQ(ScaleOf(6), 2.0f);
  EXPECT_TRUE(LabelsShown(6));
  EXPECT_FALSE(LabelsShown(5));
  EXPECT_FALSE(LabelsShown(7));
  EXPECT_FLOAT_EQ(ScaleOf(1), 2.0f);  // far away: untouched
  EXPECT_TRUE(LabelsShown(1));
}

TEST_F(CharacterTest, TheButtonShowsTheBuyFaceWhileTheCountIsBelowTheIndex) {
  prefs().SetInt(GameEnums::TotalUnlockedChars, 2);
  LoadSelect();
  for (int i : {0, 1, 2, 3, 6}) {
    characterSelTween::index = i;
    Step();
    EXPECT_EQ(Face(), i > 2 ? "BuyButton" : "PlayButton") << i;
  }
}

TEST_F(CharacterTest, NxtAndPrevSlideTheGroupWithinTheirBounds) {
  LoadSelect();
  eng::GameObject* group = Obj("CharGroup");
  for (int press = 1; press <= 6; ++press) {
    Tap(SeenAt("Nxt"));
    RunFor(0.2);
  }
  EXPECT_EQ(sel->clickCount, 4);  // slides only while below totallevels - 1
  EXPECT_FLOAT_EQ(group->transform().position().x, -4.0f);
  Tap(SeenAt("Prev"));
  RunFor(0.2);
  EXPECT_EQ(sel->clickCount, 3);
  EXPECT_FLOAT_EQ(group->transform().position().x, -3.0f);
  for (int press = 1; press <= 4; ++press) {
    Tap(SeenAt("Prev"));
    RunFor(0.2);
  }
  EXPECT_EQ(sel->clickCount, 0);
  EXPECT_FLOAT_EQ(group->transform().position().x, 0.0f);
}

TEST_F(CharacterTest, HomeAndStoreLoadTheirScenesWithoutTheLoadingScene) {
  struct Case {
    const char* button;
    bool screen;
    const char* scene;
  };
  for (const Case& c : {Case{"home", false, "Menu"}, Case{"homeBtn", true, "Menu"},
                        Case{"StoreButton", false, "StorePage"}}) {
    SCOPED_TRACE(c.button);
    LoadSelect();
    Tap(c.screen ? CentreOf(c.button) : SeenAt(c.button));
    EXPECT_EQ(engine.activeSceneName(), c.scene);
  }
  EXPECT_TRUE(log().HasLine("home"));
}

TEST_F(CharacterTest, TheStartSizesTheCoinsAndTheHomeButtonByTheScreenWidth) {
  prefs().SetInt(GameEnums::Coins, 12345);
  engine.screen().width = 1000;
  LoadSelect();
  auto* coins = Obj("TotalCoins")->GetComponent<eng::ScreenText>();
  EXPECT_EQ(coins->text, "12345");
  EXPECT_EQ(coins->fontSize, 55);
  EXPECT_EQ(Obj("homeBtn")->GetComponent<eng::ScreenTexture>()->pixelInset, eng::Rect(0, 0, 100, 100));
  EXPECT_EQ(characterSelTween::index, 0);
}

// A scene with six characters: the start names the short lists once, and
// character 7's index only skips what needs its entries.
TEST_F(CharacterTest, ShortSceneDataIsNamedAndNeverReadOutOfRange) {
  ASSERT_TRUE(engine.LoadSceneNow("characterSelection"));
  sel = engine.FindObjectOfType<characterSelTween>();
  for (auto* list : {&sel->place, &sel->MainChars, &sel->priceArray, &sel->titleArray}) list->pop_back();
  Step();
  for (const char* what : {"place", "MainChars", "priceArray", "titleArray"})
    EXPECT_TRUE(log().HasLine(std::string("characterSelTween: ") + what + " holds 6 of 7 entries")) << what;
  characterSelTween::index = 5;
  RunFor(1.0);
  Swipe({840, 60}, {440, 60});  // to index 6: no anchor, no character
  EXPECT_EQ(characterSelTween::index, 6);
  const glm::vec3 cam = Obj("Main Camera")->transform().position();
  RunFor(0.5);
  ExpectNear(Obj("Main Camera")->transform().position(), cam);  // it stays where it was
  EXPECT_FLOAT_EQ(ScaleOf(6), 1.0f);
  EXPECT_FALSE(log().Contains("Exception"));
}

}  // namespace
}  // namespace horse
