#include "scenes/LevelHud.h"
#include "scenes/Palette.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/resources/Resources.h"
#include "engine/ui/ScreenText.h"
#include "engine/ui/ScreenTexture.h"
#include "game/core/ButtonScalingAnimation.h"
#include "game/core/mute.h"
#include "game/level/pages/PausePageHandler.h"

namespace scenes {

namespace {

const TextureSpec kTextures[] = {
    // HUD
    {"hud_score", 220, 70, kPanel, ""},  // the score and the clock are written over them
    {"hud_time", 200, 70, kPanel, ""},
    {"hud_score_indicator", 320, 60, kGreen, "+"},
    {"btn_pause", 80, 80, kButton, "II"},
    {"btn_camera", 80, 80, kButton, "CAM"},
    {"btn_achievement", 80, 80, kButton, "*"},
    {"btn_jump", 140, 140, kButton, "JUMP"},
    {"joystick", 240, 240, {0.9f, 0.9f, 0.9f, 0.5f}, ""},
    {"btn_character", 90, 90, kButton, "GOAT"},
    {"btn_car", 90, 90, kButton, "CAR"},
    {"btn_bike", 90, 90, kButton, "BIKE"},
    // Pause page
    {"pause_bg", 1280, 800, kShade, ""},
    {"pause_title", 360, 90, kRed, "PAUSE"},
    {"pause_strip", 560, 100, kPanel, ""},
    {"pause_caption", 340, 70, kPanel, "GAME PAUSED"},
    {"btn_home", 120, 120, kButton, "HOME"},
    {"btn_retry", 120, 120, kButton, "RETRY"},
    {"btn_moregames", 120, 120, kBlue, "MORE"},
    {"btn_achievements", 120, 120, kGold, "ACH"},
    {"btn_close", 90, 90, kRed, "X"},
    {"Mute", 120, 120, kButton, "SOUND OFF"},
    {"Unmute", 120, 120, kButton, "SOUND ON"},
    // Other pages
    {"loading_bg", 1280, 800, {0.05f, 0.05f, 0.05f, 1.0f}, "LOADING"},
};

eng::Resources& Res(eng::Engine& e) { return eng::Resources::Of(e); }

// A screen texture centred on `at` (normalised x, y; z the layer) at the
// texture's pixel size.
eng::GameObject* Element(eng::Engine& e, const std::string& name, eng::GameObject* parent,
                         const char* texture, glm::vec3 at) {
  eng::GameObject* o = e.CreateObject(name, parent ? &parent->transform() : nullptr);
  const eng::Texture* t = Res(e).LoadTexture(texture);
  const float k = UiScale(e);
  float w = (t ? static_cast<float>(t->width) : 64.0f) * k,
        h = (t ? static_cast<float>(t->height) : 64.0f) * k;
  if (t && t->width >= 1280 && t->height >= 800)  // a background covers the whole screen
    w = static_cast<float>(e.screen().width), h = static_cast<float>(e.screen().height);
  auto* tex = eng::ScreenTexture::Add(*o, eng::Rect(-w / 2, -h / 2, w, h));
  tex->SetTexture(t);
  o->transform().SetLocalPosition(at);
  return o;
}

eng::GameObject* PressButton(eng::Engine& e, const std::string& name, eng::GameObject* parent,
                             const char* texture, glm::vec3 at) {
  eng::GameObject* b = Element(e, name, parent, texture, at);
  b->AddComponent<game::ButtonScalingAnimation>();
  return b;
}

eng::ScreenText* Text(eng::Engine& e, const std::string& name, eng::GameObject* parent, glm::vec3 at,
                      const std::string& text, int fontSize = 28) {
  eng::GameObject* o = e.CreateObject(name, parent ? &parent->transform() : nullptr);
  o->transform().SetLocalPosition(at);
  auto* t = o->AddComponent<eng::ScreenText>();
  t->text = text;
  t->fontSize = UiFont(e, fontSize);
  t->anchor = eng::TextAnchor::MiddleCenter;
  t->alignment = eng::TextAlignment::Center;
  return t;
}

// Changes only the alpha and keeps the colour's other channels. `o` must carry a ScreenTexture,
// since the lookup's result is used unchecked.
void SetAlpha(eng::GameObject* o, float a) { o->GetComponent<eng::ScreenTexture>()->color.w = a; }

}  // namespace

void RegisterLevelTextures(eng::Engine& engine) {
  eng::Resources& res = Res(engine);
  for (const TextureSpec& t : kTextures) res.RegisterTexture(t.name, t.width, t.height, t.color, t.label);
}

HudParts BuildHud(eng::Engine& e) {
  HudParts hud;
  hud.inGameUI = e.CreateObject("InGameUI");
  eng::GameObject* ui = hud.inGameUI;
  Element(e, "ScoreImg", ui, "hud_score", {0.12f, 0.93f, 1.0f});
  Text(e, "DisplayScore", ui, {0.12f, 0.93f, 2.0f}, "0", 32);
  // The clock hangs under the ad banner's band at the top middle (50 high at
  // the UI scale), never beneath the banner.
  const float timeY =
      1.0f - (kTopBannerHeight + 35.0f + 6.0f) * UiScale(e) / static_cast<float>(e.screen().height);
  Element(e, "TimeImg", ui, "hud_time", {0.5f, timeY, 1.0f});
  PressButton(e, "PauseButton", ui, "btn_pause", {0.95f, 0.92f, 2.0f});
  eng::GameObject* camera = Element(e, "CameraButton", ui, "btn_camera", {0.87f, 0.92f, 2.0f});
  // Its highlight pulse, which the tutorial switches off.
  auto* pulse = camera->AddComponent<eng::Animation>();
  pulse->clip = eng::AnimationClip::Make("CameraButtonPulse", 1.0f, eng::WrapMode::PingPong);
  Element(e, "AchievementButton", ui, "btn_achievement", {0.79f, 0.92f, 2.0f});
  // Below the visible area until a hit brings it up.
  Element(e, "ScoreIndicator", ui, "hud_score_indicator", {0.5f, -0.1f, 3.0f});
  Element(e, "CharacterEnableButton", ui, "btn_character", {0.93f, 0.45f, 2.0f});
  Element(e, "CarEnableButton", ui, "btn_car", {0.93f, 0.57f, 2.0f});
  Element(e, "BikeEnableButton", ui, "btn_bike", {0.93f, 0.69f, 2.0f});
  hud.joystick = Element(e, "MobileJoystick", ui, "joystick", {0.13f, 0.2f, 1.0f});
  hud.joystick->AddComponent<eng::VirtualJoystick>();

  hud.jumpButton = Element(e, "Jump Button", nullptr, "btn_jump", {0.9f, 0.18f, 2.0f});
  return hud;
}

eng::GameObject* BuildPausePage(eng::Engine& e) {
  eng::GameObject* page = e.CreateObject("PausePage");
  auto* handler = page->AddComponent<game::PausePageHandler>();
  // Transparent or off-screen until the entry: buttons below the screen, the
  // titles above it, where the exit puts them back.
  handler->mg_BG = Element(e, "pause_BG", page, "pause_bg", {0.5f, 0.5f, 1.0f});
  SetAlpha(handler->mg_BG.get(), 0.0f);
  handler->mg_Title = Element(e, "pause_Title", page, "pause_title", {0.42f, 2.0f, 2.2f});
  handler->mg_TitleStrip = Element(e, "pause_TitleStrip", page, "pause_strip", {0.3f, 2.0f, 2.1f});
  handler->mg_TitleGamePaused = Element(e, "pause_GamePaused", page, "pause_caption", {0.365f, 2.0f, 4.0f});
  handler->mg_Home = PressButton(e, "pause_Home", page, "btn_home", {0.2517f, -2.0f, 4.0f});
  handler->mg_Retry = PressButton(e, "pause_Retry", page, "btn_retry", {0.53f, -2.0f, 4.0f});
  handler->mg_Sound = Element(e, "pause_Sound", page, "Unmute", {0.39f, -2.0f, 4.0f});
  handler->mg_Sound->AddComponent<game::mute>();
  handler->mg_MG = PressButton(e, "PauseMoreGames", page, "btn_moregames", {0.67f, -2.0f, 4.0f});
  handler->mg_Achievements = PressButton(e, "pause_Achievements", page, "btn_achievements",
                                         {game::PausePageHandler::kAchievementsX, -2.0f, 4.0f});
  handler->mg_Close = PressButton(e, "pause_Close", page, "btn_close", {0.8f, 0.78f, 4.0f});
  SetAlpha(handler->mg_Close.get(), 0.0f);
  // The page's pictures hang from their lower-left corners at the places the
  // entry moves them to: the titles over their strip, the buttons in a row
  // about the middle of the screen.
  for (eng::GameObject* o :
       {handler->mg_Title.get(), handler->mg_TitleStrip.get(), handler->mg_TitleGamePaused.get(),
        handler->mg_Home.get(), handler->mg_Retry.get(), handler->mg_Sound.get(), handler->mg_MG.get(),
        handler->mg_Close.get()}) {
    auto* t = o->GetComponent<eng::ScreenTexture>();
    t->pixelInset.x = 0.0f;
    t->pixelInset.y = 0.0f;
  }
  return page;
}

OtherPages BuildOtherPages(eng::Engine& e) {
  OtherPages p;
  p.loading = e.CreateObject("dLoadingPage");
  // Layer 20 lies above all HUD and pause elements, whose layers end at 4, and the opaque picture
  // covers them.
  Element(e, "LoadingBG", p.loading, "loading_bg", {0.5f, 0.5f, 20.0f});
  return p;
}

// A text in the world rather than on the screen, turned towards the camera. It is left inactive,
// so the "+0" placeholder isn't shown.
eng::GameObject* BuildScoreTemplate(eng::Engine& e) {
  eng::GameObject* o = e.CreateObject("ScoreTemplate");
  auto* text = o->AddComponent<eng::TextMesh3D>();
  text->text = "+0";
  text->color = {1.0f, 0.9f, 0.2f, 1.0f};
  text->characterSize = 0.5f;
  text->faceCamera = true;
  o->SetActive(false);
  return o;
}

}  // namespace scenes
