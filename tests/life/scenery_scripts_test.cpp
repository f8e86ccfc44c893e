// The small scenery and prototype scripts not covered elsewhere: spinners,
// bobbing, candle flicker, pointer-pressed effects and sounds, the idle
// variety of animator-driven characters, the clip tester and the rope
// swing's on-screen buttons and view clamp.
#include <cmath>
#include <functional>
#include <set>
#include <tuple>

#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/fx/Light.h"
#include "engine/ui/Gui.h"
#include "game/level/scripts/Animation_Controller.h"
#include "game/level/scripts/CandleLight.h"
#include "game/level/life/CharacterAnimator.h"
#include "game/level/scripts/Rotate.h"
#include "game/level/scripts/Rotate1.h"
#include "game/level/scripts/TestCircleLoop.h"
#include "game/level/scripts/TriggerParticlesTouch.h"
#include "game/level/scripts/TriggerSoundTouch.h"
#include "game/level/scripts/charmoving.h"
#include "game/level/scripts/pingPongMove.h"
#include "game/level/scripts/playerControl.h"
#include "game/level/scripts/rotateKey.h"
#include "game/level/scripts/rotateKey1.h"
#include "game/level/scripts/spinner.h"
#include "tests/life/LifeFixture.h"

namespace life_test {
namespace {

// Scripts are put on freshly made objects, input events are queued, and the engine is stepped so
// that the scripts react before their state is read back. Queued input needs a frame after it,
// which is why checks follow a step. Expected values are recomputed here from time, frame counts
// or view geometry. Two further fixtures build on this one: one adds a main camera and pressable
// objects, the other a body with the rope controls.
class SceneryTest : public LifeTest {
 protected:
  void Key(const std::string& name, bool down) {
    engine.input().Push({down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, 0, {}, name});
  }
  void Pointer(InputEvent::Type type, glm::vec2 at) { engine.input().Push({type, 0, at, ""}); }
  // Angle in degrees the object has turned from where it started, about `axis`.
  static float Turned(GameObject* o, glm::vec3 axis) {
    const glm::quat q = o->transform().localRotation();
    // A rotation's w is the cosine of half its angle, so a quarter turn gives w = 0.7071, acos 45
    // degrees, doubled to 90. Rounding can lift w just above 1, where acos would return NaN, hence
    // the min.
    const float angle = glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(q.w))));
    const glm::vec3 v(q.x, q.y, q.z);
    // With no turn the vector part has no direction to compare, so the answer is plain 0.
    // Otherwise its side relative to the axis gives the sign.
    return glm::length(v) < 1e-6f ? 0.0f : angle * (glm::dot(v, axis) >= 0.0f ? 1.0f : -1.0f);
  }
};

// ------------------------------------------------------------ spinners --

struct SpinCase {
  const char* name;
  // The component type differs from row to row, so each row carries the code that adds and sets up
  // its own script.
  std::function<void(GameObject*)> add;
  glm::vec3 axis;     // in the object's own space (it starts unrotated)
  // Equal figures at both rates mean the script scales by elapsed time. A script that turns a
  // fixed amount per frame doubles: rotateKey's 90 and 180 are both 3 degrees a frame.
  float perSecond30;  // turned in one second at 30 frames per second
  float perSecond60;  // and at 60
};

TEST_F(SceneryTest, EachSpinnerTurnsAboutItsOwnAxisPerSecondOrPerFrame) {
  const SpinCase cases[] = {
      {"Rotate", [](GameObject* o) { o->AddComponent<game::Rotate>()->speed = 20.0f; }, {0, 1, 0}, 20, 20},
      {"Rotate1", [](GameObject* o) { o->AddComponent<game::Rotate1>()->speed = 20.0f; }, {0, 1, 0}, 20, 20},
      {"rotateKey", [](GameObject* o) { o->AddComponent<game::rotateKey>(); }, {0, 1, 0}, 90, 180},
      {"rotateKey1", [](GameObject* o) { o->AddComponent<game::rotateKey1>(); }, {0, 1, 0}, 90, 180},
      {"TestCircleLoop",
       [](GameObject* o) { o->AddComponent<game::TestCircleLoop>(); },
       {0, 0, 1},
       0.9f,
       1.8f},
      {"spinner", [](GameObject* o) { o->AddComponent<game::spinner>(); }, {0, 1, 0}, 30, 60},
  };
  for (const SpinCase& c : cases) {
    for (const auto& [fps, want] : {std::pair{30, c.perSecond30}, std::pair{60, c.perSecond60}}) {
      // Tilted parents show the turn is about the object's own axis.
      GameObject* parent = engine.CreateObject("Tilt");
      parent->transform().SetEulerAngles({30, 0, 40});
      GameObject* o = engine.CreateObject(c.name, &parent->transform());
      c.add(o);
      for (int i = 0; i < fps; ++i) engine.Step(1.0 / fps);
      EXPECT_NEAR(Turned(o, c.axis), want, 1e-2f) << c.name << " at " << fps;
      // Only about that axis: the axis itself has not moved.
      const glm::vec3 own = o->transform().localRotation() * c.axis;
      EXPECT_NEAR(glm::dot(own, c.axis), 1.0f, 1e-5f) << c.name;
      engine.Destroy(parent);
      Frames(1);
    }
  }
}

TEST_F(SceneryTest, TheSpinnersArrowKeysPlaceItsHero) {
  GameObject* hero = engine.CreateObject("Hero", &engine.CreateObject("Stage")->transform());
  hero->transform().SetLocalPosition({1, 2, 3});
  engine.CreateObject("Spinner")->AddComponent<game::spinner>()->myHero = hero;
  Frames(1);
  EXPECT_EQ(hero->transform().localPosition(), glm::vec3(1, 2, 3));
  Key("LeftArrow", true);
  Frames(1);
  // The key sets a fixed local position and does not add to the old one: nothing of (1, 2, 3) is
  // left.
  EXPECT_EQ(hero->transform().localPosition(), glm::vec3(16, 0, 0));
  // Moved away by hand, so that a script acting on the held key would pull the hero back and be
  // noticed.
  hero->transform().SetLocalPosition({1, 2, 3});
  Frames(3);  // held, not pressed again: stays where it was put
  EXPECT_EQ(hero->transform().localPosition(), glm::vec3(1, 2, 3));
  Key("LeftArrow", false);
  // Release and press are queued together and handled within the same frame.
  Key("RightArrow", true);
  Frames(1);
  EXPECT_EQ(hero->transform().localPosition(), glm::vec3(25, 0, 0));
}

// --------------------------------------------------------------- bobbing --

TEST_F(SceneryTest, PingPongMoveFollowsASineBetweenItsTwoOffsetsClamped) {
  GameObject* o = engine.CreateObject("Float");
  o->transform().SetPosition({2, 1, 0});
  auto* move = o->AddComponent<game::pingPongMove>();
  // Both ends are offsets from where the object stood at the start, (2, 1, 0), so it travels
  // between (2, 0, 0) and (6, 4, 0).
  move->startPos = {0, -1, 0};
  move->endPos = {4, 3, 0};
  move->factor = 2.0f;  // the fraction overshoots and is held at the ends
  // 200 frames are 3.125 seconds, or 4.69 radians of the sine: long enough to be held at the far
  // end and then at the near one.
  for (int frame = 1; frame <= 200; ++frame) {
    engine.Step(kFrame);
    const float t = static_cast<float>(engine.time().time());
    // With factor 2 a sine of 1 gives (2 + 1) / 2 = 1.5, held at 1, and a sine of -1 gives -0.5,
    // held at 0. The object therefore rests at an end whenever the sine is beyond 0.5 either way.
    const float f = std::clamp((std::sin(t * 1.5f) * 2.0f + 1.0f) / 2.0f, 0.0f, 1.0f);
    const glm::vec3 want = glm::vec3(2, 0, 0) + (glm::vec3(6, 4, 0) - glm::vec3(2, 0, 0)) * f;
    ASSERT_NEAR(glm::distance(o->transform().position(), want), 0.0f, 1e-4f) << "frame " << frame;
  }
}

// ----------------------------------------------------------------- light --

TEST_F(SceneryTest, TheCandleTakesANewWarmColourEvery005Seconds) {
  GameObject* o = engine.CreateObject("Candle");
  auto* light = o->AddComponent<Light>();
  // Black is no candle colour, so the first one the script sets is counted as a change too.
  light->color = {0, 0, 0, 1};
  o->AddComponent<game::CandleLight>();
  // Three frames are 0.047 seconds, short of the delay, and four are 0.0625. The delay starts
  // afresh after each change: carrying the surplus over would give about 20 changes in the second,
  // not 16.
  int changes = 0;
  glm::vec4 last = light->color;
  for (int i = 0; i < 64; ++i) {
    engine.Step(kFrame);
    if (light->color == last) continue;
    ++changes;
    last = light->color;
    // The colour depends on the clock at the moment of the change, so the time has to be read in
    // that same frame.
    const float t = static_cast<float>(engine.time().time());
    EXPECT_FLOAT_EQ(last.x, 1.0f);
    EXPECT_NEAR(last.y, 0.85f + 0.15f * std::sin(10.0f * t), 1e-5f);
    EXPECT_FLOAT_EQ(last.z, 0.35f);
  }
  // A 1/64 s frame: the delay of 0.05 s runs out every fourth frame.
  EXPECT_EQ(changes, 16);
}

TEST_F(SceneryTest, WithoutALightTheCandleLogsAndDoesNoHarm) {
  engine.CreateObject("Candle")->AddComponent<game::CandleLight>();
  Frames(10);
  EXPECT_TRUE(Logged("CandleLight: no light on Candle"));
}

// --------------------------------------------------- pressed by pointer --

class PressTest : public SceneryTest {
 protected:
  // Presses are screen points, and this camera is what relates them to objects in the scene.
  // Placed at the origin, it sees anything on the +z axis at the middle of the screen.
  PressTest() {
    GameObject* cam = engine.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();  // at the origin, looking along +z
  }
  GameObject* Pressable(const std::string& name, glm::vec3 at) {
    GameObject* o = engine.CreateObject(name);
    o->transform().SetPosition(at);
    o->SetActive(false);  // so the effect waits for its press
    o->AddComponent<BoxCollider>();
    auto* fx = o->AddComponent<ParticleSystem>();
    fx->loop = false;
    // Set while the object is still inactive, since activation is when a play-on-awake effect
    // would begin. Otherwise the tests could not tell a press from an effect already running.
    fx->playOnAwake = false;
    o->SetActive(true);
    auto* sound = o->AddComponent<AudioSource>();
    // The clip takes the object's name, which lets Plays tell apart the sounds of several objects
    // in one scene.
    sound->SetClip(AudioClip::Make(name + "_clip", 1.0f));
    return o;
  }
  // Counts over the whole record, not since the last call, so a second press is expected to read
  // 2.
  size_t Plays(const std::string& clip) {
    size_t n = 0;
    for (const PlayRecord& r : AudioService::Of(engine).plays()) n += r.clipName == clip;
    return n;
  }
  // A press and release at the screen point `at`.
  void Tap(glm::vec2 at) {
    Pointer(InputEvent::Type::MouseDown, at);
    // Press and release get a frame each, so a script sees the button down before it goes up.
    Frames(1);
    Pointer(InputEvent::Type::MouseUp, at);
    Frames(1);
  }
  const glm::vec2 centre{640, 400};
  const glm::vec2 aside{100, 400};
};

TEST_F(PressTest, PressingTheObjectRestartsItsEffectAndPlaysItsSound) {
  GameObject* o = Pressable("Fountain", {0, 0, 10});
  o->AddComponent<game::TriggerParticlesTouch>();
  auto* fx = o->GetComponent<ParticleSystem>();
  Frames(1);
  Tap(aside);  // beside it: nothing
  EXPECT_FALSE(fx->isPlaying());
  EXPECT_EQ(Plays("Fountain_clip"), 0u);
  Tap(centre);
  EXPECT_TRUE(fx->isPlaying());
  EXPECT_EQ(Plays("Fountain_clip"), 1u);
  Seconds(0.5);
  // The effect must be well along first, or the small elapsed time checked next would not prove a
  // restart.
  ASSERT_GT(fx->elapsed(), 0.4);
  // Pushed without a release, unlike Tap, so that the frames further down run with the button
  // held.
  Pointer(InputEvent::Type::MouseDown, centre);
  Frames(1);
  EXPECT_LT(fx->elapsed(), 0.05);  // started over
  EXPECT_EQ(Plays("Fountain_clip"), 2u);
  Frames(5);  // held: a press counts once
  EXPECT_EQ(Plays("Fountain_clip"), 2u);
}

TEST_F(PressTest, PressingTheObjectPlaysItsSoundOnly) {
  GameObject* o = Pressable("Bell", {0, 0, 10});
  o->AddComponent<game::TriggerSoundTouch>();
  Frames(1);
  Tap(centre);
  EXPECT_EQ(Plays("Bell_clip"), 1u);
  // The object does carry an effect, so one started by mistake would show here.
  EXPECT_FALSE(o->GetComponent<ParticleSystem>()->isPlaying());
}

TEST_F(PressTest, AnObjectInFrontTakesThePress) {
  GameObject* far = Pressable("Far", {0, 0, 20});
  far->AddComponent<game::TriggerSoundTouch>();
  // Both objects lie on the line through the screen centre. The nearer one is created second, so
  // being first in the scene cannot be what wins the press.
  GameObject* near = Pressable("Near", {0, 0, 8});
  near->AddComponent<game::TriggerSoundTouch>();
  Frames(1);
  Tap(centre);
  EXPECT_EQ(Plays("Near_clip"), 1u);
  EXPECT_EQ(Plays("Far_clip"), 0u);
}

TEST_F(PressTest, TheFirstTouchPressesLikeTheMouse) {
  GameObject* o = Pressable("Drum", {0, 0, 10});
  o->AddComponent<game::TriggerSoundTouch>();
  Frames(1);
  // No mouse event is pushed in this test, so the sound can come only from the touch.
  Pointer(InputEvent::Type::TouchDown, centre);
  Frames(1);
  EXPECT_EQ(Plays("Drum_clip"), 1u);
}

// -------------------------------------------------- animator characters --

struct FlagCase {
  bool walk, idle, run;  // set before the frame
  // The first flag set, in the order walk, idle, run, survives and the others are cleared: walk
  // and run together leave walk. With none set, none is switched on.
  bool wantWalk, wantIdle, wantRun;
};

TEST_F(SceneryTest, ACharacterKeepsAtMostOneOfWalkIdleAndRun) {
  const FlagCase cases[] = {
      {true, true, true, true, false, false},     {false, true, true, false, true, false},
      {false, false, true, false, false, true},   {true, false, true, true, false, false},
      {false, false, false, false, false, false},
  };
  auto* c = engine.CreateObject("Villager")->AddComponent<game::CharacterAnimator>();
  for (const FlagCase& f : cases) {
    c->walk = f.walk;
    c->idle = f.idle;
    c->run = f.run;
    Frames(1);
    EXPECT_EQ(std::tuple(c->walk, c->idle, c->run), std::tuple(f.wantWalk, f.wantIdle, f.wantRun))
        << f.walk << f.idle << f.run;
  }
}

TEST_F(SceneryTest, TheIdleEventPicksEveryIdleNumberFromZeroToTen) {
  GameObject* o = engine.CreateObject("Villager");
  auto* animator = o->AddComponent<Animator>();
  animator->SetController(WalkController());
  auto* c = o->AddComponent<game::CharacterAnimator>();
  Frames(1);
  ASSERT_EQ(c->_self.get(), animator);
  std::set<int> seen;
  // With even odds, 400 draws miss one of eleven numbers far less than once in a trillion runs, so
  // the random choice does not make the test flaky.
  for (int i = 0; i < 400; ++i) {
    o->SendMessage("SetRandomIdleNumber");  // as the animation event calls it
    const int n = animator->GetInteger("IdleNumber");
    ASSERT_GE(n, 0);
    ASSERT_LE(n, 10);
    seen.insert(n);
  }
  // Every draw was checked to lie from 0 to 10, so eleven different values means all of them came
  // up, 10 included. A range that left out its upper end would stop at ten values.
  EXPECT_EQ(seen.size(), 11u);
}

TEST_F(SceneryTest, TheMovementPrototypeTakesItsAnimator) {
  GameObject* o = engine.CreateObject("Walker");
  auto* animator = o->AddComponent<Animator>();
  auto* c = o->AddComponent<game::charmoving>();
  Frames(1);
  // The test never assigns this field: the script has to find the animator on its own object by
  // the end of the first frame.
  EXPECT_EQ(c->MyAnim.get(), animator);
  EXPECT_FLOAT_EQ(c->radius, 0.1f);
}

// ----------------------------------------------------------- clip tester --

TEST_F(SceneryTest, TheClipTesterCrossFadesOnTheLetterKeys) {
  GameObject* o = engine.CreateObject("GoatModel");
  auto* anim = o->AddComponent<Animation>();
  // Looping matters: a clip of 1 second that played once could end by itself before the check, and
  // would then look as if the cross-fade had stopped it.
  for (const char* n : {"jump_2", "trot_1", "grazing_2", "rearing_1"})
    anim->AddClip(AnimationClip::Make(n, 1.0f, WrapMode::Loop));
  o->AddComponent<game::Animation_Controller>();
  Frames(1);
  const std::pair<const char*, const char*> keys[] = {
      {"A", "jump_2"}, {"B", "trot_1"}, {"C", "grazing_2"}, {"D", "rearing_1"}};
  for (const auto& [key, clip] : keys) {
    Key(key, true);
    Frames(1);
    Key(key, false);
    Seconds(0.5);  // past the cross-fade
    EXPECT_TRUE(anim->IsPlaying(clip)) << key;
    // Names are compared as pointers, which is enough because both sides come from the same table.
    for (const auto& [other, otherClip] : keys)
      if (otherClip != clip) {
        EXPECT_FALSE(anim->IsPlaying(otherClip)) << key << " left " << otherClip << " on";
      }
  }
}

// ------------------------------------------------------------ rope swing --

class SwingTest : public SceneryTest {
 protected:
  SwingTest() {
    GameObject* o = engine.CreateObject("Swing");
    o->transform().SetPosition({0, 0, 10});
    o->AddComponent<BoxCollider>();
    body = o->AddComponent<Rigidbody>();
    // Without gravity or anything else pulling at it, the body's speed comes from the controls
    // alone.
    body->SetUseGravity(false);
    swing = o->AddComponent<game::playerControl>();
  }
  // Held down at a GUI point (origin top left) for `frames` frames, then let go.
  void Hold(glm::vec2 gui, int frames) {
    // Pointer events count y from the bottom of the screen and the GUI from the top, so a button
    // 25 below the top edge is pressed at height - 25.
    const glm::vec2 at{gui.x, static_cast<float>(engine.screen().height) - gui.y};
    Pointer(InputEvent::Type::MouseDown, at);
    Frames(frames);
    Pointer(InputEvent::Type::MouseUp, at);
    // The extra frame lets the release be handled, so a click is complete when this returns.
    Frames(1);
  }
  bool Drawn(const std::string& text) {
    for (const DrawItem& d : GuiService::Of(engine).commands())
      if (d.name == text) return true;
    return false;
  }
  Rigidbody* body;
  game::playerControl* swing;
};

TEST_F(SwingTest, TiltPushesSidewaysAndTheModeButtonsSwapTheControls) {
  // A single tilt event is enough: the value stays in force, and the body goes on gaining speed
  // from it for the whole second below.
  engine.input().Push({InputEvent::Type::Tilt, 0, {}, "", 0.0f, {0.5f, 0, 0}});
  Frames(2);  // the first physics step comes in the second frame
  EXPECT_FLOAT_EQ(swing->turning, 0.5f);
  EXPECT_TRUE(Drawn("AccX: 0.5"));
  EXPECT_TRUE(Drawn("ButtonsMode"));
  EXPECT_FALSE(Drawn("Right"));
  Seconds(1.0);
  // 0.5 x 60 x 2 = 60 units of force for a second on a body of mass 1.
  EXPECT_NEAR(body->velocity().x, 60.0f, 2.0f);

  Hold({50, 25}, 1);  // "ButtonsMode"
  EXPECT_FALSE(swing->isTiltMode);
  Frames(1);
  EXPECT_TRUE(Drawn("TiltMode"));
  EXPECT_TRUE(Drawn("Left"));
  // The tilt has built up a speed of about 60 to the right. It is cleared, and the tilt levelled,
  // so that the speed measured next is the button's work.
  body->SetVelocity({0, 0, 0});
  engine.input().Push({InputEvent::Type::Tilt, 0, {}, "", 0.0f, {0, 0, 0}});
  Frames(1);
  // The repeat button "Left" at the bottom left pushes while it is held.
  const float h = static_cast<float>(engine.screen().height);
  // The GUI point is 75 above the bottom edge, and 32 frames hold the button for half a second.
  Hold({50, h - 75}, 32);
  EXPECT_LT(body->velocity().x, -20.0f);

  Hold({150, 25}, 1);  // "TiltMode"
  EXPECT_TRUE(swing->isTiltMode);
}

TEST_F(SwingTest, OnlyLeftAndRightMoveTheRope) {
  swing->isTiltMode = false;
  Frames(1);
  swing->MoveRope("Up");
  // The lower-case word must do nothing either, so the direction is matched with its case.
  swing->MoveRope("left");
  Frames(2);
  EXPECT_FLOAT_EQ(body->velocity().x, 0.0f);
}

TEST_F(SwingTest, TheViewClampHoldsTheBodyInsideTheCameraEdges) {
  GameObject* cam = engine.CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  auto* camera = cam->AddComponent<Camera>();  // at the origin, looking along +z
  Frames(1);
  // At depth 10 the view is 10 x tan(30) x 2 high; the sides follow the aspect.
  const float aspect = static_cast<float>(engine.screen().width) / static_cast<float>(engine.screen().height);
  // Half the width of the view at the body's depth. A 60 degree field of view and an aspect of
  // 1.6, for example, give 5.77 x 1.6 = 9.24.
  const float edge = 10.0f * std::tan(glm::radians(camera->fieldOfView * 0.5f)) * aspect;
  struct Case {
    float x, wantX;
    bool stopped;
  };
  // A body beyond an edge is brought back to 1 unit inside it, so 3 units too far out ends 4 units
  // further in. The last row is 1.5 inside, clear of that margin, and keeps both its place and its
  // speed.
  const Case cases[] = {
      {0.0f, 0.0f, false},
      {edge + 3.0f, edge - 1.0f, true},
      {-edge - 3.0f, -edge + 1.0f, true},
      {edge - 1.5f, edge - 1.5f, false},
  };
  for (const Case& c : cases) {
    body->transform()->SetPosition({c.x, 2.0f, 10.0f});
    // The sideways speed is +4 in every case, so at the left edge it already points back into view
    // and is still expected to be zeroed. The upward speed has to survive.
    body->SetVelocity({4, 1, 0});
    // Called directly with no frame in between, so physics cannot move the body before the checks.
    swing->ClampObjectIntoView(body);
    const glm::vec3 p = body->transform()->position();
    EXPECT_NEAR(p.x, c.wantX, 1e-3f) << c.x;
    EXPECT_FLOAT_EQ(p.y, 2.0f);
    EXPECT_FLOAT_EQ(p.z, 10.0f);
    EXPECT_FLOAT_EQ(body->velocity().x, c.stopped ? 0.0f : 4.0f) << c.x;
    EXPECT_FLOAT_EQ(body->velocity().y, 1.0f);
  }
}

}  // namespace
}  // namespace life_test
