// The press animation and the press protocol: a controller presses a button
// with itself as receiver and acts when "ButtonClickAnimationComplete" arrives.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PresentationFixture.h"
#include "engine/ui/ScreenTexture.h"
#include "engine/ui/Widgets.h"
#include "game/core/ButtonScalingAnimation.h"

namespace {

using game::ButtonScalingAnimation;
using presentation::kFrame;

// A controller's receiving side: notes the game time of every completion.
struct Receiver : eng::Component {
  std::vector<double> arrivals;
  void ButtonClickAnimationComplete() { arrivals.push_back(time().time()); }
  static void Describe(eng::TypeInfo<Receiver>& t) {
    t.Method("ButtonClickAnimationComplete", &Receiver::ButtonClickAnimationComplete);
  }
};

// A controller's hit test: presses `button` from its Update, adding the press
// animation on demand as the controllers do.
struct Presser : eng::Component {
  eng::Ref<eng::GameObject> button;
  eng::Ref<eng::GameObject> receiver;  // empty: feedback only
  bool pressNow = false;
  double pressedAt = -1.0;

  void Update() override {
    if (!pressNow) return;
    pressNow = false;
    auto* anim = button->GetComponent<ButtonScalingAnimation>();
    if (!anim) anim = button->AddComponent<ButtonScalingAnimation>();
    pressedAt = time().time();
    if (receiver)
      anim->OnButtonClick(receiver.get());
    else
      anim->OnButtonClick();
  }
};

class PressTest : public presentation::PresentationWorld {
 protected:
  // A screen texture button at rest scale (0, 0, 1).
  eng::GameObject* MakeButton(const std::string& name = "Button") {
    eng::GameObject* b = engine.CreateObject(name);
    eng::ScreenTexture::Add(*b, eng::Rect(0, 0, 128, 64));
    return b;
  }
  Presser* MakeController(const std::string& name, Receiver** receiver = nullptr) {
    eng::GameObject* c = engine.CreateObject(name);
    Receiver* r = c->AddComponent<Receiver>();
    if (receiver) *receiver = r;
    return c->AddComponent<Presser>();
  }
  // Presses in the next frame's Update.
  void Press(Presser* p, eng::GameObject* button, eng::GameObject* receiver) {
    p->button = button;
    p->receiver = receiver;
    p->pressNow = true;
    Step();
  }
};

void ExpectScale(const glm::vec3& got, const glm::vec3& want) {
  EXPECT_FLOAT_EQ(got.x, want.x);
  EXPECT_FLOAT_EQ(got.y, want.y);
  EXPECT_FLOAT_EQ(got.z, want.z);
}

TEST_F(PressTest, CompletionArrivesOnce015SecondsAfterThePressAndTheButtonEndsAtRest) {
  eng::GameObject* button = MakeButton();
  Receiver* rx = nullptr;
  Presser* ctl = MakeController("Controller", &rx);
  Step(2);

  Press(ctl, button, ctl->gameObject());
  double firstArrival = -1.0;
  for (int i = 0; i < 40; ++i) {
    Step();
    if (firstArrival < 0 && !rx->arrivals.empty()) firstArrival = rx->arrivals.front();
    if (now() - ctl->pressedAt < 0.15 - 1e-9) {
      EXPECT_TRUE(rx->arrivals.empty()) << "completion already at " << now() - ctl->pressedAt << " s";
    }
  }
  ASSERT_EQ(rx->arrivals.size(), 1u);
  EXPECT_GE(firstArrival - ctl->pressedAt, 0.15 - 1e-9);
  EXPECT_LT(firstArrival - ctl->pressedAt, 0.15 + kFrame);
  ExpectScale(button->transform().localScale(), glm::vec3(0, 0, 1));
  EXPECT_FALSE(engine.log().Contains("has no receiver"));
}

struct GrowthCase {
  const char* name;
  bool image;      // drawn as a UI-toolkit image
  glm::vec3 rest;  // local scale before the component is added
  glm::vec3 pressed;
};
void PrintTo(const GrowthCase& c, std::ostream* os) { *os << c.name; }

class PressGrowthTest : public PressTest, public ::testing::WithParamInterface<GrowthCase> {};

TEST_P(PressGrowthTest, GrowsTowardThePressedScaleAndComesBackToRest) {
  const GrowthCase& c = GetParam();
  eng::GameObject* button = engine.CreateObject("Button");
  if (c.image)
    button->AddComponent<eng::Image>();
  else
    eng::ScreenTexture::Add(*button, eng::Rect(0, 0, 128, 64));
  button->transform().SetLocalScale(c.rest);
  Presser* ctl = MakeController("Controller");
  Step();

  Press(ctl, button, ctl->gameObject());  // adds the animation on demand, then presses
  auto* anim = button->GetComponent<ButtonScalingAnimation>();
  ASSERT_NE(anim, nullptr);
  ExpectScale(anim->scaleValue, c.rest);
  EXPECT_NEAR(anim->newScaleValue.x, c.pressed.x, 1e-6);
  EXPECT_NEAR(anim->newScaleValue.y, c.pressed.y, 1e-6);
  EXPECT_NEAR(anim->newScaleValue.z, c.pressed.z, 1e-6);

  glm::vec3 peak = c.rest;
  for (int i = 0; i < 30; ++i) {
    Step();
    peak = glm::max(peak, button->transform().localScale());
  }
  // It is overtaken by the return after 0.05 s, near the pressed scale (the
  // back ease overshoots a little).
  const glm::vec3 grow = c.pressed - c.rest;
  for (int k = 0; k < 3; ++k) {
    EXPECT_GT(peak[k] - c.rest[k], 0.9f * grow[k]) << "axis " << k;
    EXPECT_LT(peak[k] - c.rest[k], 1.15f * grow[k]) << "axis " << k;
  }
  ExpectScale(button->transform().localScale(), c.rest);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, PressGrowthTest,
    ::testing::Values(GrowthCase{"ScreenTexture", false, {0, 0, 1}, {0.01f, 0.01f, 2}},
                      GrowthCase{"ScaledTexture", false, {0.1f, 0.05f, 1.5f}, {0.11f, 0.06f, 3}},
                      GrowthCase{"Sprite", true, {1, 1, 1}, {1.03f, 1.03f, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

// The second press comes 3, 4 or 5 frames (0.047 s, 0.0625 s, 0.078 s) after
// the first. The first press's return counts its 0.05 s delay from the frame
// after the press, so it takes over in the tween pass 4 frames on: the second
// press comes before it (3 and 4, the press runs in Update) or after it (5).
class DoublePressTest : public PressTest, public ::testing::WithParamInterface<int> {};

TEST_P(DoublePressTest, EndsAtRestAndEveryLaterCompletionGoesToTheSecondReceiver) {
  eng::GameObject* button = MakeButton();
  Receiver *first = nullptr, *second = nullptr;
  Presser* a = MakeController("Level", &first);
  Presser* b = MakeController("Menu", &second);
  Step();

  Press(a, button, a->gameObject());
  Step(GetParam() - 1);
  Press(b, button, b->gameObject());
  EXPECT_NEAR(b->pressedAt - a->pressedAt, GetParam() * kFrame, 1e-9);
  Step(40);

  EXPECT_TRUE(first->arrivals.empty());
  ASSERT_FALSE(second->arrivals.empty());
  for (double t : second->arrivals) EXPECT_GT(t, b->pressedAt);
  const double last = second->arrivals.back() - b->pressedAt;
  EXPECT_GE(last, 0.15 - 1e-9);
  EXPECT_LT(last, 0.15 + kFrame);
  ExpectScale(button->transform().localScale(), glm::vec3(0, 0, 1));
}

INSTANTIATE_TEST_SUITE_P(Gaps, DoublePressTest, ::testing::Values(3, 4, 5));

TEST_F(PressTest, AReceiverWithoutTheOperationOnlyGetsALogLine) {
  eng::GameObject* button = MakeButton();
  eng::GameObject* panel = engine.CreateObject("Panel");
  panel->AddComponent<eng::ScreenTexture>();  // a component that has no such operation
  Presser* ctl = MakeController("Controller");
  Step();

  Press(ctl, button, panel);
  Step(20);
  EXPECT_EQ(engine.log().Count("SendMessage ButtonClickAnimationComplete has no receiver!"), 1u);
  ExpectScale(button->transform().localScale(), glm::vec3(0, 0, 1));
}

TEST_F(PressTest, FeedbackOnlyPressSendsNothingEvenAfterAnEarlierReceiver) {
  eng::GameObject* button = MakeButton();
  Receiver* rx = nullptr;
  Presser* ctl = MakeController("Controller", &rx);
  Step();

  Press(ctl, button, ctl->gameObject());
  Step(20);
  ASSERT_EQ(rx->arrivals.size(), 1u);

  const size_t lines = engine.log().Lines().size();
  Press(ctl, button, nullptr);
  // Mid-press the button is bigger than at rest.
  Step(3);
  EXPECT_GT(button->transform().localScale().x, 0.005f);
  Step(20);
  EXPECT_EQ(rx->arrivals.size(), 1u);
  EXPECT_EQ(engine.log().Lines().size(), lines);
  ExpectScale(button->transform().localScale(), glm::vec3(0, 0, 1));
}

TEST_F(PressTest, APressNamingNoReceiverIsFeedbackOnly) {
  eng::GameObject* button = MakeButton();
  Receiver* rx = nullptr;
  Presser* ctl = MakeController("Controller", &rx);
  Step();
  Press(ctl, button, ctl->gameObject());
  Step(20);
  ASSERT_EQ(rx->arrivals.size(), 1u);

  auto* anim = button->GetComponent<ButtonScalingAnimation>();
  const size_t lines = engine.log().Lines().size();
  anim->OnButtonClick(nullptr);
  EXPECT_FALSE(anim->ParentObject);
  Step(3);
  EXPECT_GT(button->transform().localScale().x, 0.005f);
  Step(20);
  EXPECT_EQ(rx->arrivals.size(), 1u);
  EXPECT_EQ(engine.log().Lines().size(), lines);
  ExpectScale(button->transform().localScale(), glm::vec3(0, 0, 1));
}

TEST_F(PressTest, AReceiverDestroyedBeforeTheEndIsSkippedWithALogLine) {
  eng::GameObject* button = MakeButton();
  Presser* ctl = MakeController("Controller");
  eng::GameObject* page = engine.CreateObject("Page");
  page->AddComponent<Receiver>();
  Step();

  Press(ctl, button, page);
  engine.Destroy(page);
  Step(20);
  EXPECT_TRUE(engine.log().HasLine("ButtonScalingAnimation: the receiver of Button is gone"));
  ExpectScale(button->transform().localScale(), glm::vec3(0, 0, 1));
}

}  // namespace
