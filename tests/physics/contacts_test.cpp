// Contact callbacks: enter, stay and exit once per pair and step, in a stable
// order, to every component, and how leaving the world ends them.
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

TEST_F(PhysicsTest, BoxOnBoxEntersOnceStaysEachStepAndExitsOnce) {
  Watch(Ground());
  GameObject* box = Box("box", {0, 1.6f, 0}, {1, 1, 1}, 1.0f);
  ContactLog* boxLog = Watch(box);
  Steps(60);
  ASSERT_EQ(Count("box CollisionEnter ground"), 1u);
  ASSERT_EQ(Count("ground CollisionEnter box"), 1u);
  const long entered = std::stol(Matching("box CollisionEnter")[0]);
  // Every later step: one stay per side, whatever the number of points.
  EXPECT_EQ(Count("box CollisionStay ground"), static_cast<size_t>(60 - entered));
  EXPECT_EQ(Count("ground CollisionStay box"), static_cast<size_t>(60 - entered));
  EXPECT_EQ(boxLog->mostPoints, 4u);
  EXPECT_EQ(boxLog->last.gameObject->name(), "ground");
  EXPECT_EQ(boxLog->last.tag, "Untagged");
  ASSERT_FALSE(boxLog->last.contacts.empty());
  EXPECT_NEAR(boxLog->last.contacts[0].normal.y, 1.0f, 1e-3f);  // pointing at the box
  EXPECT_NEAR(boxLog->last.contacts[0].point.y, 0.5f, 0.02f);
  log.clear();
  box->transform().SetPosition({0, 6, 0});
  Steps(1);
  EXPECT_EQ(log, (std::vector<std::string>{"61 ground CollisionExit box", "61 box CollisionExit ground"}));
  log.clear();
  Steps(5);
  EXPECT_TRUE(log.empty());
}

TEST_F(PhysicsTest, EnterCarriesTheImpactVelocityAndTheOtherSide) {
  GameObject* ground = Ground();
  ground->SetTag("ground");
  GameObject* ball = engine.CreateObject("ball");
  ball->transform().SetPosition({0, 0.8f, 0});
  ball->AddComponent<SphereCollider>()->SetRadius(0.25f);
  ball->AddComponent<Rigidbody>()->SetVelocity({0, -6, 0});
  struct Impact : Component {
    Collision seen;
    int enters = 0;
    void OnCollisionEnter(const Collision& c) override {
      seen = c;
      ++enters;
    }
  };
  auto* impact = ball->AddComponent<Impact>();
  Steps(10);
  ASSERT_EQ(impact->enters, 1);
  EXPECT_EQ(impact->seen.gameObject, ground);
  EXPECT_EQ(impact->seen.collider, ground->GetComponent<BoxCollider>());
  EXPECT_EQ(impact->seen.tag, "ground");
  EXPECT_GT(impact->seen.relativeVelocity.y, 5.5f);  // the ground comes up at the ball
}

TEST_F(PhysicsTest, TriggerReportsEnterStayExitAndLetsBodiesThrough) {
  GameObject* zone = Box("zone", {0, 3, 0}, {4, 1, 4});
  zone->GetComponent<BoxCollider>()->SetTrigger(true);
  Watch(zone);
  GameObject* ball = engine.CreateObject("ball");
  ball->transform().SetPosition({0, 6, 0});
  ball->AddComponent<SphereCollider>()->SetRadius(0.25f);
  ball->AddComponent<Rigidbody>();
  Watch(ball);
  // A static collider overlapping the static trigger: no body, no report.
  GameObject* post = Box("post", {1, 3, 1}, {0.5f, 3, 0.5f});
  Watch(post);
  Steps(80);
  EXPECT_EQ(Count("zone TriggerEnter ball"), 1u);
  EXPECT_EQ(Count("ball TriggerEnter zone"), 1u);
  EXPECT_GT(Count("zone TriggerStay ball"), 0u);
  EXPECT_EQ(Count("zone TriggerExit ball"), 1u);
  EXPECT_EQ(Count("ball TriggerExit zone"), 1u);
  EXPECT_EQ(Count("post"), 0u);
  EXPECT_EQ(Count("Collision"), 0u);
  EXPECT_LT(ball->transform().position().y, 2.0f);  // fell through
}

TEST_F(PhysicsTest, KinematicBodyMeetsTriggersAndDynamicBodiesButNotStatics) {
  GameObject* zone = Box("zone", {5, 0, 0}, {1, 1, 1});
  zone->GetComponent<BoxCollider>()->SetTrigger(true);
  Box("wall", {0, 0, 3}, {1, 1, 1});
  GameObject* mover = Box("mover", {0, 0, 0}, {1, 1, 1}, 1.0f);
  mover->GetComponent<Rigidbody>()->SetKinematic(true);
  Watch(mover);
  Steps(2);
  mover->transform().SetPosition({0, 0, 3});  // into the wall: nothing
  Steps(2);
  EXPECT_EQ(Count("mover"), 0u);
  mover->transform().SetPosition({5, 0, 0});  // into the trigger
  Steps(2);
  EXPECT_EQ(Count("mover TriggerEnter zone"), 1u);
  EXPECT_EQ(Count("mover TriggerStay zone"), 1u);
}

TEST_F(PhysicsTest, TriggerOnABodyMeetsStaticPiecesAndReportsToTheBody) {
  // A walker with a solid box and a trigger in front, on a child object.
  Ground();
  GameObject* walker = Box("walker", {0, 1.01f, 0}, {1, 1, 1}, 1.0f);
  GameObject* nose = engine.CreateObject("nose", &walker->transform());
  nose->transform().SetLocalPosition({0, 0, 1});
  auto* noseTrigger = nose->AddComponent<SphereCollider>();
  noseTrigger->SetRadius(0.3f);
  noseTrigger->SetTrigger(true);
  Watch(walker);
  Watch(nose);
  GameObject* piece = Box("piece", {0, 1.2f, 3}, {1, 1, 1});
  Watch(piece);
  Steps(10);
  EXPECT_EQ(Count("TriggerEnter"), 0u);  // its own body never counts
  walker->transform().SetPosition({0, 1.01f, 1.6f});
  Steps(2);
  EXPECT_EQ(Count("walker TriggerEnter piece"), 1u);
  EXPECT_EQ(Count("nose TriggerEnter piece"), 1u);  // the trigger's own object hears it too
  EXPECT_EQ(Count("piece TriggerEnter nose"), 1u);  // the other side is told the trigger collider
  EXPECT_EQ(Count("CollisionEnter piece"), 0u);
}

// Builds a pile and records every contact callback of 120 steps.
std::vector<std::string> RunPile() {
  Engine engine;
  auto& physics = engine.AddService<PhysicsService>();
  std::vector<std::string> log;
  auto add = [&](const std::string& name, glm::vec3 pos, float mass) {
    GameObject* o = engine.CreateObject(name);
    o->transform().SetPosition(pos);
    o->AddComponent<BoxCollider>()->SetSize(mass < 0 ? glm::vec3(20, 1, 20) : glm::vec3(1));
    if (mass > 0) o->AddComponent<Rigidbody>()->SetMass(mass);
    auto* l = o->AddComponent<ContactLog>();
    l->log = &log;
    l->physics = &physics;
  };
  add("0ground", {0, 0, 0}, -1);
  for (int i = 1; i <= 6; ++i)
    add(std::to_string(i) + "box", {0.3f * (i % 3), 1.0f + 1.1f * i, 0.2f * (i % 2)}, 1);
  for (int i = 0; i < 120; ++i) engine.Step(0.02);
  return log;
}

TEST(PhysicsOrder, TwoRunsDeliverTheSameCallbacksInPairOrder) {
  const std::vector<std::string> first = RunPile();
  const std::vector<std::string> second = RunPile();
  ASSERT_GT(first.size(), 100u);
  EXPECT_EQ(first, second);
  // Within a step, pairs come in order of their objects' creation.
  auto pairOf = [](const std::string& line) {
    std::istringstream in(line);
    std::string step, self, what, other;
    in >> step >> self >> what >> other;
    return std::make_tuple(std::stol(step), std::min(self, other), std::max(self, other));
  };
  for (size_t i = 1; i < first.size(); ++i) EXPECT_LE(pairOf(first[i - 1]), pairOf(first[i])) << first[i];
}

TEST_F(PhysicsTest, ChildColliderReportsToTheBodysObject) {
  Watch(Ground());
  GameObject* cart = engine.CreateObject("cart");
  cart->transform().SetPosition({0, 3, 0});
  cart->AddComponent<Rigidbody>();
  Watch(cart);
  GameObject* wheel = engine.CreateObject("wheel", &cart->transform());
  wheel->transform().SetLocalPosition({0, -1, 0});
  auto* wheelCollider = wheel->AddComponent<SphereCollider>();
  wheelCollider->SetRadius(0.5f);
  Watch(wheel);
  struct Seen : Component {
    Collision c;
    void OnCollisionEnter(const Collision& x) override { c = x; }
  };
  auto* seen = engine.Find("ground")->AddComponent<Seen>();
  Steps(100);
  EXPECT_EQ(Count("cart CollisionEnter ground"), 1u);
  EXPECT_EQ(Count("ground CollisionEnter cart"), 1u);
  EXPECT_EQ(Count("wheel"), 0u);  // collisions go to the body's object
  EXPECT_EQ(seen->c.gameObject, cart);
  EXPECT_EQ(seen->c.collider, wheelCollider);
  EXPECT_NEAR(cart->transform().position().y, 2.0f, 0.03f);  // resting on the wheel
  EXPECT_NEAR(wheel->transform().position().y, 1.0f, 0.03f);
  EXPECT_EQ(wheelCollider->attachedRigidbody(), cart->GetComponent<Rigidbody>());
}

class EndingTest : public PhysicsTest {
 protected:
  GameObject* box = nullptr;
  GameObject* ground = nullptr;
  void SetUp() override {
    ground = Ground();
    Watch(ground);
    box = Box("box", {0, 1.01f, 0}, {1, 1, 1}, 1.0f);
    Watch(box);
    Steps(10);
    ASSERT_EQ(Count("box CollisionEnter ground"), 1u);
    log.clear();
  }
};

TEST_F(EndingTest, DisabledColliderEndsTheContactWithoutExit) {
  ground->GetComponent<BoxCollider>()->SetEnabled(false);
  Steps(20);
  EXPECT_EQ(Count("Exit"), 0u);
  EXPECT_EQ(Count("Stay"), 0u);
  EXPECT_LT(box->transform().position().y, 0.5f);  // nothing under it any more
  ground->GetComponent<BoxCollider>()->SetEnabled(true);
  box->transform().SetPosition({0, 1.01f, 0});
  Steps(5);
  EXPECT_EQ(Count("box CollisionEnter ground"), 1u);  // a new contact
}

TEST_F(EndingTest, DeactivationEndsTheContactWithoutExit) {
  box->SetActive(false);
  Steps(5);
  EXPECT_TRUE(log.empty());
  box->SetActive(true);
  Steps(2);
  EXPECT_EQ(Count("box CollisionEnter ground"), 1u);
  EXPECT_EQ(Count("Exit"), 0u);
}

TEST_F(EndingTest, DestructionEndsTheContactWithoutExit) {
  engine.Destroy(box);
  Steps(5);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(physics.contactPairCount(), 0u);
}

TEST_F(EndingTest, SceneChangeEndsTheContactWithoutExit) {
  engine.DontDestroyOnLoad(box);
  engine.DontDestroyOnLoad(ground);
  engine.scenes().Register("next", [](Engine&) {});
  engine.LoadSceneNow("next");
  Steps(1);
  EXPECT_EQ(log, (std::vector<std::string>{"11 ground CollisionEnter box", "11 box CollisionEnter ground"}));
}

TEST_F(EndingTest, SideDeactivatedByAnEarlierCallbackStillGetsItsCallbacks) {
  struct Hider : Component {
    void OnCollisionStay(const Collision& c) override { c.gameObject->SetActive(false); }
  };
  ground->AddComponent<Hider>();  // ground's callbacks run first: it hides the box
  Steps(1);
  EXPECT_EQ(log, (std::vector<std::string>{"11 ground CollisionStay box", "11 box CollisionStay ground"}));
  log.clear();
  Steps(3);
  EXPECT_TRUE(log.empty());  // and it has left without an exit
}

TEST_F(EndingTest, DisabledComponentsStillHearContacts) {
  box->GetComponent<ContactLog>()->SetEnabled(false);
  Steps(1);
  EXPECT_EQ(Count("box CollisionStay ground"), 1u);
}

TEST_F(PhysicsTest, DestroyInsideACallbackIsSafe) {
  // a rests on the ground; when b lands on it, a destroys both of them. The
  // rest of the step's callbacks skip the two, and none of them exits.
  struct Smasher : Component {
    void OnCollisionEnter(const Collision& c) override {
      if (c.gameObject->name() != "b") return;
      engine().Destroy(c.gameObject);
      engine().Destroy(gameObject());
    }
  };
  Watch(Ground());
  GameObject* a = Box("a", {0, 1.01f, 0}, {1, 1, 1}, 1.0f);
  Watch(a);
  a->AddComponent<Smasher>();
  Watch(a);  // after the smasher: marked with its object, it hears nothing more
  Steps(5);
  GameObject* b = Box("b", {0, 3, 0}, {1, 1, 1}, 1.0f);
  Watch(b);
  Ref<GameObject> ha(a), hb(b);
  Steps(60);
  EXPECT_FALSE(ha);
  EXPECT_FALSE(hb);
  EXPECT_EQ(Count("a CollisionEnter b"), 1u);  // the first watcher only
  EXPECT_EQ(Count("b CollisionEnter a"), 0u);  // b was already on its way out
  EXPECT_EQ(Count("Exit"), 0u);
  EXPECT_EQ(physics.bodyCount(), 0u);
  EXPECT_EQ(physics.contactPairCount(), 0u);
  EXPECT_EQ(physics.staticCount(), 1u);
}

TEST_F(PhysicsTest, BodyAddedInACallbackTakesEffectAfterTheDispatch) {
  // A walker hits a resting static piece: the handler gives the piece a body
  // and a push; the contact goes on as the same pair.
  struct Breaker : Component {
    int hits = 0;
    void OnCollisionEnter(const Collision& c) override {
      ++hits;
      if (c.gameObject->GetComponent<Rigidbody>()) return;
      auto* rb = c.gameObject->AddComponent<Rigidbody>();
      rb->SetMass(0.5f);
      rb->AddForce({0, 4, 0}, ForceMode::Impulse);
    }
  };
  GameObject* walker = Box("walker", {0, 0, 0}, {1, 1, 1}, 1.0f);
  walker->GetComponent<Rigidbody>()->SetUseGravity(false);
  walker->GetComponent<Rigidbody>()->SetVelocity({0, 0, 3});
  auto* breaker = walker->AddComponent<Breaker>();
  GameObject* piece = Box("piece", {0, 0, 2}, {1, 1, 1});
  Steps(30);
  EXPECT_EQ(breaker->hits, 1);
  ASSERT_NE(piece->GetComponent<Rigidbody>(), nullptr);
  EXPECT_GT(piece->transform().position().y, 1.0f);  // 8 units per second upwards, less gravity
}

}  // namespace
}  // namespace physics_test
