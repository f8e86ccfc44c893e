#include "scenes/LevelScenes.h"

#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/core/MeshRenderer.h"
#include "engine/fx/Light.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/resources/Resources.h"
#include "engine/ui/ScreenText.h"
#include "game/core/GameManager.h"
#include "game/core/SoundHandler.h"
#include "game/level/cameras/SmooothFollowCamera.h"
#include "game/level/flow/GameplayManager.h"
#include "game/level/flow/LevelBounds.h"
#include "game/level/flow/TaskHandler.h"
#include "game/level/props/ObjectsHandler.h"
#include "scenes/Goats.h"
#include "scenes/LevelHud.h"
#include "scenes/LevelLife.h"
#include "scenes/LevelResultPages.h"
#include "scenes/LevelTaskPages.h"
#include "scenes/Looks.h"
#include "scenes/Models.h"
#include "scenes/Services.h"
#include "scenes/Sounds.h"

namespace scenes {

namespace {

using K = game::eOBJECT_TYPE;

// ---- sound ----

void RegisterClips(eng::Resources& res) {
  RegisterSounds(res, EffectSounds());
  RegisterSounds(res, LevelMusic());
}

// The parent must not be null. Sources start silent, so a new one plays only when something starts
// it or its playOnAwake is set back to true.
eng::AudioSource* Source(eng::Engine& e, const char* name, eng::GameObject* parent) {
  auto* s = e.CreateObject(name, &parent->transform())->AddComponent<eng::AudioSource>();
  s->playOnAwake = false;
  return s;
}

// The clips are registered before the first load. Effects, goat steps and the achievement jingle
// get a source each, so one does not have to take over another's source to be heard.
void BuildSound(eng::Engine& e) {
  eng::Resources& res = eng::Resources::Of(e);
  RegisterClips(res);
  eng::GameObject* obj = e.CreateObject("SoundHandler");
  auto* sound = obj->AddComponent<game::SoundHandler>();
  sound->mAudioSource = Source(e, "EffectSource", obj);
  sound->mGoatWalkSource = Source(e, "GoatWalkSource", obj);
  sound->mAchievementSound = Source(e, "AchievementSource", obj);
  eng::AudioSource* music = Source(e, "Music", obj);
  music->SetClip(res.LoadAudioClip("LevelMusic"));
  music->SetLoop(true);
  music->SetVolume(0.5f);
  // The one source here that starts by itself. Music2 is set up alike but keeps playOnAwake off,
  // so the two tracks do not begin on top of each other.
  music->playOnAwake = true;
  sound->bgAudio = music;
  eng::AudioSource* music2 = Source(e, "Music2", obj);
  music2->SetClip(res.LoadAudioClip("LevelMusic2"));
  music2->SetLoop(true);
  music2->SetVolume(0.5f);
  sound->bgAudio2 = music2;

  sound->mButtonClick = res.LoadAudioClip("ButtonClick");
  sound->mOnHitClip = res.LoadAudioClip("OnHit");
  sound->mWalkSound = res.LoadAudioClip("GoatWalk");
  sound->mGoatNoise = res.LoadAudioClip("GoatNoise");
  sound->mHitSteel = res.LoadAudioClip("HitSteel");
  sound->mHitBox = res.LoadAudioClip("HitBox");
  sound->mHitWood = res.LoadAudioClip("HitWood");
  sound->mHitTrafficLight = res.LoadAudioClip("HitTrafficLight");
  sound->mAchievementClip = res.LoadAudioClip("AchievementJingle");
  sound->mAttackClip = res.LoadAudioClip("GoatAttack");
  sound->levelComplete = res.LoadAudioClip("LevelComplete");
  sound->levelfailed = res.LoadAudioClip("LevelFailed");
  sound->upgradeAudio = res.LoadAudioClip("Upgrade");
}

// ---- scenery ----

eng::GameObject* Solid(eng::Engine& e, const std::string& name, eng::GameObject* parent, glm::vec3 at,
                       glm::vec3 size, eng::PrimitiveType mesh, glm::vec4 color, const char* tag = "Static") {
  eng::GameObject* o = e.CreateObject(name, parent ? &parent->transform() : nullptr);
  o->SetTag(tag);
  o->transform().SetLocalPosition(at);
  o->transform().SetLocalScale(size);
  auto* m = o->AddComponent<eng::MeshRenderer>();
  m->mesh = mesh;
  m->color = color;
  o->AddComponent<eng::BoxCollider>();
  return o;
}

constexpr float kGroundDepth = 4.0f;
// From the house or tree ring out to the level's edge: the village keeps a
// lane behind its houses (reached through the gaps between them).
constexpr float kEdgeGapJungle = 6.0f, kEdgeGapVillage = 14.0f;
constexpr float kRingGap = 10.0f;  // from the props' square out to the ring
constexpr float kBackLane = 7.5f;  // from the ring out to the back lane's props

// The level's edge, a closed square of half side `r` past the ring: in the
// village a stone wall with a fence along its inner side, in the jungle a
// cliff of rocks with a strip of water in front of it. Each side is built of
// segments so the edge reads as built, not as one slab; every segment is a
// solid. Returns how far from the middle the goat may go: up to the fence or
// the foot of the cliff.
float BuildEdge(eng::Engine& e, Theme theme, float r) {
  const bool jungle = theme == Theme::Jungle;
  eng::GameObject* edge = e.CreateObject("LevelEdge");
  constexpr float kSegment = 8.0f;
  const int perSide = static_cast<int>(std::ceil(2.0f * r / kSegment)) + 1;
  const float step = 2.0f * r / static_cast<float>(perSide - 1);
  int n = 0;
  for (int side = 0; side < 4; ++side) {
    const bool alongX = side % 2 == 0;
    const float sign = side < 2 ? -1.0f : 1.0f;
    for (int i = 0; i < perSide; ++i) {
      const float t = -r + step * static_cast<float>(i);
      const glm::vec3 at = alongX ? glm::vec3(t, 0, sign * r) : glm::vec3(sign * r, 0, t);
      const glm::vec3 inward = alongX ? glm::vec3(0, 0, -sign) : glm::vec3(-sign, 0, 0);
      auto size = [&](float along, float height, float across) {
        return alongX ? glm::vec3(along, height, across) : glm::vec3(across, height, along);
      };
      const std::string id = std::to_string(n++);
      if (jungle) {
        // Heights vary from rock to rock; each overlaps the next.
        const float h = 6.0f + 2.5f * static_cast<float>((n * 7) % 5) / 4.0f;
        Solid(e, "Cliff" + id, edge, at + glm::vec3(0, h * 0.5f - 0.5f, 0), size(step + 2.0f, h, 5.0f),
              eng::PrimitiveType::Box, {0.42f + 0.04f * static_cast<float>(n % 3), 0.38f, 0.32f, 1});
        Solid(e, "CliffWater" + id, edge, at + inward * 4.0f + glm::vec3(0, -0.02f, 0),
              size(step, 0.06f, 3.0f), eng::PrimitiveType::Box, {0.18f, 0.42f, 0.68f, 1}, "Untagged");
      } else {
        Solid(e, "StoneWall" + id, edge, at + glm::vec3(0, 1.1f, 0), size(step + 0.2f, 2.2f, 1.6f),
              eng::PrimitiveType::Box, {0.62f + 0.04f * static_cast<float>(n % 3), 0.60f, 0.55f, 1});
        Solid(e, "WallCap" + id, edge, at + glm::vec3(0, 2.3f, 0), size(step + 0.2f, 0.2f, 1.9f),
              eng::PrimitiveType::Box, {0.50f, 0.48f, 0.45f, 1});
        Solid(e, "FencePost" + id, edge, at + inward * 1.6f + glm::vec3(0, 0.6f, 0), {0.18f, 1.2f, 0.18f},
              eng::PrimitiveType::Box, {0.45f, 0.30f, 0.16f, 1});
        Solid(e, "FenceRail" + id, edge, at + inward * 1.6f + glm::vec3(0, 0.85f, 0),
              size(step, 0.12f, 0.08f), eng::PrimitiveType::Box, {0.62f, 0.43f, 0.24f, 1});
      }
    }
  }
  return jungle ? r - 3.3f : r - 2.4f;
}

float BuildScenery(eng::Engine& e, Theme theme, float half) {
  const bool jungle = theme == Theme::Jungle;
  eng::GameObject* light = e.CreateObject("Directional Light");
  light->transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
  auto* sun = light->AddComponent<eng::Light>();
  sun->type = eng::LightType::Directional;
  sun->color = jungle ? glm::vec4(0.9f, 1.0f, 0.85f, 1.0f) : glm::vec4(1.0f, 0.96f, 0.88f, 1.0f);
  sun->intensity = 1.1f;

  const float groundSide = 2.0f * half + 60.0f;
  // Thick, so that nothing thrown hard goes through it in one step.
  Solid(e, "Ground", nullptr, {0.0f, -kGroundDepth * 0.5f, 0.0f}, {groundSide, kGroundDepth, groundSide},
        eng::PrimitiveType::Box,
        jungle ? glm::vec4(0.25f, 0.45f, 0.18f, 1) : glm::vec4(0.55f, 0.62f, 0.30f, 1), "ground");

  // A ring of houses (village) or big trees (jungle) around the props, one
  // every 14 units, and a few landmarks near the start.
  eng::GameObject* scenery = e.CreateObject("Scenery");
  const float ring = half + kRingGap;
  const int perSide = static_cast<int>(2.0f * ring / 14.0f);
  int n = 0;
  for (int side = 0; side < 4; ++side)
    for (int i = 0; i < perSide; ++i) {
      const float t = -ring + 14.0f * static_cast<float>(i);
      const glm::vec3 at = side == 0   ? glm::vec3(t, 0, -ring)
                           : side == 1 ? glm::vec3(ring, 0, t)
                           : side == 2 ? glm::vec3(-t, 0, ring)
                                       : glm::vec3(-ring, 0, -t);
      const std::string id = std::to_string(n++);
      if (jungle) {
        Solid(e, "JungleTreeTrunk" + id, scenery, at + glm::vec3(0, 4, 0), {1.2f, 8, 1.2f},
              eng::PrimitiveType::Cylinder, {0.35f, 0.25f, 0.15f, 1});
        Solid(e, "JungleTreeCrown" + id, scenery, at + glm::vec3(0, 9, 0), {6, 4, 6},
              eng::PrimitiveType::Sphere, {0.12f, 0.40f, 0.12f, 1});
      } else {
        eng::GameObject* walls = Solid(e, "House" + id, scenery, at + glm::vec3(0, 2, 0), {7, 4, 6},
                                       eng::PrimitiveType::Box, {0.90f, 0.85f, 0.70f, 1});
        DressHouse(e, walls,
                   Solid(e, "HouseRoof" + id, scenery, at + glm::vec3(0, 4.8f, 0), {7.6f, 1.6f, 6.6f},
                         eng::PrimitiveType::Box, {0.65f, 0.20f, 0.15f, 1}));
      }
    }
  const float reach = BuildEdge(e, theme, ring + (jungle ? kEdgeGapJungle : kEdgeGapVillage));
  if (jungle) {
    Solid(e, "Rock", scenery, {6.0f, 0.6f, -6.0f}, {2.5f, 1.2f, 2.0f}, eng::PrimitiveType::Sphere,
          {0.45f, 0.45f, 0.42f, 1});
    Solid(e, "Pond", scenery, {-6.0f, 0.05f, -7.0f}, {5.0f, 0.1f, 4.0f}, eng::PrimitiveType::Cylinder,
          {0.20f, 0.40f, 0.70f, 1});
  } else {
    Solid(e, "Well", scenery, {6.0f, 0.5f, -6.0f}, {1.6f, 1.0f, 1.6f}, eng::PrimitiveType::Cylinder,
          {0.60f, 0.60f, 0.60f, 1});
    Solid(e, "HayStack", scenery, {-6.0f, 0.8f, -7.0f}, {2.0f, 1.6f, 2.0f}, eng::PrimitiveType::Sphere,
          {0.90f, 0.80f, 0.35f, 1});
  }
  return reach;
}

// Sets a first view 3 units back along z and 2.7 above the goat's start, before the follow script
// takes over. The position is set before LookAt, which needs it to work out the direction.
game::SmooothFollowCamera* BuildCamera(eng::Engine& e) {
  eng::GameObject* cam = e.CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition(kGoatStart + glm::vec3(0.0f, 2.7f, -3.0f));
  cam->transform().LookAt(kGoatStart + glm::vec3(0.0f, 1.2f, 0.0f));
  auto* camera = cam->AddComponent<eng::Camera>();
  camera->backgroundColor = {0.55f, 0.75f, 0.95f, 1.0f};
  cam->AddComponent<eng::AudioListener>();
  return cam->AddComponent<game::SmooothFollowCamera>();
}

// ---- props ----

eng::Ref<eng::GameObject>* TemplateSlot(game::ObjectsHandler& h, K kind) {
  switch (kind) {
    case K::WOODENBOX:
      return &h.mp_WoodenBox;
    case K::APPLE_FRUIT_BOX:
      return &h.mp_AppleBox;
    case K::WATERMELON_BOX:
      return &h.mp_WaterMelonBox;
    case K::MANGO_BOX:
      return &h.mp_MangoBox;
    case K::CART:
      return &h.mp_Cart;
    case K::CART_WHEEL:
      return &h.mp_CartWheel;
    case K::BANANA_TREE:
      return &h.mp_BananaTree;
    case K::FENCE:
      return &h.mp_Fence;
    case K::GRAPES:
      return &h.mp_Grapes;
    case K::PUMPKIN:
      return &h.mp_Pumpkin;
    case K::CABBAGE:
      return &h.mp_Cabbage;
    case K::SUNFLOWER:
      return &h.mp_SunFlower;
    case K::REDFLOWER:
      return &h.mp_RedFlower;
    case K::WOOD:
      return &h.mp_WoodBunch;
    case K::POT:
      return &h.mp_Pot;
    case K::FRUIT_SHOP:
      return &h.mp_FruitBox;
    case K::BARREL:
      return &h.mp_Barrel;
    case K::WOODEN_BUCKET:
      return &h.mp_WoodenBucket;
    case K::WOODEN_BOX_1:
      return &h.mp_WoodenBox1;
    case K::WOODEN_BOX_2:
      return &h.mp_WoodenBox2;
    case K::WOODEN_BOX_3:
      return &h.mp_WoodenBox3;
    default:
      return nullptr;
  }
}

void BuildProps(eng::Engine& e, const LevelOptions& options, float half, game::ObjectsHandler& handler) {
  for (const PropPlacement& p : LayOutProps(options.theme, options.propScale, options.layoutSeed))
    BuildProp(e, p.kind, p.position, p.yaw);  // scene roots: a shallow hierarchy is cheaper to move
  for (const PropPlacement& p : LayOutBackLane(options.theme, half + kRingGap + kBackLane))
    BuildProp(e, p.kind, p.position, p.yaw);
  // One template per re-creatable kind, kept out of play.
  for (const auto& [kind, count] : PropMix(options.theme))
    if (eng::Ref<eng::GameObject>* slot = TemplateSlot(handler, kind)) {
      eng::GameObject* t = BuildProp(e, kind, glm::vec3(0.0f), 0.0f);
      t->SetName(PropName(kind) + "Template");
      e.MarkTemplate(t);
      *slot = t;
    }
}

}  // namespace

// Any other name, including a misspelled one, gives the village theme without a warning.
Theme ThemeOfScene(const std::string& sceneName) {
  return sceneName == "Jungle_Theme" || sceneName == "GameJungle" ? Theme::Jungle : Theme::Village;
}

// The lambda holds its own copy of the options, so it can be kept and run after the caller's
// object is gone.
eng::SceneBuilder LevelBuilder(const LevelOptions& options) {
  return [options](eng::Engine& e) { BuildLevel(e, options); };
}

void BuildLevel(eng::Engine& e, const LevelOptions& options) {
  InstallServices(e);
  RegisterLevelTextures(e);
  const float half = LayoutHalfExtent(options.theme, options.propScale);

  // The tutorial step holder lives across scenes; the first one stays. It
  // starts at step 0, the one step at which the first briefing takes a tap.
  if (!e.FindObjectOfType<game::GameManager>(true))
    e.CreateObject("GameManager")->AddComponent<game::GameManager>()->tCount = 0;

  const float reach = BuildScenery(e, options.theme, half);
  game::SmooothFollowCamera* follow = BuildCamera(e);
  BuildSound(e);

  // The pause page comes before the level controller, active: it wakes with
  // the scene, runs its entry (which sets the input lock and schedules its
  // release), and is hidden by the controller right after; the release still
  // fires, and frees the input for the level.
  eng::GameObject* pausePage = BuildPausePage(e);

  // The achievement list, the controller, then its result pages and
  // everything else it hides when it wakes.
  game::GameplayManager* gm = BuildLevelController(e).controller;

  const HudParts hud = BuildHud(e);
  const OtherPages pages = BuildOtherPages(e);

  eng::GameObject* taskObject = e.CreateObject("TaskHandler");
  auto* taskHandler = taskObject->AddComponent<game::TaskHandler>();
  taskHandler->UseLevels(options.theme == Theme::Jungle ? game::TaskHandler::JungleLevels()
                                                        : game::TaskHandler::VillageLevels());
  BuildLevelTaskPages(e, options.theme == Theme::Jungle, *gm, *taskHandler);

  // Goats, hidden until the controller shows the chosen one.
  eng::GameObject* goats[5];
  for (int i = 0; i < 5; ++i) goats[i] = BuildGoat(e, i + 1, kGoatStart);
  eng::GameObject* car = BuildCar(e, kCarPark);
  eng::GameObject* carFx = e.CreateObject("CarEnableParticle");
  carFx->AddComponent<eng::ParticleSystem>()->playOnAwake = false;
  carFx->SetActive(false);

  eng::GameObject* propsObject = e.CreateObject("ObjectsHandler");
  auto* objects = propsObject->AddComponent<game::ObjectsHandler>();
  BuildProps(e, options, half, *objects);

  // The controller's scene references.
  gm->MobileJoystick = hud.joystick;
  gm->mg_Car = car;
  gm->CameraObjScript = follow;
  gm->dLoadingPage = pages.loading;
  gm->InGameUI = hud.inGameUI;
  gm->jumpBtn = hud.jumpButton;
  gm->PausePage = pausePage;
  gm->_3DScoringText = BuildScoreTemplate(e);
  gm->_Goat1 = goats[0];
  gm->_Goat2 = goats[1];
  gm->_Goat3 = goats[2];
  gm->_Goat4 = goats[3];
  gm->_Goat5 = goats[4];
  gm->mg_ParticleForCarEnbling = carFx;

  if (options.extrasScale > 0) BuildLevelLife(e, options.theme, half, options.extrasScale);

  // Below the ground: what falls out comes back (the goat) or goes (the rest).
  auto* bounds = e.CreateObject("LevelBounds")->AddComponent<game::LevelBounds>();
  bounds->startPoint = kGoatStart;
  bounds->reach = reach;
  DressLevel(e, options.theme == Theme::Jungle);
}

}  // namespace scenes
