#pragma once
// A small goat level built in code: ground, the level controller in play, the
// tutorial holder, the sound service, a virtual joystick fed through the
// input, and the goat with its body, colliders, head trigger, clip player,
// dust effects and camera anchors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/GameplayManagerProbe.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/physics/Physics.h"
#include "engine/ui/ScreenText.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalVariables.h"
#include "game/core/SoundHandler.h"
#include "game/core/World.h"
#include "game/level/goat/CharacterController1.h"
#include "game/level/flow/GameplayManager.h"
#include "game/level/goat/GoatCollisionController.h"
#include "game/level/props/ObjectID.h"
#include "game/level/props/ObjectsHandler.h"

namespace goat_test {

using namespace eng;
using game::CharacterController1;

class GoatTest : public ::testing::Test {
 protected:
  // One second is exactly 64 frames and half a second exactly 32, so summed frame times carry no
  // rounding error into the timer checks.
  static constexpr double kFrame = 1.0 / 64.0;  // exact in binary

  // Members are built before this body runs, so the engine already has its physics service when it
  // becomes the world.
  GoatTest() {
    game::SetWorld(&engine);
    game::GlobalVariables::g_bIsMoveBack = true;
    game::GlobalVariables::mGameTheme = game::eGAME_THEME::VILLAGE;
    CharacterController1::mb_EnemyHit = false;
    game::GameplayManager::m_iCurrentScore = 0;
  }
  // This body runs before the members are destroyed, so the world pointer is cleared while the
  // engine still exists and never points at a dead one.
  ~GoatTest() override {
    game::GlobalVariables::g_bIsMoveBack = true;
    game::GlobalVariables::mGameTheme = game::eGAME_THEME::VILLAGE;
    CharacterController1::mb_EnemyHit = false;
    game::GameplayManager::m_iCurrentScore = 0;
    game::SetWorld(nullptr);
  }

  Engine engine;
  // Initialised from engine, so it must stay declared after it.
  PhysicsService& physics = engine.AddService<PhysicsService>();

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
  }
  // Rounds to the nearest whole frame: 0.4 s is 25.6 frames and runs 26, while 1.1 s is 70.4
  // frames and runs 70.
  void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }

  // ---- the level around the goat ----
  game::GameplayManager* Level(game::eGAME_STATE state = game::eGAME_STATE::PlayState) {
    GameObject* o = engine.CreateObject("GameplayManager");
    auto* gm = o->AddComponent<game::GameplayManager>();
    game::GameplayManagerProbe::SetState(*gm, state);
    // The floating score: without a template the controller ignores every hit.
    GameObject* score = engine.CreateObject("ScoreTemplate");
    score->AddComponent<eng::TextMesh3D>();
    score->SetActive(false);
    gm->_3DScoringText = score;
    return gm;
  }
  game::GameManager* Tutorial(int step) {
    auto* gm = engine.CreateObject("GameManager")->AddComponent<game::GameManager>();
    gm->tCount = step;
    return gm;
  }
  void TutorialDone(bool done) { engine.prefs().SetInt("tutorialIndex", done ? 1 : 0); }

  game::SoundHandler* Sounds() {
    GameObject* o = engine.CreateObject("SoundHandler");
    GameObject* walk = engine.CreateObject("GoatWalkSource", &o->transform());
    GameObject* fx = engine.CreateObject("EffectSource", &o->transform());
    auto* walkSrc = walk->AddComponent<AudioSource>();
    // Neither source starts by itself, so the plays that tests count come from game code.
    walkSrc->playOnAwake = false;
    auto* fxSrc = fx->AddComponent<AudioSource>();
    fxSrc->playOnAwake = false;
    auto* s = o->AddComponent<game::SoundHandler>();
    s->mGoatWalkSource = walkSrc;
    s->mAudioSource = fxSrc;
    s->mWalkSound = AudioClip::Make("goat_walk", 1.0f);
    s->mAttackClip = AudioClip::Make("goat_attack", 0.3f);
    return s;
  }
  // Counts from the start of the engine, not since the last call, so a test looking for a new play
  // compares two readings.
  size_t Plays(const std::string& clip) const {
    size_t n = 0;
    for (const PlayRecord& r : AudioService::Of(const_cast<Engine&>(engine)).plays())
      if (r.clipName == clip) ++n;
    return n;
  }

  GameObject* Joystick() {
    GameObject* o = engine.CreateObject("MobileJoystick");
    auto* j = o->AddComponent<VirtualJoystick>();
    j->area = Rect(0, 0, 200, 200);
    return o;
  }
  // Both axes are sent, so leaving out the second argument also centres the horizontal one. The
  // values hold until the next call; one call can steer for many frames.
  void Stick(float vertical, float horizontal = 0.0f) {
    engine.input().Push({InputEvent::Type::Axis, 0, {}, "Vertical", vertical, {}});
    engine.input().Push({InputEvent::Type::Axis, 0, {}, "Horizontal", horizontal, {}});
  }
  // The press and the release are queued together, so no button stays held for later frames.
  void PressJump() {
    engine.input().Push({InputEvent::Type::ButtonDown, 0, {}, "Jump", 0.0f, {}});
    engine.input().Push({InputEvent::Type::ButtonUp, 0, {}, "Jump", 0.0f, {}});
  }

  GameObject* Ground() {
    GameObject* g = engine.CreateObject("ground");
    g->SetTag("ground");
    // The box is 1 high and centred at -0.5, which puts its top at y = 0. A goat placed at y = 0.5
    // with a box 1 high then starts exactly on the surface.
    g->transform().SetPosition({0, -0.5f, 0});
    g->AddComponent<BoxCollider>()->SetSize({400, 1, 400});
    return g;
  }

  // ---- the goat ----
  static inline const std::vector<std::string> kIdleClips = {"Idle1", "Idle2", "Idle3", "Surprised"};

  // Plain pointers into objects that the engine owns: copying the struct copies no goat, and the
  // pointers are good only while those objects exist.
  struct Goat {
    GameObject* obj = nullptr;
    CharacterController1* ctl = nullptr;
    Rigidbody* body = nullptr;
    Animation* anim = nullptr;
    GameObject* dust1 = nullptr;
    GameObject* dust2 = nullptr;
    GameObject* head = nullptr;
    GameObject* camLookAt = nullptr;
    GameObject* moveBackPos = nullptr;
  };

  // `withClips` false leaves the movement clips unset.
  Goat MakeGoat(bool withClips = true, glm::vec3 at = {0, 0.5f, 0}) {
    Goat g;
    g.obj = engine.CreateObject("Goat1");
    g.obj->SetActive(false);  // set up like scene data, then woken
    g.obj->SetTag("GOAT");
    g.obj->transform().SetPosition(at);
    engine.CreateObject("Horse_new animation", &g.obj->transform());
    // The anchors are children of the goat, so they move and turn with it.
    g.camLookAt = engine.CreateObject("CamLookAt", &g.obj->transform());
    g.camLookAt->transform().SetLocalPosition({0, 1, 0});
    g.moveBackPos = engine.CreateObject("MoveBackPos", &g.obj->transform());
    g.moveBackPos->transform().SetLocalPosition({6, 3, 4});
    g.head = engine.CreateObject("Head", &g.obj->transform());
    g.head->transform().SetLocalPosition({0, 0.2f, 0.8f});
    auto* trigger = g.head->AddComponent<SphereCollider>();
    // Centred 0.8 ahead with radius 0.3, the trigger reaches 1.1 ahead, while the body box ends at
    // 0.7. A prop can therefore touch the head without touching the body.
    trigger->SetRadius(0.3f);
    trigger->SetTrigger(true);
    g.dust1 = engine.CreateObject("Dust1", &g.obj->transform());
    g.dust1->AddComponent<ParticleSystem>();
    g.dust1->SetActive(false);
    g.dust2 = engine.CreateObject("Dust2", &g.obj->transform());
    g.dust2->AddComponent<ParticleSystem>();
    g.dust2->SetActive(false);

    auto* box = g.obj->AddComponent<BoxCollider>();
    box->SetSize({1, 1, 1.4f});
    g.body = g.obj->AddComponent<Rigidbody>();
    g.body->SetMass(20);
    g.body->SetConstraints(RigidbodyConstraints::FreezeRotation);

    g.anim = g.obj->AddComponent<Animation>();
    g.anim->playAutomatically = false;
    // These three are known to the clip player by name alone and are assigned to no controller
    // field; they are the clips the movement tests look for.
    for (const char* n : {"horse_walk", "horse_trot", "WalkBack"})
      g.anim->AddClip(AnimationClip::Make(n, 1.0f, WrapMode::Loop));

    g.ctl = g.obj->AddComponent<CharacterController1>();
    // Registers the clip with the player and hands the same clip back for the controller's field.
    // It loops, so it does not end by itself while a test is checking it.
    auto clip = [&](const char* n) {
      auto c = AnimationClip::Make(n, 1.0f, WrapMode::Loop);
      g.anim->AddClip(c);
      return c;
    };
    g.ctl->Idle1_Animation = clip("Idle1");
    g.ctl->Idle2_Animation = clip("Idle2");
    g.ctl->Idle3_Animation = clip("Idle3");
    g.ctl->Surprised_Animation = clip("Surprised");
    g.ctl->Attack1_Animation = clip("Attack1");
    g.ctl->CarDriving_Aniamtion = clip("CarDriving");
    g.ctl->BikeDriving_Animation = clip("BikeDriving");
    // Exactly six fields stay empty when this is skipped, one for each error line that the
    // missing-clips test expects.
    if (withClips) {
      g.ctl->Walk_Animation = clip("Walk");
      g.ctl->Jump_Animation = clip("Jump");
      g.ctl->Run_Animation = clip("Run");
      g.ctl->TurnLeft_Animation = clip("TurnLeft");
      g.ctl->TurnRight_Animation = clip("TurnRight");
      g.ctl->WalkBack_Animation = clip("WalkBackClip");
    }
    g.ctl->Particle1 = g.dust1;
    g.ctl->Particle2 = g.dust2;
    // The head trigger is left out of this list, so the list covers the solid body box alone.
    g.ctl->mc_Colliders = {box};
    g.obj->AddComponent<game::GoatCollisionController>();
    // Waking must come last: the controller checks its clip fields at this point, and would report
    // them missing if they were filled later.
    g.obj->SetActive(true);
    return g;
  }

  int IdleClipsPlaying(const Goat& g) const {
    int n = 0;
    for (const auto& c : kIdleClips) n += g.anim->IsPlaying(c) ? 1 : 0;
    return n;
  }

  // A standard live level: ground, controller in play, tutorial done, sounds,
  // joystick and goat.
  Goat LiveLevel() {
    Ground();
    gm = Level();
    Tutorial(7);
    TutorialDone(true);
    sounds = Sounds();
    Joystick();
    Goat g = MakeGoat();
    Frames(30);  // settle on the ground and fall idle
    return g;
  }

  // Both stay null until LiveLevel or the test itself assigns them; the engine owns the objects.
  game::GameplayManager* gm = nullptr;
  game::SoundHandler* sounds = nullptr;
};

// Horizontal displacement.
inline glm::vec2 Flat(glm::vec3 v) { return {v.x, v.z}; }

}  // namespace goat_test
