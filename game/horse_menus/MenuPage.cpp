#include "game/horse_menus/MenuPage.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/ScreenTexture.h"
#include "game/core/OlderHandOff.h"
#include "game/horse_menus/HorseTweens.h"

namespace game {

namespace {

using horse_tweens::Step;
using M = MenuPage;
using Element = eng::Ref<eng::GameObject> MenuPage::*;

// Pixel sizes of the screen textures by the screen width W.
enum class Size { Eighth, Sixth, Tenth, Pop };
struct Sized {
  Element field;
  const char* name;
  Size size;
};
constexpr Sized kSizes[] = {
    {&M::Settings, "Settings", Size::Eighth}, {&M::SettingsPop, "SettingsPop", Size::Pop},
    {&M::Lboard, "Lboard", Size::Tenth},      {&M::Achievments, "Achievments", Size::Tenth},
    {&M::FBShare, "FBShare", Size::Eighth},   {&M::playBtn, "playBtn", Size::Sixth},
    {&M::Store, "Store", Size::Eighth},       {&M::audioBtn, "audioBtn", Size::Eighth},
    {&M::MgBtn, "MgBtn", Size::Eighth},
};

glm::vec2 PixelSize(Size s, int W) {
  switch (s) {
    case Size::Eighth:
      return glm::vec2(static_cast<float>(W / 8));
    case Size::Sixth:
      return glm::vec2(static_cast<float>(W / 6));
    case Size::Tenth:
      return glm::vec2(static_cast<float>(W / 10));
    case Size::Pop:
      break;
  }
  return {static_cast<float>(W) / 1.2f, static_cast<float>(W) / 2.45f};
}

// The screen's opening: one row per tween, in the order they begin.
enum class Kind { MoveZ, MoveXY, Fade, Scale };
struct Opening {
  Element target;
  Kind kind;
  glm::vec3 to;  // alpha in x for fades
  float time, delay;
  const char* ease;  // null: the tween service's default
  const char* onComplete;
};
constexpr Opening kOpening[] = {
    {&M::Player, Kind::MoveZ, {0.0f, 0.0f, 0.0f}, 5.0f, 0.0f, nullptr, nullptr},
    {&M::title, Kind::Fade, {1.0f, 0.0f, 0.0f}, 0.5f, 0.0f, "easeincubic", nullptr},
    {&M::playBtn, Kind::Fade, {1.0f, 0.0f, 0.0f}, 1.0f, 2.0f, "easeincubic", "ShakeComplete"},
    {&M::playBtn, Kind::Scale, {0.13f, 0.07f, 54.6f}, 1.0f, 2.5f, "easeOutElastic", nullptr},
    {&M::Store, Kind::Fade, {1.0f, 0.0f, 0.0f}, 0.7f, 3.0f, "easeincubic", nullptr},
    {&M::title, Kind::MoveXY, {-10.4f, 17.25f, 0.0f}, 1.0f, 2.0f, "easeOutElastic", nullptr},
    {&M::title, Kind::Scale, {29.0f, 29.0f, 29.0f}, 2.0f, 2.0f, "easeOutElastic", nullptr},
    {&M::title, Kind::Fade, {1.0f, 0.0f, 0.0f}, 0.5f, 0.0f, "easeincubic", nullptr},
    {&M::Settings, Kind::Fade, {1.0f, 0.0f, 0.0f}, 0.5f, 2.0f, "easeincubic", nullptr},
    {&M::Mg, Kind::Fade, {1.0f, 0.0f, 0.0f}, 0.5f, 2.0f, "easeincubic", nullptr},
    {&M::FBShare, Kind::Fade, {1.0f, 0.0f, 0.0f}, 0.5f, 3.0f, "easeincubic", nullptr},
    {&M::Lboard, Kind::Fade, {1.0f, 0.0f, 0.0f}, 0.5f, 3.2f, "easeincubic", nullptr},
    {&M::Achievments, Kind::Fade, {1.0f, 0.0f, 0.0f}, 0.5f, 3.2f, "easeincubic", nullptr},
};

constexpr double kAudioDelay = 1.5;

}  // namespace

void MenuPage::Describe(eng::TypeInfo<MenuPage>& t) {
  t.Method("ShakeComplete", &MenuPage::ShakeComplete);
  t.Method("show", &MenuPage::show);
}

void MenuPage::Start() {
  const int W = screen().width;
  for (const Sized& s : kSizes) {
    eng::ScreenTexture* tex = horse_tweens::Texture(this->*(s.field));
    if (!tex) {
      log().Write(std::string("MenuPage: no screen texture '") + s.name + "'");
      continue;
    }
    const glm::vec2 size = PixelSize(s.size, W);
    tex->pixelInset = eng::Rect(0.0f, 0.0f, size.x, size.y);
  }
  for (const Opening& o : kOpening) {
    const eng::Ref<eng::GameObject>& target = this->*(o.target);
    Step s{o.time, o.delay, o.ease, eng::Axis::All, false, {}, nullptr};
    if (o.onComplete) {
      s.onComplete = o.onComplete;
      s.receiver = gameObject();
    }
    switch (o.kind) {
      case Kind::MoveZ:
        s.axes = eng::Axis::Z;
        horse_tweens::MoveTo(target, o.to, s);
        break;
      case Kind::MoveXY:
        s.axes = eng::Axis::XY;
        horse_tweens::MoveTo(target, o.to, s);
        break;
      case Kind::Scale:
        horse_tweens::ScaleTo(target, o.to, s);
        break;
      case Kind::Fade:
        s.includeChildren = true;  // a 3D title is drawn by its parts
        horse_tweens::FadeTo(target, o.to.x, s);
        break;
    }
  }
  if (!title || !Player) log().Write("MenuPage: the title or the player is missing");
  if (!GetComponent<eng::AudioSource>()) log().Write("MenuPage: no audio source to play");
  if (!eng::Camera::main(engine())) log().Write("MenuPage: no main camera for the 3D play button");
  StartCoroutine(PlayAudio());
}

eng::Routine MenuPage::PlayAudio() {
  co_await eng::WaitForSeconds(kAudioDelay);
  if (eng::AudioSource* a = GetComponent<eng::AudioSource>()) a->Play();
}

void MenuPage::ShakeComplete() { log().Write("The shake completed!"); }

void MenuPage::Update() {
  if (!input().GetMouseButtonDown(0)) return;
  const glm::vec2 pointer = input().mousePosition();
  if (eng::Camera* cam = eng::Camera::main(engine())) ray = cam->ScreenPointToRay(pointer);
  if (horse_tweens::PickFromCamera(engine(), pointer, hit) && hit.name == "PlayButton")
    OlderHandOff(engine(), "Game");
  MovementControl(pointer);
}

void MenuPage::MovementControl(glm::vec2 position) {
  if (horse_tweens::Contains(Settings, position)) {
    if (showSettings) {
      show(true);
      showSettings = false;
    } else {
      show(false);
      showSettings = true;
    }
  }
  if (horse_tweens::Contains(playBtn, position)) OlderHandOff(engine(), "HorseSelection");
  if (horse_tweens::Contains(Store, position)) OlderHandOff(engine(), "StorePage");
  // FBShare, Lboard and Achievments have no action.
}

void MenuPage::show(bool boo) {
  const Step one{1.0f, 0.0f, nullptr, eng::Axis::All, false, {}, nullptr};
  auto move = [&](const eng::Ref<eng::GameObject>& e, unsigned axis, float v) {
    Step s = one;
    s.axes = axis;
    horse_tweens::MoveTo(e, glm::vec3(v), s);
  };
  if (boo) {
    move(audioBtn, eng::Axis::X, 0.13f);
    horse_tweens::FadeTo(audioBtn, 1.0f, one);
    move(MgBtn, eng::Axis::X, 0.7f);
    horse_tweens::FadeTo(MgBtn, 1.0f, one);
    move(SettingsPop, eng::Axis::Y, 0.095f);
    horse_tweens::FadeTo(SettingsPop, 1.0f, one);
  } else {
    move(audioBtn, eng::Axis::X, -0.2f);
    horse_tweens::FadeTo(audioBtn, 0.0f, one);
    move(MgBtn, eng::Axis::X, -0.2f);
    horse_tweens::FadeTo(MgBtn, 0.0f, one);
    horse_tweens::FadeTo(SettingsPop, 0.0f, one);
    move(SettingsPop, eng::Axis::Y, -0.3f);
  }
}

}  // namespace game
