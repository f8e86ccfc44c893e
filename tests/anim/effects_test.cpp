// Particle effects keep their play state on the game clock; lights are lit
// while enabled on an active object.
#include <gtest/gtest.h>

#include "anim_fixture.h"
#include "engine/fx/Light.h"
#include "engine/fx/ParticleSystem.h"

using namespace eng;
using namespace animtest;

namespace {

class EffectsTest : public AnimFixture {
 protected:
  ParticleSystem* MakeDust(bool loop, bool playOnAwake) {
    GameObject* o = engine.CreateObject("dust");
    o->SetActive(false);
    auto* p = o->AddComponent<ParticleSystem>();
    p->loop = loop;
    p->duration = 1.0f;
    p->startLifetime = 0.5f;
    p->playOnAwake = playOnAwake;
    o->SetActive(true);
    return p;
  }
};

TEST_F(EffectsTest, OneCycleEffectPlaysUntilItsLastParticlesDie) {
  ParticleSystem* p = MakeDust(false, true);
  EXPECT_TRUE(p->isPlaying());
  Frames(32);
  EXPECT_TRUE(p->isEmitting());
  EXPECT_FLOAT_EQ(p->time(), 0.5f);
  Frames(32);  // the cycle is over: no new particles, the last ones live on
  EXPECT_FALSE(p->isEmitting());
  EXPECT_TRUE(p->isPlaying());
  EXPECT_FLOAT_EQ(p->time(), 1.0f);
  Frames(32);
  EXPECT_FALSE(p->isPlaying());
  EXPECT_TRUE(p->isStopped());
  p->Play();  // a finished effect starts over
  EXPECT_TRUE(p->isPlaying());
  EXPECT_FLOAT_EQ(p->time(), 0.0f);
}

TEST_F(EffectsTest, StopThenPlayRestartsAndPauseHolds) {
  ParticleSystem* p = MakeDust(true, false);
  EXPECT_FALSE(p->isPlaying());
  EXPECT_FALSE(p->IsAlive());
  p->Play();
  Frames(80);
  EXPECT_TRUE(p->isPlaying());
  EXPECT_FLOAT_EQ(p->time(), 0.25f);  // looping cycles of 1 s
  p->Play();                          // already playing: goes on
  EXPECT_FLOAT_EQ(p->time(), 0.25f);
  p->Pause();
  Frames(16);
  EXPECT_TRUE(p->isPaused());
  EXPECT_FALSE(p->isPlaying());
  EXPECT_FLOAT_EQ(p->time(), 0.25f);
  p->Play();  // resumes
  Frames(16);
  EXPECT_FLOAT_EQ(p->time(), 0.5f);
  p->Stop();  // the restart the trigger components do
  EXPECT_FALSE(p->isPlaying());
  EXPECT_TRUE(p->IsAlive());  // its particles fade for startLifetime
  p->Play();
  EXPECT_FLOAT_EQ(p->time(), 0.0f);
  p->Stop();
  p->Clear();
  EXPECT_FALSE(p->IsAlive());
  p->Play();
  p->emissionEnabled = false;
  EXPECT_TRUE(p->isPlaying());
  EXPECT_FALSE(p->isEmitting());
}

TEST_F(EffectsTest, EffectsFollowTheGameClockAndTheirObject) {
  ParticleSystem* p = MakeDust(true, true);
  engine.time().timeScale = 0.0f;
  Frames(20);
  EXPECT_FLOAT_EQ(p->time(), 0.0f);
  engine.time().timeScale = 0.5f;
  Frames(32);
  EXPECT_FLOAT_EQ(p->time(), 0.25f);
  p->gameObject()->SetActive(false);  // hidden: stopped and cleared
  EXPECT_FALSE(p->isPlaying());
  EXPECT_FALSE(p->IsAlive());
  p->gameObject()->SetActive(true);  // shown again: plays from the start
  EXPECT_TRUE(p->isPlaying());
  EXPECT_FLOAT_EQ(p->time(), 0.0f);
}

TEST_F(EffectsTest, LightIsLitWhileEnabledOnAnActiveObject) {
  GameObject* o = engine.CreateObject("dLight");
  auto* light = o->AddComponent<Light>();
  EXPECT_TRUE(light->lit());
  light->SetEnabled(false);
  EXPECT_FALSE(light->lit());
  light->SetEnabled(true);
  o->SetActive(false);
  EXPECT_FALSE(light->lit());
}

}  // namespace
