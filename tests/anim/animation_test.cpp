// The clip player: play, cross-fade, stop, wrap modes, speed, normalized time
// and events by name, advanced in frame step 7 by the scaled delta time.
#include <gtest/gtest.h>

#include "anim_fixture.h"
#include "engine/anim/Animation.h"

using namespace eng;
using namespace animtest;
using Names = std::vector<std::string>;

namespace {

Names Passed(const std::vector<AnimationEvent>& ev, double length, WrapMode m, double from, double to,
             bool incl) {
  Names out;
  for (const AnimationEvent* e : PassedEvents(ev, length, m, from, to, incl)) out.push_back(e->functionName);
  return out;
}

TEST(AnimationClipTest, LocalTimeFollowsTheWrapMode) {
  struct Case {
    WrapMode mode;
    double t, local;
  };
  const Case cases[] = {
      {WrapMode::Once, 0.5, 0.5},       {WrapMode::Once, 1.5, 1.0},         {WrapMode::Loop, 1.25, 0.25},
      {WrapMode::Loop, 3.0, 0.0},       {WrapMode::PingPong, 0.25, 0.25},   {WrapMode::PingPong, 1.25, 0.75},
      {WrapMode::PingPong, 2.25, 0.25}, {WrapMode::ClampForever, 7.0, 1.0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(LocalTime(1.0, c.mode, c.t), c.local) << c.t;
}

TEST(AnimationClipTest, EventsArePassedOncePerPassInOrder) {
  const std::vector<AnimationEvent> ev{
      {0.0f, "start", {}}, {0.25f, "a", {}}, {0.75f, "b", {}}, {1.0f, "end", {}}};
  struct Case {
    WrapMode mode;
    double from, to;
    bool incl;
    Names want;
  };
  const Case cases[] = {
      {WrapMode::Once, 0.0, 0.25, true, {"start", "a"}},
      {WrapMode::Once, 0.0, 0.25, false, {"a"}},  // only a fresh start passes the event it stands on
      {WrapMode::Once, 0.25, 0.5, false, {}},     // "a" was passed by the step that reached it
      {WrapMode::Once, 0.5, 3.0, false, {"b", "end"}},
      {WrapMode::ClampForever, 1.0, 5.0, false, {}},
      {WrapMode::Loop, 0.5, 2.3, false, {"b", "end", "start", "a", "b", "end", "start", "a"}},
      // Ping-pong: forwards to the turn, then backwards; an event on a turn fires once.
      {WrapMode::PingPong, 0.5, 1.5, false, {"b", "end", "b"}},
      {WrapMode::PingPong, 1.5, 2.5, false, {"a", "start", "a"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Passed(ev, 1.0, c.mode, c.from, c.to, c.incl), c.want)
        << "mode " << static_cast<int>(c.mode) << " " << c.from << ".." << c.to;
}

class AnimationTest : public AnimFixture {
 protected:
  // One clip for each wrap mode. "jump" is half as long as the rest, which keeps seconds and
  // normalized time from agreeing by accident.
  AnimationTest() {
    anim = obj->AddComponent<Animation>();
    anim->AddClip(AnimationClip::Make("walk", 1.0f, WrapMode::Loop));
    anim->AddClip(AnimationClip::Make("jump", 0.5f, WrapMode::Once));
    anim->AddClip(AnimationClip::Make("stand", 1.0f, WrapMode::ClampForever));
    anim->AddClip(AnimationClip::Make("sway", 1.0f, WrapMode::PingPong));
  }
  Animation* anim = nullptr;
};

TEST_F(AnimationTest, PlayStopsTheOthersAndAOnceClipStopsAtItsEnd) {
  EXPECT_TRUE(anim->Play("walk"));
  EXPECT_TRUE(anim->IsPlaying("walk"));
  Frames(16);
  // Sixteen frames of 1/64 s put "walk" at 0.25 s. A Play that restarted a running clip would show
  // 0 in the next check.
  EXPECT_TRUE(anim->Play("walk"));  // already playing: goes on
  EXPECT_FLOAT_EQ(anim->state("walk")->time(), 0.25f);
  EXPECT_TRUE(anim->Play("jump"));
  EXPECT_FALSE(anim->IsPlaying("walk"));
  EXPECT_FLOAT_EQ(anim->state("walk")->time(), 0.0f);
  // The 0.5 s clip takes 32 frames, so after 31 it is one step short of its end. Reaching the end
  // both stops the clip and rewinds it.
  Frames(31);
  EXPECT_TRUE(anim->IsPlaying("jump"));
  Frames(1);  // 0.5 s: the end
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_FLOAT_EQ(anim->state("jump")->time(), 0.0f);
  anim->Play("jump");  // a finished clip starts over
  Frames(8);
  EXPECT_FLOAT_EQ(anim->state("jump")->time(), 0.125f);
  anim->Stop();
  EXPECT_FALSE(anim->isPlaying());

  // An unknown name is reported by a false result and a log line, and looking up its state gives
  // null, so callers must check before using the pointer.
  EXPECT_FALSE(anim->Play("fly"));
  EXPECT_TRUE(engine.log().HasLine("Animation.Play: no clip named 'fly' on goat"));
  EXPECT_EQ(anim->state("fly"), nullptr);
}

TEST_F(AnimationTest, WrapModesOverTime) {
  struct Case {
    const char* clip;
    int frames;
    bool playing;
    float normalized;
  };
  const Case cases[] = {
      {"walk", 80, true, 1.25f},                                  // loops: time counts on
      {"jump", 31, true, 31.0f / 32}, {"jump", 32, false, 0.0f},  // once: stopped and rewound
      {"stand", 192, true, 3.0f},  // clamp forever: holds the end, still playing
      {"sway", 144, true, 2.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clip);
    anim->Stop();
    anim->Play(c.clip);
    Frames(c.frames);
    EXPECT_EQ(anim->IsPlaying(c.clip), c.playing);
    EXPECT_FLOAT_EQ(anim->state(c.clip)->normalizedTime(), c.normalized);
  }
}

TEST_F(AnimationTest, SpeedAndNormalizedTimeMoveThePlayhead) {
  anim->Play("jump");
  AnimationState* jump = (*anim)["jump"];
  // Eight frames at double speed move the playhead 8 x 2/64 = 0.25 s, half of the 0.5 s clip.
  // Setting normalized time 0.75 then puts it at 0.375 s, and three more frames reach only 0.46875
  // s.
  jump->speed = 2.0f;
  Frames(8);
  EXPECT_FLOAT_EQ(jump->time(), 0.25f);
  EXPECT_FLOAT_EQ(jump->normalizedTime(), 0.5f);
  jump->SetNormalizedTime(0.75f);
  EXPECT_FLOAT_EQ(jump->time(), 0.375f);
  Frames(3);
  EXPECT_TRUE(anim->IsPlaying("jump"));
  Frames(1);  // 0.375 + 4 x 2/64 = 0.5
  EXPECT_FALSE(anim->IsPlaying("jump"));
}

TEST_F(AnimationTest, CrossFadeBlendsAndThenStopsTheOldClip) {
  anim->Play("walk");
  Frames(4);
  // The fade lasts 16 frames, and both clips play while it runs. Halfway, after 8 frames, each has
  // a weight of 0.5.
  anim->CrossFade("sway", 0.25f);
  EXPECT_TRUE(anim->IsPlaying("walk"));
  EXPECT_TRUE(anim->IsPlaying("sway"));
  Frames(8);
  EXPECT_FLOAT_EQ(anim->state("walk")->weight(), 0.5f);
  EXPECT_FLOAT_EQ(anim->state("sway")->weight(), 0.5f);
  // Repeating the request must neither restart the fade nor rewind the clip. If it did, "walk"
  // would still be fading after these 8 frames and "sway" would not have reached 0.25 s.
  for (int i = 0; i < 8; ++i) {  // asked for again every frame, as a controller does
    anim->CrossFade("sway", 0.25f);
    Frames(1);
  }
  EXPECT_FALSE(anim->IsPlaying("walk"));
  EXPECT_FLOAT_EQ(anim->state("walk")->time(), 0.0f);
  EXPECT_FLOAT_EQ(anim->state("sway")->weight(), 1.0f);
  EXPECT_FLOAT_EQ(anim->state("sway")->time(), 0.25f);  // never restarted
  // Back to a clip that is still fading out: it goes on from where it is.
  anim->CrossFade("walk", 0.5f);
  // This fade needs 32 frames, so after 8 of them "sway" is still fading out and its time has run
  // on from 0.25 to 0.375 s. Fading back to it has to keep that time.
  Frames(8);
  anim->CrossFade("sway", 0.5f);
  EXPECT_FLOAT_EQ(anim->state("sway")->time(), 0.375f);
  EXPECT_FALSE(anim->CrossFade("fly"));
}

TEST_F(AnimationTest, EventsFireOncePerPassAtTheFrameThatPassesThem) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "trot";
  clip->length = 0.5f;
  clip->wrapMode = WrapMode::Loop;
  clip->AddEvent(0.0f, "Hit").AddEvent(0.25f, "Say", std::string("mid")).AddEvent(0.5f, "Count", 7);
  anim->AddClip(clip);
  anim->Play("trot");
  const long f0 = frame();
  Frames(64);  // two passes
  EXPECT_EQ(rx->got,
            (Names{At(f0 + 1, "Hit"), At(f0 + 16, "Say mid"), At(f0 + 32, "Count 7"), At(f0 + 32, "Hit"),
                   At(f0 + 48, "Say mid"), At(f0 + 64, "Count 7"), At(f0 + 64, "Hit")}));
}

TEST_F(AnimationTest, TimeScaleZeroHoldsClipsAndEvents) {
  auto clip = AnimationClip::Make("peck", 0.25f, WrapMode::Once, {{0.125f, "Hit", {}}});
  anim->AddClip(clip);
  anim->Play("peck");
  anim->CrossFade("walk", 0.25f);
  // Frames still go by at scale 0, but the scaled delta is zero, so playheads and fade weights
  // both stand still. The fixture owns the engine and each test gets a new fixture, so the changed
  // scale does not carry over.
  engine.time().timeScale = 0.0f;
  Frames(40);
  EXPECT_TRUE(rx->got.empty());
  EXPECT_FLOAT_EQ(anim->state("peck")->time(), 0.0f);
  EXPECT_FLOAT_EQ(anim->state("walk")->weight(), 0.0f);
  engine.time().timeScale = 0.5f;
  Frames(16);  // 16 x 1/128 = 0.125: half the fade
  EXPECT_FLOAT_EQ(anim->state("walk")->weight(), 0.5f);
  EXPECT_FLOAT_EQ(anim->state("walk")->time(), 0.125f);
  EXPECT_TRUE(rx->got.empty());  // peck is fading out: it no longer sends events
}

TEST_F(AnimationTest, EventsReachEveryReceiverAndLogWithoutOne) {
  auto* second = obj->AddComponent<Receiver>();
  anim->AddClip(
      AnimationClip::Make("nod", 0.25f, WrapMode::Once, {{0.0625f, "Hit", {}}, {0.125f, "Nobody", {}}}));
  anim->Play("nod");
  Frames(8);
  EXPECT_EQ(rx->got.size(), 1u);
  EXPECT_EQ(second->got.size(), 1u);
  EXPECT_TRUE(engine.log().HasLine("AnimationEvent 'Nobody' on 'nod' has no receiver! (object goat)"));
}

// Covers the two ways a player can be off: its component disabled and its object inactive. No
// second Play is made, so the final 0.25 s also shows that the clip is still playing once both are
// back on.
TEST_F(AnimationTest, DisabledOrInactivePlayerDoesNotAdvance) {
  anim->Play("walk");
  anim->SetEnabled(false);
  Frames(10);
  EXPECT_FLOAT_EQ(anim->state("walk")->time(), 0.0f);
  anim->SetEnabled(true);
  obj->SetActive(false);
  Frames(10);
  EXPECT_FLOAT_EQ(anim->state("walk")->time(), 0.0f);
  obj->SetActive(true);
  Frames(16);
  EXPECT_FLOAT_EQ(anim->state("walk")->time(), 0.25f);
}

TEST_F(AnimationTest, AHandlerThatHidesTheObjectCutsOffTheRestOfTheStep) {
  anim->AddClip(AnimationClip::Make("kick", 1.0f, WrapMode::Once,
                                    {{0.005f, "Hit", {}}, {0.01f, "Say", std::string("late")}}));
  rx->onCall = [&](const std::string& what) {
    if (what == "Hit") obj->SetActive(false);
  };
  anim->Play("kick");
  Frames(1);
  EXPECT_EQ(rx->got.size(), 1u);
}

TEST_F(AnimationTest, AnEndEventMayReplayTheClip) {
  anim->AddClip(AnimationClip::Make("press", 0.25f, WrapMode::Once, {{0.25f, "Hit", {}}}));
  int replays = 0;
  rx->onCall = [&](const std::string&) {
    // The event fires in the very step in which the clip ends, so that step must not stop the clip
    // the handler has just restarted. The replay needs another 16 frames, which puts the second
    // "Hit" on f0 + 32; the counter prevents a third run.
    if (++replays < 2) anim->Play("press");
  };
  anim->Play("press");
  const long f0 = frame();
  Frames(40);
  EXPECT_EQ(rx->got, (Names{At(f0 + 16, "Hit"), At(f0 + 32, "Hit")}));
  EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimationTest, DefaultClipPlaysAutomaticallyWhenEnabled) {
  GameObject* o = engine.CreateObject("flag");
  // Automatic play happens on becoming enabled, so the object is made inactive before the
  // component is added. That leaves time to set the clip and the flag first.
  o->SetActive(false);
  auto* a = o->AddComponent<Animation>();
  a->clip = AnimationClip::Make("flutter", 1.0f, WrapMode::Loop);
  o->SetActive(true);
  EXPECT_TRUE(a->IsPlaying("flutter"));
  // The default clip counts as one of the player's clips without an AddClip call.
  EXPECT_EQ(a->GetClipCount(), 1);

  GameObject* p = engine.CreateObject("still");
  p->SetActive(false);
  auto* b = p->AddComponent<Animation>();
  b->clip = AnimationClip::Make("flutter", 1.0f, WrapMode::Loop);
  b->playAutomatically = false;
  p->SetActive(true);
  EXPECT_FALSE(b->isPlaying());
  // Play without a name starts the default clip, even with automatic play turned off.
  EXPECT_TRUE(b->Play());
  EXPECT_TRUE(b->IsPlaying("flutter"));
}

TEST_F(AnimationTest, DestroyedPlayerLeavesTheService) {
  AnimationService& service = AnimationService::Of(engine);
  anim->Play("walk");
  Frames(1);
  // Taken after a frame with the player running, and compared as a difference, so the check does
  // not depend on how many entries the service holds.
  const std::size_t before = service.count();
  Ref<Animation> handle(anim);
  engine.Destroy(anim);
  Frames(2);
  EXPECT_FALSE(handle);
  EXPECT_EQ(service.count(), before - 1);
}

TEST_F(AnimationTest, InstantiatedCopyPlaysOnItsOwn) {
  anim->Play("walk");
  Frames(16);
  // The copy knows "jump" although clips were added to the original alone. Starting it stops
  // nothing on the original, whose "walk" goes on from 0.25 to 0.5 s.
  GameObject* copy = engine.Instantiate(*obj);
  auto* c = copy->GetComponent<Animation>();
  ASSERT_NE(c, nullptr);
  c->Play("jump");
  Frames(16);
  EXPECT_TRUE(anim->IsPlaying("walk"));
  EXPECT_FLOAT_EQ(anim->state("walk")->time(), 0.5f);
  EXPECT_FLOAT_EQ(c->state("jump")->time(), 0.25f);
}

}  // namespace
