// Prop collisions: how each tag breaks and flies, piece masses, one report per
// prop, the vehicle's rules and debris clock, and the hit-prop queue.
#include <algorithm>
#include <optional>

#include "GoatFixture.h"
#include "game/level/goat/CarCollisionHandler.h"

namespace goat_test {
namespace {

using game::eOBJECT_TYPE;
using game::ObjectID;

// Set-up for tests that hand contacts straight to the handlers. A test calls Level, makes a hitter
// and props, runs a frame, passes a Touch to OnCollisionEnter and steps physics once before
// reading velocities. Results are read from the pieces' bodies, the record's mb_ISCollided, the
// log and the queue.
class PropTest : public GoatTest {
 protected:
  // The expected velocities come from impulses alone. One 0.02 s step at 9.81 would add about -0.2
  // to y, while a Cabbage's 2.5 is allowed an error of only 0.076.
  PropTest() { physics.SetGravity({0, 0, 0}); }

  // These are raw pointers, good only while the root exists. Tests in which the handler removes
  // the prop take a Ref of the root first.
  struct Prop {
    GameObject* root;
    ObjectID* id;
    std::vector<GameObject*> pieces;
  };

  // A whole prop: a root with its record and `n` static pieces carrying the tag.
  Prop MakeProp(const std::string& tag, eOBJECT_TYPE kind, glm::vec3 at, int n = 3) {
    Prop p;
    p.root = engine.CreateObject("Prop_" + tag);
    p.root->transform().SetPosition(at);
    p.id = p.root->AddComponent<ObjectID>();
    p.id->mObjectType = kind;
    for (int i = 0; i < n; ++i) {
      GameObject* piece = engine.CreateObject(tag + "_piece" + std::to_string(i), &p.root->transform());
      piece->SetTag(tag);
      // Pieces are 3 apart with boxes of 0.5, so they do not overlap and push one another when a
      // break makes them dynamic.
      piece->transform().SetLocalPosition({3.0f * static_cast<float>(i), 0, 0});
      piece->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
      p.pieces.push_back(piece);
      // A break works through the record's list; p.pieces is the test's own copy. A piece left out
      // here would stay static when the prop breaks.
      p.id->objChildren.push_back(piece);
    }
    return p;
  }

  // The hitter: a body with the goat's contact handler, moving at `velocity`.
  GameObject* Hitter(glm::vec3 velocity) {
    // Height 50 keeps the hitter clear of props at height 0, so it does not strike them by itself.
    // The velocity is set after the first frame and, with gravity off, stays as given until a
    // contact.
    GameObject* o = engine.CreateObject("Goat");
    o->transform().SetPosition({0, 50, 0});
    o->AddComponent<SphereCollider>();
    hitterBody = o->AddComponent<Rigidbody>();
    goatHandler = o->AddComponent<game::GoatCollisionController>();
    Frames(1);
    hitterBody->SetVelocity(velocity);
    return o;
  }

  void Level() {
    // The qualified name is needed. This method hides the one it calls, so a plain Level() would
    // call itself without end.
    gm = GoatTest::Level();
    handlerObj = engine.CreateObject("ObjectsHandler");
    handler = handlerObj->AddComponent<game::ObjectsHandler>();
  }

  static Collision Touch(GameObject* piece) {
    Collision c;
    c.gameObject = piece;
    c.collider = piece->GetComponent<Collider>();
    c.tag = piece->tag();
    return c;
  }

  // Reports reaching the level controller.
  size_t Reports() {
    // Matches only at the start of a line, since rfind is told to look at position 0. One line is
    // one report.
    size_t n = 0;
    for (const auto& l : engine.log().Lines())
      if (l.rfind("Score Adding ", 0) == 0) ++n;
    return n;
  }

  // One physics step, so that impulses given now have acted.
  void OneStep() { engine.Step(0.02); }

  // Filled in by Hitter and Level and null until those have run. The vehicle tests make their own
  // body and leave hitterBody null.
  Rigidbody* hitterBody = nullptr;
  game::GoatCollisionController* goatHandler = nullptr;
  GameObject* handlerObj = nullptr;
  game::ObjectsHandler* handler = nullptr;
};

void ExpectVec(glm::vec3 got, glm::vec3 want, const std::string& what) {
  // Each axis may be off by 3% of the wanted length plus 0.001. For (20, 5, 0) that is about 0.62,
  // and for a piece that should rest it is 0.001. The share leaves room for what drag takes during
  // the step, and the fixed part keeps a wanted zero from needing an exact match.
  const float tol = 0.03f * glm::length(want) + 1e-3f;
  EXPECT_NEAR(got.x, want.x, tol) << what;
  EXPECT_NEAR(got.y, want.y, tol) << what;
  EXPECT_NEAR(got.z, want.z, tol) << what;
}

struct GoatCase {
  const char* tag;
  eOBJECT_TYPE kind;
  float pieceMass;                 // siblings of the touched piece
  // An empty value is checked as a drag of 0.
  std::optional<float> pieceDrag;  // siblings
  float touchedDrag;
  // This is the impulse divided by the piece's mass. Cart, Wheel, FruitShop and Fence share an
  // impulse of 2 against the goat's x: 2 / 40 = 0.05, 2 / 10 = 0.2, 2 / 25 = 0.08 and 2 / 2 = 1. A
  // changed mass therefore changes the expected velocity too.
  glm::vec3 touchedVelocity;  // goat moving at (2, 0, 0)
  // Set for the Pumpkin alone, whose touched piece weighs ten times its siblings. The impulse of
  // 2.5 that gives a Cabbage of mass 1 a speed of 2.5 gives this piece 2.5 / 10 = 0.25.
  bool heavyTouched = false;
};

class GoatTableTest : public PropTest, public ::testing::WithParamInterface<GoatCase> {};

TEST_P(GoatTableTest, TagBreaksPushesAndReportsOnce) {
  const GoatCase c = GetParam();
  Level();
  Hitter({2, 0, 0});
  Prop p = MakeProp(c.tag, c.kind, {100, 0, 0});
  Frames(1);
  for (GameObject* piece : p.pieces)
    ASSERT_EQ(piece->GetComponent<Rigidbody>(), nullptr) << "whole props are static";

  // The middle piece is struck, so there is an untouched sibling on either side to show that the
  // break reaches the whole prop and the push does not.
  GameObject* touched = p.pieces[1];
  goatHandler->OnCollisionEnter(Touch(touched));
  OneStep();

  for (GameObject* piece : p.pieces) {
    Rigidbody* body = piece->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr) << piece->name();
    EXPECT_TRUE(piece->GetComponent<Collider>()->enabled());
    const bool isTouched = piece == touched;
    // For the Pumpkin this asks for 10 on the touched piece and 1 on the others; in the other rows
    // the factor is 1 throughout.
    EXPECT_FLOAT_EQ(body->mass(), c.pieceMass * (isTouched && c.heavyTouched ? 10.0f : 1.0f))
        << piece->name();
    if (isTouched) {
      EXPECT_FLOAT_EQ(body->drag(), c.touchedDrag) << c.tag;
      ExpectVec(body->velocity(), c.touchedVelocity, std::string(c.tag) + " touched piece");
    } else {
      EXPECT_FLOAT_EQ(body->drag(), c.pieceDrag.value_or(0.0f)) << c.tag;
      ExpectVec(body->velocity(), glm::vec3(0.0f), std::string(c.tag) + " sibling");
    }
  }
  EXPECT_TRUE(p.id->mb_ISCollided);
  EXPECT_EQ(Reports(), 1u);
  // Three pieces received bodies, yet the prop makes one report and one queue entry, and the entry
  // is found by its root.
  EXPECT_EQ(handler->queued(), 1u);
  EXPECT_TRUE(handler->checkForObjectAlreadyAddedInQueueForRecreation(p.root));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(GoatTable, GoatTableTest, ::testing::Values(
    GoatCase{"FruitBox",    eOBJECT_TYPE::APPLE_FRUIT_BOX,   1.25f, std::nullopt, 0.2f, {-25, 0, 0}},
    GoatCase{"WoodenBox",   eOBJECT_TYPE::WOODENBOX,         0.5f,  std::nullopt, 0.2f, {8, 4, 0}},
    GoatCase{"Cart",        eOBJECT_TYPE::CART,              40.0f, std::nullopt, 0.2f, {-0.05f, 0, 0}},
    GoatCase{"Wheel",       eOBJECT_TYPE::CART_WHEEL,        10.0f, std::nullopt, 0.2f, {-0.2f, 0, 0}},
    GoatCase{"FruitShop",   eOBJECT_TYPE::FRUIT_SHOP,        25.0f, std::nullopt, 0.2f, {-0.08f, 0, 0}},
    GoatCase{"BananaTree",  eOBJECT_TYPE::BANANA_TREE,       5.0f,  std::nullopt, 0.2f, {-1, 0, 0}},
    GoatCase{"Fence",       eOBJECT_TYPE::FENCE,             2.0f,  std::nullopt, 0.2f, {-1, 0, 0}},
    GoatCase{"Pumpkin",     eOBJECT_TYPE::PUMPKIN,           1.0f,  0.5f,         0.5f, {0, 0.25f, 0.25f}, true},
    GoatCase{"Cabbage",     eOBJECT_TYPE::CABBAGE,           1.0f,  0.5f,         0.5f, {0, 2.5f, 0}},
    GoatCase{"RedFlower",   eOBJECT_TYPE::REDFLOWER,         4.0f,  0.5f,         0.5f, {0, 0.625f, 0}},
    GoatCase{"GreenPlant",  eOBJECT_TYPE::JUNGLE_GREENPLANT, 1.0f,  0.5f,         0.5f, {0, 2.5f, 0}},
    GoatCase{"SmallPlants", eOBJECT_TYPE::JUNGLE_SMALLPLANT, 1.0f,  0.5f,         0.5f, {0, 2.5f, 0}},
    GoatCase{"Grapes",      eOBJECT_TYPE::GRAPES,            2.0f,  0.5f,         0.5f, {0, 0.75f, 0}},
    GoatCase{"Sunflower",   eOBJECT_TYPE::SUNFLOWER,         1.0f,  0.5f,         0.5f, {0, 2.5f, 0}},
    GoatCase{"Wood",        eOBJECT_TYPE::WOOD,              2.0f,  0.1f,         0.2f, {-5, 0, 0}},
    GoatCase{"Barrel",      eOBJECT_TYPE::BARREL,            0.25f, 0.2f,         0.2f, {20, 5, 0}},
    GoatCase{"Pot",         eOBJECT_TYPE::POT,               25.0f, 0.2f,         0.2f, {0.2f, 0.05f, 0}}),
    [](const auto& info) { return std::string(info.param.tag); });
// clang-format on

TEST_F(PropTest, PieceMassTableAndTheCarDivisor) {
  Level();
  // No pieces or colliders are needed, because the mass follows from the kind and the current
  // controller.
  GameObject* o = engine.CreateObject("Record");
  auto* id = o->AddComponent<ObjectID>();
  struct Case {
    eOBJECT_TYPE kind;
    float mass;
  };
  const Case table[] = {
      {eOBJECT_TYPE::WOODENBOX, 0.5f},
      {eOBJECT_TYPE::APPLE_FRUIT_BOX, 1.25f},
      {eOBJECT_TYPE::WATERMELON_BOX, 1.25f},
      {eOBJECT_TYPE::MANGO_BOX, 1.25f},
      {eOBJECT_TYPE::CART, 40.0f},
      {eOBJECT_TYPE::CART_WHEEL, 10.0f},
      {eOBJECT_TYPE::BANANA_TREE, 5.0f},
      {eOBJECT_TYPE::FENCE, 2.0f},
      {eOBJECT_TYPE::GRAPES, 2.0f},
      {eOBJECT_TYPE::PUMPKIN, 1.0f},
      {eOBJECT_TYPE::CABBAGE, 1.0f},
      {eOBJECT_TYPE::SUNFLOWER, 1.0f},
      {eOBJECT_TYPE::REDFLOWER, 4.0f},
      {eOBJECT_TYPE::WOOD, 2.0f},
      {eOBJECT_TYPE::POT, 25.0f},
      {eOBJECT_TYPE::FRUIT_SHOP, 25.0f},
      {eOBJECT_TYPE::BARREL, 0.25f},
      {eOBJECT_TYPE::WOODEN_BUCKET, 25.0f},
      {eOBJECT_TYPE::WOODEN_BOX_1, 0.25f},
      {eOBJECT_TYPE::WOODEN_BOX_2, 0.25f},
      {eOBJECT_TYPE::WOODEN_BOX_3, 0.25f},
      {eOBJECT_TYPE::NONE, 1.0f},
      {eOBJECT_TYPE::CITY_MAILBOX, 1.0f},
      {eOBJECT_TYPE::JUNGLE_COW, 1.0f},
  };
  for (const Case& c : table) {
    id->mObjectType = c.kind;
    gm->mGameContoller = game::eGAME_CONTROLLER::Character;
    // A value other than 0, so that the reset made by the mass call can be seen.
    id->delayTime = 3.0f;
    EXPECT_FLOAT_EQ(id->getMassBasedOnObjectType(), c.mass) << static_cast<int>(c.kind);
    EXPECT_EQ(id->delayTime, 0.0f) << "the call restarts the debris clock";
    gm->mGameContoller = game::eGAME_CONTROLLER::Car;
    // Piece masses are a third while driving the car: a cart's 40 becomes about 13.3. The Bike
    // check after it makes sure that the division is tied to the car and not to vehicles in
    // general.
    EXPECT_FLOAT_EQ(id->getMassBasedOnObjectType(), c.mass / 3.0f) << static_cast<int>(c.kind);
    gm->mGameContoller = game::eGAME_CONTROLLER::Bike;
    EXPECT_FLOAT_EQ(id->getMassBasedOnObjectType(), c.mass) << "only the car divides";
  }
}

TEST_F(PropTest, SecondHitPushesAgainButNeitherBreaksNorScores) {
  Level();
  Hitter({2, 0, 0});
  Prop p = MakeProp("Fence", eOBJECT_TYPE::FENCE, {100, 0, 0});
  Frames(1);
  goatHandler->OnCollisionEnter(Touch(p.pieces[0]));
  OneStep();
  const glm::vec3 v1 = p.pieces[0]->GetComponent<Rigidbody>()->velocity();
  p.pieces[2]->GetComponent<Rigidbody>()->SetMass(7.0f);  // would be reset by a second break

  goatHandler->OnCollisionEnter(Touch(p.pieces[0]));
  OneStep();
  const glm::vec3 v2 = p.pieces[0]->GetComponent<Rigidbody>()->velocity();
  // Each push takes about 2 / 2 = 1 off x, so the piece goes from about -1 to about -2. Asking for
  // 0.9 leaves room for drag.
  EXPECT_LT(v2.x, v1.x - 0.9f) << "pushed again";
  EXPECT_FLOAT_EQ(p.pieces[2]->GetComponent<Rigidbody>()->mass(), 7.0f) << "not broken again";
  EXPECT_EQ(Reports(), 1u);
  EXPECT_EQ(handler->queued(), 1u);

  // Another piece of the same prop: it has a body since the break, so no break; no score.
  goatHandler->OnCollisionEnter(Touch(p.pieces[2]));
  EXPECT_FLOAT_EQ(p.pieces[2]->GetComponent<Rigidbody>()->mass(), 7.0f);
  EXPECT_EQ(Reports(), 1u);
}

TEST_F(PropTest, FruitBoxStruckByAGoatAtRestBreaksAndScoresWithoutPush) {
  Level();
  Hitter({0, 0, 0});
  // The tag picks how the piece is treated and the kind picks its mass, so a mango box can carry
  // the FruitBox tag.
  Prop p = MakeProp("FruitBox", eOBJECT_TYPE::MANGO_BOX, {100, 0, 0});
  GameObject* fx = engine.CreateObject("HitEffect");
  // The effect neither plays by itself nor is active at the start, so finding it active and
  // playing later can only be the work of the hit.
  fx->AddComponent<ParticleSystem>()->playOnAwake = false;
  fx->SetActive(false);
  p.id->mg_Particle = fx;
  Frames(1);
  goatHandler->OnCollisionEnter(Touch(p.pieces[0]));
  OneStep();
  for (GameObject* piece : p.pieces) {
    ASSERT_NE(piece->GetComponent<Rigidbody>(), nullptr);
    // The touched piece is included: a goat moving at 2 sends it off at 800, but one at rest gives
    // it no push at all.
    ExpectVec(piece->GetComponent<Rigidbody>()->velocity(), glm::vec3(0.0f), piece->name());
  }
  EXPECT_TRUE(fx->activeSelf());
  EXPECT_TRUE(fx->GetComponent<ParticleSystem>()->isPlaying());
  EXPECT_EQ(Reports(), 1u);
}

TEST_F(PropTest, TagsOutsideTheTableAndTheLaterBranchesDoNothing) {
  Level();
  Hitter({2, 0, 0});
  // WoodenBucket belongs here for the goat only; the vehicle's handler does break it, as its own
  // table shows.
  for (const char* tag : {"Untagged", "Static", "ground", "Rock", "EnemyGoat", "Character", "WoodenBucket"}) {
    // Each prop gets a complete FENCE record, so the tag is the sole reason why nothing happens to
    // it.
    Prop p = MakeProp(tag, eOBJECT_TYPE::FENCE, {100, 0, 0}, 1);
    Frames(1);
    goatHandler->OnCollisionEnter(Touch(p.pieces[0]));
    EXPECT_EQ(p.pieces[0]->GetComponent<Rigidbody>(), nullptr) << tag;
    EXPECT_FALSE(p.id->mb_ISCollided) << tag;
    // The next prop is placed on the same spot, so this one is cleared away first.
    engine.Destroy(p.root);
  }
  EXPECT_EQ(Reports(), 0u);
  EXPECT_EQ(handler->queued(), 0u);
}

TEST_F(PropTest, PieceWithoutARecordIsPushedButNotQueuedOrScored) {
  Level();
  Hitter({2, 0, 0});
  // It has no parent at all, so there is no record to find. It still moves, because the push for a
  // Fence supplies the body by itself.
  GameObject* loose = engine.CreateObject("LooseFence");
  loose->SetTag("Fence");
  loose->AddComponent<BoxCollider>();
  Frames(1);
  goatHandler->OnCollisionEnter(Touch(loose));
  OneStep();
  ASSERT_NE(loose->GetComponent<Rigidbody>(), nullptr);
  EXPECT_LT(loose->GetComponent<Rigidbody>()->velocity().x, -0.9f);
  EXPECT_EQ(handler->queued(), 0u);
  EXPECT_EQ(Reports(), 0u);
  EXPECT_TRUE(engine.log().HasLine("PropHit: LooseFence has no ObjectID on its parent"));
}

TEST_F(PropTest, RealContactTurnsAStaticPropDynamic) {
  Level();
  GameObject* goat = Hitter({0, 0, 0});
  // Puts the goat 3 units in front of the first piece, which sits at the root's own position. This
  // test sends no Touch, so the contact has to come from physics.
  goat->transform().SetPosition({100, 0, -3});
  Prop p = MakeProp("Fence", eOBJECT_TYPE::FENCE, {100, 0, 0});
  Frames(1);
  // Taken when the goat's body already exists and the prop is still static. The later rise then
  // equals the number of pieces, 3.
  const size_t bodiesBefore = physics.bodyCount();
  hitterBody->SetVelocity({0, 0, 5});
  // At 1/64 s a frame this is about 0.94 s, in which a speed of 5 covers about 4.7 units, enough
  // to cross the gap of 3.
  Frames(60);
  EXPECT_TRUE(p.id->mb_ISCollided);
  EXPECT_EQ(Reports(), 1u);
  EXPECT_EQ(physics.bodyCount(), bodiesBefore + p.pieces.size());
  EXPECT_GT(p.pieces[0]->GetComponent<Rigidbody>()->velocity().z, 0.0f) << "the struck piece flies away";
}

// ---- the vehicle's handler ----

TEST_F(PropTest, VehicleRulesDifferFromTheGoats) {
  Level();
  GameObject* car = engine.CreateObject("Car");
  car->transform().SetPosition({0, 50, 0});
  car->AddComponent<BoxCollider>();
  auto* body = car->AddComponent<Rigidbody>();
  auto* carHandler = car->AddComponent<game::CarCollisionHandler>();
  Frames(1);
  // The same velocity as in the goat's table, so the two sets of numbers can be compared directly.
  body->SetVelocity({2, 0, 0});
  struct Case {
    const char* tag;
    eOBJECT_TYPE kind;
    float drag;  // touched piece
    glm::vec3 velocity;
    float touchedMass;
  };
  // The controller is not switched to Car, so the masses are the undivided ones. A WoodenBox
  // breaks but gets neither push nor drag. A Fence is pushed back with 2.5 x 2 = 5 where the goat
  // gives 2, and Wood is thrown up and forward where the goat drives it back along x.
  const Case table[] = {
      {"WoodenBox", eOBJECT_TYPE::WOODENBOX, 0.0f, {0, 0, 0}, 0.5f},
      {"Pumpkin", eOBJECT_TYPE::PUMPKIN, 0.2f, {-0.5f, 0, 0}, 10.0f},
      {"Fence", eOBJECT_TYPE::FENCE, 0.2f, {-2.5f, 0, 0}, 2.0f},
      {"Wood", eOBJECT_TYPE::WOOD, 0.2f, {0, 1.25f, 1.25f}, 2.0f},
      {"WoodenBucket", eOBJECT_TYPE::WOODEN_BUCKET, 0.2f, {0, 0.06f, 0}, 25.0f},
  };
  float z = 0;
  for (const Case& c : table) {
    Prop p = MakeProp(c.tag, c.kind, {100, 0, z}, 2);
    z += 10;
    Frames(1);
    carHandler->OnCollisionEnter(Touch(p.pieces[0]));
    OneStep();
    Rigidbody* b = p.pieces[0]->GetComponent<Rigidbody>();
    ASSERT_NE(b, nullptr) << c.tag;
    EXPECT_FLOAT_EQ(b->mass(), c.touchedMass) << c.tag;
    EXPECT_FLOAT_EQ(b->drag(), c.drag) << c.tag;
    ExpectVec(b->velocity(), c.velocity, c.tag);
    EXPECT_TRUE(p.id->mb_ISCollided) << c.tag;
  }
  EXPECT_EQ(Reports(), 5u);

  // The goat-only tags mean nothing to the vehicle.
  Prop plant = MakeProp("GreenPlant", eOBJECT_TYPE::JUNGLE_GREENPLANT, {100, 0, 80}, 1);
  Frames(1);
  carHandler->OnCollisionEnter(Touch(plant.pieces[0]));
  EXPECT_EQ(plant.pieces[0]->GetComponent<Rigidbody>(), nullptr);

  // City theme: street props break with mass 1, drag 0.1 and push-back 7; the tag is logged.
  game::GlobalVariables::mGameTheme = game::eGAME_THEME::CITY;
  Prop sign = MakeProp("StreetSign", eOBJECT_TYPE::CITY_STREETSIGN_3, {100, 0, 90}, 2);
  // It has a full record like the sign, but its tag is not one that breaks in the city, so it must
  // stay static.
  Prop truck = MakeProp("Vehicles", eOBJECT_TYPE::CITY_MAILBOX, {100, 0, 100}, 1);
  Frames(1);
  carHandler->OnCollisionEnter(Touch(truck.pieces[0]));
  EXPECT_EQ(truck.pieces[0]->GetComponent<Rigidbody>(), nullptr);
  carHandler->OnCollisionEnter(Touch(sign.pieces[0]));
  OneStep();
  EXPECT_TRUE(engine.log().HasLine("StreetSign"));
  // The untouched piece shows the mass and drag set by the break. The touched one shows the push:
  // 7 / 1 = 7 against the car's direction.
  Rigidbody* sb = sign.pieces[1]->GetComponent<Rigidbody>();
  ASSERT_NE(sb, nullptr);
  EXPECT_FLOAT_EQ(sb->mass(), 1.0f);
  EXPECT_FLOAT_EQ(sb->drag(), 0.1f);
  ExpectVec(sign.pieces[0]->GetComponent<Rigidbody>()->velocity(), {-7, 0, 0}, "street sign");
}

TEST_F(PropTest, DebrisDropsThroughTheGroundAfterFourSecondsOfCarContact) {
  Level();
  gm->mGameContoller = game::eGAME_CONTROLLER::Car;
  GameObject* car = engine.CreateObject("Car");
  auto* carHandler = car->AddComponent<game::CarCollisionHandler>();
  Prop p = MakeProp("Cart", eOBJECT_TYPE::CART, {100, 0, 0}, 2);
  Frames(1);
  const Collision touch = Touch(p.pieces[0]);
  const float dt = engine.time().deltaTime();  // a frame of 1/64 s outside the frame

  // The prop has not been hit yet, so this contact must leave the clock at 0. If it counted, the
  // colliders would go one call too early below.
  carHandler->OnCollisionStay(touch);
  EXPECT_EQ(p.id->delayTime, 0.0f) << "an unreported prop keeps no clock";
  p.id->mb_ISCollided = true;
  // With frames of 1/64 s this is 256 contacts. After 255 the clock stands at about 3.98 and the
  // colliders are still on; the next call brings it to exactly 4, which is free of rounding
  // because 1/64 is a power of two.
  const int toRest = static_cast<int>(4.0f / dt);
  for (int i = 0; i < toRest - 1; ++i) carHandler->OnCollisionStay(touch);
  EXPECT_TRUE(p.pieces[1]->GetComponent<Collider>()->enabled());
  carHandler->OnCollisionStay(touch);
  EXPECT_FALSE(p.pieces[0]->GetComponent<Collider>()->enabled());
  // Only piece 0 was in contact, but the whole prop loses its colliders, and the clock returns to
  // 0.
  EXPECT_FALSE(p.pieces[1]->GetComponent<Collider>()->enabled());
  EXPECT_EQ(p.id->delayTime, 0.0f);

  // On foot the clock does not run.
  gm->mGameContoller = game::eGAME_CONTROLLER::Character;
  // The prop is still marked as hit, so in the car this call would move the clock to 1/64. On foot
  // it stays at 0.
  carHandler->OnCollisionStay(touch);
  EXPECT_EQ(p.id->delayTime, 0.0f);
}

// ---- the hit-prop queue ----

class QueueTest : public PropTest {
 protected:
  GameObject* camera = nullptr;
  GameObject* goat = nullptr;

  // The frame at the end lets the handler find the goat by its controller. The check on Character
  // stops a wrong goat from spoiling the distances that the queue tests rely on.
  void Scene() {
    Level();
    camera = engine.CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>();  // at the origin, looking along +z
    goat = engine.CreateObject("Goat1");
    goat->AddComponent<CharacterController1>();
    Frames(1);
    EXPECT_EQ(handler->Character.get(), goat);
  }
  // The frame must come between making the prop and queueing it, because the queue entry takes the
  // position from the record. The root may be gone after later frames, so use a Ref where that
  // matters.
  Prop Hit(glm::vec3 at) {
    Prop p = MakeProp("Fence", eOBJECT_TYPE::FENCE, at, 1);
    Frames(1);  // the record notes where it stands
    handler->OnDestroyObject(p.root);
    return p;
  }
};

TEST_F(QueueTest, QueueKeepsEachPropOnceAndOnlyWithARecord) {
  Scene();
  Prop a = Hit({0, 0, 20});
  handler->OnDestroyObject(a.root);
  EXPECT_EQ(handler->queued(), 1u);
  GameObject* bare = engine.CreateObject("NoRecord");
  handler->OnDestroyObject(bare);
  handler->OnDestroyObject(nullptr);
  EXPECT_EQ(handler->queued(), 1u);
  // The entry holds its own kind and position, which is what allows a prop to be built again after
  // the original is gone.
  const auto& rec = handler->mc_ObjectsToBeCreated->front();
  EXPECT_EQ(rec.mObjectType, eOBJECT_TYPE::FENCE);
  EXPECT_EQ(rec.mv_ObjectPos, glm::vec3(0, 0, 20));
}

// Each prop at first meets only one of the two conditions for removal: one is behind the camera
// but 20 away, the other is 60 away but in view. Then the goat moves to meet the distance for the
// first, and the camera turns to meet the view for the second.
TEST_F(QueueTest, OldestPropGoesOnceFarAndOutOfView) {
  Scene();
  Prop nearProp = Hit({0, 0, -20});  // behind the camera but within reach
  Prop aheadProp = Hit({0, 0, 60});  // far but in front
  Ref<GameObject> near = nearProp.root, ahead = aheadProp.root;
  Frames(3);
  EXPECT_TRUE(near);
  EXPECT_TRUE(ahead);

  // The other prop is now 46 away, still beyond reach, so being in view is what keeps it.
  goat->transform().SetPosition({0, 0, 14});  // 34 from the first prop: out of reach
  Frames(2);
  EXPECT_FALSE(near) << "removed";
  EXPECT_EQ(engine.log().Count("ObjectsHandler"), 1u) << "the handler logs its object's name";
  Frames(3);
  EXPECT_EQ(handler->queued(), 1u) << "the removed prop's record leaves the queue";
  EXPECT_TRUE(ahead) << "in front of the camera";

  camera->transform().SetEulerAngles({0, 180, 0});  // now it is behind
  Frames(2);
  EXPECT_EQ(engine.log().Count("ObjectsHandler"), 2u);
  Frames(2);
  EXPECT_EQ(handler->queued(), 0u);
}

TEST_F(QueueTest, ALevelSpotIsNotInFront) {
  Scene();
  camera->transform().SetPosition({0, 0, 0});
  // The camera looks along (0, 0, 1), and its product with (50, 0, 0) is 0. Zero counts as not in
  // front, so the prop goes, being 50 from the goat.
  Prop side = Hit({50, 0, 0});  // level with the camera: dot product 0
  Frames(2);
  EXPECT_EQ(engine.log().Count("ObjectsHandler"), 1u);
}

TEST_F(QueueTest, RemovedPropIsBuiltAgainFromItsTemplate) {
  Scene();
  GameObject* tmpl = engine.CreateObject("FenceTemplate");
  tmpl->AddComponent<ObjectID>()->mObjectType = eOBJECT_TYPE::FENCE;
  engine.MarkTemplate(tmpl);
  handler->mp_Fence = tmpl;
  // Made without Hit, because the rotation has to be set before the frame in which the record
  // notes how the prop stands.
  Prop gone = MakeProp("Fence", eOBJECT_TYPE::FENCE, {0, 0, -60}, 1);
  gone.root->transform().SetEulerAngles({0, 30, 0});
  Frames(1);
  handler->OnDestroyObject(gone.root);
  handler->createObjectAfterSomeDelay();
  EXPECT_EQ(handler->queued(), 1u) << "nothing while the prop still stands";
  Ref<GameObject> goneRef = gone.root;
  Frames(1);  // removed
  ASSERT_FALSE(goneRef);
  // Called directly after the frame that removed the prop. Given more frames the handler drops the
  // entry by itself, and there would be nothing left to build from.
  handler->createObjectAfterSomeDelay();
  EXPECT_EQ(handler->queued(), 0u);
  // Asking for a child only when there is one lets the check below fail cleanly with null.
  GameObject* copy =
      handlerObj->transform().childCount() ? handlerObj->transform().GetChild(0)->gameObject() : nullptr;
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform().position(), glm::vec3(0, 0, -60));
  EXPECT_NEAR(copy->transform().eulerAngles().y, 30.0f, 1e-3f);
  // Neither kind has a template to hand out, and the answer is null.
  EXPECT_EQ(handler->getTemplateToInstanciate(eOBJECT_TYPE::JUNGLE_SMALLPLANT), nullptr);
  EXPECT_EQ(handler->getTemplateToInstanciate(eOBJECT_TYPE::NONE), nullptr);
}

TEST_F(QueueTest, ABuiltAgainPropBreaksIntoItsOwnPieces) {
  Scene();
  Prop tmpl = MakeProp("Fence", eOBJECT_TYPE::FENCE, {0, 0, 0}, 2);
  // Created after the two pieces, so the pieces remain children 0 and 1 of the template. The
  // comparison by index below depends on that order.
  GameObject* spark = engine.CreateObject("Spark", &tmpl.root->transform());
  tmpl.id->mg_Particle = spark;
  engine.MarkTemplate(tmpl.root);
  handler->mp_Fence = tmpl.root;
  Prop gone = MakeProp("Fence", eOBJECT_TYPE::FENCE, {0, 0, -60}, 1);
  Frames(1);
  handler->OnDestroyObject(gone.root);
  Frames(1);  // removed
  handler->createObjectAfterSomeDelay();
  ASSERT_EQ(handlerObj->transform().childCount(), 1);
  GameObject* copy = handlerObj->transform().GetChild(0)->gameObject();
  const ObjectID* id = copy->GetComponent<ObjectID>();
  ASSERT_NE(id, nullptr);
  ASSERT_EQ(id->objChildren.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(id->objChildren[static_cast<size_t>(i)]);
    // Compares addresses, so a copy whose list still pointed at the template's pieces would fail
    // even though they look the same.
    EXPECT_EQ(&id->objChildren[static_cast<size_t>(i)]->transform(), copy->transform().GetChild(i))
        << "piece " << i << " is the copy's own";
  }
  ASSERT_TRUE(id->mg_Particle);
  EXPECT_EQ(id->mg_Particle->transform().parent(), &copy->transform());

  // The goat breaks the copy, not the template.
  Frames(1);
  Hitter({2, 0, 0});
  // Touches piece 1 and then looks at piece 0, which can get a body only through the break of the
  // copy.
  goatHandler->OnCollisionEnter(Touch(id->objChildren[1].get()));
  EXPECT_NE(id->objChildren[0]->GetComponent<Rigidbody>(), nullptr);
  EXPECT_EQ(tmpl.pieces[0]->GetComponent<Rigidbody>(), nullptr);
}

TEST_F(PropTest, JungleThemeNeverRemovesHitProps) {
  GameObject* goat = nullptr;
  Prop p{};
  // The scene is built by hand because it has to be loaded under the jungle's name. The lambda
  // writes to goat by reference, which works because the load happens inside this test.
  engine.scenes().Register("Jungle_Theme", [&](Engine& e) {
    e.CreateObject("ObjectsHandler")->AddComponent<game::ObjectsHandler>();
    e.CreateObject("GameplayManager")->AddComponent<game::GameplayManager>();
    goat = e.CreateObject("Goat1");
    goat->AddComponent<CharacterController1>();
    GameObject* cam = e.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
  });
  ASSERT_TRUE(engine.LoadSceneNow("Jungle_Theme"));
  // Far behind both goat and camera, a place from which the other queue tests see a prop removed
  // within a frame or two.
  p = MakeProp("Fence", eOBJECT_TYPE::FENCE, {0, 0, -100}, 1);
  Frames(2);
  game::ObjectsHandler::Instance()->OnDestroyObject(p.root);
  Ref<GameObject> kept = p.root;
  Frames(10);
  EXPECT_TRUE(kept);
  // The entry stays queued as well, so the jungle leaves both the prop and its record alone.
  EXPECT_EQ(game::ObjectsHandler::Instance()->queued(), 1u);
}

}  // namespace
}  // namespace goat_test
