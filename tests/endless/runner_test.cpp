// The runner on its own: steering by tilt and swipes, the jump, what it
// picks up or runs into, and the pit.
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/endless/EndlessFixture.h"

namespace endless_test {
namespace {

using Type = eng::InputEvent::Type;

class RunnerTest : public EndlessTest {
 protected:
  eng::GameObject* body = nullptr;
  game::PlyerMStright* r = nullptr;
  eng::Animator* anim = nullptr;
  game::Gui_PlayArea* hud = nullptr;
  eng::GameObject* ground = nullptr;
  const glm::vec2 mid{640.0f, 400.0f};

  void SetUp() override {
    engine.AddService<eng::PhysicsService>();
    ground = engine.CreateObject("Ground");
    ground->SetTag("Ground");
    ground->transform().SetPosition({0.0f, -2.0f, 0.0f});
    ground->transform().SetLocalScale({60.0f, 4.0f, 2000.0f});
    ground->AddComponent<eng::BoxCollider>();
    hud = engine.CreateObject("Gui_PlayArea")->AddComponent<game::Gui_PlayArea>();
    body = engine.CreateObject("Player");
    body->SetTag("Player");
    body->SetLayer(2);
    body->transform().SetPosition({0.0f, 1.0f, 0.0f});
    body->AddComponent<eng::AudioSource>()->playOnAwake = false;
    r = body->AddComponent<game::PlyerMStright>();
    anim = body->AddComponent<eng::Animator>();
    auto ctl = std::make_shared<eng::AnimatorController>();
    for (const char* b : {"Run", "Jump", "LeftTurn", "RightTurn", "Roll", "Dead"})
      ctl->AddParameter(b, eng::AnimatorParameterType::Bool);
    ctl->AddState("Run");
    anim->SetController(ctl);
    r->anim = anim;
    Frames(1);
  }

  // A trigger of `tag` as the runner meets it.
  eng::Collider* Thing(const char* tag, bool active = true) {
    eng::GameObject* o = engine.CreateObject(tag);
    o->SetTag(tag);
    o->transform().SetPosition({0.0f, 1.0f, 500.0f});
    auto* c = o->AddComponent<eng::BoxCollider>();
    c->SetTrigger(true);
    o->SetActive(active);
    return c;
  }
};

TEST_F(RunnerTest, TiltAndSwipesSetTheTargetX) {
  ASSERT_FLOAT_EQ(r->minimumDrag, 42.0f);  // 1280 / 30
  struct Case {
    const char* what;
    float tilt;
    glm::vec2 drag;  // (0, 0): no swipe
    float before;
    float after;    // xMove in the frame of the swipe
    float lasting;  // xMove a frame later
    bool jump;
  };
  const Case cases[] = {
      {"flat, swipe left: undone by the tilt", 0.0f, {-90, 0}, 0.0f, -1.2f, 0.0f, false},
      {"quarter g right maps onto the band", 0.25f, {0, 0}, 0.0f, 13.5f, 13.5f, false},
      {"half a g is the band's edge", -0.5f, {0, 0}, 0.0f, -27.0f, -27.0f, false},
      {"past half a g: the last value stays", 0.6f, {0, 0}, 5.0f, 5.0f, 5.0f, false},
      {"past half a g: swipes step by 1.2", 0.6f, {90, 0}, 5.0f, 6.2f, 6.2f, false},
      {"near the floor a left swipe lands on -25.5", 0.6f, {-90, 0}, -26.5f, -25.5f, -25.5f, false},
      {"below the floor: clamped, then -25.5", -0.7f, {-90, 0}, -30.0f, -25.5f, -25.5f, false},
      {"near the ceiling a right swipe lands on 25.5", -0.6f, {90, 0}, 26.0f, 25.5f, 25.5f, false},
      {"a diagonal counts as vertical: a jump", 0.6f, {60, 60}, 3.0f, 3.0f, 3.0f, true},
      {"a downward swipe does nothing", 0.6f, {0, -90}, 3.0f, 3.0f, 3.0f, false},
      {"a drag within minimumDrag does nothing", 0.6f, {40, 0}, 3.0f, 3.0f, 3.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    anim->SetBool("Jump", false);
    Tilt(c.tilt);
    Frames(1);
    r->xMove = c.before;
    Touch(Type::TouchDown, mid);
    Frames(1);
    if (c.drag != glm::vec2(0.0f)) Touch(Type::TouchMove, mid + c.drag);
    Frames(1);
    EXPECT_NEAR(r->xMove, c.after, 1e-4f);
    Touch(Type::TouchUp, mid + c.drag);
    Frames(1);
    EXPECT_NEAR(r->xMove, c.lasting, 1e-4f);
    EXPECT_EQ(anim->GetBool("Jump"), c.jump);
  }
}

TEST_F(RunnerTest, OneGesturePerTouch) {
  Tilt(0.6f);
  Frames(1);
  r->xMove = 0.0f;
  Touch(Type::TouchDown, mid);
  Frames(1);
  Touch(Type::TouchMove, mid + glm::vec2(-90, 0));
  Frames(1);
  EXPECT_NEAR(r->xMove, -1.2f, 1e-5f);
  Touch(Type::TouchMove, mid + glm::vec2(200, 0));  // back the other way, same touch
  Frames(1);
  Touch(Type::TouchMove, mid + glm::vec2(200, 300));  // and up
  Frames(1);
  EXPECT_NEAR(r->xMove, -1.2f, 1e-5f);
  EXPECT_FALSE(anim->GetBool("Jump"));
  Touch(Type::TouchUp, mid);
  Frames(1);
  Touch(Type::TouchDown, mid);  // a new touch swipes again
  Frames(1);
  Touch(Type::TouchMove, mid + glm::vec2(-90, 0));
  Frames(1);
  EXPECT_NEAR(r->xMove, -2.4f, 1e-5f);
}

TEST_F(RunnerTest, JumpOnlyWhenGroundedRunningAndAllowed) {
  const struct {
    const char* what;
    bool onGround, stopped, allowed, jumps;
  } cases[] = {
      {"grounded and running", true, false, true, true},
      {"airborne", false, false, true, false},
      {"stopped", true, true, true, false},
      {"jumping switched off", true, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    anim->SetBool("Jump", false);
    anim->SetBool("Run", true);
    ground->SetActive(c.onGround);
    r->jumpToRun = c.allowed;
    r->StopRun = false;
    Frames(1);  // the ground ray looks
    r->StopRun = c.stopped;
    r->Jump();
    EXPECT_EQ(anim->GetBool("Jump"), c.jumps);
    EXPECT_EQ(anim->GetBool("Run"), !c.jumps);
  }
}

TEST_F(RunnerTest, PickupsAndMarkers) {
  game::PlyerMStright::totalKeysNSR = 10;
  // Coin: hidden, counted.
  eng::Collider* coin = Thing("Coin");
  r->OnTriggerEnter(coin);
  EXPECT_FALSE(coin->gameObject()->activeSelf());
  EXPECT_EQ(hud->Coins, 1);
  // Life key: one more key, stored; an inactive one does nothing.
  eng::Collider* life = Thing("lifeKey");
  r->OnTriggerEnter(life);
  EXPECT_EQ(game::PlyerMStright::totalKeysNSR, 11);
  EXPECT_EQ(Prefs().GetInt("totalKeys"), 11);
  EXPECT_FALSE(life->gameObject()->activeSelf());
  r->OnTriggerEnter(life);
  EXPECT_EQ(game::PlyerMStright::totalKeysNSR, 11);
  // "Key": the stored count nothing reads.
  r->OnTriggerEnter(Thing("Key"));
  EXPECT_EQ(Prefs().GetInt("Keys"), 1);
  // Auto-jump only in power mode.
  r->OnTriggerEnter(Thing("autoJump"));
  EXPECT_FALSE(anim->GetBool("Jump"));
  // An inactive power key does nothing; an active one starts power mode.
  r->OnTriggerEnter(Thing("powerKey", false));
  EXPECT_FALSE(r->GameTesting);
  eng::Collider* power = Thing("powerKey");
  r->OnTriggerEnter(power);
  EXPECT_TRUE(r->GameTesting);
  EXPECT_FALSE(power->gameObject()->activeSelf());
  r->OnTriggerEnter(Thing("autoJump"));
  EXPECT_TRUE(anim->GetBool("Jump"));
  // In power mode an obstacle passes; a slide obstacle does not.
  r->OnTriggerEnter(Thing("Obstacle"));
  EXPECT_FALSE(r->StopRun);
  r->OnTriggerEnter(Thing("SlideObstacle"));
  EXPECT_TRUE(r->StopRun);
}

TEST_F(RunnerTest, AnObstacleEndsTheRunOutsidePowerMode) {
  r->OnTriggerEnter(Thing("Obstacle"));
  EXPECT_TRUE(r->StopRun);
  EXPECT_TRUE(body->GetComponent<eng::Rigidbody>() == nullptr ||
              body->GetComponent<eng::Rigidbody>()->isKinematic());
}

TEST_F(RunnerTest, AMagnetLastsFifteenSeconds) {
  r->OnTriggerEnter(Thing("Magnet"));
  EXPECT_TRUE(game::PlyerMStright::magnetEnabled);
  Seconds(14.9);
  EXPECT_TRUE(game::PlyerMStright::magnetEnabled);
  Seconds(0.2);
  EXPECT_FALSE(game::PlyerMStright::magnetEnabled);
}

TEST_F(RunnerTest, APitBelowMinus4000EndsTheRunAfterATenthOfASecond) {
  auto* rb = body->AddComponent<eng::Rigidbody>();
  rb->SetConstraints(eng::RigidbodyConstraints::FreezeRotation);
  body->AddComponent<eng::BoxCollider>()->SetSize({3, 4, 5});
  ground->SetActive(false);
  body->transform().SetPosition({3.0f, -3999.0f, 100.0f});
  Frames(1);
  EXPECT_TRUE(rb->useGravity());  // not below -4000 yet
  body->transform().SetPosition({3.0f, -4001.0f, 100.0f});
  Frames(1);
  EXPECT_FALSE(rb->useGravity());
  EXPECT_FLOAT_EQ(body->transform().position().y, 40.0f);
  EXPECT_FALSE(r->StopRun);
  Seconds(0.11);
  EXPECT_TRUE(r->StopRun);
}

TEST_F(RunnerTest, TheRunnerRunsAlongZAtItsSpeed) {
  auto* rb = body->AddComponent<eng::Rigidbody>();
  rb->SetConstraints(eng::RigidbodyConstraints::FreezeRotation);
  auto* box = body->AddComponent<eng::BoxCollider>();
  box->SetSize({3, 4, 5});
  box->SetCenter({0, 1, 0});  // its origin 1 above its feet, as in the run scene
  Seconds(1.0);
  EXPECT_NEAR(rb->velocity().z, 90.0f, 1e-3f);
  EXPECT_NEAR(body->transform().position().z, 90.0f, 3.0f);
}

}  // namespace
}  // namespace endless_test
