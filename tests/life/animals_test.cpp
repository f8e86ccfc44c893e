// Jungle animals: the roaming animal's look table, radius and collapse; the
// chaser's drain of the health bar and the one end of the level it may cause.
#include "support/GameplayManagerProbe.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/ScreenTexture.h"
#include "game/level/life/RoamAnim1.h"
#include "game/level/life/attackingAnimalScript.h"
#include "tests/life/LifeFixture.h"

namespace life_test {
namespace {

using game::attackingAnimalScript;
using game::CharacterController1;
using game::GameplayManager;
using game::RoamAnim1;

// Counts the physics steps in which the goat touches a given object.
struct ContactSpy : Component {
  // The name of the object that owns the body, such as "Lion", not of the child "LionModel" that
  // carries the collider. A touching pair reports Enter on its first step and Stay on later ones,
  // so counting both gives one per step.
  std::string other;
  int steps = 0;
  void OnCollisionEnter(const Collision& c) override { Count(c); }
  void OnCollisionStay(const Collision& c) override { Count(c); }
  void Count(const Collision& c) {
    if (c.gameObject && c.gameObject->name() == other) ++steps;
  }
};

class AnimalTest : public LifeTest {
 protected:
  // A holder with a kinematic body and the model as its child: the model's
  // collider is part of the holder's body, so the holder hears the contacts.
  GameObject* Holder(const std::string& name, glm::vec3 at, std::vector<const char*> clips) {
    // The holder stays at ground level while the model sits 0.8 higher, level with the goats
    // placed at y 0.8, so distances between model and goat are purely horizontal. The kinematic
    // body keeps contacts from pushing the animal about.
    GameObject* holder = engine.CreateObject(name);
    holder->transform().SetPosition(at);
    holder->AddComponent<Rigidbody>()->SetKinematic(true);
    GameObject* model = engine.CreateObject(name + "Model", &holder->transform());
    model->transform().SetLocalPosition({0, 0.8f, 0});
    model->AddComponent<BoxCollider>()->SetSize({1, 1.2f, 2});
    auto* anim = model->AddComponent<Animation>();
    for (const char* c : clips) anim->AddClip(AnimationClip::Make(c, 1.0f, WrapMode::Loop));
    return holder;
  }
  // Relies on the model being the holder's first child, so nothing else may be parented to the
  // holder before it.
  static GameObject* ModelOf(GameObject* holder) { return holder->transform().GetChild(0)->gameObject(); }
  static Animation* ClipsOf(GameObject* holder) { return ModelOf(holder)->GetComponent<Animation>(); }

  // The remaining fields keep their defaults; tests set them after this returns and before the
  // first frame, so the script starts with them.
  RoamAnim1* Roamer(glm::vec3 at, int radius) {
    GameObject* h = Holder("Elephant", at, {"WalkNew", "RunNew", "DieNew"});
    h->AddComponent<AudioSource>();
    auto* r = h->AddComponent<RoamAnim1>();
    r->Animal1 = ModelOf(h);
    r->DistanceToFind = radius;
    return r;
  }
  // The goat frozen in place, so only the animals move.
  GameObject* StillGoat(glm::vec3 at) {
    GameObject* g = Goat(at);
    // Replaces the rotation-only freeze that Goat sets, so contacts cannot push the goat away
    // either.
    g->GetComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezeAll);
    return g;
  }
  static glm::vec3 Facing(GameObject* o) { return o->transform().forward(); }
};

// ------------------------------------------------------------- roaming --

struct LookCase {
  bool towards, fixAngle;
  bool holderTurns;
  // A position in the world, not a direction; the test subtracts the turning object's own position
  // from it.
  glm::vec3 point;  // what the turning object faces
};

TEST_F(AnimalTest, RoamingLookTable) {
  // Holder at (5, 0, 0), the model 0.8 above it, the ramp at 1: P = model position.
  const glm::vec3 goatAt{5, 0.8f, 10};
  const glm::vec3 p{5, 0.8f, 0};
  const LookCase cases[] = {
      {false, false, false, goatAt},
      {false, true, true, p - goatAt},
      {true, false, true, p - goatAt},
      {true, true, true, p + goatAt},
  };
  GameObject* goat = StillGoat(goatAt);
  for (const LookCase& c : cases) {
    RoamAnim1* r = Roamer({5, 0, 0}, 20);
    r->TowardsDino = c.towards;
    r->Is_ToFixAngle = c.fixAngle;
    r->SpeedToLook = 1.0f;
    Frames(1);
    ASSERT_EQ(r->Dinos.get(), goat);
    GameObject* turned = c.holderTurns ? r->gameObject() : r->Animal1.get();
    const glm::vec3 want = glm::normalize(c.point - turned->transform().position());
    EXPECT_NEAR(glm::dot(Facing(turned), want), 1.0f, 1e-4f) << c.towards << c.fixAngle;
    if (!c.holderTurns) {
      EXPECT_NEAR(glm::dot(Facing(r->gameObject()), glm::vec3(0, 0, 1)), 1.0f, 1e-5f);
    }
    engine.Destroy(r->gameObject());
    Frames(1);
  }
}

TEST_F(AnimalTest, RoamingReactsAtExactlyItsRadius) {
  StillGoat({0, 0.8f, 10});
  RoamAnim1* r = Roamer({0, 0, 0}, 10);  // the model stands exactly 10 from the goat
  r->Animal1Speed = 2.0f;
  Frames(1);
  // The distance is taken before the animal moves: it still reads 10 although the model ends the
  // frame 2/64 = 0.03125 further away. The radius itself counts as inside.
  EXPECT_FLOAT_EQ(r->DistanceBt, 10.0f);
  EXPECT_NEAR(r->SpeedToLook, 0.02f, 1e-6f);
  // It faced the goat and backed off along its own backward axis.
  EXPECT_NEAR(r->Animal1->transform().position().z, -2.0f * kFrame, 1e-5f);
  EXPECT_TRUE(ClipsOf(r->gameObject())->IsPlaying("WalkNew"));
}

// Near the goat the ramp gains 0.02 a frame and away from it loses 0.01. Neither end is clamped:
// stepping stops once the limit is crossed, so the ramp may lie up to one step beyond it, which is
// why the bounds are 2.03 and -0.011.
TEST_F(AnimalTest, TheLookRampClimbsToJustAboveTwoAndFallsBackWhenAway) {
  GameObject* goat = StillGoat({0, 0.8f, 5});
  RoamAnim1* r = Roamer({0, 0, 0}, 10);
  r->Animal1Speed = 0.0f;
  Frames(200);
  EXPECT_GT(r->SpeedToLook, 2.0f);
  EXPECT_LT(r->SpeedToLook, 2.03f);
  goat->transform().SetPosition({0, 0.8f, 50});
  // A hundred steps of 0.01 bring the ramp from just above 2 to about 1; the 200 that follow are
  // more than enough to reach zero.
  Frames(100);
  EXPECT_NEAR(r->SpeedToLook, 1.0f, 0.03f);
  Frames(200);
  EXPECT_LE(r->SpeedToLook, 0.0f);
  EXPECT_GT(r->SpeedToLook, -0.011f);
}

TEST_F(AnimalTest, RoamingBeyondItsRadiusOnlyRampsDown) {
  StillGoat({0, 0.8f, 10.5f});
  RoamAnim1* r = Roamer({0, 0, 0}, 10);
  r->Animal1Speed = 2.0f;
  // Starts above zero so that the fall of 0.01 can be seen; an animal out of range neither moves
  // nor plays a clip.
  r->SpeedToLook = 0.5f;
  Frames(1);
  EXPECT_NEAR(r->SpeedToLook, 0.49f, 1e-6f);
  EXPECT_FLOAT_EQ(r->Animal1->transform().position().z, 0.0f);
  EXPECT_FALSE(ClipsOf(r->gameObject())->isPlaying());
}

TEST_F(AnimalTest, AHuntingAnimalRunsAtFive) {
  StillGoat({0, 0.8f, 8});
  RoamAnim1* r = Roamer({0, 0, 0}, 10);
  r->Is_Hunt = true;
  // A speed other than 5, so the check shows that hunting overwrites the configured value.
  r->Animal1Speed = 1.0f;
  Frames(2);
  EXPECT_FLOAT_EQ(r->Animal1Speed, 5.0f);
  EXPECT_TRUE(ClipsOf(r->gameObject())->IsPlaying("RunNew"));
}

TEST_F(AnimalTest, RoamingCollapsesWhenTheGoatBumpsIntoItAndThenDoesNothing) {
  GameObject* goat = Goat({0, 0.8f, 3});
  RoamAnim1* r = Roamer({0, 0, 0}, 10);
  r->Is_ToFixAngle = true;
  r->Animal1Speed = 0.0f;
  Frames(1);
  EXPECT_TRUE(r->GetComponent<AudioSource>()->loop());
  // A hand-made contact passed straight to the handler: without the goat's tag it must not bring
  // the animal down.
  Collision other;
  other.tag = "Untagged";
  r->OnCollisionEnter(other);
  EXPECT_FALSE(r->Is_Died);

  goat->GetComponent<Rigidbody>()->SetVelocity({0, 0, -3});
  // Unturned, the two boxes start 3 - 0.7 - 1 = 1.3 apart, less than half a second at speed 3. The
  // cap of 64 frames turns a missed contact into a failed assertion instead of an endless loop.
  for (int i = 0; i < 64 && !r->Is_Died; ++i) Frames(1);
  ASSERT_TRUE(r->Is_Died);
  EXPECT_TRUE(ClipsOf(r->gameObject())->IsPlaying("DieNew"));
  EXPECT_FALSE(r->GetComponent<AudioSource>()->loop());
  // The goat is still within the radius, so a living animal would go on changing its ramp each
  // frame until the limit; an unchanged value shows that the update has stopped.
  const float ramp = r->SpeedToLook;
  const glm::vec3 at = r->Animal1->transform().position();
  Frames(20);
  EXPECT_FLOAT_EQ(r->SpeedToLook, ramp);
  EXPECT_EQ(r->Animal1->transform().position(), at);
}

// A missing goat is tolerated: the script reports it with the holder's name and leaves the ramp at
// zero.
TEST_F(AnimalTest, WithoutTheGoatARoamerLogsAndStaysPut) {
  RoamAnim1* r = Roamer({0, 0, 0}, 10);
  Frames(3);
  EXPECT_TRUE(Logged("RoamAnim1: no GOAT for Elephant"));
  EXPECT_FLOAT_EQ(r->SpeedToLook, 0.0f);
}

// ------------------------------------------------------------- chasing --

class ChaserTest : public AnimalTest {
 protected:
  attackingAnimalScript* Chaser(const std::string& name, glm::vec3 at, float speed = 4.0f) {
    GameObject* h = Holder(name, at, {"idle", "RunNew", "clawsAttackCombo"});
    h->AddComponent<AudioSource>();
    auto* a = h->AddComponent<attackingAnimalScript>();
    a->Animal1 = ModelOf(h);
    a->DistanceToFind = 30;
    a->Animal1Speed = speed;
    return a;
  }
  ScreenTexture* Bar(float width) {
    GameObject* o = engine.CreateObject("Healthbar");
    return ScreenTexture::Add(*o, Rect(0, 0, width, 20));
  }
  Animation* GoatModel(GameObject* goat) {
    GameObject* m = engine.CreateObject("Horse_new animation", &goat->transform());
    auto* anim = m->AddComponent<Animation>();
    for (const char* c : {"ButtingHead", "Horse2Die"})
      anim->AddClip(AnimationClip::Make(c, 1.0f, WrapMode::Loop));
    return anim;
  }
  ContactSpy* Spy(GameObject* goat, const std::string& other) {
    auto* s = goat->AddComponent<ContactSpy>();
    s->other = other;
    return s;
  }
};

struct DrainCase {
  const char* name;
  float perSecond;
};

TEST_F(ChaserTest, WhileTouchingItDrainsTheBarAtItsPowerPerSecond) {
  const DrainCase cases[] = {{"Lion", 40.0f}, {"Rhino", 50.0f}, {"Hyena", 0.0f}};
  GameplayManager* gm = Level();
  for (const DrainCase& c : cases) {
    ScreenTexture* bar = Bar(200.0f);
    GameObject* goat = StillGoat({0, 0.8f, 0});
    GoatModel(goat);
    ContactSpy* spy = Spy(goat, c.name);
    attackingAnimalScript* a = Chaser(c.name, {0, 0, 1.2f}, 0.0f);  // already touching
    Frames(1);
    ASSERT_EQ(gm->mGameState, game::eGAME_STATE::PlayState);
    Seconds(1.0);
    ASSERT_GE(spy->steps, 49) << c.name;
    EXPECT_NEAR(bar->pixelInset.width, 200.0f - c.perSecond * 0.02f * spy->steps, 1e-3f) << c.name;
    EXPECT_FLOAT_EQ(bar->pixelInset.height, 20.0f);
    EXPECT_FLOAT_EQ(a->xScale, bar->pixelInset.width);
    EXPECT_TRUE(CharacterController1::mb_EnemyHit);
    EXPECT_FALSE(a->GetComponent<AudioSource>()->loop());
    EXPECT_EQ(gm->mGameState, game::eGAME_STATE::PlayState);
    if (c.perSecond > 0) {
      EXPECT_TRUE(engine.Find("Horse_new animation")->GetComponent<Animation>()->IsPlaying("ButtingHead"));
    }

    // Contact over: the goat may fall idle again.
    goat->transform().SetPosition({0, 0.8f, -20});
    Frames(2);
    EXPECT_FALSE(CharacterController1::mb_EnemyHit) << c.name;
    for (GameObject* o : {bar->gameObject(), goat, a->gameObject()}) engine.Destroy(o);
    Frames(1);
  }
}

TEST_F(ChaserTest, AnEmptyBarEndsALevelInPlayOnceOnTheFirstContactStep) {
  GameplayManager* gm = Level();
  ScreenTexture* bar = Bar(0.0f);
  GameObject* goat = StillGoat({0, 0.8f, 0});
  Animation* goatClips = GoatModel(goat);
  ContactSpy* spy = Spy(goat, "Lion");
  attackingAnimalScript* a = Chaser("Lion", {0, 0, 1.2f});
  // A frame of 1/64 s is shorter than a physics step of 0.02 s, so a frame can pass without any
  // contact; the loop after it waits for the first one.
  Frames(1);
  while (spy->steps == 0) Frames(1);
  EXPECT_EQ(gm->mGameState, game::eGAME_STATE::GameOverState);
  EXPECT_EQ(CountLogged("OnTimeUp"), 1);
  // The chaser switches itself off when it ends the level. Contacts go on, as the spy's count
  // shows, so the single "OnTimeUp" proves that they no longer have any effect.
  EXPECT_FALSE(a->enabled());
  Seconds(1.0);  // still touching: nothing more
  EXPECT_GT(spy->steps, 40);
  EXPECT_EQ(CountLogged("OnTimeUp"), 1);
  // Still exactly 0: the empty bar is noticed before anything is taken from it.
  EXPECT_FLOAT_EQ(bar->pixelInset.width, 0.0f);
  EXPECT_TRUE(goatClips->IsPlaying("Horse2Die"));
  EXPECT_TRUE(ClipsOf(a->gameObject())->IsPlaying("idle"));
  EXPECT_FALSE(CharacterController1::mb_EnemyHit);
  // Together with the second above this makes 1.6 s, just past the 1.5 s delay.
  Seconds(0.6);
  EXPECT_TRUE(Logged("LevelFail"));  // the time-up road, 1.5 s on
}

TEST_F(ChaserTest, ABarDrainedPastZeroEndsTheLevelOnTheNextStep) {
  GameplayManager* gm = Level();
  // The first step takes 0.8 and leaves -0.3. The bar is tested before it is drained, so the level
  // ends only when the next step finds it at or below zero.
  ScreenTexture* bar = Bar(0.5f);  // less than one step of a lion
  GameObject* goat = StillGoat({0, 0.8f, 0});
  ContactSpy* spy = Spy(goat, "Lion");
  Chaser("Lion", {0, 0, 1.2f});
  Frames(1);
  while (spy->steps < 1) Frames(1);
  const int first = spy->steps;
  while (gm->mGameState == game::eGAME_STATE::PlayState) Frames(1);
  EXPECT_LT(bar->pixelInset.width, 0.0f);
  // One step is needed after the first; the bound allows one more.
  EXPECT_LE(spy->steps, first + 2);
  EXPECT_EQ(CountLogged("OnTimeUp"), 1);
}

TEST_F(ChaserTest, OutsidePlayAnEmptyBarDoesNothingAndTheChaserStaysOn) {
  GameplayManager* gm = Level();
  Bar(0.0f);
  GameObject* goat = StillGoat({0, 0.8f, 0});
  ContactSpy* spy = Spy(goat, "Lion");
  attackingAnimalScript* a = Chaser("Lion", {0, 0, 1.2f});
  Frames(1);
  game::GameplayManagerProbe::SetState(*gm, game::eGAME_STATE::GameWinState);  // the level was won first
  Seconds(0.5);
  ASSERT_GT(spy->steps, 10);
  EXPECT_EQ(gm->mGameState, game::eGAME_STATE::GameWinState);
  EXPECT_EQ(CountLogged("OnTimeUp"), 0);
  EXPECT_TRUE(a->enabled());
  game::GameplayManagerProbe::SetState(*gm, game::eGAME_STATE::PlayState);
  Frames(2);
  EXPECT_EQ(gm->mGameState, game::eGAME_STATE::GameOverState);
  EXPECT_EQ(CountLogged("OnTimeUp"), 1);
}

TEST_F(ChaserTest, ItChasesWithinItsRadiusAndAttacksWithinReach) {
  StillGoat({0, 0.8f, 0});
  attackingAnimalScript* a = Chaser("Rhino", {0, 0, 20}, 4.0f);
  Frames(1);
  EXPECT_TRUE(ClipsOf(a->gameObject())->IsPlaying("RunNew"));
  Seconds(1.0);
  EXPECT_NEAR(a->DistanceBt, 20.0f - 4.0f * 64 * kFrame, 0.02f);  // measured before this frame's run
  // From 16 down to 2.7 is 13.3, about 3.3 s at speed 4, so 5 s is ample.
  Seconds(5.0);  // reached: it stops at its reach (2.7) and claws
  EXPECT_LE(a->DistanceBt, 2.7f);
  // One frame's run is 4/64 = 0.0625, so the chaser can stop at most that far inside its reach of
  // 2.7, which stays above 2.6.
  EXPECT_GT(a->DistanceBt, 2.6f);
  EXPECT_TRUE(ClipsOf(a->gameObject())->IsPlaying("clawsAttackCombo"));

  // At 40 the goat is outside the search radius of 30, so this one idles and its model does not
  // move.
  attackingAnimalScript* far = Chaser("Lion", {0, 0, -40}, 4.0f);
  Frames(2);
  EXPECT_TRUE(ClipsOf(far->gameObject())->IsPlaying("idle"));
  EXPECT_FLOAT_EQ(far->Animal1->transform().position().z, -40.0f);
}

TEST_F(ChaserTest, WithoutAHealthbarItLogsOnceAndDrainsNothing) {
  Level();
  GameObject* goat = StillGoat({0, 0.8f, 0});
  ContactSpy* spy = Spy(goat, "Lion");
  Chaser("Lion", {0, 0, 1.2f});
  Seconds(0.5);
  ASSERT_GT(spy->steps, 10);
  EXPECT_EQ(CountLogged("attackingAnimalScript: no Healthbar for Lion to drain"), 1);
  // The hit flag depends on the bar too: without one, even a touching chaser leaves it false, and
  // the many contact steps produce a single log line.
  EXPECT_FALSE(CharacterController1::mb_EnemyHit);
}

}  // namespace
}  // namespace life_test
