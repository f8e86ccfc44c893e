#include "scenes/HorseMenus.h"

#include <memory>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/MeshRenderer.h"
#include "engine/fx/Light.h"
#include "engine/physics/Physics.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Contrast.h"
#include "engine/ui/ScreenText.h"
#include "engine/ui/ScreenTexture.h"
#include "game/horse_menus/HorseSelectionTween.h"
#include "game/horse_menus/MenuPage.h"
#include "game/horse_menus/characterSelTween.h"
#include "game/horse_menus/menuHorseScript.h"
#include "game/horse_menus/store_tween.h"
#include "scenes/Palette.h"
#include "scenes/Services.h"
#include "scenes/Sounds.h"

namespace scenes::horse_menus {

namespace {

using eng::GameObject;
using eng::PrimitiveType;
using glm::vec3;
using glm::vec4;

constexpr vec4 kSky{0.55f, 0.75f, 0.95f, 1.0f};
constexpr vec4 kGrass{0.45f, 0.62f, 0.28f, 1.0f};
constexpr vec4 kWood{0.45f, 0.30f, 0.15f, 1.0f};
constexpr vec4 kCoats[6] = {{0.55f, 0.35f, 0.18f, 1}, {0.95f, 0.93f, 0.88f, 1}, {0.15f, 0.12f, 0.10f, 1},
                            {0.80f, 0.60f, 0.30f, 1}, {0.60f, 0.60f, 0.62f, 1}, {0.45f, 0.20f, 0.10f, 1}};
constexpr vec4 kMane{0.12f, 0.08f, 0.05f, 1};

// ------------------------------------------------------------ the pictures

const TextureSpec kTextures[] = {
    // main menu
    {"hm_settings", 160, 160, kButton, "SETTINGS"},
    // A see-through shade over the menu behind it.
    {"hm_settingspop", 1066, 522, {kPanel.x, kPanel.y, kPanel.z, 0.85f}, " "},
    {"hm_audio", 160, 160, kBlue, "SOUND"},
    {"hm_mg", 160, 160, kBlue, "MORE"},
    {"hm_play", 213, 213, kGreen, "PLAY"},
    {"hm_store", 160, 160, kGold, "STORE"},
    {"hm_share", 160, 160, kBlue, "SHARE"},
    {"hm_lboard", 128, 128, kButton, "TOP"},
    {"hm_achievements", 128, 128, kButton, "ACH"},
    {"hm_moregames", 128, 128, kBlue, "GAMES"},
    // carousel: main board
    {"hs_3d", 140, 100, kRed, "3D"},
    {"hs_achievements", 90, 90, kButton, "ACH"},
    {"hs_title", 560, 160, kRed, "HORSE RIDER"},
    {"hs_leaderboards", 90, 90, kButton, "TOP"},
    {"hs_menuplay", 220, 110, kGreen, "PLAY"},
    {"hs_menurun", 300, 90, kStrip, "RUN FREE"},
    {"hs_menusetting", 110, 110, kButton, "SET"},
    {"hs_menustick", 200, 300, kWood, " "},
    {"hs_moregames", 120, 80, kBlue, "MORE"},
    {"hs_otitle", 400, 60, kGold, "CHAMPION EDITION"},
    // carousel: horse-select board
    {"hs_board", 780, 150, kPanel, "SELECT YOUR HORSE"},
    {"hs_previous", 110, 110, kButton, "<"},
    {"hs_next", 110, 110, kButton, ">"},
    {"hs_selectionhome", 120, 120, kButton, "HOME"},
    {"hs_selectionplay", 160, 130, kGreen, "GO"},
    // carousel: settings board
    {"hs_settingsboard", 1050, 600, kPanel, " "},
    {"hs_settingtitle", 300, 90, kRed, "SETTINGS"},
    {"hs_settingshome", 130, 130, kButton, "HOME"},
    {"hs_moregamessett", 130, 130, kBlue, "MORE"},
    {"hs_soundon", 130, 130, kButton, "SOUND"},
    // character select and store
    {"cs_home", 128, 128, kButton, "HOME"},
    {"st_touch", 64, 64, {0.2f, 0.2f, 0.2f, 1.0f}, " "},
    // faces of the 3D play-or-buy button
    {"PlayButton", 64, 64, kGreen, "PLAY"},
    {"BuyButton", 64, 64, kGold, "BUY"},
};
constexpr const char* kHorseNames[6] = {"THUNDER", "SNOWFLAKE", "MIDNIGHT", "GOLDIE", "SILVER", "RUSTY"};

eng::Resources& Res(eng::Engine& e) { return eng::Resources::Of(e); }

void RegisterTextures(eng::Engine& e) {
  eng::Resources& r = Res(e);
  for (const TextureSpec& t : kTextures) r.RegisterTexture(t.name, t.width, t.height, t.color, t.label);
  for (int n = 1; n <= 6; ++n) {
    r.RegisterTexture("hs_horse" + std::to_string(n), 300, 70, kStrip, kHorseNames[n - 1]);
  }
}

GameObject* Node(eng::Engine& e, const std::string& name, GameObject* parent = nullptr) {
  return e.CreateObject(name, parent ? &parent->transform() : nullptr);
}

// A screen texture with its lower-left corner at `at` (normalised x, y; z
// the layer), at the picture's pixel size.
GameObject* Screen(eng::Engine& e, const std::string& name, const char* texture, vec3 at,
                   float alpha = 0.5f) {
  GameObject* o = Node(e, name);
  const eng::Texture* t = Res(e).LoadTexture(texture);
  const float w = t ? static_cast<float>(t->width) : 64.0f, h = t ? static_cast<float>(t->height) : 64.0f;
  auto* tex = eng::ScreenTexture::Add(*o, eng::Rect(0.0f, 0.0f, w, h));
  tex->SetTexture(t);
  tex->color.w = alpha;
  o->transform().SetPosition(at);
  return o;
}

GameObject* Part(eng::Engine& e, const std::string& name, GameObject* parent, vec3 at, vec3 size,
                 PrimitiveType mesh, vec4 color) {
  GameObject* o = Node(e, name, parent);
  o->transform().SetLocalPosition(at);
  o->transform().SetLocalScale(size);
  auto* m = o->AddComponent<eng::MeshRenderer>();
  m->mesh = mesh;
  m->color = color;
  return o;
}

// A 3D button: a box the pick ray can hit, with a caption standing on it.
GameObject* Button3D(eng::Engine& e, const std::string& name, GameObject* parent, vec3 at, vec3 size,
                     vec4 color, const std::string& caption, float captionSize) {
  GameObject* b = Part(e, name, parent, at, size, PrimitiveType::Box, color);
  b->AddComponent<eng::BoxCollider>();  // a unit box, scaled with the object
  if (!caption.empty()) {
    GameObject* label = Node(e, name + "Caption", parent);
    label->transform().SetLocalPosition(at);
    auto* t = label->AddComponent<eng::TextMesh3D>();
    t->text = caption;
    t->characterSize = captionSize;
    t->color = eng::LabelInk(color);  // black or white, whichever reads on the button
    t->faceCamera = true;
  }
  return b;
}

// The camera and a sun shining from behind it, a little to its left.
GameObject* MainCamera(eng::Engine& e, vec3 at, vec3 lookAt, vec4 background = kSky) {
  GameObject* cam = Node(e, "Main Camera");
  cam->SetTag("MainCamera");
  auto* c = cam->AddComponent<eng::Camera>();
  c->backgroundColor = background;
  cam->transform().SetPosition(at);
  cam->transform().LookAt(lookAt);
  GameObject* sun = Node(e, "Directional Light");
  sun->AddComponent<eng::Light>()->type = eng::LightType::Directional;
  const vec3 view = cam->transform().eulerAngles();
  sun->transform().SetEulerAngles({45.0f, view.y - 30.0f, 0.0f});
  return cam;
}

void Ground(eng::Engine& e, vec3 centre, float side) {
  Part(e, "Ground", nullptr, centre - vec3(0.0f, 0.5f, 0.0f), {side, 1.0f, side}, PrimitiveType::Box, kGrass);
}

void Tree(eng::Engine& e, vec3 at, float height) {
  GameObject* t = Node(e, "Tree");
  t->transform().SetPosition(at);
  Part(e, "Trunk", t, {0, height * 0.3f, 0}, {height * 0.12f, height * 0.6f, height * 0.12f},
       PrimitiveType::Cylinder, kWood);
  Part(e, "Crown", t, {0, height * 0.75f, 0}, vec3(height * 0.55f), PrimitiveType::Sphere,
       {0.2f, 0.5f, 0.2f, 1});
}

void Fence(eng::Engine& e, vec3 from, vec3 to, int posts) {
  GameObject* f = Node(e, "Fence");
  for (int i = 0; i < posts; ++i) {
    const float k = posts > 1 ? static_cast<float>(i) / static_cast<float>(posts - 1) : 0.0f;
    Part(e, "Post", f, from + (to - from) * k + vec3(0, 0.6f, 0), {0.15f, 1.2f, 0.15f}, PrimitiveType::Box,
         kWood);
  }
  const vec3 mid = (from + to) * 0.5f;
  const vec3 d = to - from;
  GameObject* rail =
      Part(e, "Rail", f, mid + vec3(0, 0.9f, 0), {0.08f, 0.12f, glm::length(d)}, PrimitiveType::Box, kWood);
  rail->transform().LookAt(to + vec3(0, 0.9f, 0));
}

// A horse facing +z with its hooves at the origin; `scale` sizes it.
GameObject* HorseModel(eng::Engine& e, const std::string& name, GameObject* parent, vec4 coat, float scale) {
  GameObject* h = Node(e, name, parent);
  h->transform().SetLocalScale(vec3(scale));
  Part(e, "Body", h, {0, 1.15f, 0}, {0.6f, 0.6f, 1.5f}, PrimitiveType::Box, coat);
  GameObject* neck = Part(e, "Neck", h, {0, 1.55f, 0.75f}, {0.3f, 0.8f, 0.35f}, PrimitiveType::Box, coat);
  neck->transform().SetLocalEulerAngles({30.0f, 0.0f, 0.0f});
  Part(e, "Head", h, {0, 1.95f, 1.05f}, {0.28f, 0.3f, 0.6f}, PrimitiveType::Box, coat);
  Part(e, "Mane", h, {0, 1.75f, 0.7f}, {0.1f, 0.6f, 0.3f}, PrimitiveType::Box, kMane);
  Part(e, "Tail", h, {0, 1.05f, -0.85f}, {0.12f, 0.7f, 0.12f}, PrimitiveType::Cylinder, kMane);
  for (int leg = 0; leg < 4; ++leg)
    Part(e, "Leg", h, {leg % 2 ? 0.2f : -0.2f, 0.45f, leg < 2 ? 0.6f : -0.6f}, {0.14f, 0.9f, 0.14f},
         PrimitiveType::Cylinder, coat);
  return h;
}

// A rider sitting on a horse of scale 1.
GameObject* RiderModel(eng::Engine& e, const std::string& name, GameObject* parent) {
  GameObject* r = Node(e, name, parent);
  r->transform().SetLocalPosition({0.0f, 1.45f, 0.05f});
  Part(e, "Torso", r, {0, 0.45f, 0}, {0.4f, 0.6f, 0.25f}, PrimitiveType::Box, {0.7f, 0.2f, 0.15f, 1});
  Part(e, "RiderHead", r, {0, 0.9f, 0}, vec3(0.25f), PrimitiveType::Sphere, {0.9f, 0.75f, 0.6f, 1});
  Part(e, "Hat", r, {0, 1.05f, 0}, {0.45f, 0.06f, 0.45f}, PrimitiveType::Cylinder, {0.4f, 0.25f, 0.1f, 1});
  return r;
}

std::shared_ptr<const eng::AnimationClip> Clip(const char* name, float length, eng::WrapMode mode) {
  return eng::AnimationClip::Make(name, length, mode);
}

// The menu horse and its rider: the clips the script plays.
game::menuHorseScript* MenuHorse(eng::Engine& e, const std::string& name, vec3 at, bool isStatic,
                                 float scale) {
  GameObject* root = Node(e, name);
  root->transform().SetPosition(at);
  GameObject* model = HorseModel(e, "Horse2", root, kCoats[0], scale);
  auto* clips = model->AddComponent<eng::Animation>();
  clips->playAutomatically = false;
  clips->AddClip(Clip("runNew", 0.8f, eng::WrapMode::Loop));
  clips->AddClip(Clip("Horse2ForwardHit", 1.0f, eng::WrapMode::Once));
  clips->AddClip(Clip("Horse2Idle1", 2.0f, eng::WrapMode::Loop));
  clips->AddClip(Clip("Horse2Idle2", 2.5f, eng::WrapMode::Loop));
  clips->AddClip(Clip("Horse2Eating", 3.0f, eng::WrapMode::Loop));
  GameObject* rider = RiderModel(e, "cowBoy", model);
  auto* ride = rider->AddComponent<eng::Animation>();
  ride->AddClip(Clip("cowBoyRide", 0.8f, eng::WrapMode::Loop));
  ride->playAutomatically = true;
  auto* s = root->AddComponent<game::menuHorseScript>();
  s->horse = model;
  s->cowBoy = rider;
  s->staticHorse = isStatic;
  return s;
}

// --------------------------------------------------------------- the scenes

void BuildMainMenu(eng::Engine& e) {
  InstallServices(e);
  RegisterTextures(e);
  MainCamera(e, {10.0f, 8.0f, -30.0f}, {10.0f, 6.0f, 20.0f});
  Ground(e, {20.0f, 0.0f, 30.0f}, 200.0f);
  for (vec3 at : {vec3(-30, 0, 45), vec3(-18, 0, 60), vec3(40, 0, 70), vec3(70, 0, 55), vec3(-40, 0, 25)})
    Tree(e, at, 12.0f);
  Fence(e, {-35.0f, 0.0f, 35.0f}, {65.0f, 0.0f, 40.0f}, 18);

  GameObject* page = Node(e, "MenuPage");
  auto* audio = page->AddComponent<eng::AudioSource>();
  audio->playOnAwake = false;
  RegisterSounds(Res(e), HorseMenuMusic());
  audio->SetClip(Res(e).LoadAudioClip("HorseMenuTheme"));
  auto* menu = page->AddComponent<game::MenuPage>();

  // The title art: a board (the title's scale sizes it) with its caption.
  GameObject* title = Node(e, "title");
  title->transform().SetPosition({-10.4f, 40.0f, 10.0f});
  title->transform().SetLocalScale(vec3(8.0f));
  Part(e, "TitleBoard", title, {0, 0, 0}, {1.0f, 0.3f, 0.04f}, PrimitiveType::Box,
       {0.85f, 0.2f, 0.15f, 0.0f});
  Part(e, "TitleStrip", title, {0, -0.12f, -0.03f}, {0.9f, 0.04f, 0.02f}, PrimitiveType::Box,
       {1.0f, 0.8f, 0.2f, 0.0f});
  GameObject* caption = Node(e, "TitleCaption", title);
  caption->transform().SetLocalPosition({0.0f, 0.03f, -0.05f});
  auto* words = caption->AddComponent<eng::TextMesh3D>();
  words->text = "HORSE RIDER";
  words->characterSize = 3.2f;  // within its board
  words->color = {1.0f, 1.0f, 1.0f, 0.0f};
  menu->title = title;

  GameObject* player = Node(e, "Player");
  player->transform().SetPosition({0.0f, 0.0f, 40.0f});
  player->transform().SetEulerAngles({0.0f, 200.0f, 0.0f});
  GameObject* ridden = HorseModel(e, "PlayerHorse", player, kCoats[2], 3.0f);
  RiderModel(e, "PlayerRider", ridden);
  menu->Player = player;

  GameObject* sign = Node(e, "PlaySign");
  sign->transform().SetPosition({20.0f, 0.0f, 8.0f});
  Part(e, "SignPost", sign, {0, 2.5f, 0.3f}, {0.4f, 5.0f, 0.4f}, PrimitiveType::Box, kWood);
  Button3D(e, "PlayButton", sign, {0, 5.5f, 0}, {6.0f, 2.5f, 0.4f}, kGreen, "RIDE!", 1.2f);

  // Screen buttons at alpha 0; the pop-out stands closed.
  menu->Settings = Screen(e, "Settings", "hm_settings", {0.02f, 0.02f, 3.0f}, 0.0f);
  menu->SettingsPop = Screen(e, "SettingsPop", "hm_settingspop", {0.08f, -0.3f, 1.0f}, 0.0f);
  menu->audioBtn = Screen(e, "audioBtn", "hm_audio", {-0.2f, 0.25f, 2.0f}, 0.0f);
  menu->MgBtn = Screen(e, "MgBtn", "hm_mg", {-0.2f, 0.25f, 2.0f}, 0.0f);
  menu->playBtn = Screen(e, "playBtn", "hm_play", {0.42f, 0.08f, 0.0f}, 0.0f);
  menu->Store = Screen(e, "Store", "hm_store", {0.8f, 0.04f, 0.0f}, 0.0f);
  menu->FBShare = Screen(e, "FBShare", "hm_share", {0.86f, 0.78f, 0.0f}, 0.0f);
  menu->Lboard = Screen(e, "Lboard", "hm_lboard", {0.74f, 0.8f, 0.0f}, 0.0f);
  menu->Achievments = Screen(e, "Achievments", "hm_achievements", {0.62f, 0.8f, 0.0f}, 0.0f);
  menu->Mg = Screen(e, "Mg", "hm_moregames", {0.02f, 0.82f, 0.0f}, 0.0f);

  // The decorative horse walks in from the right.
  game::menuHorseScript* walker = MenuHorse(e, "MenuHorse", {84.86481f, -0.0858022f, 27.7362f}, false, 3.0f);
  GameObject* wp0 = Node(e, "HorseWaypoint1");
  wp0->transform().SetPosition({60.0f, -0.0858022f, 27.0f});
  GameObject* wp1 = Node(e, "HorseWaypoint2");
  wp1->transform().SetPosition({34.0f, -0.0858022f, 14.0f});
  walker->targetPos = {wp0, wp1};
}

void BuildHorseSelectionScene(eng::Engine& e) {
  using T = game::HorseSelectionTween;
  InstallServices(e);
  RegisterTextures(e);
  MainCamera(e, {53.0f, 0.6f, -23.5f}, {64.5f, -1.2f, -14.0f});
  Ground(e, {62.0f, -2.2f, 80.0f}, 260.0f);
  Fence(e, {67.0f, -2.2f, -40.0f}, {67.0f, -2.2f, 120.0f}, 40);
  for (vec3 at : {vec3(80, -2.2f, 20), vec3(72, -2.2f, 45), vec3(86, -2.2f, 8), vec3(50, -2.2f, 30)})
    Tree(e, at, 9.0f);

  GameObject* ctl = Node(e, "HorseSelectionTween");
  auto* menu = ctl->AddComponent<T>();

  // Every element at its exit point; oTitle waits at alpha 0, grown.
  struct Placed {
    const char* name;
    const char* texture;
    vec3 at;
  };
  const Placed kPlaced[] = {
      {"horseTitle", "hs_title", {0.25f, 1.3f, 1.0f}},
      {"menuRun", "hs_menurun", {-0.46f, 0.59f, 1.0f}},
      {"oTitle", "hs_otitle", {0.323f, 0.7f, 2.0f}},
      {"3d", "hs_3d", {1.28f, 0.6f, 1.0f}},
      {"acchivements", "hs_achievements", {0.07000017f, 1.05f, 1.0f}},
      {"leaderboards", "hs_leaderboards", {0.0f, 1.05f, 1.0f}},
      {"MenuSetting", "hs_menusetting", {0.015f, -0.48f, 1.0f}},
      {"menuStick", "hs_menustick", {0.84f, -1.21f, 0.5f}},
      {"Menuplay", "hs_menuplay", {0.8000002f, -0.59f, 1.0f}},
      {"moregames", "hs_moregames", {0.89f, -0.22f, 1.0f}},
      {"selectHorseBoard", "hs_board", {0.1832552f, 0.99f, 1.0f}},
      {"next", "hs_next", {0.9012551f, -0.13f, 1.0f}},
      {"previous", "hs_previous", {-0.13f, -0.13f, 1.0f}},
      {"Selectionplay", "hs_selectionplay", {0.44f, -0.49f, 1.0f}},
      {"SelectionHome", "hs_selectionhome", {0.599f, -0.49f, 1.0f}},
      {"SettingsBoard", "hs_settingsboard", {0.08999968f, 1.1f, 0.5f}},
      {"settingTitle", "hs_settingtitle", {1.08f, 0.92f, 1.0f}},
      {"SettingsHome", "hs_settingshome", {0.2599998f, -0.33f, 1.0f}},
      {"moregamesSett", "hs_moregamessett", {0.4299998f, -0.33f, 1.0f}},
      {"soundOn", "hs_soundon", {0.5999999f, -0.33f, 1.0f}},
  };
  for (const Placed& p : kPlaced) Screen(e, p.name, p.texture, p.at);
  if (GameObject* o = e.Find("oTitle")) {
    o->GetComponent<eng::ScreenTexture>()->color.w = 0.0f;
    o->transform().SetLocalScale({0.05f, 0.05f, 1.0f});
  }
  for (int n = 1; n <= 6; ++n)
    Screen(e, "Horse" + std::to_string(n) + "GUI", ("hs_horse" + std::to_string(n)).c_str(),
           {1.07f, 0.5786686f, 1.0f});

  // Six horses at their entry point, facing the way they run.
  auto ctlDef = std::make_shared<eng::AnimatorController>();
  ctlDef->name = "HorseRun";
  ctlDef->AddParameter("run", eng::AnimatorParameterType::Bool, 0.0f);
  ctlDef->AddState("Idle", 2.0f);
  ctlDef->AddState("Run", 3.0f, false);
  ctlDef->AddTransition("Idle", "Run").If("run");
  ctlDef->AddTransition("Run", "Idle").ExitTime(1.0f);
  for (int n = 1; n <= 6; ++n) {
    GameObject* h = Node(e, "horse" + std::to_string(n));
    h->transform().SetPosition(menu->horseStartPos);
    h->transform().SetEulerAngles({0.0f, 180.0f, 0.0f});
    HorseModel(e, "HorseModel", h, kCoats[n - 1], 1.6f);
    h->AddComponent<eng::Animator>()->SetController(ctlDef);
    menu->horse[static_cast<size_t>(n - 1)] = h;
    menu->horsesArray.emplace_back(h);
  }
}

void BuildCharacterSelectionScene(eng::Engine& e) {
  InstallServices(e);
  RegisterTextures(e);
  constexpr float kSpacing =
      3.0f;  // anchors to the left in the world: the next character stands screen-right
  GameObject* cam = MainCamera(e, {0.0f, 0.0f, 3.0f}, {0.0f, 0.0f, 0.0f}, {0.35f, 0.25f, 0.45f, 1.0f});
  auto* sel = cam->AddComponent<game::characterSelTween>();
  // The camera's own buttons (its local +z looks at the row).
  Button3D(e, "playOrBuys", cam, {0.0f, -0.62f, 1.6f}, {0.7f, 0.22f, 0.05f}, vec4(1.0f), "", 0.0f);
  Button3D(e, "home", cam, {-1.15f, 0.62f, 1.6f}, {0.22f, 0.22f, 0.05f}, kButton, "HOME", 0.08f);
  Button3D(e, "StoreButton", cam, {1.15f, 0.62f, 1.6f}, {0.3f, 0.22f, 0.05f}, kGold, "STORE", 0.08f);
  Part(e, "Floor", nullptr, {-9.0f, -0.75f, 0.0f}, {30.0f, 0.1f, 4.0f}, PrimitiveType::Box,
       {0.3f, 0.2f, 0.35f, 1});

  for (int c = 1; c <= game::characterSelTween::kCharacters; ++c) {
    const float x = -kSpacing * static_cast<float>(c - 1);
    GameObject* anchor = Node(e, "Place" + std::to_string(c));
    anchor->transform().SetPosition({x, 0.0f, 0.0f});
    sel->place.emplace_back(anchor);
    // The character: a horse with its rider, scaled by the highlight.
    GameObject* ch = Node(e, "Ch" + std::to_string(c));
    ch->transform().SetPosition({x, -0.7f, 0.0f});
    ch->transform().SetEulerAngles({0.0f, 120.0f, 0.0f});
    auto* box = ch->AddComponent<eng::BoxCollider>();
    box->SetSize({0.5f, 0.7f, 0.6f});
    box->SetCenter({0.0f, 0.35f, 0.0f});
    GameObject* model = HorseModel(e, "Model", ch, kCoats[(c - 1) % 6], 0.3f);
    RiderModel(e, "Rider", model);
    sel->MainChars.emplace_back(ch);
    // The price above the rider's head (of the enlarged character too), the
    // name under its hooves, clear of the play button.
    GameObject* price = Node(e, "Price" + std::to_string(c));
    price->transform().SetPosition({x, 1.0f, 0.0f});
    auto* pt = price->AddComponent<eng::TextMesh3D>();
    pt->text = c == 1 ? "FREE" : std::to_string(game::characterSelTween::kPrices[static_cast<size_t>(c - 1)]);
    pt->characterSize = 0.15f;
    pt->color = {1.0f, 0.85f, 0.2f, 1.0f};
    pt->faceCamera = true;
    sel->priceArray.emplace_back(price);
    GameObject* name = Node(e, "Title" + std::to_string(c));
    name->transform().SetPosition({x, -0.8f, 0.2f});
    auto* nt = name->AddComponent<eng::TextMesh3D>();
    nt->text = "RIDER " + std::to_string(c);
    nt->characterSize = 0.12f;
    nt->faceCamera = true;
    sel->titleArray.emplace_back(name);
  }
  sel->MainChars[0]->transform().SetLocalScale(vec3(2.0f));

  // A strip of markers that "Nxt" and "Prev" slide.
  GameObject* group = Node(e, "CharGroup");
  for (int i = 0; i < 8; ++i)
    Part(e, "Marker", group, {-0.25f * static_cast<float>(i), -1.2f, -0.5f}, vec3(0.08f),
         PrimitiveType::Sphere, kGold);
  sel->CharGroup = group;
  // A deeper blue than the screen buttons': lit from the side, white reads on it.
  constexpr vec4 kArrowBlue{0.14f, 0.33f, 0.72f, 1.0f};
  Button3D(e, "Prev", cam, {-1.3f, -0.62f, 1.6f}, {0.2f, 0.2f, 0.05f}, kArrowBlue, "<", 0.1f);
  Button3D(e, "Nxt", cam, {1.3f, -0.62f, 1.6f}, {0.2f, 0.2f, 0.05f}, kArrowBlue, ">", 0.1f);

  GameObject* coins = Node(e, "TotalCoins");
  coins->transform().SetPosition({0.5f, 0.95f, 2.0f});
  auto* ct = coins->AddComponent<eng::ScreenText>();
  ct->anchor = eng::TextAnchor::UpperCenter;
  ct->alignment = eng::TextAlignment::Center;
  ct->color = {1.0f, 0.85f, 0.2f, 1.0f};
  sel->home = Screen(e, "homeBtn", "cs_home", {0.16f, 0.03f, 1.0f});
}

void BuildStorePageScene(eng::Engine& e) {
  InstallServices(e);
  RegisterTextures(e);
  MainCamera(e, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 10.0f}, {0.25f, 0.18f, 0.12f, 1.0f});
  GameObject* store = Node(e, "StoreTween");
  auto* s = store->AddComponent<game::store_tween>();
  GameObject* touch = Screen(e, "Touch_tex", "st_touch", {0.5f, 0.5f, 0.0f}, 0.08f);
  (void)touch;

  GameObject* column = Node(e, "StoreItems");
  column->transform().SetPosition({0.0f, 0.0f, 10.0f});
  const char* kItems[] = {"SADDLE 500", "HORSESHOES 900", "BRIDLE 1200",  "CARROTS 300",
                          "HAT 700",    "BOOTS 1500",     "BLANKET 2000", "TROPHY 5000"};
  for (int i = 0; i < 8; ++i) {
    const float y = 7.0f - 2.0f * static_cast<float>(i);
    GameObject* board = Part(e, "StoreBoard" + std::to_string(i + 1), column, {0.0f, y, 0.0f},
                             {7.0f, 1.6f, 0.2f}, PrimitiveType::Box, i % 2 ? kStrip : kPanel);
    (void)board;
    GameObject* label = Node(e, "StoreLabel" + std::to_string(i + 1), column);
    label->transform().SetLocalPosition({0.0f, y, -0.3f});
    auto* t = label->AddComponent<eng::TextMesh3D>();
    t->text = kItems[i];
    t->characterSize = 0.6f;
    t->faceCamera = true;
  }
  s->TargetObject = column;
  Button3D(e, "Home", nullptr, {-6.5f, 4.6f, 10.0f}, {2.2f, 1.0f, 0.3f}, kButton, "HOME", 0.5f);
  MenuHorse(e, "StoreHorse", {7.0f, -5.0f, 14.0f}, true, 1.6f)
      ->transform()
      ->SetEulerAngles({0.0f, 230.0f, 0.0f});
}

}  // namespace

void BuildMenu(eng::Engine& engine) { BuildMainMenu(engine); }
void BuildHorseSelection(eng::Engine& engine) { BuildHorseSelectionScene(engine); }
void BuildCharacterSelection(eng::Engine& engine) { BuildCharacterSelectionScene(engine); }
void BuildStorePage(eng::Engine& engine) { BuildStorePageScene(engine); }

void Register(eng::Engine& engine) {
  eng::SceneRegistry& s = engine.scenes();
  s.Register("Menu", BuildMenu);
  s.Register("menu", BuildMenu);
  s.Register("HorseSelection", BuildHorseSelection);
  s.Register("characterSelection", BuildCharacterSelection);
  s.Register("StorePage", BuildStorePage);
}

}  // namespace scenes::horse_menus
