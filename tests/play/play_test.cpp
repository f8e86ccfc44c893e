// The level scenes played as a player meets them: a bot that holds the stick
// and butts, the road from a fresh save through level 1's win into level 2,
// the chasers against a goat standing still, the floor under the level, and
// what the goat's pushes do to a fruit box and a bystander.
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "engine/physics/Rigidbody.h"
#include "engine/ui/ScreenTexture.h"
#include "game/level/flow/LevelBounds.h"
#include "game/level/flow/TaskHandler.h"
#include "game/level/goat/CharacterController1.h"
#include "game/level/goat/GoatCollisionController.h"
#include "game/level/life/HumoidCollision.h"
#include "game/level/life/attackingAnimalScript.h"
#include "game/level/pages/AchievementsHandler.h"
#include "engine/ui/ScreenText.h"
#include "scenes/SceneFixture.h"

namespace {

using game::eGAME_STATE;
using game::eGAMEPLAY_MODE;
using game::eOBJECT_TYPE;
using game::GameplayManager;

class PlayTest : public SceneTest {
 protected:
  // Enters `scene` as from the menu with the tutorial done; `level` 0 leaves
  // "SelectedLevel" unstored, as on a fresh save.
  void Enter(const std::string& scene, eGAMEPLAY_MODE mode, int level) {
    game::GlobalVariables::mGamePlayMode = mode;
    game::GlobalVariables::g_iCurrentGoatSelected = 1;
    game::GlobalVariables::g_bIsAnimationAvaliable = true;
    engine.prefs().SetInt("tutorialIndex", 1);
    if (level > 0) engine.prefs().SetInt("SelectedLevel", level);
    ASSERT_TRUE(engine.LoadSceneNow(scene));
    Frames(2);
    gm = GameplayManager::Instance();
    ASSERT_NE(gm, nullptr);
    if (mode == eGAMEPLAY_MODE::TIMETRAIL) {
      ASSERT_EQ(gm->mGameState, eGAME_STATE::TaskState);
      Click("TaskOK");
    }
    ASSERT_EQ(gm->mGameState, eGAME_STATE::PlayState);
    goat = game::CharacterController1::Instance();
    ASSERT_NE(goat, nullptr);
  }

  void Click(const std::string& element) {
    const auto at = engine.findScreenElement(element);
    ASSERT_TRUE(at.has_value()) << element;
    engine.input().Push({eng::InputEvent::Type::MouseDown, 0, *at, ""});
    Frames(1);
    engine.input().Push({eng::InputEvent::Type::MouseUp, 0, *at, ""});
    Frames(1);
  }
  // The level controller's buttons answer touches.
  void TapOn(const std::string& element) {
    const auto at = engine.findScreenElement(element);
    ASSERT_TRUE(at.has_value()) << element;
    Tap(*at);
  }
  void Key(const char* name) {
    engine.input().Push({eng::InputEvent::Type::KeyDown, 0, {}, name});
    Frames(1);
    engine.input().Push({eng::InputEvent::Type::KeyUp, 0, {}, name});
    Frames(1);
  }
  void Button(eng::InputEvent::Type type) { engine.input().Push({type, 0, {}, "Jump"}); }

  int Scored() const {
    int n = 0;
    for (const std::string& line : const_cast<eng::Engine&>(engine).log().Lines())
      if (line.rfind("Score Adding ", 0) == 0) ++n;
    return n;
  }
  int Logged(const std::string& part) const {
    int n = 0;
    for (const std::string& line : const_cast<eng::Engine&>(engine).log().Lines())
      if (line.find(part) != std::string::npos) ++n;
    return n;
  }

  game::ObjectID* Nearest(eOBJECT_TYPE kind, glm::vec3 from) const {
    game::ObjectID* best = nullptr;
    for (game::ObjectID* id : engine.FindObjectsOfType<game::ObjectID>())
      if (id->mObjectType == kind && (!best || glm::distance(id->transform()->position(), from) <
                                                   glm::distance(best->transform()->position(), from)))
        best = id;
    return best;
  }

  // Sets the goat down `back` units before `target`, facing it.
  void FaceFrom(glm::vec3 target, float back) {
    eng::Transform& t = goat->gameObject()->transform();
    const glm::vec3 at = t.position();
    const glm::vec3 dir = glm::normalize(glm::vec3(target.x - at.x, 0.0f, target.z - at.z));
    t.SetPosition(glm::vec3(target.x, at.y, target.z) - dir * back);
    t.SetEulerAngles({0.0f, glm::degrees(std::atan2(dir.x, dir.z)), 0.0f});
  }

  GameplayManager* gm = nullptr;
  game::CharacterController1* goat = nullptr;
};

// ---- the bot ----

struct BotCase {
  const char* scene;
  eGAMEPLAY_MODE mode;
};

class BotTest : public PlayTest, public ::testing::WithParamInterface<BotCase> {};

// For 40 s the bot holds the stick fully ahead and butts twice a second; it
// turns while it is out near the edge and heading further out, and sweeps a
// little otherwise. It must score at least ten times, and the goat must stay
// on the ground all the while.
TEST_P(BotTest, StickAndButtScoresTenTimesAndTheGoatStaysOnTheGround) {
  const BotCase c = GetParam();
  // The last level: enough tasks that no early win ends the run.
  Enter(c.scene, c.mode, game::TaskHandler::LevelCount());
  const auto* bounds = engine.FindObjectOfType<game::LevelBounds>();
  ASSERT_NE(bounds, nullptr);
  ASSERT_GT(bounds->reach, 0.0f);

  const int start = Scored();
  float lowest = std::numeric_limits<float>::max();
  float farthest = 0.0f;
  Axis("Vertical", 1.0f);
  const int frames = static_cast<int>(40.0 / kDt);
  for (int f = 0; f < frames; ++f) {
    if (f % 32 == 0) Button(eng::InputEvent::Type::ButtonDown);
    if (f % 32 == 2) Button(eng::InputEvent::Type::ButtonUp);
    const eng::Transform& t = goat->gameObject()->transform();
    const glm::vec3 at = t.position();
    const bool outward = glm::dot(t.forward(), glm::vec3(at.x, 0, at.z)) > 0.0f;
    const bool nearEdge = std::max(std::abs(at.x), std::abs(at.z)) > bounds->reach * 0.6f;
    if (f % 8 == 0) Axis("Horizontal", nearEdge && outward ? 1.0f : ((f / 256) % 3 == 0 ? 0.4f : 0.0f));
    Frames(1);
    lowest = std::min(lowest, goat->gameObject()->transform().position().y);
    farthest = std::max(farthest, std::max(std::abs(at.x), std::abs(at.z)));
  }
  const int scored = Scored() - start;
  RecordProperty("scored", scored);
  RecordProperty("lowest", std::to_string(lowest));
  std::printf("[ bot ] %s: scored %d times (score %d), goat lowest y %.3f, farthest %.1f of %.1f\n", c.scene,
              scored, GameplayManager::m_iCurrentScore, static_cast<double>(lowest),
              static_cast<double>(farthest), static_cast<double>(bounds->reach));
  EXPECT_GE(scored, 10) << c.scene;
  // The goat's box hangs 0.05 above its origin: its bottom stays on the ground.
  EXPECT_GE(lowest + 0.05f, -0.005f) << "the goat sank into or fell through the ground";
  EXPECT_LE(farthest, bounds->reach + 0.01f) << "the goat left the level";
  EXPECT_EQ(Logged("fell out"), 0);
}

INSTANTIATE_TEST_SUITE_P(LevelScenes, BotTest,
                         ::testing::Values(BotCase{"Village_Theme", eGAMEPLAY_MODE::TIMETRAIL},
                                           BotCase{"Jungle_Theme", eGAMEPLAY_MODE::TIMETRAIL},
                                           BotCase{"Game", eGAMEPLAY_MODE::FREE_ROAM},
                                           BotCase{"GameJungle", eGAMEPLAY_MODE::FREE_ROAM}),
                         [](const auto& info) { return std::string(info.param.scene); });

// ---- the level road ----

TEST_F(PlayTest, AFreshSaveWinsLevelOneUnlocksLevelTwoAndNextPlaysIt) {
  ASSERT_FALSE(engine.prefs().HasKey("SelectedLevel"));
  ASSERT_FALSE(engine.prefs().HasKey("UnlockedLevels"));
  Enter("Village_Theme", eGAMEPLAY_MODE::TIMETRAIL, 0);
  game::TaskHandler* tasks = game::TaskHandler::Instance();
  ASSERT_NE(tasks, nullptr);
  ASSERT_EQ(tasks->currentTaskIndex, 0) << "a fresh save plays level 1";
  EXPECT_EQ(engine.prefs().GetInt("SelectedLevel", 0), 1) << "and the store says so";

  game::ObjectID* shop = Nearest(eOBJECT_TYPE::FRUIT_SHOP, goat->transform()->position());
  ASSERT_NE(shop, nullptr);
  FaceFrom(shop->transform()->position(), 3.0f);
  Axis("Vertical", 0.3f);
  for (int i = 0; i < 8 * 64 && gm->mGameState == eGAME_STATE::PlayState; ++i) Frames(1);
  Axis("Vertical", 0.0f);
  ASSERT_EQ(gm->mGameState, eGAME_STATE::GameWinState);
  Seconds(1.6);
  ASSERT_TRUE(gm->LevelComplete->activeSelf());
  EXPECT_EQ(engine.prefs().GetInt("UnlockedLevels", 0), 2) << "the win of level 1 unlocks level 2";

  Seconds(1.5);
  Click("lc_Next");
  EXPECT_EQ(engine.prefs().GetInt("SelectedLevel", 0), 2);
  for (int i = 0; i < 3 * 64 && engine.activeSceneName() != "Village_Theme"; ++i) Frames(1);
  ASSERT_EQ(engine.activeSceneName(), "Village_Theme");
  Frames(1);
  tasks = game::TaskHandler::Instance();
  ASSERT_NE(tasks, nullptr);
  EXPECT_EQ(tasks->currentTaskIndex, 1) << "Next plays level 2";
}

// ---- chasers ----

TEST_F(PlayTest, EachChaserReachesAStillGoatHurtsItAndStaysOnTheGround) {
  Enter("Jungle_Theme", eGAMEPLAY_MODE::TIMETRAIL, 1);
  eng::GameObject* barObj = engine.Find("Healthbar");
  ASSERT_NE(barObj, nullptr);
  auto* bar = barObj->GetComponent<eng::ScreenTexture>();
  ASSERT_NE(bar, nullptr);
  const std::vector<game::attackingAnimalScript*> chasers =
      engine.FindObjectsOfType<game::attackingAnimalScript>();
  ASSERT_EQ(chasers.size(), 2u);
  const glm::vec3 goatAt = goat->transform()->position();

  for (game::attackingAnimalScript* chaser : chasers) {
    SCOPED_TRACE(chaser->name());
    // This one 8 units off the goat's side, the other far away.
    for (game::attackingAnimalScript* other : chasers)
      other->transform()->SetPosition(other == chaser ? goatAt + glm::vec3(8, 0, 0) : glm::vec3(40, 0, -40));
    goat->gameObject()->transform().SetPosition(goatAt);
    const float modelY = chaser->Animal1->transform().position().y;
    const float before = bar->pixelInset.width;
    for (int i = 0; i < 6 * 64 && bar->pixelInset.width >= before; ++i) Frames(1);
    EXPECT_LT(bar->pixelInset.width, before) << "it drains the health bar";
    Seconds(0.5);
    EXPECT_NEAR(chaser->Animal1->transform().position().y, modelY, 0.05f)
        << "it ran level, not into the ground";
    if (chaser->name() == "Lion") {
      EXPECT_GT(glm::distance(goat->transform()->position(), goatAt), 0.3f)
          << "the lion's charge shoves the goat";
    }
    chaser->transform()->SetPosition({40, 0, 40});
    Seconds(0.5);
  }
}

// ---- the floor ----

TEST_F(PlayTest, WhatFallsOutIsPutBackOrRemoved) {
  Enter("Village_Theme", eGAMEPLAY_MODE::TIMETRAIL, 1);
  auto* bounds = engine.FindObjectOfType<game::LevelBounds>();
  ASSERT_NE(bounds, nullptr);

  goat->gameObject()->transform().SetPosition({12.5f, -6.0f, -3.25f});
  Frames(1);
  EXPECT_TRUE(engine.log().HasLine("level: goat fell out at (12.5, -6.0, -3.2); back at the start") ||
              engine.log().HasLine("level: goat fell out at (12.5, -6.0, -3.3); back at the start"));
  EXPECT_EQ(goat->transform()->position(), bounds->startPoint);

  // A prop by one of its pieces, a bystander by one of its bones.
  game::ObjectID* crate = Nearest(eOBJECT_TYPE::WOODENBOX, {0, 0, 0});
  ASSERT_NE(crate, nullptr);
  eng::Ref<eng::GameObject> crateRef(crate->gameObject());
  crate->objChildren.front()->transform().SetPosition({0, -20, 0});
  auto people = engine.FindObjectsOfType<game::HumoidCollision>();
  ASSERT_FALSE(people.empty());
  eng::Ref<eng::GameObject> person(people.front()->gameObject());
  person->transform().GetChild(0)->SetPosition({0, -9, 0});
  const size_t before = engine.FindObjectsOfType<game::HumoidCollision>().size();
  Frames(bounds->othersEveryFrames + 1);
  EXPECT_FALSE(crateRef) << "the prop is gone";
  EXPECT_FALSE(person) << "the person is gone";
  EXPECT_EQ(engine.FindObjectsOfType<game::HumoidCollision>().size(), before - 1) << "and no one else";

  // Within the walls the goat goes where it likes; past them it is held.
  goat->gameObject()->transform().SetPosition({bounds->reach + 5.0f, 0.0f, -bounds->reach - 1.0f});
  Frames(1);
  EXPECT_NEAR(goat->transform()->position().x, bounds->reach, 1e-3f);
  EXPECT_NEAR(goat->transform()->position().z, -bounds->reach, 1e-3f);
}

// ---- pushes ----

TEST_F(PlayTest, TheWalkingGoatsPushSendsBoardsAheadAtABelievableSpeed) {
  Enter("Village_Theme", eGAMEPLAY_MODE::TIMETRAIL, 3);
  game::ObjectID* box = Nearest(eOBJECT_TYPE::APPLE_FRUIT_BOX, {0, 0, 0});
  ASSERT_NE(box, nullptr);
  FaceFrom(box->transform()->position(), 2.5f);
  const glm::vec3 heading = goat->transform()->forward();
  Axis("Vertical", 1.0f);
  for (int i = 0; i < 2 * 64 && !box->mb_ISCollided; ++i) Frames(1);
  ASSERT_TRUE(box->mb_ISCollided) << "the goat ran into the fruit box";
  Frames(1);
  Axis("Vertical", 0.0f);
  float fastest = 0.0f;
  float along = 0.0f;
  for (auto& piece : box->objChildren) {
    auto* body = piece ? piece->GetComponent<eng::Rigidbody>() : nullptr;
    if (!body) continue;
    const glm::vec3 v = body->velocity();
    if (glm::length(v) > fastest) {
      fastest = glm::length(v);
      along = glm::dot(v, heading);
    }
  }
  EXPECT_GT(fastest, 1.0f) << "the boards fly";
  EXPECT_LE(fastest, game::PropHit::kMaxPushSpeed + 1.0f) << "not at hundreds of units a second";
  EXPECT_GT(along, 0.0f) << "ahead of the goat, not back into it";
  // Nothing went through the ground.
  Seconds(2.0);
  for (auto& piece : box->objChildren) {
    if (piece) {
      EXPECT_GT(piece->transform().position().y, -0.5f) << piece->name();
    }
  }
}

TEST_F(PlayTest, AButtedBystanderFliesAndGoesLimp) {
  Enter("Village_Theme", eGAMEPLAY_MODE::TIMETRAIL, 3);
  eng::GameObject* person = engine.Find("Bystander1");
  ASSERT_NE(person, nullptr);
  FaceFrom(person->transform().position(), 2.0f);
  const glm::vec3 heading = goat->transform()->forward();
  const glm::vec3 from = person->transform().position();
  Axis("Vertical", 0.3f);
  std::vector<eng::Rigidbody*> bones = person->GetComponentsInChildren<eng::Rigidbody>(true);
  ASSERT_FALSE(bones.empty());
  for (int i = 0; i < 3 * 64 && bones.front()->isKinematic(); ++i) Frames(1);
  Axis("Vertical", 0.0f);
  ASSERT_FALSE(bones.front()->isKinematic()) << "the ragdoll went loose";
  Frames(3);
  float up = 0.0f, ahead = 0.0f;
  for (eng::Rigidbody* b : bones) {
    up = std::max(up, b->velocity().y);
    ahead = std::max(ahead, glm::dot(b->velocity(), heading));
  }
  EXPECT_GT(up, 1.0f) << "it leaves the ground";
  EXPECT_GT(ahead, 3.0f) << "along the goat's run";
  Seconds(0.5);
  float travelled = 0.0f;
  for (eng::Rigidbody* b : bones)
    travelled = std::max(travelled, glm::dot(b->transform()->position() - from, heading));
  EXPECT_GT(travelled, 1.0f);
}

}  // namespace

// ---- the achievement list ----

namespace {

eng::Rect RectOf(const eng::GameObject& obj) {
  if (const auto* tex = obj.GetComponent<eng::ScreenTexture>()) return tex->GetScreenRect();
  return obj.GetComponent<eng::ScreenText>()->GetScreenRect();
}

bool Inside(const eng::Rect& inner, const eng::Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

}  // namespace

TEST_F(PlayTest, ThePausePageOpensTheAchievementListWithItsTenRowsAndProgress) {
  Enter("Village_Theme", eGAMEPLAY_MODE::TIMETRAIL, 3);
  engine.prefs().SetInt("AchievementCurrntVal4", 0);
  // Two fruit shops down in this level.
  gm->onObjectCollided(eOBJECT_TYPE::FRUIT_SHOP, {0, 0, 0});
  gm->onObjectCollided(eOBJECT_TYPE::FRUIT_SHOP, {0, 0, 0});
  Seconds(0.5);
  Key("Escape");  // the back key pauses
  Seconds(1.5);   // the page's entry
  ASSERT_EQ(gm->mGameState, eGAME_STATE::PauseState);
  ASSERT_FALSE(gm->AchievementPopUp->activeSelf());
  TapOn("pause_Achievements");
  ASSERT_TRUE(gm->AchievementPopUp->activeSelf());
  EXPECT_EQ(gm->mGameState, eGAME_STATE::PauseState) << "the list lies over the pause page";

  auto* list = gm->AchievementPopUp->GetComponent<game::AchievementsHandler>();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->achievementObjects.size(), 10u);
  const eng::Rect panel = RectOf(*engine.Find("AchievementBG"));
  std::vector<eng::Rect> texts;
  for (size_t i = 0; i < 10; ++i) {
    SCOPED_TRACE(i + 1);
    const eng::Transform& row = list->achievementObjects[i]->transform();
    ASSERT_EQ(row.childCount(), 4);
    EXPECT_EQ(row.GetChild(1)->gameObject()->GetComponent<eng::ScreenText>()->text,
              list->AchievementsTitle[i]);
    for (int c = 0; c < 4; ++c) {
      const eng::GameObject& part = *row.GetChild(c)->gameObject();
      if (!part.activeInHierarchy()) continue;
      EXPECT_TRUE(Inside(RectOf(part), panel)) << part.name() << " lies on the panel";
      if (c > 0) texts.push_back(RectOf(part));
    }
  }
  EXPECT_EQ(list->achievementObjects[3]
                ->transform()
                .GetChild(3)
                ->gameObject()
                ->GetComponent<eng::ScreenText>()
                ->text,
            "2/15")
      << "the fruit shops' progress as it stands";
  for (size_t a = 0; a < texts.size(); ++a)
    for (size_t b = a + 1; b < texts.size(); ++b) {
      const eng::Rect &p = texts[a], &q = texts[b];
      const bool apart =
          p.x + p.width <= q.x || q.x + q.width <= p.x || p.y + p.height <= q.y || q.y + q.height <= p.y;
      EXPECT_TRUE(apart) << "texts " << a << " and " << b << " overlap";
    }

  // While it shows, the pause page's buttons under it don't answer.
  TapOn("pause_Home");
  EXPECT_EQ(gm->mGameState, eGAME_STATE::PauseState);
  EXPECT_EQ(engine.activeSceneName(), "Village_Theme");
  TapOn("A_closeBtn");
  EXPECT_FALSE(gm->AchievementPopUp->activeSelf());
  EXPECT_EQ(gm->mGameState, eGAME_STATE::PauseState);
  // The back key closes the pause page (and the list with it) back to play.
  TapOn("pause_Achievements");
  ASSERT_TRUE(gm->AchievementPopUp->activeSelf());
  Key("Escape");
  Seconds(1.0);
  EXPECT_FALSE(gm->AchievementPopUp->activeSelf());
  EXPECT_EQ(gm->mGameState, eGAME_STATE::PlayState);
}

TEST_F(PlayTest, EveryPropAchievementHasItsCountWhereTheGoatCanReachIt) {
  Enter("Village_Theme", eGAMEPLAY_MODE::TIMETRAIL, 3);
  const auto* bounds = engine.FindObjectOfType<game::LevelBounds>();
  ASSERT_NE(bounds, nullptr);
  std::map<int, int> reachable;  // achievement -> props that count for it
  for (const game::ObjectID* id : engine.FindObjectsOfType<game::ObjectID>()) {
    const glm::vec3 at = id->transform()->position();
    if (std::abs(at.x) > bounds->reach || std::abs(at.z) > bounds->reach) continue;
    if (const int n = GameplayManager::RuleFor(id->mObjectType).achievement) ++reachable[n];
  }
  reachable[9] = static_cast<int>(engine.FindObjectsOfType<game::HumoidCollision>().size());
  for (const int n : {4, 5, 6, 7, 9, 10}) {
    SCOPED_TRACE(n);
    EXPECT_GE(reachable[n], game::AchievementsHandler::kTargets[n - 1]);
  }
}
