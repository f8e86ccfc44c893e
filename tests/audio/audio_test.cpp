// Sound sources, one-shots, the listener's volume and pause, and what reaches the backend.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

using namespace eng;

namespace {

// Plays sounds through real AudioSource components in a running Engine and checks them from two
// sides: the service's own plays() record and the text lines FakeBackend adds to calls. Sound
// moves on only as the tests step the engine. A step of 1/64 s is exact in binary, so clip ends
// can be stated in whole frames and times add up without drift. Voice numbers link the two sides:
// a test takes one from voice() and looks for it in the backend's lines.
constexpr double kFrame = 1.0 / 64;

// Writes down every call the service makes, one line each.
struct FakeBackend : AudioBackend {
  std::vector<std::string>* calls;
  explicit FakeBackend(std::vector<std::string>* c) : calls(c) {}
  static std::string Num(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", v);
    return b;
  }
  void Play(const PlayRecord& r) override {
    calls->push_back("play " + std::to_string(r.voice) + " " + r.clipName + " vol " + Num(r.volume) +
                     (r.oneShot ? " once" : "") + (r.loop ? " loop" : ""));
  }
  void Stop(int v) override { calls->push_back("stop " + std::to_string(v)); }
  void SetPaused(int v, bool p) override { calls->push_back((p ? "pause " : "resume ") + std::to_string(v)); }
  void SetVolume(int v, float vol) override {
    calls->push_back("volume " + std::to_string(v) + " " + Num(vol));
  }
  void SetPitch(int v, float p) override { calls->push_back("pitch " + std::to_string(v) + " " + Num(p)); }
  void SetLoop(int v, bool l) override {
    calls->push_back("loop " + std::to_string(v) + (l ? " on" : " off"));
  }
  void PauseAll(bool p) override { calls->push_back(p ? "pause all" : "resume all"); }
};

class AudioTest : public ::testing::Test {
 protected:
  AudioTest() {
    audio.SetBackend(std::make_unique<FakeBackend>(&calls));
    engine.Step(kFrame);
    obj = engine.CreateObject("speaker");
    src = obj->AddComponent<AudioSource>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
  }
  bool Called(const std::string& line) const {
    return std::find(calls.begin(), calls.end(), line) != calls.end();
  }

  std::vector<std::string> calls;  // outlives the engine, whose teardown still stops sounds
  Engine engine;
  // Bound to engine, and members are built in the order they are declared, so this has to stay
  // below it.
  AudioService& audio = AudioService::Of(engine);
  GameObject* obj = nullptr;
  AudioSource* src = nullptr;
  // At 64 frames a second and normal pitch the clips last 128, 32 and 8 frames. The frame counts
  // in the tests come from these lengths.
  std::shared_ptr<const AudioClip> music = AudioClip::Make("music", 2.0f);
  std::shared_ptr<const AudioClip> half = AudioClip::Make("half", 0.5f);
  std::shared_ptr<const AudioClip> click = AudioClip::Make("click", 0.125f);
};

TEST_F(AudioTest, OneShotPlaysOverTheMainClipWithoutInterruptingIt) {
  src->SetClip(music);
  src->Play();
  const int main = src->voice();
  // 16 frames are 0.25 s, the position expected below and also the gap between the recorded start
  // times of music and click.
  Frames(16);
  src->PlayOneShot(click, 0.5f);
  src->PlayOneShot(click);
  EXPECT_EQ(src->voice(), main);
  EXPECT_FLOAT_EQ(src->time(), 0.25f);
  Frames(16);  // the clicks are over, the music is not
  EXPECT_EQ(src->voice(), main);
  EXPECT_FLOAT_EQ(src->time(), 0.5f);
  EXPECT_TRUE(src->isPlaying());
  // rfind with position 0 is a prefix test. No stop line at all also means that a one-shot which
  // runs out by itself is not reported to the backend as stopped.
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](auto& c) { return c.rfind("stop", 0) == 0; }), 0);

  ASSERT_EQ(audio.plays().size(), 3u);
  const PlayRecord& m = audio.plays()[0];
  EXPECT_EQ(m.clipName, "music");
  EXPECT_FALSE(m.oneShot);
  EXPECT_EQ(m.source, "speaker");
  EXPECT_EQ(audio.plays()[1].clipName, "click");
  EXPECT_TRUE(audio.plays()[1].oneShot);
  EXPECT_FLOAT_EQ(audio.plays()[1].volume, 0.5f);
  EXPECT_FLOAT_EQ(audio.plays()[2].volume, 1.0f);
  EXPECT_DOUBLE_EQ(audio.plays()[1].time - m.time, 0.25);
}

TEST_F(AudioTest, OneShotAloneKeepsTheSourcePlayingUntilItEnds) {
  src->PlayOneShot(click);
  EXPECT_TRUE(src->isPlaying());
  // voice() speaks for the main clip alone, while isPlaying() also counts one-shots, so the two
  // can disagree.
  EXPECT_EQ(src->voice(), 0);  // no main clip
  // The click lasts 8 frames: still heard after 7, gone after the eighth.
  Frames(7);
  EXPECT_TRUE(src->isPlaying());
  Frames(1);
  EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioTest, MainClipEndsAfterItsLengthOnRealTimeUnlessLooping) {
  struct Case {
    bool loop;
    float pitch;
    float timeScale;
    int framesPlaying;  // frames after which it still plays; -1: never stops
  };
  const Case cases[] = {
      {false, 1.0f, 1.0f, 31},  {false, 1.0f, 0.0f, 31},  // the time scale does not touch sound
      {false, 1.0f, 0.25f, 31}, {false, 2.0f, 1.0f, 15},  // double speed, half the time
      {true, 1.0f, 1.0f, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "loop " << c.loop << " pitch " << c.pitch << " scale " << c.timeScale);
    engine.time().timeScale = c.timeScale;
    src->SetClip(half);
    src->SetLoop(c.loop);
    src->SetPitch(c.pitch);
    src->Play();
    if (c.framesPlaying < 0) {
      Frames(100);
      EXPECT_TRUE(src->isPlaying());
      EXPECT_NEAR(src->time(), std::fmod(100.0 / 64, 0.5), 1e-5);  // within the clip
    } else {
      Frames(c.framesPlaying);
      EXPECT_TRUE(src->isPlaying());
      Frames(1);
      EXPECT_FALSE(src->isPlaying());
      EXPECT_EQ(src->voice(), 0);
      EXPECT_EQ(src->time(), 0.0f);
    }
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
  }
}

TEST_F(AudioTest, PlayRestartsAndStopSilencesEverything) {
  src->SetClip(music);
  src->Play();
  const int first = src->voice();
  src->PlayOneShot(click);
  Frames(8);
  src->Play();  // from the beginning, with a new voice
  EXPECT_NE(src->voice(), first);
  // Restarting ends the old voice at the backend before the clip goes on under another number.
  EXPECT_TRUE(Called("stop " + std::to_string(first)));
  EXPECT_FLOAT_EQ(src->time(), 0.0f);
  const int second = src->voice();
  src->PlayOneShot(click);
  src->Stop();
  EXPECT_FALSE(src->isPlaying());
  EXPECT_TRUE(Called("stop " + std::to_string(second)));
  // Main clips and one-shots draw from the same running count, so the one-shot started right after
  // voice n is n + 1.
  EXPECT_TRUE(Called("stop " + std::to_string(second + 1)));  // the one-shot too
}

TEST_F(AudioTest, TurningLoopOffLetsTheCurrentPassFinish) {
  src->SetClip(half);
  src->SetLoop(true);
  src->Play();
  Frames(40);  // 0.625 s: a quarter into the second pass
  src->SetLoop(false);
  // The change goes to the voice already sounding, with no new play.
  EXPECT_TRUE(Called("loop " + std::to_string(src->voice()) + " off"));
  EXPECT_FLOAT_EQ(src->time(), 0.125f);
  // The second pass has 0.5 - 0.125 = 0.375 s left, which is 24 frames: playing after 23, over
  // after one more.
  Frames(23);
  EXPECT_TRUE(src->isPlaying());
  Frames(1);
  EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioTest, ClearingTheClipStopsTheMainClipButNotOneShots) {
  src->SetClip(music);
  src->Play();
  const int main = src->voice();
  // The same clip on purpose: what gets stopped depends on the role of the voice, not on which
  // clip it plays.
  src->PlayOneShot(music);
  src->SetClip(nullptr);
  EXPECT_TRUE(Called("stop " + std::to_string(main)));
  EXPECT_FALSE(Called("stop " + std::to_string(main + 1)));
  EXPECT_EQ(src->voice(), 0);
  EXPECT_TRUE(src->isPlaying());
  src->Play();  // no clip: nothing
  // The two plays are the main clip and the one-shot; Play without a clip adds no record.
  EXPECT_EQ(audio.plays().size(), 2u);
}

TEST_F(AudioTest, PausedSourceHoldsItsPlace) {
  src->SetClip(half);
  src->Play();
  src->PlayOneShot(click);
  Frames(4);
  src->Pause();
  EXPECT_FALSE(src->isPlaying());
  Frames(64);
  // Only the 4 frames before the pause count, 4/64 = 0.0625 s. The 64 paused frames, twice the
  // clip's length, add nothing.
  EXPECT_FLOAT_EQ(src->time(), 0.0625f);
  src->UnPause();
  EXPECT_TRUE(src->isPlaying());
  Frames(4);  // the one-shot had 4 frames left
  EXPECT_FLOAT_EQ(src->time(), 0.125f);
  // A new service numbers its voices from 1, so the main clip is 1 and the one-shot 2. Pausing the
  // source reaches both.
  EXPECT_TRUE(Called("pause 1"));
  EXPECT_TRUE(Called("pause 2"));
  EXPECT_TRUE(Called("resume 1"));
  // 4 frames before the pause, 4 after it and these 24 make up the clip's 32.
  Frames(24);
  EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioTest, ListenerPauseHoldsEverySoundButKeepsThemPlaying) {
  src->SetClip(half);
  src->Play();
  Frames(16);
  AudioListener::SetPause(engine, true);
  EXPECT_TRUE(AudioListener::paused(engine));
  EXPECT_TRUE(Called("pause all"));
  Frames(64);
  // Here the listener's pause differs from the source's own: Pause() makes isPlaying() false,
  // while this one stops the clock but leaves it true.
  EXPECT_TRUE(src->isPlaying());
  EXPECT_FLOAT_EQ(src->time(), 0.25f);
  AudioListener::SetPause(engine, false);
  // 16 of the 32 frames were used before the pause, so 15 more leave the clip playing and the next
  // one ends it.
  Frames(15);
  EXPECT_TRUE(src->isPlaying());
  Frames(1);
  EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioTest, MasterVolumeAndMuteShapeWhatIsHeard) {
  AudioListener::SetVolume(engine, 0.5f);
  src->SetVolume(0.8f);
  src->PlayOneShot(click, 0.5f);
  // The three volumes multiply: master 0.5, source 0.8, one-shot 0.5 give 0.2. The main clip below
  // has no third factor and gets 0.4.
  EXPECT_FLOAT_EQ(audio.plays().back().volume, 0.2f);

  src->SetClip(music);
  src->Play();
  const int v = src->voice();
  EXPECT_FLOAT_EQ(audio.plays().back().volume, 0.4f);
  AudioListener::SetVolume(engine, 0.0f);  // the sound still plays, at 0
  EXPECT_TRUE(Called("volume " + std::to_string(v) + " 0"));
  EXPECT_TRUE(src->isPlaying());
  AudioListener::SetVolume(engine, 3.0f);  // clamped
  EXPECT_FLOAT_EQ(AudioListener::volume(engine), 1.0f);
  // Master volume 3 counts as 1, so the voice returns to the source's own 0.8.
  EXPECT_TRUE(Called("volume " + std::to_string(v) + " 0.8"));

  src->SetMute(true);
  EXPECT_TRUE(Called("volume " + std::to_string(v) + " 0"));
  src->PlayOneShot(click);
  // A muted source still starts its one-shots and records them, at volume 0.
  EXPECT_FLOAT_EQ(audio.plays().back().volume, 0.0f);
  src->SetMute(false);
  src->SetVolume(2.0f);  // clamped
  EXPECT_TRUE(Called("volume " + std::to_string(v) + " 1"));
}

TEST_F(AudioTest, OnlyAnEnabledSourceOnAnActiveObjectPlays) {
  src->SetClip(music);
  src->Play();
  src->PlayOneShot(click);
  const int v = src->voice();
  obj->SetActive(false);  // deactivation stops everything
  EXPECT_TRUE(Called("stop " + std::to_string(v)));
  EXPECT_TRUE(Called("stop " + std::to_string(v + 1)));
  EXPECT_FALSE(src->isPlaying());
  src->PlayOneShot(click);
  // Disabled before the object comes back, because the source plays on awake by default and would
  // otherwise start the music at activation. The two refused calls leave the count of plays at 2.
  src->SetEnabled(false);
  obj->SetActive(true);
  src->Play();
  EXPECT_EQ(audio.plays().size(), 2u);
  EXPECT_EQ(engine.log().Count("Can not play a disabled audio source (PlayOneShot on speaker)"), 1u);
  EXPECT_TRUE(engine.log().HasLine("Can not play a disabled audio source (Play on speaker)"));
  src->PlayOneShot(nullptr);
  EXPECT_TRUE(engine.log().HasLine("PlayOneShot was called with a null AudioClip."));
}

TEST_F(AudioTest, PlayOnAwakeStartsTheClipAtEachEnable) {
  GameObject* o = engine.CreateObject("music box");
  // Kept inactive while it is set up, so that the clip and loop flag are in place when the first
  // enable comes.
  o->SetActive(false);
  auto* s = o->AddComponent<AudioSource>();
  s->SetClip(music);
  s->SetLoop(true);
  o->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_TRUE(audio.plays().back().loop);
  Frames(8);
  o->SetActive(false);
  o->SetActive(true);
  // Switching off and on is a fresh play from the start, not a resume, and so makes a second
  // record.
  EXPECT_FLOAT_EQ(s->time(), 0.0f);
  EXPECT_EQ(audio.plays().size(), 2u);

  GameObject* q = engine.CreateObject("quiet");
  q->SetActive(false);
  auto* t = q->AddComponent<AudioSource>();
  t->SetClip(music);
  t->playOnAwake = false;
  q->SetActive(true);
  EXPECT_FALSE(t->isPlaying());
}

TEST_F(AudioTest, DestroyedSourceFallsSilent) {
  src->SetClip(music);
  src->Play();
  const int v = src->voice();
  engine.Destroy(obj);
  // The check waits one frame, to let the destruction be carried through before the stop line is
  // looked for.
  Frames(1);
  EXPECT_TRUE(Called("stop " + std::to_string(v)));
  // The master volume still reaches the sources that are left.
  GameObject* o = engine.CreateObject("other");
  auto* s = o->AddComponent<AudioSource>();
  s->SetClip(music);
  s->Play();
  AudioListener::SetVolume(engine, 0.25f);
  EXPECT_TRUE(Called("volume " + std::to_string(s->voice()) + " 0.25"));
}

TEST_F(AudioTest, CopiedSourceStartsSilent) {
  src->SetClip(music);
  src->SetVolume(0.5f);
  // The setting is copied too; left on, the copy could start the clip by itself and the check for
  // silence would fail.
  src->playOnAwake = false;
  src->Play();
  GameObject* copy = engine.Instantiate(*obj);
  auto* c = copy->GetComponent<AudioSource>();
  ASSERT_NE(c, nullptr);
  EXPECT_FALSE(c->isPlaying());
  EXPECT_EQ(c->clip(), music);
  EXPECT_FLOAT_EQ(c->volume(), 0.5f);
  c->Stop();  // touches no voice of the original
  EXPECT_TRUE(src->isPlaying());
}

TEST_F(AudioTest, RecordKeepsTheNewestPlays) {
  audio.SetRecordCapacity(3);
  for (int i = 0; i < 5; ++i) src->PlayOneShot(AudioClip::Make("c" + std::to_string(i)));
  ASSERT_EQ(audio.plays().size(), 3u);
  EXPECT_EQ(audio.plays().front().clipName, "c2");
  // Dropping c0 and c1 from the record does not renumber anything: the fifth play is still voice
  // 5.
  EXPECT_EQ(audio.plays().back().voice, 5);
}

TEST(AudioClipTest, SamplesAreADeterministicToneThatStartsAndEndsQuietly) {
  AudioClip c{"beep", 0.5f, 440.0f, 22050};
  const auto s = c.Samples();
  // Half a second at 22050 samples a second gives 11025.
  ASSERT_EQ(s.size(), 11025u);
  // A second call returns the same samples, so no state or randomness carries over between calls.
  EXPECT_EQ(s, c.Samples());
  EXPECT_FLOAT_EQ(s.front(), 0.0f);
  EXPECT_NEAR(s.back(), 0.0f, 1e-6);
  const float peak = *std::max_element(s.begin(), s.end());
  // The fades at both ends must not eat the tone: its peak has to come within a tenth of the
  // clip's volume and never pass it.
  EXPECT_GT(peak, 0.9f * c.volume);
  EXPECT_LE(peak, c.volume);
  // About 440 upward zero crossings per second.
  int ups = 0;
  // Each comparison adds 0 or 1. At 440 Hz over 0.5 s about 220 are expected, with 2 to spare for
  // the faded ends.
  for (size_t i = 1; i < s.size(); ++i) ups += s[i - 1] < 0 && s[i] >= 0;
  EXPECT_NEAR(ups, 220, 2);
  EXPECT_TRUE((AudioClip{"none", 0.0f}.Samples().empty()));
}

}  // namespace
