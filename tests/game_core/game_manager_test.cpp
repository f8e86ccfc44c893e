// GameManager: the first instance wins and survives scene loads; Instance
// finds it in the world when nothing is cached.
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "game/core/GameManager.h"

using game::GameManager;

namespace {

// Asks for the instance from its own wake, before later objects of the scene
// have woken.
struct EarlyAsker : eng::Component {
  GameManager* seen = nullptr;
  void Awake() override { seen = GameManager::Instance(); }
};

class GameManagerTest : public WorldTest {
 protected:
  GameManagerTest() {
    engine.scenes().Register(
        "First", [](eng::Engine& e) { e.CreateObject("GameManager")->AddComponent<GameManager>(); });
    engine.scenes().Register("Later", [](eng::Engine& e) {
      e.CreateObject("Ground");
      e.CreateObject("GameManagerCopy")->AddComponent<GameManager>();
    });
    engine.scenes().Register("Empty", [](eng::Engine& e) { e.CreateObject("Ground"); });
  }
  void Frame() { engine.Step(1.0 / 64); }
};

TEST_F(GameManagerTest, StartValues) {
  ASSERT_TRUE(engine.LoadSceneNow("First"));
  GameManager* gm = GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(gm->tCount, 1);
  EXPECT_FALSE(gm->isLoadingPageEnable);
  EXPECT_FALSE(gm->IsMenuPage);
}

TEST_F(GameManagerTest, FirstInstanceWinsAcrossSceneLoads) {
  ASSERT_TRUE(engine.LoadSceneNow("First"));
  Frame();
  GameManager* first = GameManager::Instance();
  ASSERT_NE(first, nullptr);
  first->tCount = 4;
  eng::Ref<GameManager> firstRef(first);

  ASSERT_TRUE(engine.LoadSceneNow("Later"));
  EXPECT_EQ(GameManager::Instance(), first);
  Frame();  // the copy's destruction is carried out at the end of the frame

  ASSERT_TRUE(firstRef);
  EXPECT_EQ(GameManager::Instance(), first);
  EXPECT_EQ(first->tCount, 4);
  EXPECT_EQ(first->gameObject()->name(), "GameManager");
  EXPECT_EQ(engine.FindIncludingInactive("GameManagerCopy"), nullptr);
  EXPECT_EQ(engine.FindObjectsOfType<GameManager>(true).size(), 1u);

  // A second later scene brings another copy; still the first stays.
  ASSERT_TRUE(engine.LoadSceneNow("Later"));
  Frame();
  EXPECT_EQ(GameManager::Instance(), first);
  EXPECT_EQ(engine.FindObjectsOfType<GameManager>(true).size(), 1u);
}

TEST_F(GameManagerTest, SurvivesLoadsOfScenesWithoutOne) {
  ASSERT_TRUE(engine.LoadSceneNow("First"));
  eng::Ref<GameManager> first(GameManager::Instance());
  ASSERT_TRUE(first);
  first->tCount = 6;
  ASSERT_TRUE(engine.LoadSceneNow("Empty"));
  Frame();
  ASSERT_TRUE(engine.LoadSceneNow("Empty"));
  Frame();
  ASSERT_TRUE(first);
  EXPECT_EQ(GameManager::Instance(), first.get());
  EXPECT_EQ(first->tCount, 6);
}

TEST_F(GameManagerTest, InstanceIsNothingWithoutAGameManager) {
  ASSERT_TRUE(engine.LoadSceneNow("Empty"));
  EXPECT_EQ(GameManager::Instance(), nullptr);
  Frame();
  EXPECT_EQ(GameManager::Instance(), nullptr);
}

TEST_F(GameManagerTest, InstanceIsNothingWithoutAWorld) {
  ASSERT_TRUE(engine.LoadSceneNow("Empty"));
  game::SetWorld(nullptr);
  EXPECT_EQ(GameManager::Instance(), nullptr);
}

TEST_F(GameManagerTest, DestroyedInstanceIsReplacedByASearch) {
  ASSERT_TRUE(engine.LoadSceneNow("First"));
  GameManager* first = GameManager::Instance();
  ASSERT_NE(first, nullptr);
  engine.Destroy(first->gameObject());
  EXPECT_EQ(GameManager::Instance(), nullptr);  // marked: already treated as gone
  Frame();
  EXPECT_EQ(GameManager::Instance(), nullptr);

  // The next one to arrive wins, since the cached one is gone.
  ASSERT_TRUE(engine.LoadSceneNow("Later"));
  Frame();
  GameManager* next = GameManager::Instance();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->gameObject()->name(), "GameManagerCopy");
  ASSERT_TRUE(engine.LoadSceneNow("Empty"));
  Frame();
  EXPECT_EQ(GameManager::Instance(), next);
}

TEST_F(GameManagerTest, InstanceAskedBeforeItWakesKeepsThatOne) {
  engine.scenes().Register("Asker", [](eng::Engine& e) {
    e.CreateObject("Asker")->AddComponent<EarlyAsker>();
    e.CreateObject("GameManager")->AddComponent<GameManager>();
  });
  ASSERT_TRUE(engine.LoadSceneNow("Asker"));
  auto* asker = engine.FindObjectOfType<EarlyAsker>();
  ASSERT_NE(asker, nullptr);
  eng::Ref<GameManager> seen(asker->seen);
  ASSERT_TRUE(seen);
  Frame();
  // Its own wake found itself cached: it must not have removed itself.
  ASSERT_TRUE(seen);
  EXPECT_EQ(GameManager::Instance(), seen.get());
  ASSERT_TRUE(engine.LoadSceneNow("Empty"));  // the asker goes, the GameManager stays
  Frame();
  ASSERT_TRUE(seen);
  EXPECT_EQ(GameManager::Instance(), seen.get());
}

TEST_F(GameManagerTest, SearchFindsAnInactiveOne) {
  engine.scenes().Register("Hidden", [](eng::Engine& e) {
    eng::GameObject* o = e.CreateObject("GameManager");
    o->AddComponent<GameManager>()->tCount = 3;
    o->SetActive(false);
  });
  ASSERT_TRUE(engine.LoadSceneNow("Hidden"));
  GameManager* gm = GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(gm->tCount, 3);
  // Once switched on it wakes, finds itself cached and stays for good.
  gm->gameObject()->SetActive(true);
  Frame();
  ASSERT_TRUE(engine.LoadSceneNow("Empty"));
  Frame();
  EXPECT_EQ(GameManager::Instance(), gm);
}

}  // namespace
