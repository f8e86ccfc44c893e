// How the game's scenes are dressed for the window: the sky, the surface
// textures, and particle effects that show where the game plays them.
#include <map>
#include <memory>
#include <set>

#include "SceneFixture.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/core/MeshRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "game/core/SoundHandler.h"
#include "game/endless/run/LoopTrackCs.h"
#include "game/endless/run/PlyerMStright.h"
#include "game/endless/view/runAndJumpSound.h"
#include "game/level/goat/CharacterController1.h"
#include "scenes/Props.h"

namespace {

using game::eGAMEPLAY_MODE;

TEST_F(SceneTest, EveryLevelClearsToTheSkyAndItsGroundWearsGrass) {
  struct Case {
    const char* scene;
    eGAMEPLAY_MODE mode;
  };
  for (const Case& c :
       {Case{"Village_Theme", eGAMEPLAY_MODE::TIMETRAIL}, Case{"Jungle_Theme", eGAMEPLAY_MODE::TIMETRAIL},
        Case{"Game", eGAMEPLAY_MODE::FREE_ROAM}, Case{"GameJungle", eGAMEPLAY_MODE::FREE_ROAM}}) {
    SCOPED_TRACE(c.scene);
    EnterLevel(c.scene, c.mode);
    Frames(2);
    const eng::Camera* cam = eng::Camera::main(engine);
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->clearFlags, eng::CameraClearFlags::Skybox);
    EXPECT_LT(cam->fogStart, cam->fogEnd);
    auto* ground = engine.Find("Ground")->GetComponent<eng::MeshRenderer>();
    EXPECT_EQ(ground->texture, "grass");
    EXPECT_FALSE(ground->castShadows);
    // Every prop has its hit effect, hidden until a hit, that gives off something.
    int props = 0;
    for (game::ObjectID* id : engine.FindObjectsOfType<game::ObjectID>()) {
      ++props;
      ASSERT_TRUE(id->mg_Particle) << id->gameObject()->name();
      EXPECT_FALSE(id->mg_Particle->activeSelf());
      const auto* fx = id->mg_Particle->GetComponent<eng::ParticleSystem>();
      ASSERT_NE(fx, nullptr);
      EXPECT_GT(fx->burst, 0);
      EXPECT_GT(fx->startSize, 0.0f);
    }
    EXPECT_GT(props, 10);
  }
  EXPECT_EQ(FaultLines(), std::vector<std::string>{});
}

TEST_F(SceneTest, AButtedCratePuffsAndATrottingGoatRaisesDust) {
  EnterLevel("Game", eGAMEPLAY_MODE::FREE_ROAM);
  Seconds(1.0);
  game::ObjectID* crate = nullptr;
  for (game::ObjectID* id : engine.FindObjectsOfType<game::ObjectID>())
    if (glm::distance(id->transform()->position(), scenes::kFirstProp) < 1e-3f) crate = id;
  ASSERT_NE(crate, nullptr);
  Axis("Vertical", 0.3f);
  for (int i = 0; i < 6 * 64 && !crate->mb_ISCollided; ++i) Frames(1);
  ASSERT_TRUE(crate->mb_ISCollided);
  auto* puff = crate->mg_Particle->GetComponent<eng::ParticleSystem>();
  ASSERT_TRUE(puff->isPlaying());
  puff->Simulate();
  Frames(8);
  puff->Simulate();
  ASSERT_FALSE(puff->particles().empty());
  for (const auto& p : puff->particles()) EXPECT_GT(p.position.y, crate->transform()->position().y + 0.3f);

  // Trotting shows the dust, and the dust gives off clouds behind the goat.
  Axis("Vertical", 1.0f);
  Seconds(1.0);
  auto* goat = game::CharacterController1::Instance();
  ASSERT_TRUE(goat->Particle1 && goat->Particle1->activeInHierarchy());
  auto* dust = goat->Particle1->GetComponent<eng::ParticleSystem>();
  for (int i = 0; i < 20; ++i) {
    Frames(1);
    dust->Simulate();
  }
  EXPECT_GT(dust->particles().size(), 3u);
  Axis("Vertical", 0.0f);
}

TEST_F(SceneTest, TheVillageFountainSpraysWithASplash) {
  EnterLevel("Game", eGAMEPLAY_MODE::FREE_ROAM);
  eng::GameObject* fountain = engine.Find("FountainSpray");
  ASSERT_NE(fountain, nullptr);
  auto* source = fountain->GetComponent<eng::AudioSource>();
  ASSERT_NE(source, nullptr);
  ASSERT_TRUE(source->clip());
  EXPECT_EQ(source->clip()->name, "Splash");
  auto* spray = fountain->GetComponent<eng::ParticleSystem>();
  Seconds(1.5);  // its timer's first spray is at 1 s
  ASSERT_TRUE(spray->isEmitting());
  for (int i = 0; i < 16; ++i) {
    Frames(1);
    spray->Simulate();
  }
  ASSERT_GT(spray->particles().size(), 5u);
  float top = 0;
  for (const auto& p : spray->particles()) top = std::max(top, p.position.y);
  EXPECT_GT(top, fountain->transform().position().y + 0.5f) << "the water rises";
}

// No scene is left with a plain test tone: every clip its sources and sound
// components hold was synthesised, and the music each page plays is a loop
// of its own.
TEST_F(SceneTest, EveryScenesSoundsAreSynthesisedAndEachPageHasItsOwnMusic) {
  struct Case {
    const char* scene;
    int musicClips;  // at least this many distinct clips on looping sources or music fields
  };
  std::set<std::string> music;
  for (const Case& c : {Case{"GoatSelectionScene", 1}, Case{"Village_Theme", 1}, Case{"Jungle_Theme", 1},
                        Case{"EndlessRun", 1}, Case{"Menu", 1}}) {
    SCOPED_TRACE(c.scene);
    EnterLevel(c.scene, eGAMEPLAY_MODE::TIMETRAIL);
    Seconds(2.0);
    std::vector<std::shared_ptr<const eng::AudioClip>> clips;
    std::set<std::string> pageMusic;
    for (eng::AudioSource* s : engine.FindObjectsOfType<eng::AudioSource>(true))
      if (s->clip()) {
        clips.push_back(s->clip());
        if (s->clip()->length > 10.0f) pageMusic.insert(s->clip()->name);
      }
    for (game::SoundHandler* h : engine.FindObjectsOfType<game::SoundHandler>(true))
      clips.insert(clips.end(), {h->mButtonClick, h->mOnHitClip, h->mWalkSound, h->mGoatNoise, h->mHitSteel,
                                 h->mHitBox, h->mHitWood, h->mHitTrafficLight, h->mAchievementClip,
                                 h->mAttackClip, h->levelComplete, h->levelfailed, h->upgradeAudio});
    for (game::PlyerMStright* r : engine.FindObjectsOfType<game::PlyerMStright>(true))
      clips.insert(clips.end(), {r->coinClip, r->powerClip1, r->magnetClip, r->fallClip});
    for (game::LoopTrackCs* d : engine.FindObjectsOfType<game::LoopTrackCs>(true)) {
      clips.insert(clips.end(), {d->PlayAreaSound, d->tryagainSound});
      if (d->PlayAreaSound) pageMusic.insert(d->PlayAreaSound->name);
    }
    for (game::runAndJumpSound* r : engine.FindObjectsOfType<game::runAndJumpSound>(true))
      clips.insert(clips.end(), {r->runningClip, r->jumpClip});
    int held = 0;
    for (const auto& clip : clips)
      if (clip) {
        ++held;
        EXPECT_TRUE(clip->synthesized) << clip->name << " is a plain tone";
      }
    EXPECT_GT(held, 0);
    EXPECT_GE(static_cast<int>(pageMusic.size()), c.musicClips);
    for (const std::string& m : pageMusic)
      if (std::string(c.scene).find("_Theme") == std::string::npos) music.insert(m);
  }
  // The menu, the run and the horse menus each play music of their own.
  EXPECT_GE(music.size(), 3u);
}

// What the device would be asked to play: each voice's clip, loop and the
// volume last set on it, until it is stopped. It lives as long as the engine,
// whose teardown still stops sounds.
struct HeardVoices : eng::AudioBackend {
  struct Voice {
    std::shared_ptr<const eng::AudioClip> clip;
    float volume = 1.0f;
    bool loop = false;
  };
  std::map<int, Voice> live;
  void Play(const eng::PlayRecord& r) override { live[r.voice] = Voice{r.clip, r.volume, r.loop}; }
  void Stop(int v) override { live.erase(v); }
  void SetPaused(int, bool) override {}
  void SetVolume(int v, float volume) override {
    if (auto it = live.find(v); it != live.end()) it->second.volume = volume;
  }
  void SetPitch(int, float) override {}
  void SetLoop(int v, bool loop) override {
    if (auto it = live.find(v); it != live.end()) it->second.loop = loop;
  }
  void PauseAll(bool) override {}
};

// The stored sound setting holds over the synthesised clips: muted, every
// page's music loop still runs but nothing reaches the device above 0; with
// sound on, the same loop is heard.
TEST_F(SceneTest, TheStoredSoundSettingHoldsOnEveryPagesMusic) {
  auto heard = std::make_unique<HeardVoices>();
  const std::map<int, HeardVoices::Voice>& live = heard->live;
  eng::AudioService::Of(engine).SetBackend(std::move(heard));
  for (const char* scene : {"GoatSelectionScene", "Village_Theme", "Jungle_Theme", "EndlessRun"})
    for (int muted : {1, 0, 1}) {
      SCOPED_TRACE(std::string(scene) + (muted ? " muted" : " sound on"));
      engine.prefs().SetInt("ISSound", muted);
      EnterLevel(scene, eGAMEPLAY_MODE::TIMETRAIL);
      Seconds(2.0);
      int music = 0;
      for (const auto& [voice, v] : live) {
        const bool isMusic = v.loop && v.clip && v.clip->synthesized && v.clip->length > 10.0f;
        music += isMusic ? 1 : 0;
        if (muted) {
          EXPECT_EQ(v.volume, 0.0f) << (v.clip ? v.clip->name : "?");
        } else if (isMusic) {
          EXPECT_GT(v.volume, 0.1f) << v.clip->name;
        }
      }
      EXPECT_GE(music, 1) << "the page's music loop plays";
      EXPECT_EQ(engine.prefs().GetInt("ISSound", -1), muted) << "nothing rewrites the choice";
    }
}

}  // namespace
