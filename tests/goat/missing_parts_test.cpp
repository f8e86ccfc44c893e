// What the goat level does when a part is missing or left over: props without
// a record or a body, a chaser's touch from the previous level, cameras
// without their anchors, a long trail of hit props, and every component run
// without the static instances it looks up.
#include <functional>

#include "GoatFixture.h"
#include "game/level/pages/ArrowScript.h"
#include "game/level/cameras/CameraHandler.h"
#include "game/level/flow/GameTimerHandler.h"
#include "game/level/cameras/SmooothCamera.h"
#include "game/level/cameras/SmooothFollowCamera.h"
#include "game/level/flow/TaskHandler.h"
#include "game/level/pages/TaskInGamePage.h"
#include "game/level/pages/TaskPage.h"
#include "game/level/life/hippoScript.h"

namespace goat_test {
namespace {

using game::eOBJECT_TYPE;
using game::GlobalVariables;
using game::ObjectID;

// ---- props without a record, pieces without a body ----

class LooseTest : public GoatTest {
 protected:
  // Without gravity a piece moves only when it is pushed. A fall at 9.81 during the 0.02 s step
  // used below would give a speed of about 0.2, which is above the 0.1 that separates a pushed
  // piece from a resting one.
  LooseTest() { physics.SetGravity({0, 0, 0}); }

  // Must run before anything else in a test, since the pointers below are null until then. The
  // goat hangs at height 50 while the props stand at height 0, so hits come only from the contacts
  // the tests hand over and no real touch adds another.
  void Scene() {
    gm = Level();
    handler = engine.CreateObject("ObjectsHandler")->AddComponent<game::ObjectsHandler>();
    GameObject* goat = engine.CreateObject("Goat");
    goat->transform().SetPosition({0, 50, 0});
    goat->AddComponent<SphereCollider>();
    goatBody = goat->AddComponent<Rigidbody>();
    contact = goat->AddComponent<game::GoatCollisionController>();
    Frames(1);
    goatBody->SetVelocity({2, 0, 0});
  }
  // Makes a contact by hand with just the object, its collider and its tag filled in; the other
  // fields keep their defaults. The tag is copied here, so the piece must be tagged first.
  static Collision Touch(GameObject* piece) {
    Collision c;
    c.gameObject = piece;
    c.collider = piece->GetComponent<Collider>();
    c.tag = piece->tag();
    return c;
  }
  // Counts scores through the log. With position 0, rfind can match only at the start of a line,
  // so a line that holds these words further in is not counted.
  size_t Reports() {
    size_t n = 0;
    for (const auto& l : engine.log().Lines())
      if (l.rfind("Score Adding ", 0) == 0) ++n;
    return n;
  }

  game::ObjectsHandler* handler = nullptr;
  Rigidbody* goatBody = nullptr;
  game::GoatCollisionController* contact = nullptr;
};

TEST_F(LooseTest, APropWhoseRootHasNoRecordIsOnlyPushed) {
  struct Case {
    const char* tag;
    bool ownBody;        // the piece carries a body of its own
    bool pushed;         // it moves afterwards
    const char* logged;  // besides the missing record
  };
  const Case cases[] = {
      {"Fence", false, true, nullptr},  // a push-back gives the piece a body
      {"Wood", false, true, nullptr},
      {"Cabbage", false, false, "has no body, no impulse"},  // an impulse needs one
      {"Barrel", false, false, "has no body, no impulse"},
      {"WoodenBox", false, false, "has no body, no impulse"},
      {"Cabbage", true, true, nullptr},
      {"Pumpkin", true, true, nullptr},
  };
  Scene();
  float x = 100;
  for (const Case& c : cases) {
    const std::string what = std::string(c.tag) + (c.ownBody ? " with a body" : "");
    GameObject* root = engine.CreateObject(std::string("Heap_") + c.tag);  // no ObjectID
    root->transform().SetPosition({x, 0, 0});
    x += 10;
    GameObject* piece = engine.CreateObject(std::string(c.tag) + "_piece", &root->transform());
    piece->SetTag(c.tag);
    piece->AddComponent<BoxCollider>();
    GameObject* sibling = engine.CreateObject(std::string(c.tag) + "_sibling", &root->transform());
    sibling->SetTag(c.tag);
    sibling->transform().SetLocalPosition({3, 0, 0});
    sibling->AddComponent<BoxCollider>();
    if (c.ownBody) piece->AddComponent<Rigidbody>();
    Frames(1);
    engine.log().Clear();

    contact->OnCollisionEnter(Touch(piece));
    engine.Step(0.02);

    Rigidbody* body = piece->GetComponent<Rigidbody>();
    EXPECT_EQ(body != nullptr, c.pushed || c.ownBody) << what;
    if (body) {
      EXPECT_EQ(glm::length(body->velocity()) > 0.1f, c.pushed) << what;
    }
    EXPECT_EQ(sibling->GetComponent<Rigidbody>(), nullptr) << what << ": no break";
    EXPECT_TRUE(engine.log().Contains("has no ObjectID on its parent")) << what;
    if (c.logged)
      EXPECT_TRUE(engine.log().HasLine("PropHit: " + piece->name() + " " + c.logged)) << what;
    else
      EXPECT_FALSE(engine.log().Contains("no impulse")) << what;
  }
  EXPECT_EQ(handler->queued(), 0u) << "nothing queued";
  EXPECT_EQ(Reports(), 0u) << "nothing scored";
}

// The stray has the right parent, tag and collider, but the record does not list it. A break hands
// bodies to the listed pieces, so the stray still has none when its impulse is due, and the
// impulse is skipped. The prop itself counts as hit in the usual way.
TEST_F(LooseTest, APieceOutsideItsPropsPieceListIsLeftWithoutAnImpulse) {
  Scene();
  GameObject* root = engine.CreateObject("Cabbages");
  root->transform().SetPosition({100, 0, 0});
  auto* id = root->AddComponent<ObjectID>();
  id->mObjectType = eOBJECT_TYPE::CABBAGE;
  GameObject* listed = engine.CreateObject("Cabbage_listed", &root->transform());
  listed->SetTag("Cabbage");
  listed->AddComponent<BoxCollider>();
  // This list, not the transform hierarchy, decides which pieces a break reaches. Both pieces are
  // children of the same root, and only this one is entered.
  id->objChildren.push_back(listed);
  GameObject* stray = engine.CreateObject("Cabbage_stray", &root->transform());
  stray->SetTag("Cabbage");
  stray->AddComponent<BoxCollider>();
  Frames(1);

  contact->OnCollisionEnter(Touch(stray));
  engine.Step(0.02);
  EXPECT_EQ(stray->GetComponent<Rigidbody>(), nullptr);
  EXPECT_TRUE(engine.log().HasLine("PropHit: Cabbage_stray has no body, no impulse"));
  ASSERT_NE(listed->GetComponent<Rigidbody>(), nullptr) << "the prop still breaks";
  EXPECT_TRUE(id->mb_ISCollided) << "and scores";
  EXPECT_EQ(Reports(), 1u);
}

// ---- the goat wakes clear of an old chaser's touch ----

TEST_F(GoatTest, AChasersTouchFromTheLastLevelIsClearedWhenTheGoatWakes) {
  Ground();
  gm = Level();
  Tutorial(7);
  TutorialDone(true);
  sounds = Sounds();
  Joystick();
  // The flag is static, so it outlives the objects of a level. It has to be set before MakeGoat,
  // because the goat clears it while waking.
  CharacterController1::mb_EnemyHit = true;  // the last level ended under a chaser
  Goat g = MakeGoat();
  EXPECT_FALSE(CharacterController1::mb_EnemyHit);
  Frames(30);
  // The goat has to leave idle first, so that the idle state found further down is one it fell
  // back into and not the one it began with.
  Stick(0.2f);  // a few steps, then rest
  Frames(3);
  EXPECT_FALSE(g.ctl->mb_Idle);
  Stick(0.0f);
  Frames(2);
  EXPECT_TRUE(g.ctl->mb_Idle) << "the goat falls idle";
  EXPECT_EQ(IdleClipsPlaying(g), 1);
  EXPECT_EQ(g.ctl->mCharacterState, CharacterController1::eCHARACTER_STATE::Idle);
}

// ---- the follow camera without its anchors ----

class AnchorTest : public GoatTest {
 protected:
  // Adds the follow component last, when the object already has its tag, its Camera and its place.
  // Tests create the anchors they want before calling this, and read the resulting position
  // through camObj.
  game::SmooothFollowCamera* Camera(glm::vec3 at) {
    camObj = engine.CreateObject("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->AddComponent<eng::Camera>();
    camObj->transform().SetPosition(at);
    return camObj->AddComponent<game::SmooothFollowCamera>();
  }
  GameObject* camObj = nullptr;
};

TEST_F(AnchorTest, WithoutMoveBackPosABackingGoatIsFollowedAndTheGapLoggedOnce) {
  gm = Level();
  GameObject* look = engine.CreateObject("CamLookAt");
  look->transform().SetPosition({0, 1, 0});
  // In x and z this start lies sqrt(49 + 81), about 11.4, from the follow point, and its z is
  // positive. A camera that stayed here would fail both the distance of 10 and the check on z.
  Camera({7, 4, 9});
  GlobalVariables::g_bIsMoveBack = false;  // backing
  Frames(40);
  const glm::vec3 at = camObj->transform().position();
  EXPECT_NEAR(glm::length(Flat(at - glm::vec3(0, 1, 0))), 10.0f, 1e-3f) << "the follow placement";
  EXPECT_LT(at.z, 0.0f) << "behind the follow point, not left where it stood";
  // The anchor is missing for forty frames, so a count of 1 shows that the message is not repeated
  // with each frame.
  EXPECT_EQ(engine.log().Count("SmooothFollowCamera: no MoveBackPos, following also while backing"), 1u);
}

// The other anchor is present here, to show that MoveBackPos cannot take the place of CamLookAt,
// not even while backing.
TEST_F(AnchorTest, WithoutCamLookAtTheCameraStaysStillAndLogsOnce) {
  gm = Level();
  engine.CreateObject("MoveBackPos")->transform().SetPosition({6, 3, 4});
  Camera({0, 4, -10});
  for (bool back : {true, false}) {
    GlobalVariables::g_bIsMoveBack = back;
    Frames(10);
    // The comparison is exact on purpose: a camera that is not moved keeps the very same numbers,
    // and the slightest drift would fail.
    EXPECT_EQ(camObj->transform().position(), glm::vec3(0, 4, -10)) << back;
  }
  EXPECT_EQ(engine.log().Count("SmooothFollowCamera: no CamLookAt, the camera stays still"), 1u);
}

// ---- a long trail of hit props ----

TEST_F(GoatTest, PropsLeftBehindKeepBeingRemovedInTurnAndNoneIsBuiltAgain) {
  gm = Level();
  auto* handlerObj = engine.CreateObject("ObjectsHandler");
  auto* handler = handlerObj->AddComponent<game::ObjectsHandler>();
  GameObject* tmpl = engine.CreateObject("FenceTemplate");
  tmpl->AddComponent<ObjectID>()->mObjectType = eOBJECT_TYPE::FENCE;
  engine.MarkTemplate(tmpl);
  handler->mp_Fence = tmpl;  // a template exists, yet the level rebuilds nothing
  GameObject* cam = engine.CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<eng::Camera>();
  GameObject* goat = engine.CreateObject("Goat1");
  goat->AddComponent<CharacterController1>();
  Frames(1);

  // Props along the z axis, hit in order as the goat runs along it.
  constexpr int kProps = 6;
  std::vector<Ref<GameObject>> props;
  for (int i = 0; i < kProps; ++i) {
    GameObject* root = engine.CreateObject("Fence" + std::to_string(i));
    root->transform().SetPosition({0, 0, 10.0f * static_cast<float>(i)});
    root->AddComponent<ObjectID>()->mObjectType = eOBJECT_TYPE::FENCE;
    props.emplace_back(root);
  }
  Frames(1);  // the records note where they stand
  for (auto& p : props) handler->OnDestroyObject(p.get());
  ASSERT_EQ(handler->queued(), static_cast<size_t>(kProps));

  // The goat and the camera move on past the trail; each prop goes once it
  // is 34 units behind.
  for (int step = 0; step <= 60 + 10 * kProps; ++step) {
    const float z = static_cast<float>(step);
    goat->transform().SetPosition({0, 0, z});
    cam->transform().SetPosition({0, 2, z - 3});
    Frames(1);
    for (int i = 0; i < kProps; ++i) {
      const bool farBehind = z - 10.0f * static_cast<float>(i) > 36.0f;  // a frame of slack per prop
      if (farBehind) {
        EXPECT_FALSE(props[i]) << "prop " << i << " at goat z " << z;
      }
      if (z - 10.0f * static_cast<float>(i) < 34.0f) {
        EXPECT_TRUE(props[i]) << "prop " << i << " at goat z " << z;
      }
    }
  }
  EXPECT_EQ(handler->queued(), 0u);
  EXPECT_EQ(handlerObj->transform().childCount(), 0u) << "nothing was built again";
  EXPECT_EQ(engine.log().Count("ObjectsHandler"), static_cast<size_t>(kProps));
  EXPECT_TRUE(engine.FindObjectsOfType<ObjectID>(true).empty()) << "no prop stands again";
}

// ---- components run without the instances they look up ----

struct Lookup {
  // Becomes the last part of the test's name, so it must be unique within the table and hold only
  // letters, digits and underscores.
  const char* name;
  const char* scene;  // the scene the component runs in
  // Fills the scene as it loads. It leaves out the instance the row is about and adds what the
  // component needs to get as far as looking for it.
  std::function<void(Engine&)> build;
  double seconds;
  const char* logged;
};

class LookupTest : public GoatTest, public ::testing::WithParamInterface<Lookup> {
 protected:
  // The countdown runs only in a timed level.
  LookupTest() { GlobalVariables::mGamePlayMode = game::eGAMEPLAY_MODE::TIMETRAIL; }
  ~LookupTest() override { GlobalVariables::mGamePlayMode = savedMode_; }

 private:
  // Member initialisers run before the constructor's body, so this holds the mode from before the
  // switch to TIMETRAIL. The destructor puts it back, because the mode is static and would carry
  // over into other tests.
  game::eGAMEPLAY_MODE savedMode_ = GlobalVariables::mGamePlayMode;
};

TEST_P(LookupTest, AMissingInstanceIsLoggedAndSkipped) {
  const Lookup& c = GetParam();
  engine.scenes().Register(c.scene, [&](Engine& e) { c.build(e); });
  ASSERT_TRUE(engine.LoadSceneNow(c.scene));
  Seconds(c.seconds);
  // A count of exactly 1 rules out both a silent skip and a message repeated in each frame.
  EXPECT_EQ(engine.log().Count(c.logged), 1u) << "logged once";
}

GameObject* Obj(Engine& e, const char* name) { return e.CreateObject(name); }

// clang-format off
INSTANTIATE_TEST_SUITE_P(LevelComponents, LookupTest, ::testing::Values(
    Lookup{"Countdown", "Village_Theme",
           [](Engine& e) { Obj(e, "Timer")->AddComponent<game::GameTimerHandler>(); }, 0.5,
           "GameTimerHandler: no level controller, the countdown waits"},
    Lookup{"Briefing", "Village_Theme",
           [](Engine& e) { Obj(e, "TaskPopUp")->AddComponent<game::TaskPage>(); }, 0.5,
           "TaskPage: no level controller, the briefing waits"},
    Lookup{"TaskPanel", "Village_Theme",
           [](Engine& e) { Obj(e, "TaskPageInGame")->AddComponent<game::TaskInGamePage>(); }, 0.5,
           "TaskInGamePage: no level controller, the panel rests"},
    Lookup{"TaskPanelCounters", "Village_Theme",
           [](Engine& e) {
             // With the level controller present the panel gets past that check and reaches the
             // search for TaskHandler. The row before this one covers the missing controller.
             Obj(e, "GameplayManager")->AddComponent<game::GameplayManager>();
             auto* panel = Obj(e, "TaskPageInGame")->AddComponent<game::TaskInGamePage>();
             panel->taskCount = 1;  // shown
           }, 0.5,
           "TaskInGamePage: no TaskHandler, the counters stay"},
    Lookup{"TaskTexts", "Village_Theme",
           [](Engine& e) { Obj(e, "TaskHandler")->AddComponent<game::TaskHandler>(); }, 0.5,
           "TaskHandler: no level controller, done task texts stay"},
    Lookup{"GuideArrow", "Jungle_Theme",
           [](Engine& e) { Obj(e, "Arrow")->AddComponent<game::ArrowScript>(); }, 0.5,
           "ArrowScript: no TaskHandler, done targets stay"},
    Lookup{"Hippo", "Jungle_Theme",
           [](Engine& e) { Obj(e, "Hippo")->AddComponent<game::hippoScript>(); }, 2.5,
           "hippoScript: no TaskHandler, the hippo goes"},
    Lookup{"FollowCamera", "Game",
           [](Engine& e) {
             // Without this anchor the follow camera stays still, so it is supplied here to leave
             // the missing controller as the subject of the row.
             Obj(e, "CamLookAt");
             Obj(e, "Main Camera")->AddComponent<game::SmooothFollowCamera>();
           }, 0.5,
           "SmooothFollowCamera: no GameplayManager, following on foot"},
    Lookup{"GlideCamera", "Game",
           [](Engine& e) {
             Obj(e, "CamLookAt");
             Obj(e, "Main Camera")->AddComponent<game::CameraHandler>();
           }, 0.5,
           "CameraHandler: no GameplayManager, following on foot"},
    Lookup{"PulledCamera", "Game",
           [](Engine& e) {
             Obj(e, "CamLookAt");
             Obj(e, "Main Camera")->AddComponent<game::SmooothCamera>();
           }, 0.5,
           "SmooothCamera: no GameplayManager, following on foot"},
    Lookup{"Goat", "Game",
           [](Engine& e) { Obj(e, "Goat1")->AddComponent<CharacterController1>(); }, 0.5,
           "CharacterController1: no GameplayManager in the level, the goat stays still"},
    Lookup{"PropQueue", "Game",
           [](Engine& e) { Obj(e, "ObjectsHandler")->AddComponent<game::ObjectsHandler>(); }, 0.5,
           "ObjectsHandler: no goat in the level"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(GoatTest, EventsWithoutTheirInstancesAreLoggedAndSkipped) {
  // The goat's head trigger and the piece mass, without a level controller.
  GameObject* goatObj = engine.CreateObject("Goat1");
  auto* goat = goatObj->AddComponent<CharacterController1>();
  auto* contact = goatObj->AddComponent<game::GoatCollisionController>();
  GameObject* fence = engine.CreateObject("Fence");
  fence->SetTag("Fence");
  auto* fenceCollider = fence->AddComponent<BoxCollider>();
  // The record sits on an object of its own, without pieces, so only its mass and its clock are in
  // play. A CART weighs 40 on foot and a third of that in the car, so the two answers are easy to
  // tell apart.
  auto* id = engine.CreateObject("Record")->AddComponent<ObjectID>();
  id->mObjectType = eOBJECT_TYPE::CART;
  Frames(1);

  contact->OnTriggerEnter(fenceCollider);
  EXPECT_FALSE(goat->mb_IsAttack) << "no butt";
  EXPECT_TRUE(engine.log().HasLine("GoatCollisionController: no GameplayManager, no butt"));
  EXPECT_FLOAT_EQ(id->getMassBasedOnObjectType(), 40.0f) << "the on-foot mass";
  EXPECT_TRUE(engine.log().HasLine("ObjectID: no GameplayManager, the on-foot mass for Record"));
  // A prop that has not been hit keeps no clock in any case. Marking it as hit makes the zero
  // below a result of the missing controller.
  id->mb_ISCollided = true;
  id->CustomUpdateUpdate();
  id->CustomUpdateUpdate();
  EXPECT_EQ(id->delayTime, 0.0f);
  EXPECT_EQ(engine.log().Count("ObjectID: no GameplayManager, no debris clock for Record"), 1u);
}

}  // namespace
}  // namespace goat_test
