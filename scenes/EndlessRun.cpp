#include "scenes/EndlessRun.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/Random.h"
#include "engine/fx/Light.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/resources/Resources.h"
#include "engine/ui/ScreenText.h"
#include "engine/ui/ScreenTexture.h"
#include "game/core/GlobalVariables.h"
#include "game/core/SoundHandler.h"
#include "game/core/mute.h"
#include "game/endless/older/Timer.h"
#include "game/endless/older/cameraShake.h"
#include "game/endless/older/forsaveMe.h"
#include "game/endless/older/levelFail.h"
#include "game/endless/older/objectsSlide.h"
#include "game/endless/older/pauseScreen.h"
#include "game/endless/run/LoopTrackCs.h"
#include "game/endless/run/PlyerMStright.h"
#include "game/endless/run/Timer1.h"
#include "game/endless/track/Booster.h"
#include "game/endless/track/CoinCheck.h"
#include "game/endless/track/MovingObstacle.h"
#include "game/endless/track/Obstacle.h"
#include "game/endless/track/coinsVisibleCheck.h"
#include "game/endless/track/cointRotation.h"
#include "game/endless/track/jumpingObject.h"
#include "game/endless/view/EndlessAnim.h"
#include "game/endless/view/Gui_PlayArea.h"
#include "game/endless/view/SmoothFollowCs.h"
#include "game/endless/view/runAndJumpSound.h"
#include "scenes/Goats.h"
#include "scenes/Palette.h"
#include "scenes/Services.h"
#include "scenes/Sounds.h"

namespace scenes {

namespace {

constexpr float kLanes[3] = {-10.0f, 0.0f, 10.0f};
constexpr float kRoadHalfWidth = 30.0f;
constexpr float kPitLength = 50.0f;
constexpr int kObstacles = 6;
constexpr float kRunnerScale = 3.0f;
constexpr float kWaterTop = -1.0f;
constexpr float kCartSpeed = 8.0f;
constexpr float kFirstKeyZ = 900.0f;
constexpr glm::vec4 kWater{0.20f, 0.45f, 0.85f, 0.8f};

// Five looks of a group: road edge, side props, sky.
struct ThemeLook {
  const char* name;
  glm::vec4 edge, prop, top;
  eng::PrimitiveType shape;
};
constexpr ThemeLook kThemes[5] = {
    {"Meadow",
     {0.35f, 0.60f, 0.25f, 1},
     {0.45f, 0.30f, 0.18f, 1},
     {0.20f, 0.55f, 0.20f, 1},
     eng::PrimitiveType::Cylinder},
    {"Desert",
     {0.85f, 0.72f, 0.45f, 1},
     {0.70f, 0.50f, 0.30f, 1},
     {0.30f, 0.55f, 0.25f, 1},
     eng::PrimitiveType::Box},
    {"Snow",
     {0.92f, 0.94f, 0.98f, 1},
     {0.40f, 0.30f, 0.25f, 1},
     {0.85f, 0.90f, 0.95f, 1},
     eng::PrimitiveType::Cylinder},
    {"Village",
     {0.60f, 0.55f, 0.50f, 1},
     {0.90f, 0.85f, 0.70f, 1},
     {0.65f, 0.20f, 0.15f, 1},
     eng::PrimitiveType::Box},
    {"Dusk",
     {0.35f, 0.25f, 0.40f, 1},
     {0.25f, 0.20f, 0.30f, 1},
     {0.80f, 0.45f, 0.30f, 1},
     eng::PrimitiveType::Sphere},
};

constexpr TextureSpec kTextures[] = {
    {"run_coins", 220, 60, kPanel, ""},       {"run_distance", 300, 60, kPanel, ""},
    {"run_pause", 90, 90, kButton, "II"},     {"run_board", 700, 420, kPanel, ""},
    {"run_saveme", 600, 400, kPanel, ""},     {"run_continue", 260, 90, kGreen, "CONTINUE (1 KEY)"},
    {"run_home", 200, 90, kButton, "HOME"},   {"run_resume", 200, 90, kGreen, "RESUME"},
    {"run_retry", 200, 90, kButton, "RETRY"}, {"run_help", 120, 120, {1, 1, 1, 1}, "HAND"},
    {"old_button", 120, 120, kBlue, ""},      {"old_close", 80, 80, kRed, "X"},
    {"Mute", 120, 120, kButton, "SOUND OFF"}, {"Unmute", 120, 120, kButton, "SOUND ON"},
};

eng::GameObject* Mesh(eng::Engine& e, const std::string& name, eng::GameObject* parent, glm::vec3 at,
                      glm::vec3 size, eng::PrimitiveType mesh, glm::vec4 color) {
  eng::GameObject* o = e.CreateObject(name, parent ? &parent->transform() : nullptr);
  o->transform().SetLocalPosition(at);
  o->transform().SetLocalScale(size);
  auto* m = o->AddComponent<eng::MeshRenderer>();
  m->mesh = mesh;
  m->color = color;
  return o;
}

// A trigger pickup or marker with its look.
eng::GameObject* Trigger(eng::Engine& e, const std::string& name, eng::GameObject* parent, const char* tag,
                         glm::vec3 at, glm::vec3 size, eng::PrimitiveType mesh, glm::vec4 color) {
  eng::GameObject* o = Mesh(e, name, parent, at, size, mesh, color);
  o->SetTag(tag);
  o->AddComponent<eng::BoxCollider>()->SetTrigger(true);
  return o;
}

void BuildSound(eng::Engine& e) {
  eng::Resources& res = eng::Resources::Of(e);
  eng::GameObject* obj = e.CreateObject("SoundHandler");
  auto* sound = obj->AddComponent<game::SoundHandler>();
  auto* effects = e.CreateObject("EffectSource", &obj->transform())->AddComponent<eng::AudioSource>();
  effects->playOnAwake = false;
  sound->mAudioSource = effects;
  sound->mButtonClick = res.LoadAudioClip("ButtonClick");
  sound->levelfailed = res.LoadAudioClip("LevelFailed");
}

// ---- the runner templates ----

std::shared_ptr<eng::AnimatorController> RunnerController() {
  auto ctl = std::make_shared<eng::AnimatorController>();
  ctl->name = "EndlessRunner";
  ctl->AddParameter("Run", eng::AnimatorParameterType::Bool, 1.0f);
  for (const char* b : {"Jump", "LeftTurn", "RightTurn", "Roll", "Dead"})
    ctl->AddParameter(b, eng::AnimatorParameterType::Bool);
  ctl->AddState("Run", 0.6f, true).clip = GoatClips::kTrot;
  eng::AnimatorStateDef& jump = ctl->AddState("Jump", 0.8f, false);
  jump.clip = "horse_jump";
  jump.events = {{0.02f, "ADDFORCE", {}}, {0.75f, "JumpFalse", {}}};
  ctl->AddState("Dead", 1.5f, false).clip = GoatClips::kDie;
  ctl->AddTransition("Run", "Jump").If("Jump");
  ctl->AddTransition("Jump", "Run").IfNot("Jump");
  ctl->AddAnyStateTransition("Dead").If("Dead");
  ctl->AddTransition("Dead", "Run").IfNot("Dead");
  return ctl;
}

void RegisterRunners(eng::Engine& e) {
  eng::Resources& res = eng::Resources::Of(e);
  for (int n = 1; n <= game::GlobalVariables::g_iTotalGoatCharacters; ++n) {
    res.RegisterPrefab("EndlessHorse" + std::to_string(n), [&e, &res, n](eng::GameObject& root) {
      root.SetTag("Player");
      root.SetLayer(2);  // out of reach of the ground ray it casts itself
      // A capsule lying along the run, 3 wide and 5 long: its rounded front
      // rides over the joins of the road where a box's edge would catch.
      auto* body = root.AddComponent<eng::CapsuleCollider>();
      body->SetRadius(1.5f);
      body->SetHeight(5.0f);
      body->SetDirection(2);
      // The body's origin stands 1 above its feet, so that the ground ray it
      // casts from there starts clear of the ground.
      body->SetCenter({0.0f, 0.5f, 0.0f});
      auto* rb = root.AddComponent<eng::Rigidbody>();
      rb->SetMass(20.0f);
      rb->SetConstraints(eng::RigidbodyConstraints::FreezeRotation);
      auto* source = root.AddComponent<eng::AudioSource>();
      source->playOnAwake = false;

      // The goat's own model with its clips, grown to the road's scale.
      eng::GameObject* goat = BuildGoat(e, n, glm::vec3(0.0f));
      eng::Transform* modelT = goat->transform().Find("Horse_new animation");
      eng::GameObject* model = modelT ? modelT->gameObject() : e.CreateObject("Horse_new animation");
      model->transform().SetParent(&root.transform(), false);
      model->transform().SetLocalPosition({0.0f, -1.0f, 0.0f});
      model->transform().SetLocalScale(glm::vec3(kRunnerScale));
      e.Destroy(goat);
      auto* animator = model->AddComponent<eng::Animator>();
      animator->SetController(RunnerController());
      auto* events = model->AddComponent<game::EndlessAnim>();
      events->Parent = &root;
      events->animator = animator;

      e.CreateObject("JX", &root.transform())->transform().SetLocalPosition({0.0f, 1.0f, 0.0f});

      auto* runner = root.AddComponent<game::PlyerMStright>();
      runner->anim = animator;
      runner->coinClip = res.LoadAudioClip("RunCoin");
      runner->powerClip1 = res.LoadAudioClip("RunPower");
      runner->magnetClip = res.LoadAudioClip("RunMagnet");
      runner->fallClip = res.LoadAudioClip("RunFall");
      // The coins' sparkle: a gold burst all round where a coin is taken.
      // The runner finds it at start: a reference set here would name the
      // template's own, not the copy's.
      auto* fx = e.CreateObject("CoinBurst", &root.transform())->AddComponent<eng::ParticleSystem>();
      fx->playOnAwake = false;
      fx->loop = false;
      fx->duration = 0.2f;
      fx->emissionRate = 0.0f;
      // Sized to the run's scale: the runner stands about four units tall.
      fx->burst = 24;
      fx->spread = 180.0f;
      fx->startSpeed = 20.0f;
      fx->startSize = 1.4f;
      fx->endSize = 0.5f;
      fx->startLifetime = 0.5f;
      fx->gravityModifier = 3.0f;
      fx->startColor = kGold;
    });
  }
}

// ---- the track ----

eng::GameObject* Ground(eng::Engine& e, eng::GameObject* group, float from, float to, int index) {
  const float len = to - from;
  eng::GameObject* g =
      Mesh(e, "Ground" + std::to_string(index), group, {0.0f, -2.0f, (from + to) / 2.0f},
           {2.0f * kRoadHalfWidth, 4.0f, len}, eng::PrimitiveType::Box, {0.42f, 0.40f, 0.38f, 1});
  g->SetTag("Ground");
  g->AddComponent<eng::BoxCollider>();
  // Lane lines between the three lanes.
  for (float x : {-5.0f, 5.0f})
    Mesh(e, "LaneLine", g, {x / (2.0f * kRoadHalfWidth), 0.51f, 0.0f},
         {0.3f / (2.0f * kRoadHalfWidth), 0.02f, 1.0f}, eng::PrimitiveType::Box, {0.9f, 0.9f, 0.85f, 1});
  return g;
}

void Theme(eng::Engine& e, eng::GameObject* set, const ThemeLook& look, std::uint64_t seed) {
  eng::Random r(seed);
  for (float side : {-1.0f, 1.0f}) {
    Mesh(e, "Edge", set, {side * (kRoadHalfWidth + 3.0f), -0.4f, -kTrackLength / 2.0f},
         {6.0f, 1.0f, kTrackLength}, eng::PrimitiveType::Box, look.edge);
    for (float z = -kTrackLength + 40.0f; z < 0.0f; z += 160.0f) {
      const float x = side * (kRoadHalfWidth + 10.0f + r.Range(0.0f, 25.0f));
      const float h = r.Range(8.0f, 20.0f);
      eng::GameObject* prop =
          Mesh(e, std::string(look.name) + "Prop", set, {x, h / 2.0f, z + r.Range(0.0f, 80.0f)},
               {5.0f, h, 5.0f}, look.shape, look.prop);
      Mesh(e, "Top", prop, {0.0f, 0.6f, 0.0f}, {2.0f, 0.4f, 2.0f}, eng::PrimitiveType::Sphere, look.top);
    }
  }
}

// Six coins along +z, each spinning; the set brings back the collected ones
// once it lies behind the runner.
eng::GameObject* CoinSet(eng::Engine& e, eng::GameObject* group, const std::string& name, glm::vec3 at) {
  eng::GameObject* set = e.CreateObject(name, &group->transform());
  set->transform().SetLocalPosition(at);
  set->AddComponent<game::coinsVisibleCheck>();
  for (int i = 0; i < 6; ++i) {
    eng::GameObject* coin = Mesh(e, "Coin", set, {0.0f, 0.0f, 12.0f * static_cast<float>(i)},
                                 {1.6f, 1.6f, 0.4f}, eng::PrimitiveType::Cylinder, kGold);
    coin->SetTag("Coin");
    // A ball as wide as the coin: its spin leaves the physics alone.
    auto* reach = coin->AddComponent<eng::SphereCollider>();
    reach->SetRadius(0.5f);  // times the coin's largest size, 1.6
    reach->SetTrigger(true);
    coin->transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    coin->AddComponent<game::cointRotation>();
  }
  return set;
}

// A solid crate across one lane: the runner that runs into it is down,
// power mode or not; a jump clears it. Obstacles landing on it move on.
void Crate(eng::Engine& e, eng::GameObject* group, glm::vec3 at) {
  eng::GameObject* box = Mesh(e, "Box005", group, {at.x, kCrateSize.y / 2.0f, at.z}, kCrateSize,
                              eng::PrimitiveType::Box, {0.62f, 0.42f, 0.20f, 1});
  box->SetTag("Wood");
  box->AddComponent<eng::BoxCollider>();
  for (float y : {-0.25f, 0.25f})
    Mesh(e, "Plank", box, {0.0f, y, -0.51f}, {1.0f, 0.08f, 0.02f}, eng::PrimitiveType::Box,
         {0.45f, 0.30f, 0.14f, 1});
}

// A bar at head height across one lane, on two posts: only a roll would
// take the runner under it, so it has to be jumped or steered round.
void Bar(eng::Engine& e, eng::GameObject* group, glm::vec3 at) {
  const float h = kBarTop - kBarBottom;
  Trigger(e, "SlideBar", group, "SlideObstacle", {at.x, kBarBottom + h / 2.0f, at.z}, {8.0f, h, 1.0f},
          eng::PrimitiveType::Box, {0.95f, 0.85f, 0.10f, 1});
  for (float side : {-4.2f, 4.2f})
    Mesh(e, "BarPost", group, {at.x + side, kBarTop / 2.0f, at.z}, {0.5f, kBarTop, 0.5f},
         eng::PrimitiveType::Cylinder, {0.3f, 0.3f, 0.3f, 1});
}

// A cart that keeps crossing the road between the outer lanes.
void Cart(eng::Engine& e, eng::GameObject* group, float z) {
  eng::GameObject* cart = Trigger(e, "MovingCart", group, "Obstacle", {kLanes[0], 2.0f, z},
                                  {5.0f, 4.0f, 5.0f}, eng::PrimitiveType::Box, {0.25f, 0.35f, 0.75f, 1});
  auto* mover = cart->AddComponent<game::MovingObstacle>();
  mover->speed = kCartSpeed;
  mover->loop = true;
  for (float x : {kLanes[2], kLanes[0]}) {
    eng::GameObject* w = e.CreateObject("CartWaypoint", &group->transform());
    w->transform().SetLocalPosition({x, 2.0f, z});
    mover->waypoints.emplace_back(w);
  }
}

// Frogs by the start of the run, each on a bank of its own, leaping away
// from the road and put back to leap again.
void Frogs(eng::Engine& e) {
  for (float side : {-1.0f, 1.0f}) {
    eng::GameObject* bank = Mesh(e, "FrogBank", nullptr, {side * 50.0f, -0.5f, 320.0f}, {28.0f, 1.0f, 520.0f},
                                 eng::PrimitiveType::Box, {0.30f, 0.58f, 0.28f, 1});
    bank->AddComponent<eng::BoxCollider>();
    for (int i = 0; i < 3; ++i) {
      eng::GameObject* frog =
          Mesh(e, "Frog", nullptr, {side * 42.0f, 0.75f, 150.0f + 150.0f * static_cast<float>(i)},
               {1.5f, 1.5f, 1.5f}, eng::PrimitiveType::Sphere, {0.35f, 0.80f, 0.25f, 1});
      frog->AddComponent<eng::BoxCollider>();
      auto* body = frog->AddComponent<eng::Rigidbody>();
      body->SetConstraints(eng::RigidbodyConstraints::FreezeRotation);
      auto* leap = frog->AddComponent<game::jumpingObject>();
      leap->ToLeft = side < 0.0f;
      leap->delay = 3 + i % 2;
    }
  }
}

struct Board {
  eng::GameObject* root;
};

eng::GameObject* Element(eng::Engine& e, const std::string& name, eng::GameObject* parent,
                         const char* texture, glm::vec3 at) {
  eng::GameObject* o = e.CreateObject(name, parent ? &parent->transform() : nullptr);
  const eng::Texture* t = eng::Resources::Of(e).LoadTexture(texture);
  const float w = t ? static_cast<float>(t->width) : 64.0f, h = t ? static_cast<float>(t->height) : 64.0f;
  eng::ScreenTexture::Add(*o, eng::Rect(-w / 2, -h / 2, w, h))->SetTexture(t);
  o->transform().SetLocalPosition(at);
  return o;
}

eng::ScreenText* Text(eng::Engine& e, const std::string& name, eng::GameObject* parent, glm::vec3 at,
                      const std::string& text) {
  eng::GameObject* o = e.CreateObject(name, parent ? &parent->transform() : nullptr);
  o->transform().SetLocalPosition(at);
  auto* t = o->AddComponent<eng::ScreenText>();
  t->text = text;
  t->fontSize = 28;
  t->anchor = eng::TextAnchor::MiddleCenter;
  t->alignment = eng::TextAlignment::Center;
  return t;
}

eng::ScreenTexture* Tex(eng::GameObject* o) { return o->GetComponent<eng::ScreenTexture>(); }

// Everything the run scenes share; returns the director.
game::LoopTrackCs* BuildRun(eng::Engine& e) {
  InstallServices(e);
  eng::Resources& res = eng::Resources::Of(e);
  RegisterSounds(res, RunSounds());
  for (const TextureSpec& t : kTextures) res.RegisterTexture(t.name, t.width, t.height, t.color, t.label);
  RegisterRunners(e);
  const std::uint64_t seed = e.random().Next();

  BuildSound(e);

  eng::GameObject* light = e.CreateObject("Directional Light");
  auto* sun = light->AddComponent<eng::Light>();
  sun->type = eng::LightType::Directional;
  sun->intensity = 1.1f;

  eng::GameObject* camObj = e.CreateObject("Main Camera");
  camObj->SetTag("MainCamera");
  camObj->transform().SetPosition({8.0f, 6.0f, -2.0f});
  camObj->transform().SetEulerAngles({20.0f, 330.95f, 0.0f});
  auto* camera = camObj->AddComponent<eng::Camera>();
  camera->backgroundColor = {0.55f, 0.75f, 0.95f, 1.0f};
  camera->farClipPlane = 1500.0f;
  camObj->AddComponent<eng::AudioListener>();

  e.CreateObject("PlayerStartPos")->transform().SetPosition({0.0f, 1.5f, 0.0f});
  e.CreateObject("PlayerPos2")->transform().SetPosition({0.0f, 1.5f, 0.0f});

  // The director first: it hides the boards when it starts.
  eng::GameObject* dirObj = e.CreateObject("LoopTrackCs");
  auto* music = dirObj->AddComponent<eng::AudioSource>();
  music->playOnAwake = false;
  auto* director = dirObj->AddComponent<game::LoopTrackCs>();
  director->audio = music;
  director->PlayAreaSound = res.LoadAudioClip("RunMusic");
  director->tryagainSound = res.LoadAudioClip("RunTryAgain");
  eng::GameObject* snow = e.CreateObject("snowFall");
  snow->AddComponent<eng::ParticleSystem>()->playOnAwake = false;
  director->snowFall = snow;

  // The two groups.
  for (int g = 0; g < 2; ++g) {
    const TrackLayout layout = LayOutTrack(seed, g);
    eng::GameObject* group = e.CreateObject("TrackGroup" + std::to_string(g));
    group->transform().SetPosition({0.0f, 0.0f, kFirstGroupEnd + kTrackLength * static_cast<float>(g)});
    director->TrackGroup2[g] = group;
    game::LoopTrackCs::Tracks& tracks = g == 0 ? director->track1 : director->track2;

    float from = -kTrackLength;
    int piece = 0;
    for (const TrackLayout::Span& pit : layout.pits) {
      Ground(e, group, from, pit.from, piece++);
      Trigger(e, "AutoJump", group, "autoJump", {0.0f, 1.0f, pit.from - 12.0f},
              {2.0f * kRoadHalfWidth, 2.0f, 4.0f}, eng::PrimitiveType::Box, {1.0f, 0.9f, 0.2f, 0.5f});
      // Water below the road's edge: the runner goes through it to the bottom.
      Trigger(e, "Water", group, "Fluid", {0.0f, kWaterTop - 1.0f, (pit.from + pit.to) / 2.0f},
              {2.0f * kRoadHalfWidth, 2.0f, pit.to - pit.from}, eng::PrimitiveType::Box, kWater);
      from = pit.to;
    }
    Ground(e, group, from, 0.0f, piece);

    for (int t = 0; t < 5; ++t) {
      eng::GameObject* set = e.CreateObject(std::string("Theme") + kThemes[t].name, &group->transform());
      Theme(e, set, kThemes[t], seed * 31u + static_cast<std::uint64_t>(g * 5 + t));
      tracks.themes.emplace_back(set);
      // Group 1 shows theme 0 until its first step.
      if (g == 1 && t != 0) set->SetActive(false);
      eng::GameObject* place = e.CreateObject("KeyPlace" + std::to_string(t), &group->transform());
      place->transform().SetLocalPosition(layout.keyPlaces[static_cast<size_t>(t)]);
      tracks.keyPlaces.emplace_back(place);
    }

    int c = 0;
    for (const glm::vec3& at : layout.coinSets) CoinSet(e, group, "CoinSet" + std::to_string(c++), at);
    // The set in the water: its check, below the coins and reaching down
    // into the water, moves it out before the runner gets there.
    eng::GameObject* wet = CoinSet(e, group, "WetCoinSet", layout.wetCoinSet);
    eng::GameObject* check = e.CreateObject("CoinCheck", &wet->transform());
    check->transform().SetLocalPosition({0.0f, -4.0f, 30.0f});
    auto* checkBox = check->AddComponent<eng::BoxCollider>();
    checkBox->SetTrigger(true);
    checkBox->SetSize({3.0f, 4.0f, 66.0f});
    check->AddComponent<eng::Rigidbody>()->SetKinematic(true);
    check->AddComponent<game::CoinCheck>();

    for (const glm::vec3& at : layout.crates) Crate(e, group, at);
    for (const glm::vec3& at : layout.bars) Bar(e, group, at);
    if (layout.cartZ <= 0.0f) Cart(e, group, layout.cartZ);

    for (const glm::vec3& at : layout.powerKeys) {
      eng::GameObject* p = Trigger(e, "PowerKey", group, "powerKey", at, {2.5f, 2.5f, 2.5f},
                                   eng::PrimitiveType::Sphere, {0.3f, 0.9f, 1.0f, 1});
      p->AddComponent<game::Booster>();
    }
    if (g == 0) {
      eng::GameObject* m = Trigger(e, "Magnet", group, "Magnet", {kLanes[2], 2.0f, -kTrackLength + 1200.0f},
                                   {2.5f, 2.5f, 2.5f}, eng::PrimitiveType::Box, {0.9f, 0.1f, 0.2f, 1});
      director->magnet = m;
    }
  }

  // The key the director re-places, and the obstacles that keep jumping ahead.
  eng::GameObject* key = Trigger(e, "Key", nullptr, "lifeKey", {kLanes[0], 2.0f, kFirstKeyZ},
                                 {1.5f, 3.0f, 1.5f}, eng::PrimitiveType::Cylinder, {1.0f, 0.85f, 0.1f, 1});
  director->Key = key;
  eng::Random r(seed ^ 0x5eedu);
  for (int i = 0; i < kObstacles; ++i) {
    eng::GameObject* o = Trigger(e, "Obstacle" + std::to_string(i), nullptr, "Obstacle",
                                 {kLanes[r.Range(0, 3)], 2.55f, 400.0f + 180.0f * static_cast<float>(i)},
                                 {6.0f, 5.0f, 3.0f}, eng::PrimitiveType::Box, {0.75f, 0.25f, 0.15f, 1});
    auto* body = o->AddComponent<eng::Rigidbody>();
    body->SetKinematic(true);
    o->AddComponent<game::Obstacle>();
  }

  Frogs(e);

  // The camera follows the runner's "JX".
  auto* follow = camObj->AddComponent<game::SmoothFollowCs>();
  follow->cam = camera;
  follow->myDirectionLight = light;
  follow->magnetIcon = Mesh(e, "MagnetIcon", nullptr, glm::vec3(0.0f), {1.2f, 1.2f, 1.2f},
                            eng::PrimitiveType::Box, {0.9f, 0.1f, 0.2f, 1});

  eng::GameObject* runSound = e.CreateObject("runAndJumpSound");
  runSound->AddComponent<eng::AudioSource>()->playOnAwake = false;
  auto* rjs = runSound->AddComponent<game::runAndJumpSound>();
  rjs->runningClip = res.LoadAudioClip("RunLoop");
  rjs->jumpClip = res.LoadAudioClip("RunLand");

  // HUD.
  eng::GameObject* hud = e.CreateObject("RunHud");
  director->coinsTexture = Tex(Element(e, "coinsTexture", hud, "run_coins", {0.12f, 0.93f, 1.0f}));
  director->distanceTexture = Tex(Element(e, "distanceTexture", hud, "run_distance", {0.5f, 0.93f, 1.0f}));
  auto* coins = e.CreateObject("Gui_PlayArea")->AddComponent<game::Gui_PlayArea>();
  coins->coinsTxt = Text(e, "coinsTxt", hud, {0.12f, 0.93f, 2.0f}, "Coins : 0");
  follow->_distance = Text(e, "distanceText", hud, {0.5f, 0.93f, 2.0f}, "Distance : 0");
  director->pauseButton = Tex(Element(e, "pauseButton", hud, "run_pause", {0.95f, 0.92f, 2.0f}));

  // Pause board.
  eng::GameObject* pause = e.CreateObject("pauseGUI");
  Element(e, "pauseBoard", pause, "run_board", {0.5f, 0.5f, 5.0f});
  Text(e, "pauseTitle", pause, {0.5f, 0.66f, 6.0f}, "PAUSED");
  director->pauseHome = Tex(Element(e, "pauseHome", pause, "run_home", {0.32f, 0.45f, 6.0f}));
  director->pauseReset = Tex(Element(e, "pauseReset", pause, "run_resume", {0.5f, 0.45f, 6.0f}));
  director->pauseRetry = Tex(Element(e, "pauseRetry", pause, "run_retry", {0.68f, 0.45f, 6.0f}));
  director->pauseGUI = pause;

  // Save-me board: its backdrop grows from its lower left corner.
  eng::GameObject* saveMe = e.CreateObject("saveMeGUI");
  eng::GameObject* board = Element(e, "saveMeBoard", saveMe, "run_saveme", {0.265f, 0.25f, 5.0f});
  Tex(board)->pixelInset = eng::Rect(0, 0, 600, 400);
  Text(e, "saveMeTitle", saveMe, {0.5f, 0.68f, 6.0f}, "SAVE ME");
  Text(e, "keysLabel", saveMe, {0.45f, 0.53f, 6.0f}, "KEYS");
  director->totalKeysAva = Text(e, "totalKeysAva", saveMe, {0.55f, 0.53f, 6.0f}, "0");
  eng::GameObject* countdown = e.CreateObject("saveMeTimer", &saveMe->transform());
  countdown->AddComponent<game::Timer1>()->MyTime = Text(e, "MyTime", saveMe, {0.5f, 0.6f, 6.0f}, "03");
  director->saveMePlay = Tex(Element(e, "saveMePlay", saveMe, "run_continue", {0.5f, 0.4f, 6.0f}));
  director->saveMeGUI = saveMe;

  // Try-again board.
  eng::GameObject* tryAgain = e.CreateObject("TryAgainGUI");
  Element(e, "tryAgainBoard", tryAgain, "run_board", {0.5f, 0.5f, 5.0f});
  Text(e, "tryAgainTitle", tryAgain, {0.5f, 0.7f, 6.0f}, "TRY AGAIN");
  Text(e, "distanceLabel", tryAgain, {0.4f, 0.6f, 6.0f}, "DISTANCE");
  director->distanceTravelled = Text(e, "distanceTravelled", tryAgain, {0.6f, 0.6f, 6.0f}, "0");
  Text(e, "bestLabel", tryAgain, {0.4f, 0.53f, 6.0f}, "BEST");
  director->bestDistance = Text(e, "bestDistance", tryAgain, {0.6f, 0.53f, 6.0f}, "0");
  Text(e, "coinsLabel", tryAgain, {0.4f, 0.46f, 6.0f}, "COINS");
  director->coinsCollected = Text(e, "coinsCollected", tryAgain, {0.6f, 0.46f, 6.0f}, "0");
  director->TryAgainHome = Tex(Element(e, "TryAgainHome", tryAgain, "run_home", {0.4f, 0.35f, 6.0f}));
  director->TryAgainReset = Tex(Element(e, "TryAgainReset", tryAgain, "run_retry", {0.6f, 0.35f, 6.0f}));
  director->TryAgainGUI = tryAgain;

  // The help hand, invisible until it plays.
  const glm::vec3 helpAt[3] = {{0.5f, 0.5f, 8.0f}, {0.2f, 0.4f, 8.0f}, {0.5f, 0.4f, 8.0f}};
  eng::Ref<eng::ScreenTexture>* help[3] = {&director->help1, &director->help2, &director->help3};
  for (int i = 0; i < 3; ++i) {
    eng::ScreenTexture* h = Tex(Element(e, "help" + std::to_string(i + 1), hud, "run_help", helpAt[i]));
    h->color.w = 0.0f;
    *help[i] = h;
  }
  return director;
}

}  // namespace

TrackLayout LayOutTrack(std::uint64_t seed, int group) {
  eng::Random r(seed * 2654435761u + static_cast<std::uint64_t>(group) + 1u);
  TrackLayout t;
  // Two pits, well apart, clear of the first 600 units of the run.
  const float a = r.Range(-3800.0f, -2400.0f);
  const float b = r.Range(-1600.0f, -400.0f);
  t.pits = {{a, a + kPitLength}, {b, b + kPitLength}};
  // The set laid into the first pit's water ends up in the middle lane, just
  // past the pit: ordinary sets keep clear of that stretch too.
  const TrackLayout::Span wetLanding{a + kPitLength, a + kPitLength + 150.0f};
  auto clearOfPits = [&](float z0, float z1) {
    return std::all_of(
               t.pits.begin(), t.pits.end(),
               [&](const TrackLayout::Span& p) { return z1 < p.from - 60.0f || z0 > p.to + 20.0f; }) &&
           (z1 < wetLanding.from || z0 > wetLanding.to);
  };
  for (float z = -kTrackLength + 500.0f; z < -150.0f; z += 380.0f) {
    const float at = z + r.Range(0.0f, 120.0f);
    if (!clearOfPits(at, at + 60.0f)) continue;
    t.coinSets.push_back({kLanes[r.Range(0, 3)], 2.0f, at});
  }
  float pz = r.Range(-3000.0f, -1000.0f);
  if (!clearOfPits(pz, pz)) pz -= 200.0f;
  t.powerKeys.push_back({kLanes[r.Range(0, 3)], 2.0f, pz});
  for (int i = 0; i < 5; ++i)
    t.keyPlaces.push_back({kLanes[r.Range(0, 3)], 2.0f, -kTrackLength + 800.0f * (i + 1)});
  t.wetCoinSet = {kLanes[r.Range(0, 3)], 2.0f, a - 30.0f};

  // The hazards come from a stream of their own, so that they never shift the
  // rest. Each keeps clear of the run's first 600 units, of the pits and the
  // ground either side of them (the run-up and the landing of a jump), of the
  // coins, the pickups and the key places, and of each other.
  eng::Random h(seed * 0x9e3779b97f4a7c15u + static_cast<std::uint64_t>(group) + 17u);
  std::vector<TrackLayout::Span> taken;
  for (const TrackLayout::Span& p : t.pits) taken.push_back({p.from - 90.0f, p.to + 90.0f});
  taken.push_back({wetLanding.from, wetLanding.to + 20.0f});
  for (const glm::vec3& c : t.coinSets) taken.push_back({c.z - 30.0f, c.z + 90.0f});
  for (const glm::vec3& k : t.powerKeys) taken.push_back({k.z - 40.0f, k.z + 40.0f});
  for (const glm::vec3& k : t.keyPlaces) taken.push_back({k.z - 40.0f, k.z + 40.0f});
  taken.push_back({-kTrackLength + 1160.0f, -kTrackLength + 1240.0f});  // group 0's magnet
  const float firstKey = kFirstKeyZ - kFirstGroupEnd;                   // where the key waits at first
  taken.push_back({firstKey - 40.0f, firstKey + 40.0f});
  auto place = [&](float halfLength) {
    for (int tries = 0; tries < 200; ++tries) {
      const float z = h.Range(-kTrackLength + 800.0f, -200.0f);
      const bool clear = std::none_of(taken.begin(), taken.end(), [&](const TrackLayout::Span& s) {
        return z + halfLength > s.from && z - halfLength < s.to;
      });
      if (!clear) continue;
      taken.push_back({z - halfLength - 100.0f, z + halfLength + 100.0f});
      return z;
    }
    return 1.0f;  // no room: left out (positive z lies outside the group)
  };
  for (int i = 0; i < 3; ++i)
    if (const float z = place(kCrateSize.z / 2.0f); z <= 0.0f)
      t.crates.push_back({kLanes[h.Range(0, 3)], 0.0f, z});
  for (int i = 0; i < 2; ++i)
    if (const float z = place(1.0f); z <= 0.0f) t.bars.push_back({kLanes[h.Range(0, 3)], 0.0f, z});
  t.cartZ = place(3.0f);
  return t;
}

void BuildEndlessRun(eng::Engine& e) { BuildRun(e); }

void BuildEndlessRunOld(eng::Engine& e) {
  BuildRun(e);
  eng::GameObject* cam = e.Find("Main Camera");

  // The older end screen: its 3D buttons ride in front of the camera.
  eng::GameObject* fail = e.CreateObject("levelFail");
  fail->AddComponent<game::levelFail>();
  const struct {
    const char* name;
    glm::vec3 at;
  } buttons[] = {{"replay", {-1.6f, -1.8f, 6.0f}}, {"home", {1.6f, -1.8f, 6.0f}}};
  for (const auto& b : buttons) {
    eng::GameObject* o = Mesh(e, b.name, cam, b.at, {1.2f, 0.6f, 0.2f}, eng::PrimitiveType::Box, kBlue);
    o->AddComponent<eng::BoxCollider>();
  }
  eng::GameObject* texts = e.CreateObject("levelFailTexts");
  Text(e, "bestTxt", texts, {0.85f, 0.75f, 3.0f}, "0");
  Text(e, "Coins", texts, {0.85f, 0.69f, 3.0f}, "0");
  Text(e, "distanceTxt", texts, {0.85f, 0.63f, 3.0f}, "0");

  // The older pause screen's buttons (it places them itself).
  eng::GameObject* pause = e.CreateObject("pauseScreen");
  for (const char* name : {"reset", "home", "Tgame", "closebutton"})
    Element(e, name, pause, std::string(name) == "closebutton" ? "old_close" : "old_button",
            {0.0f, 0.0f, 4.0f});
  eng::GameObject* muteBtn = Element(e, "mute", pause, "Unmute", {0.0f, 0.0f, 4.0f});
  muteBtn->AddComponent<game::mute>();
  pause->AddComponent<game::pauseScreen>();

  eng::GameObject* timer = e.CreateObject("Timer");
  timer->AddComponent<game::Timer>()->MyTime = Text(e, "TimerText", timer, {0.06f, 0.8f, 3.0f}, "03");
  eng::GameObject* counter = e.CreateObject("forsaveMe");
  counter->AddComponent<game::forsaveMe>()->decrease =
      Text(e, "decrease", counter, {0.06f, 0.72f, 3.0f}, "100");

  eng::GameObject* slider = Mesh(e, "SlideTarget", nullptr, {-1.8f, 0.5f, 30.0f}, {1.0f, 1.0f, 1.0f},
                                 eng::PrimitiveType::Box, {0.2f, 0.8f, 0.9f, 1});
  e.CreateObject("objectsSlide")->AddComponent<game::objectsSlide>()->targetObj = slider;
  if (cam) cam->AddComponent<game::cameraShake>();
}

}  // namespace scenes
