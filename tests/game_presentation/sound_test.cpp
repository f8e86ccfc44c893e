// The scene's sound-effect service and the sound on/off button.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "PresentationFixture.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/ScreenSpace.h"
#include "engine/ui/ScreenTexture.h"
#include "game/core/GlobalVariables.h"
#include "game/core/SoundHandler.h"
#include "game/core/mute.h"

namespace {

using eng::AudioClip;
using eng::AudioSource;
using game::SoundHandler;

// Counts the voices stopped (shared: the engine's teardown still stops sounds).
struct StopCounter : eng::AudioBackend {
  // SoundTest's members are destroyed before the engine in its base class, and the backend goes on
  // counting during that teardown. Shared ownership keeps the integer alive until both are gone.
  std::shared_ptr<int> stops = std::make_shared<int>(0);
  void Stop(int) override { ++*stops; }
  // The remaining calls do nothing, so no sound device is needed. What the tests read through
  // isPlaying(), voice() and plays() is therefore kept on the engine's side, not by the backend.
  void Play(const eng::PlayRecord&) override {}
  void SetPaused(int, bool) override {}
  void SetVolume(int, float) override {}
  void SetPitch(int, float) override {}
  void SetLoop(int, bool) override {}
  void PauseAll(bool) override {}
};

class SoundTest : public presentation::PresentationWorld {
 protected:
  SoundTest() {
    auto backend = std::make_unique<StopCounter>();
    // The counter has to be copied out first, since the backend pointer is null once it has been
    // moved into the service.
    stops = backend->stops;
    audio().SetBackend(std::move(backend));
  }
  eng::AudioService& audio() { return eng::AudioService::Of(engine); }
  float master() { return eng::AudioListener::volume(engine); }

  AudioSource* Source(const std::string& name, std::shared_ptr<const AudioClip> clip = nullptr) {
    // Parenting under `sounds` lets a test find the source by a path such as "Sounds/Effects".
    // MakeHandler must therefore set `sounds` before it calls this helper.
    eng::GameObject* o = engine.CreateObject(name, &sounds->transform());
    auto* s = o->AddComponent<AudioSource>();
    // Turned off before the first frame, so that the play list holds just what a test starts
    // itself.
    s->playOnAwake = false;
    s->SetClip(std::move(clip));
    return s;
  }
  static std::shared_ptr<const AudioClip> Clip(const std::string& name) {
    return AudioClip::Make(name, 1.0f);
  }

  // The scene's sound service with every source and clip set (clip names are the member names).
  SoundHandler* MakeHandler() {
    sounds = engine.CreateObject("Sounds");
    effects = Source("Effects");
    walk = Source("GoatWalk");
    jingle = Source("Achievement");
    music = Source("Music", Clip("Music"));
    music->SetLoop(true);
    music2 = Source("Music2", Clip("Music2"));
    music2->SetLoop(true);
    // The handler wakes in AddComponent, before its sources and clips are assigned below. It can
    // apply the stored mute flag at that point, but it has to read these fields later, when an
    // effect is requested.
    auto* h = sounds->AddComponent<SoundHandler>();
    h->mAudioSource = effects;
    h->mGoatWalkSource = walk;
    h->mAchievementSound = jingle;
    h->bgAudio = music;
    h->bgAudio2 = music2;
    h->mButtonClick = Clip("mButtonClick");
    h->mOnHitClip = Clip("mOnHitClip");
    h->mWalkSound = Clip("mWalkSound");
    h->mGoatNoise = Clip("mGoatNoise");
    h->mHitSteel = Clip("mHitSteel");
    h->mHitBox = Clip("mHitBox");
    h->mHitWood = Clip("mHitWood");
    h->mHitTrafficLight = Clip("mHitTrafficLight");
    h->mAchievementClip = Clip("mAchievementClip");
    h->mAttackClip = Clip("mAttackClip");
    h->levelComplete = Clip("levelComplete");
    h->levelfailed = Clip("levelfailed");
    h->upgradeAudio = Clip("upgradeAudio");
    return h;
  }

  // The sound button at the centre of the screen: (640, 400) to (740, 500).
  game::mute* MakeMuteButton() {
    eng::GameObject* o = engine.CreateObject("mute");
    o->transform().SetPosition({0.5f, 0.5f, 1.0f});
    // The screen texture must exist before the mute component is added, because that component
    // sets the texture's picture as it wakes.
    buttonTex = eng::ScreenTexture::Add(*o, eng::Rect(0, 0, 100, 100));
    auto* m = o->AddComponent<game::mute>();
    return m;
  }
  static constexpr glm::vec2 kOnButton{690, 450};

  // The shared counter is the one thing owned here. The pointers below refer to objects that
  // belong to the engine and stay null until MakeHandler or MakeMuteButton has run; a second
  // MakeHandler call redirects them to the new set.
  std::shared_ptr<int> stops;
  eng::GameObject* sounds = nullptr;
  AudioSource *effects = nullptr, *walk = nullptr, *jingle = nullptr, *music = nullptr, *music2 = nullptr;
  eng::ScreenTexture* buttonTex = nullptr;
};

// One row per operation: the call, then the clip and source names its play record must carry. `op`
// doubles as the test name suffix, so it has to be unique and made of letters, digits or
// underscores. `source` is also the child's name under "Sounds".
struct EffectCase {
  const char* op;
  std::function<void(SoundHandler&)> play;
  const char* clip;
  const char* source;
};
void PrintTo(const EffectCase& c, std::ostream* os) { *os << c.op; }

class SoundEffectTest : public SoundTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(SoundEffectTest, PlaysItsClipOnceOnItsSourceOverWhatPlaysThere) {
  const EffectCase& c = GetParam();
  SoundHandler* h = MakeHandler();
  Step();
  // Something already sounds on the source; the effect must not cut it off.
  AudioSource* src = engine.Find(std::string("Sounds/") + c.source)->GetComponent<AudioSource>();
  src->SetClip(Clip("bed"));
  src->SetLoop(true);
  src->Play();
  src->PlayOneShot(Clip("earlier"));
  // Remembers the looping main voice. If the effect replaced it instead of being laid over it,
  // voice() would differ afterwards or the stop counter would leave zero.
  const int bed = src->voice();
  Step(4);
  // Drops the records of the bed and the earlier one-shot, so that the single play expected below
  // can be nothing but the effect.
  audio().ClearPlays();
  *stops = 0;

  c.play(*h);
  ASSERT_EQ(audio().plays().size(), 1u);
  const eng::PlayRecord& r = audio().plays().back();
  EXPECT_EQ(r.clipName, c.clip);
  EXPECT_EQ(r.source, c.source);
  EXPECT_TRUE(r.oneShot);
  EXPECT_FLOAT_EQ(r.volume, 1.0f);
  EXPECT_EQ(src->voice(), bed);
  EXPECT_EQ(*stops, 0);
}

// The walk and achievement effects have sources of their own because they can be stopped; the
// other ten share "Effects". PlayUpgradeAudio has its own test, since it starts looping music and
// not a one-shot.
INSTANTIATE_TEST_SUITE_P(
    Operations, SoundEffectTest,
    ::testing::Values(
        EffectCase{"PlayButtonClick", [](SoundHandler& h) { h.PlayButtonClick(); }, "mButtonClick",
                   "Effects"},
        EffectCase{"PlayOnHitObjects", [](SoundHandler& h) { h.PlayOnHitObjects(); }, "mOnHitClip",
                   "Effects"},
        EffectCase{"PlayGoatWalkSound", [](SoundHandler& h) { h.PlayGoatWalkSound(true); }, "mWalkSound",
                   "GoatWalk"},
        EffectCase{"PlayGoatMakingNoise", [](SoundHandler& h) { h.PlayGoatMakingNoise(); }, "mGoatNoise",
                   "Effects"},
        EffectCase{"PlayHitSteel", [](SoundHandler& h) { h.PlayHitSteel(); }, "mHitSteel", "Effects"},
        EffectCase{"PlayHitBox", [](SoundHandler& h) { h.PlayHitBox(); }, "mHitBox", "Effects"},
        EffectCase{"PlayHitWood", [](SoundHandler& h) { h.PlayHitWood(); }, "mHitWood", "Effects"},
        EffectCase{"PlayHitTRafficLight", [](SoundHandler& h) { h.PlayHitTRafficLight(); },
                   "mHitTrafficLight", "Effects"},
        EffectCase{"PlayAttackSound", [](SoundHandler& h) { h.PlayAttackSound(); }, "mAttackClip", "Effects"},
        EffectCase{"PlayAchievementSound", [](SoundHandler& h) { h.PlayAchievementSound(true); },
                   "mAchievementClip", "Achievement"},
        EffectCase{"playOnLevelComplete", [](SoundHandler& h) { h.playOnLevelComplete(); }, "levelComplete",
                   "Effects"},
        EffectCase{"playOnLevelFailed", [](SoundHandler& h) { h.playOnLevelFailed(); }, "levelfailed",
                   "Effects"}),
    [](const auto& info) { return std::string(info.param.op); });

TEST_F(SoundTest, EffectsOnTheSharedSourceOverlap) {
  SoundHandler* h = MakeHandler();
  Step();
  h->PlayHitSteel();
  Step(4);
  h->PlayHitWood();
  h->PlayButtonClick();
  Step(4);
  ASSERT_EQ(audio().plays().size(), 3u);
  EXPECT_EQ(*stops, 0);
  // All three are still on the source: stopping it now cuts three voices.
  effects->Stop();
  // Stopping a source ends its one-shots as well, so the count gives the number of voices still
  // sounding: steel, wood and click make 3.
  EXPECT_EQ(*stops, 3);
}

TEST_F(SoundTest, WalkAndAchievementSoundsStopOnFalse) {
  SoundHandler* h = MakeHandler();
  Step();
  h->PlayGoatWalkSound(true);
  h->PlayAchievementSound(true);
  h->PlayButtonClick();
  Step(8);
  ASSERT_TRUE(walk->isPlaying());
  ASSERT_TRUE(jingle->isPlaying());

  // Passing false stops the walk source alone. This works without cutting other effects because
  // the source is not shared, which the jingle and the click confirm.
  h->PlayGoatWalkSound(false);
  EXPECT_FALSE(walk->isPlaying());
  EXPECT_TRUE(jingle->isPlaying());
  h->PlayAchievementSound(false);
  EXPECT_FALSE(jingle->isPlaying());
  EXPECT_TRUE(effects->isPlaying());  // the click goes on
}

TEST_F(SoundTest, UpgradeAudioMutesTheFirstMusicAndStartsTheSecond) {
  SoundHandler* h = MakeHandler();
  Step();
  music->Play();
  audio().ClearPlays();

  // The `upgradeAudio` clip is set by MakeHandler, yet the single play recorded is the looping
  // "Music2". The first music is silenced through its mute flag, and 64 frames, one second, later
  // nothing has undone that.
  h->PlayUpgradeAudio();
  EXPECT_TRUE(music->mute());
  EXPECT_TRUE(music2->isPlaying());
  ASSERT_EQ(audio().plays().size(), 1u);
  EXPECT_EQ(audio().plays()[0].clipName, "Music2");
  EXPECT_FALSE(audio().plays()[0].oneShot);
  EXPECT_TRUE(audio().plays()[0].loop);

  Step(64);
  EXPECT_TRUE(music->mute());
  EXPECT_TRUE(music2->isPlaying());
}

TEST_F(SoundTest, MissingSourcesAndClipsAreSkippedQuietly) {
  eng::GameObject* o = engine.CreateObject("Sounds");
  auto* bare = o->AddComponent<SoundHandler>();
  // This covers both gaps at once: the shared source exists without clips, while the walk,
  // achievement and music sources are null. Each call must return without a play record or a log
  // line.
  bare->mAudioSource = o->AddComponent<AudioSource>();  // a source but no clips
  Step();
  bare->PlayButtonClick();
  bare->PlayHitSteel();
  bare->PlayGoatWalkSound(true);
  bare->PlayGoatWalkSound(false);
  bare->PlayAchievementSound(true);
  bare->PlayAchievementSound(false);
  bare->playOnLevelFailed();
  bare->PlayUpgradeAudio();
  EXPECT_TRUE(audio().plays().empty());
  EXPECT_TRUE(engine.log().Lines().empty());
}

TEST_F(SoundTest, InstanceIsTheLastOneWokenWhileItLives) {
  EXPECT_EQ(SoundHandler::Instance(), nullptr);
  auto* first = engine.CreateObject("A")->AddComponent<SoundHandler>();
  EXPECT_EQ(SoundHandler::Instance(), first);
  eng::GameObject* b = engine.CreateObject("B");
  auto* second = b->AddComponent<SoundHandler>();
  EXPECT_EQ(SoundHandler::Instance(), second);
  engine.Destroy(b);
  // Destroy takes effect here before the next frame removes the object. Instance does not fall
  // back to `first`, although that one is still alive, so callers must expect null.
  EXPECT_EQ(SoundHandler::Instance(), nullptr);  // marked: no longer handed out
  Step();
  EXPECT_EQ(SoundHandler::Instance(), nullptr);
}

// ---- the stored mute flag and the sound button ----

TEST_F(SoundTest, StoredMuteSilencesEverythingFromWhenTheServiceWakes) {
  // A stored 1 means muted and 0 means audible, the reverse of what the key suggests. The flag is
  // applied while the handler wakes, as the master volume is checked before any frame has run.
  engine.prefs().SetInt("ISSound", 1);
  SoundHandler* h = MakeHandler();
  EXPECT_EQ(master(), 0.0f);
  Step();
  music->Play();
  h->PlayButtonClick();
  h->PlayGoatWalkSound(true);
  // Muted sounds are still played and recorded, with volume 0. The music was started on its source
  // directly, so the silence comes from the master volume and not from the handler skipping calls.
  ASSERT_EQ(audio().plays().size(), 3u);
  for (const eng::PlayRecord& r : audio().plays()) EXPECT_EQ(r.volume, 0.0f) << r.clipName;

  engine.prefs().SetInt("ISSound", 0);
  MakeHandler();  // the next scene's service re-applies the flag
  EXPECT_EQ(master(), 1.0f);
}

// Touch or mouse: the button reacts to the primary pointer going down on it.
class MuteButtonTest : public SoundTest, public ::testing::WithParamInterface<bool> {
 protected:
  void Press(glm::vec2 at) {
    // The parameter is true for touch and false for mouse. Either way a press takes two frames,
    // one with the pointer down and one with it lifted, so the next press counts as new.
    if (GetParam())
      Tap(at);
    else
      Click(at);
  }
};

TEST_P(MuteButtonTest, TapMakesAMutedGameAudibleAndStoresTheChoiceBothWays) {
  engine.prefs().SetInt("ISSound", 1);
  SoundHandler* h = MakeHandler();
  game::mute* m = MakeMuteButton();
  EXPECT_EQ(buttonTex->texture, m->Mute);
  EXPECT_EQ(master(), 0.0f);
  Step();

  // x = 600 lies left of the button's edge at 640 while y = 450 is within its height, so the
  // horizontal bound alone has to reject this press.
  Press({600, 450});  // beside the button
  EXPECT_EQ(master(), 0.0f);
  EXPECT_EQ(engine.prefs().GetInt("ISSound"), 1);

  Press(kOnButton);
  EXPECT_EQ(master(), 1.0f);
  EXPECT_EQ(buttonTex->texture, m->Unmute);
  // The default of -1 tells a stored 0 apart from a key that is missing.
  EXPECT_EQ(engine.prefs().GetInt("ISSound", -1), 0);
  audio().ClearPlays();
  h->PlayButtonClick();
  ASSERT_EQ(audio().plays().size(), 1u);
  EXPECT_EQ(audio().plays()[0].volume, 1.0f);

  Press(kOnButton);
  EXPECT_EQ(master(), 0.0f);
  EXPECT_EQ(buttonTex->texture, m->Mute);
  EXPECT_EQ(engine.prefs().GetInt("ISSound"), 1);
}

INSTANTIATE_TEST_SUITE_P(Pointers, MuteButtonTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Touch" : "Mouse"; });

TEST_F(SoundTest, MuteButtonWakesWithTheStoredChoice) {
  // Starts from silence so that the 1.0 below must come from the button waking. Reading a missing
  // key gives sound on and must not create the key.
  eng::AudioListener::SetVolume(engine, 0.0f);
  game::mute* m = MakeMuteButton();  // "ISSound" missing: sound on
  EXPECT_EQ(master(), 1.0f);
  EXPECT_EQ(buttonTex->texture, m->Unmute);
  EXPECT_FALSE(engine.prefs().HasKey("ISSound"));
}

TEST_F(SoundTest, ToggleGoesByTheMasterVolumeNotByTheFlag) {
  engine.prefs().SetInt("ISSound", 1);
  game::mute* m = MakeMuteButton();
  Step();
  // Now the volume says audible while the flag still says muted. The tap has to end in silence
  // with 1 stored; a toggle based on the flag would give volume 1 and store 0.
  eng::AudioListener::SetVolume(engine, 1.0f);  // e.g. a resumed run turns the sound back on
  Tap(kOnButton);
  EXPECT_EQ(master(), 0.0f);
  EXPECT_EQ(buttonTex->texture, m->Mute);
  EXPECT_EQ(engine.prefs().GetInt("ISSound"), 1);
}

TEST_F(SoundTest, ToggleIgnoresTheInputLockAndOnlyActsOnThePressFrame) {
  // The flag is static and outlives this test, so its value is saved here and put back at the end.
  // Use EXPECT and not ASSERT in between, because an early return would skip the restore.
  const bool lock = game::GlobalVariables::g_bIsAnimationAvaliable;
  game::GlobalVariables::g_bIsAnimationAvaliable = true;
  MakeMuteButton();
  Step();
  Push(eng::InputEvent::Type::TouchDown, kOnButton);
  // The even number of frames matters. The button wakes audible, so one toggle ends at volume 0,
  // while a toggle on each of six frames would end back at 1.
  Step(6);  // held on the button
  EXPECT_EQ(master(), 0.0f);
  EXPECT_EQ(engine.prefs().GetInt("ISSound"), 1);
  Push(eng::InputEvent::Type::TouchUp, kOnButton);
  Step();
  EXPECT_EQ(master(), 0.0f);
  game::GlobalVariables::g_bIsAnimationAvaliable = lock;
}

// The choice outlives the game: each launch opens the same store file, and
// its sound service and sound button start from what the last tap stored.
class MuteAcrossLaunches : public ::testing::Test {
 protected:
  MuteAcrossLaunches() {
    std::string pattern = (std::filesystem::temp_directory_path() / "goat-mute-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs the string's writable buffer.
    // ADD_FAILURE is used because the ASSERT macros return from the function, which a constructor
    // does not allow.
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
    dir_ = pattern;
  }
  ~MuteAcrossLaunches() override {
    std::error_code ec;
    // The error_code overload reports a failed removal through `ec` instead of throwing out of a
    // destructor. Removing the whole directory also takes any side files SQLite leaves next to the
    // store.
    std::filesystem::remove_all(dir_, ec);
  }

  // A launch: the store on disk, the scene's sound service, and the button
  // over (640, 400) to (740, 500).
  struct Launch {
    eng::Engine engine;
    eng::ScreenTexture* button = nullptr;
    explicit Launch(const std::string& store) {
      // The store must be in place before the handler and the button are added, because both read
      // the mute flag as they wake.
      engine.SetPrefs(eng::SqlitePreferenceStore::Open(store, engine.log()));
      eng::InstallScreenSpace(engine);
      engine.CreateObject("Sounds")->AddComponent<SoundHandler>();
      eng::GameObject* o = engine.CreateObject("mute");
      o->transform().SetPosition({0.5f, 0.5f, 1.0f});
      button = eng::ScreenTexture::Add(*o, eng::Rect(0, 0, 100, 100));
      o->AddComponent<game::mute>();
      engine.Step(presentation::kFrame);
    }
    float master() { return eng::AudioListener::volume(engine); }
    void Tap() {
      // Down and up each get their own frame, as in the fixture's Tap, which this struct cannot
      // use because it owns a separate engine.
      for (auto type : {eng::InputEvent::Type::TouchDown, eng::InputEvent::Type::TouchUp}) {
        eng::InputEvent e{};
        e.type = type;
        e.pos = {690, 450};
        engine.input().Push(e);
        engine.Step(presentation::kFrame);
      }
    }
  };
  // The path is the same for each launch within a test, and the fresh directory per test keeps
  // stored choices from leaking into another one.
  std::string store() const { return dir_ + "/prefs.sqlite"; }

 private:
  std::string dir_;
};

TEST_F(MuteAcrossLaunches, EachTapIsWhatTheNextLaunchStartsWith) {
  {
    // The inner blocks destroy one launch before the next opens the store, so the choice can
    // travel through the file alone. The states run from audible with no key, to muted with 1
    // stored, to audible with 0 stored.
    Launch first(store());
    EXPECT_EQ(first.master(), 1.0f);
    EXPECT_EQ(first.button->texture, "Unmute");
    first.Tap();
    EXPECT_EQ(first.master(), 0.0f);
  }
  {
    Launch second(store());
    EXPECT_EQ(second.master(), 0.0f);
    // The picture names the current state and not what a tap would do: "Mute" while silent,
    // "Unmute" while audible.
    EXPECT_EQ(second.button->texture, "Mute");
    EXPECT_EQ(second.engine.prefs().GetInt("ISSound"), 1);
    second.Tap();
    EXPECT_EQ(second.master(), 1.0f);
  }
  Launch third(store());
  EXPECT_EQ(third.master(), 1.0f);
  EXPECT_EQ(third.button->texture, "Unmute");
  EXPECT_EQ(third.engine.prefs().GetInt("ISSound", -1), 0);
}

}  // namespace
