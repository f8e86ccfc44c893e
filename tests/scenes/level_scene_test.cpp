// The level scenes as the game loads them: they wake without faults, keep
// only the chosen goat, hold the props their tasks need, free the input lock
// for the HUD, and play: the goat walks into a prop, butts it and scores.
#include <algorithm>
#include <set>

#include "SceneFixture.h"
#include "engine/anim/Animation.h"
#include "engine/core/Camera.h"
#include "engine/physics/Physics.h"
#include "engine/ui/ScreenText.h"
#include "game/core/GameManager.h"
#include "game/level/goat/CharacterController1.h"
#include "game/level/flow/TaskHandler.h"
#include "scenes/LevelScenes.h"
#include "scenes/Props.h"
#include "scenes/Goats.h"
#include "scenes/Props.h"

namespace {

using game::eGAME_STATE;
using game::eGAMEPLAY_MODE;
using game::eOBJECT_TYPE;
using game::GameplayManager;

// One row describes how a level scene is entered and so what it should wake into. The tests pass
// such values to EnterLevel, step the engine in fixed frames, and read the outcome from the
// controller, the goat, the preferences and the log. The mode decides the expected state: a timed
// level opens on its briefing, free roam opens in play.
struct LevelCase {
  const char* scene;
  eGAMEPLAY_MODE mode;
  int goat;
  bool tutorialDone;
};

// Each mode appears with the tutorial done and not done. The goat differs from row to row, so a
// scene that kept the same goat whatever was chosen would fail.
const LevelCase kLevels[] = {
    {"Village_Theme", eGAMEPLAY_MODE::TIMETRAIL, 1, true},
    {"Jungle_Theme", eGAMEPLAY_MODE::TIMETRAIL, 3, false},
    {"Game", eGAMEPLAY_MODE::FREE_ROAM, 5, true},
    {"GameJungle", eGAMEPLAY_MODE::FREE_ROAM, 2, false},
};

TEST_F(SceneTest, EachLevelWakesCleanlyWithOnlyTheChosenGoat) {
  for (const LevelCase& c : kLevels) {
    SCOPED_TRACE(c.scene);
    engine.log().Clear();
    EnterLevel(c.scene, c.mode, c.goat, c.tutorialDone);
    Seconds(2.0);
    EXPECT_EQ(FaultLines(), std::vector<std::string>{});

    const auto goats = engine.FindGameObjectsWithTag("GOAT");
    ASSERT_EQ(goats.size(), 1u);
    EXPECT_EQ(goats[0]->name(), scenes::GoatName(c.goat));
    for (int n = 1; n <= 5; ++n)
      if (n != c.goat) {
        EXPECT_EQ(engine.FindIncludingInactive(scenes::GoatName(n)), nullptr) << n;
      }
    ASSERT_NE(game::CharacterController1::Instance(), nullptr);
    EXPECT_EQ(game::CharacterController1::Instance()->gameObject(), goats[0]);

    GameplayManager* gm = GameplayManager::Instance();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->mGameState,
              c.mode == eGAMEPLAY_MODE::TIMETRAIL ? eGAME_STATE::TaskState : eGAME_STATE::PlayState);
    EXPECT_EQ(gm->InGameUI->activeSelf(), c.mode == eGAMEPLAY_MODE::FREE_ROAM);
    EXPECT_EQ(gm->TaskPopUp->activeSelf(), c.mode == eGAMEPLAY_MODE::TIMETRAIL);
    for (const auto* page : {&gm->PausePage, &gm->TimeOut, &gm->LevelComplete, &gm->AchievementPopUp,
                             &gm->Instructions, &gm->dLoadingPage, &gm->TaskPageInGame})
      EXPECT_FALSE((*page)->activeSelf()) << (*page)->name();
    // Every search of the controller found its object.
    for (const auto* found :
         {&gm->JumpButton, &gm->ScoringText, &gm->GameScoreDisplay, &gm->PauseButton, &gm->AchievementButton,
          &gm->ScoringBase, &gm->TimerBase, &gm->CameraButton, &gm->pause_Close, &gm->pause_HomeButton,
          &gm->pause_RetryButton, &gm->pause_MG, &gm->TU_FB, &gm->TU_HomeButton, &gm->TU_MG,
          &gm->TU_RetryButton, &gm->CharacterEnableButton, &gm->CarEnableButton, &gm->BikeEnableButton})
      EXPECT_TRUE(*found);
    // The pause page's entry at load set the lock; its delayed release freed it.
    EXPECT_FALSE(game::GlobalVariables::g_bIsAnimationAvaliable);

    // The follow camera found its anchor and sits behind and above the goat.
    const eng::Camera* cam = eng::Camera::main(engine);
    ASSERT_NE(cam, nullptr);
    const glm::vec3 goatAt = goats[0]->transform().position();
    const glm::vec3 camAt = cam->transform()->position();
    EXPECT_LT(camAt.z, goatAt.z);
    EXPECT_GT(camAt.y, goatAt.y + 1.0f);
    EXPECT_LT(glm::distance(camAt, goatAt), 6.0f);
  }
}

TEST_F(SceneTest, PropsAreWholeRecordsOfTheirThemesKinds) {
  const std::set<std::string> kGoatTags = {"FruitBox",   "WoodenBox",   "Cart",    "Wheel",     "FruitShop",
                                           "BananaTree", "Fence",       "Pumpkin", "Cabbage",   "RedFlower",
                                           "GreenPlant", "SmallPlants", "Grapes",  "Sunflower", "Wood",
                                           "Barrel",     "Pot"};
  struct ThemeCase {
    const char* scene;
    int firstKind, lastKind, minProps;
  };
  for (const ThemeCase& t : {ThemeCase{"Village_Theme", 6, 26, 150}, ThemeCase{"Jungle_Theme", 1, 5, 1}}) {
    SCOPED_TRACE(t.scene);
    EnterLevel(t.scene, eGAMEPLAY_MODE::TIMETRAIL);
    Seconds(0.1);  // a few physics steps
    const auto props = engine.FindObjectsOfType<game::ObjectID>(true);
    EXPECT_GE(static_cast<int>(props.size()), t.minProps);
    // The theme's own kinds, and the city kinds of the village's back lane.
    std::set<int> laneKinds;
    for (const scenes::PropPlacement& p : scenes::LayOutBackLane(scenes::ThemeOfScene(t.scene), 50.0f))
      if (static_cast<int>(p.kind) > t.lastKind) laneKinds.insert(static_cast<int>(p.kind));
    std::set<int> kinds;
    for (const game::ObjectID* id : props) {
      const int kind = static_cast<int>(id->mObjectType);
      kinds.insert(kind);
      if (!laneKinds.count(kind)) {
        ASSERT_GE(kind, t.firstKind) << id->name();
        ASSERT_LE(kind, t.lastKind) << id->name();
      }
      ASSERT_FALSE(id->objChildren.empty()) << id->name();
      EXPECT_EQ(id->GetComponent<eng::Rigidbody>(), nullptr);
      const std::string tag = id->objChildren[0]->tag();
      EXPECT_TRUE(kGoatTags.count(tag)) << id->name() << " " << tag;
      EXPECT_EQ(id->objChildren[0]->name(), tag);  // what the guide arrow looks for
      for (const auto& piece : id->objChildren) {
        ASSERT_TRUE(piece);
        EXPECT_EQ(piece->transform().parent(), &id->gameObject()->transform());
        EXPECT_EQ(piece->tag(), tag);
        const eng::Collider* col = piece->GetComponent<eng::Collider>();
        ASSERT_NE(col, nullptr) << piece->name();
        EXPECT_FALSE(col->isTrigger());
        EXPECT_TRUE(col->inWorld()) << piece->name();
        EXPECT_EQ(piece->GetComponent<eng::Rigidbody>(), nullptr) << piece->name();
      }
    }
    EXPECT_EQ(static_cast<int>(kinds.size()),
              t.lastKind - t.firstKind + 1 + static_cast<int>(laneKinds.size()));
  }
}

// Every level of the task data: its targets fit the completion table of its
// scene (a listed pattern, or every task with a target), and the scene holds
// enough props of each task's kind.
TEST_F(SceneTest, EveryLevelOfTheTaskDataIsPlayableInItsScene) {
  using T = game::TaskHandler;
  struct ThemeCase {
    const char* scene;
    const T::LevelTable* table;
    eOBJECT_TYPE kinds[4];
    std::vector<std::array<int, 4>> patterns;
  };
  const ThemeCase themes[] = {
      {"Village_Theme",
       &T::VillageLevels(),
       {eOBJECT_TYPE::FRUIT_SHOP, eOBJECT_TYPE::CART, eOBJECT_TYPE::BANANA_TREE, eOBJECT_TYPE::SUNFLOWER},
       {{1, 0, 0, 0}, {1, 1, 0, 0}, {1, 1, 1, 0}}},
      {"Jungle_Theme",
       &T::JungleLevels(),
       {eOBJECT_TYPE::JUNGLE_GREENPLANT, eOBJECT_TYPE::JUNGLE_REDFLOWER, eOBJECT_TYPE::JUNGLE_BANANA_TREE,
        eOBJECT_TYPE::JUNGLE_SUNFLOWER},
       {{0, 0, 0, 1}, {0, 0, 1, 1}, {0, 1, 1, 1}}},
  };
  for (const ThemeCase& t : themes) {
    SCOPED_TRACE(t.scene);
    EnterLevel(t.scene, eGAMEPLAY_MODE::TIMETRAIL);
    Frames(1);
    auto counts = PropCounts();
    const T::LevelTable& data = *t.table;
    ASSERT_GT(data.time.size(), 0u);
    for (size_t level = 0; level < data.time.size(); ++level) {
      SCOPED_TRACE("level " + std::to_string(level + 1));
      const std::array<int, 4> targets = {data.first.at(level), data.second.at(level), data.third.at(level),
                                          data.fourth.at(level)};
      const bool listed = std::find(t.patterns.begin(), t.patterns.end(), targets) != t.patterns.end();
      const bool allTasks = std::all_of(targets.begin(), targets.end(), [](int n) { return n >= 1; });
      EXPECT_TRUE(listed || allTasks)
          << targets[0] << " " << targets[1] << " " << targets[2] << " " << targets[3];
      for (int k = 0; k < 4; ++k) EXPECT_GE(counts[t.kinds[k]], targets[k]) << "task " << k + 1;
    }
  }
}

TEST_F(SceneTest, TheHudAnswersOnceThePausePageHasFreedTheInputLock) {
  EnterLevel("Game", eGAMEPLAY_MODE::FREE_ROAM);
  ASSERT_TRUE(game::GlobalVariables::g_bIsAnimationAvaliable);
  GameplayManager* gm = GameplayManager::Instance();
  auto pauseButton = [&] {
    const auto at = engine.findScreenElement("PauseButton");
    EXPECT_TRUE(at.has_value());
    // If the button is missing, the failure is recorded and the tap goes to a point off the
    // screen, so the empty optional is never read.
    return at.value_or(glm::vec2(-1.0f));
  };

  Seconds(0.2);  // the lock is still set
  EXPECT_TRUE(game::GlobalVariables::g_bIsAnimationAvaliable);
  Tap(pauseButton());
  // Longer than the 0.3 s that the second tap is given to take effect, so a press that got past
  // the lock would show by now.
  Seconds(0.4);
  EXPECT_EQ(gm->mGameState, eGAME_STATE::PlayState);
  EXPECT_FALSE(gm->PausePage->activeSelf());

  // The frames so far are 13 + 2 for the tap + 26, and these 26 make 67, or about 1.05 s.
  Seconds(0.4);  // about 1 s after the load
  EXPECT_FALSE(game::GlobalVariables::g_bIsAnimationAvaliable);
  Tap(pauseButton());
  Seconds(0.3);  // the press animation ends, then the dispatch
  EXPECT_EQ(gm->mGameState, eGAME_STATE::PauseState);
  EXPECT_TRUE(gm->PausePage->activeSelf());
  EXPECT_FALSE(gm->InGameUI->activeSelf());
  // The entry brings the page's buttons in from below the screen.
  Seconds(1.0);
  EXPECT_NEAR(gm->pause_HomeButton->transform().position().y, 0.3f, 1e-4f);
  EXPECT_EQ(FaultLines(), std::vector<std::string>{});
}

TEST_F(SceneTest, TheGoatWalksIntoTheCrateAheadButtsItAndScores) {
  EnterLevel("Game", eGAMEPLAY_MODE::FREE_ROAM);
  Seconds(1.0);
  auto* goat = game::CharacterController1::Instance();
  ASSERT_NE(goat, nullptr);
  const glm::vec3 start = goat->transform()->position();
  auto* anim = engine.Find("Horse_new animation")->GetComponent<eng::Animation>();
  // The layout puts its first prop at kFirstProp, so the crate is recognised by position, within a
  // small tolerance, rather than by name.
  game::ObjectID* crate = nullptr;
  for (game::ObjectID* id : engine.FindObjectsOfType<game::ObjectID>())
    if (glm::distance(id->transform()->position(), scenes::kFirstProp) < 1e-3f) crate = id;
  ASSERT_NE(crate, nullptr);

  // The axis keeps its value until another event changes it: one push drives the whole walk, and a
  // push of 0 has to end it.
  Axis("Vertical", 0.3f);  // a walk: 1.5 units a second
  bool butted = false;
  // Stops at the first score, or after 384 frames. That is 6 s and about 9 units at this pace, so
  // a goat that misses fails the checks below instead of looping for ever. The loop needs the
  // static score to start at 0, which the fixture restores after each test.
  for (int i = 0; i < 6 * 64 && GameplayManager::m_iCurrentScore == 0; ++i) {
    Frames(1);
    // Sampled in every frame, because the clip may have ended by the time the score is seen.
    butted = butted || anim->IsPlaying(scenes::GoatClips::kButt);
  }
  // A clip that starts just after the score still counts.
  Frames(2);
  butted = butted || anim->IsPlaying(scenes::GoatClips::kButt);
  Axis("Vertical", 0.0f);

  EXPECT_GT(goat->transform()->position().z, start.z + 3.0f);
  EXPECT_TRUE(butted);
  EXPECT_TRUE(crate->mb_ISCollided);
  EXPECT_EQ(GameplayManager::m_iCurrentScore, 5);  // a wooden box
  // The same 5 must reach three places: the static score, the preference store and the text on the
  // HUD.
  EXPECT_EQ(engine.prefs().GetInt("CurrentScoreForLevel", 0), 5);
  EXPECT_EQ(GameplayManager::Instance()->GameScoreDisplay->GetComponent<eng::ScreenText>()->text, "5");
  // The hit gives each piece a rigid body of its own; props stand without one until then.
  for (const auto& piece : crate->objChildren) EXPECT_NE(piece->GetComponent<eng::Rigidbody>(), nullptr);
  EXPECT_EQ(FaultLines(), std::vector<std::string>{});
}

TEST_F(SceneTest, ATimedLevelStartsWhenItsBriefingIsConfirmed) {
  // Both ways of confirming are tried, each in a different theme: the OK button in the village,
  // the back key in the jungle.
  for (const bool backKey : {false, true}) {
    SCOPED_TRACE(backKey ? "back key" : "OK button");
    EnterLevel(backKey ? "Jungle_Theme" : "Village_Theme", eGAMEPLAY_MODE::TIMETRAIL);
    Seconds(1.0);
    GameplayManager* gm = GameplayManager::Instance();
    ASSERT_EQ(gm->mGameState, eGAME_STATE::TaskState);
    // The HUD is hidden: the joystick steers nothing yet.
    Axis("Vertical", 0.3f);
    Seconds(0.5);
    const glm::vec3 before = game::CharacterController1::Instance()->transform()->position();
    // Half a second at walking pace would cover about 0.75 units, so a tolerance of 0.05 clearly
    // tells standing from walking.
    EXPECT_NEAR(before.z, scenes::kGoatStart.z, 0.05f);
    // The stick is released before the briefing closes; otherwise the held value would still be in
    // force when play begins.
    Axis("Vertical", 0.0f);
    if (backKey) {
      // Press and release go into separate frames, so the key is seen down for one whole frame.
      engine.input().Push({eng::InputEvent::Type::KeyDown, 0, {}, "Escape"});
      Frames(1);
      engine.input().Push({eng::InputEvent::Type::KeyUp, 0, {}, "Escape"});
      Frames(1);
    } else {
      const auto ok = engine.findScreenElement("TaskOK");
      ASSERT_TRUE(ok.has_value());
      Tap(*ok);
    }
    EXPECT_EQ(gm->mGameState, eGAME_STATE::PlayState);
    EXPECT_FALSE(gm->TaskPopUp->activeSelf());
    EXPECT_TRUE(gm->TaskPageInGame->activeSelf());
    EXPECT_TRUE(gm->InGameUI->activeSelf());
    Axis("Vertical", 0.3f);
    Seconds(0.5);
    // The same push that did nothing under the briefing now moves the goat: about 0.75 units
    // expected, more than 0.5 required.
    EXPECT_GT(game::CharacterController1::Instance()->transform()->position().z, before.z + 0.5f);
    Axis("Vertical", 0.0f);
    EXPECT_EQ(FaultLines(), std::vector<std::string>{});
  }
}

TEST_F(SceneTest, TheStartSceneHandsOverThroughTheLoadingScene) {
  const char* order[] = {"StartScene",   "LoadingScene", "GoatSelectionScene", "Village_Theme",
                         "Jungle_Theme", "Game",         "GameJungle"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(engine.scenes().IndexOf(order[i]), i) << order[i];

  game::GlobalVariables::g_sSceneToBeLoaded = "GoatSelectionScene";
  engine.prefs().SetString("IsGotWelcomeGift", "true");  // the terms were accepted before
  ASSERT_TRUE(engine.LoadSceneNow("StartScene"));
  Frames(1);
  EXPECT_EQ(engine.activeSceneName(), "StartScene");
  Seconds(4.1);  // offline the launch waits 4 s for a menu ad, then asks for build position 1
  EXPECT_EQ(engine.activeSceneName(), "LoadingScene");
  Seconds(1.4);  // the loading overlay's longest wait
  EXPECT_EQ(engine.activeSceneName(), "GoatSelectionScene");
  EXPECT_TRUE(engine.log().Contains("loading 'GoatSelectionScene'"));

  game::GlobalVariables::g_sSceneToBeLoaded = "Jungle_Theme";
  engine.LoadScene("LoadingScene");
  Seconds(1.4);
  EXPECT_EQ(engine.activeSceneName(), "Jungle_Theme");
}

TEST_F(SceneTest, OneGameManagerCarriesTheTutorialStepFromLevelToLevel) {
  EnterLevel("Village_Theme", eGAMEPLAY_MODE::TIMETRAIL);
  Frames(1);
  ASSERT_NE(game::GameManager::Instance(), nullptr);
  EXPECT_EQ(game::GameManager::Instance()->tCount, 0);  // the step at which the first briefing takes a tap
  // Any value other than the starting 0 would do; it marks this manager so that it can be
  // recognised after the next load.
  game::GameManager::Instance()->tCount = 5;
  EnterLevel("Jungle_Theme", eGAMEPLAY_MODE::TIMETRAIL);
  Frames(1);
  // The second level must not leave a manager of its own beside the first. The step check that
  // follows tells which one survived: a new one would be back at 0, not 5.
  EXPECT_EQ(engine.FindObjectsOfType<game::GameManager>(true).size(), 1u);
  EXPECT_EQ(game::GameManager::Instance()->tCount, 5);
}

}  // namespace
