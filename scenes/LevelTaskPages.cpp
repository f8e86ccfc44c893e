#include "scenes/LevelTaskPages.h"

#include <glm/glm.hpp>

#include "scenes/Palette.h"
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/core/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/ScreenText.h"
#include "engine/ui/ScreenTexture.h"
#include "game/core/ButtonScalingAnimation.h"
#include "game/level/pages/ArrowScript.h"
#include "game/level/flow/GameTimerHandler.h"
#include "game/level/flow/GameplayManager.h"
#include "game/level/flow/TaskHandler.h"
#include "game/level/pages/TaskInGamePage.h"
#include "game/level/pages/TaskPage.h"

namespace scenes {

namespace {

constexpr glm::vec4 kBoard{0.20f, 0.14f, 0.08f, 1.0f};
constexpr glm::vec4 kYellow{0.95f, 0.70f, 0.15f, 1.0f};
constexpr glm::vec4 kGreen{0.30f, 0.70f, 0.25f, 1.0f};
constexpr glm::vec4 kRed{0.85f, 0.20f, 0.15f, 1.0f};
constexpr glm::vec4 kShade{0.0f, 0.0f, 0.0f, 0.7f};

// Depths: page elements 5 to 7, the tutorial's darkening layer in front of
// every resting HUD element (0 to 5) and behind the lifted one (15); the
// hint above them all (20).
constexpr float kFadeDepth = 10.0f;

// The index is the number in the picture's name, so entry 4, "Tap to jump", becomes TutorialHint4.
// The length 6 is repeated in the loops that register and list the pictures, and all have to
// change together.
const char* const kHints[6] = {
    "Tap to change the camera", "Tap to pause", "Tap to go on playing",
    "Tap to see your tasks",    "Tap to jump",  "Drag to walk",
};

// Picture names and the labels drawn on them, paired by index. Index i is task row i + 1 in both
// the briefing and the panel.
struct Icons {
  const char* names[4];
  const char* labels[4];
};
const Icons kVillageIcons{{"TaskIconFruitShop", "TaskIconCart", "TaskIconBananaTree", "TaskIconSunflower"},
                          {"FRUIT SHOP", "CART", "BANANA TREE", "SUNFLOWER"}};
const Icons kJungleIcons{
    {"TaskIconGreenPlant", "TaskIconRedFlower", "TaskIconJungleBananaTree", "TaskIconJungleSunflower"},
    {"GREEN PLANT", "RED FLOWER", "BANANA TREE", "SUNFLOWER"}};

void RegisterTextures(eng::Resources& res, const Icons& icons) {
  res.RegisterTexture("TaskPopUpBG", 720, 460, kBoard, "");  // its title is a text above the rows
  res.RegisterTexture("TaskOkButton", 200, 90, kGreen, "OK");
  res.RegisterTexture("TaskDoneMark", 300, 60, kGreen, "DONE");
  res.RegisterTexture("TaskPanelBG", 300, 140, kBoard, "");
  res.RegisterTexture(kPanelToggleDown, 60, 60, kYellow, "v");
  res.RegisterTexture(kPanelToggleUp, 60, 60, kYellow, "^");
  for (int i = 0; i < 4; ++i) res.RegisterTexture(icons.names[i], 60, 60, kYellow, icons.labels[i]);
  res.RegisterTexture("TutorialFade", 1280, 800, kShade, "");
  for (int i = 0; i < 6; ++i)
    res.RegisterTexture("TutorialHint" + std::to_string(i), 300, 100, kYellow, kHints[i]);
  res.RegisterTexture("InstructionsBG", 800, 500, kBoard, "HOW TO PLAY");
  res.RegisterTexture("InstructionsClose", 90, 90, kRed, "X");
}

// A screen texture centred on its position at the picture's pixel size.
eng::GameObject* Element(eng::Engine& e, const std::string& name, eng::GameObject* parent,
                         const std::string& texture, glm::vec3 at) {
  eng::GameObject* o = e.CreateObject(name, parent ? &parent->transform() : nullptr);
  const eng::Texture* t = eng::Resources::Of(e).LoadTexture(texture);
  const float k = UiScale(e);
  float w = (t ? static_cast<float>(t->width) : 64.0f) * k,
        h = (t ? static_cast<float>(t->height) : 64.0f) * k;
  if (t && t->width >= 1280 && t->height >= 800)  // a background covers the whole screen
    w = static_cast<float>(e.screen().width), h = static_cast<float>(e.screen().height);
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
  t->fontSize = UiFont(e, 28);
  t->anchor = eng::TextAnchor::MiddleCenter;
  t->alignment = eng::TextAlignment::Center;
  return t;
}

// A pulse clip player, off until a page or the tutorial switches it on.
void AddPulse(eng::GameObject& o, const std::string& clip) {
  auto* pulse = o.AddComponent<eng::Animation>();
  // PingPong plays forward and then backward, so a full beat takes 2 * 0.8 = 1.6 seconds.
  pulse->clip = eng::AnimationClip::Make(clip, 0.8f, eng::WrapMode::PingPong);
  pulse->SetEnabled(false);
}

// Moves a picture by pixels from its position.
void Shift(eng::GameObject* o, glm::vec2 by) {
  auto* t = o->GetComponent<eng::ScreenTexture>();
  t->pixelInset.x += by.x;
  t->pixelInset.y += by.y;
}

// The briefing board stands in the middle of the screen; its title, rows and
// OK button keep their places on it in pixels at the UI scale.
void BuildBriefing(eng::Engine& e, const Icons& icons, LevelTaskPages& out) {
  const float k = UiScale(e);
  const glm::vec3 middle(0.5f, 0.5f, 0.0f);
  out.briefing = e.CreateObject("TaskPopUp");
  Element(e, "TaskPopUpBG", out.briefing, "TaskPopUpBG", middle + glm::vec3(0, 0, 5.0f));
  eng::ScreenText* title = Text(e, "TaskPopUpTitle", out.briefing, middle + glm::vec3(0, 0, 6.0f), "TASKS");
  title->fontSize = UiFont(e, 40);
  title->pixelOffset = glm::vec2(0.0f, 190.0f) * k;
  for (int i = 0; i < 4; ++i) {
    const float dy = (128.0f - 80.0f * static_cast<float>(i)) * k;
    const std::string n = std::to_string(i + 1);
    Shift(Element(e, "TaskIcon" + n, out.briefing, icons.names[i], middle + glm::vec3(0, 0, 6.0f)),
          {-154.0f * k, dy});
    eng::ScreenText* count = Text(e, "TaskCount" + n, out.briefing, middle + glm::vec3(0, 0, 6.0f), "0 / 0");
    count->pixelOffset = {77.0f * k, dy};
    out.texts.push_back(count);
  }
  for (int i = 0; i < 4; ++i) {
    eng::GameObject* done = Element(e, "TaskDone" + std::to_string(i + 1), out.briefing, "TaskDoneMark",
                                    middle + glm::vec3(0, 0, 7.0f));
    // Over the row's count, clear of its icon.
    auto* mark = done->GetComponent<eng::ScreenTexture>();
    mark->pixelInset = eng::Rect(-100.0f * k, -30.0f * k, 200.0f * k, 60.0f * k);
    Shift(done, {77.0f * k, (128.0f - 80.0f * static_cast<float>(i)) * k});
    done->SetActive(false);
    out.doneOverlays.push_back(done);
  }
  out.okButton = Element(e, "TaskOK", out.briefing, "TaskOkButton", middle + glm::vec3(0, 0, 6.0f));
  Shift(out.okButton, {0.0f, -208.0f * k});
  out.okButton->AddComponent<game::ButtonScalingAnimation>();
  AddPulse(*out.okButton, "TaskOkPulse");
  out.briefing->AddComponent<game::TaskPage>()->g_Btn_ok = out.okButton;
}

// Rows above the panel's origin, the toggle just below it: hidden (origin at
// 0.99) only the toggle shows under the top edge; shown (0.8) the rows fill
// the top of the screen and the toggle hangs under them.
void BuildPanel(eng::Engine& e, const Icons& icons, LevelTaskPages& out) {
  out.panel = e.CreateObject("TaskPageInGame");
  out.panel->transform().SetPosition(game::TaskInGamePage::kHiddenPosition);
  // The rows stand a fixed share of the screen's height apart, since the
  // level writes their counts at a font that follows the screen (its width
  // / 45); the board spans them, and stays above the top edge while the
  // panel is hidden (its origin at 0.99).
  const float k = UiScale(e);
  const float H = static_cast<float>(e.screen().height);
  constexpr float kRow0 = 0.177f, kRowStep = 0.0473f, kBoardFoot = 0.01f, kBoardTop = 0.195f;
  // Shown, the panel reaches the top edge: it keeps left of the ad banner at
  // the top middle (320 wide at the UI scale).
  const float W = static_cast<float>(e.screen().width);
  const float x = std::min(0.3f, 0.5f - (kTopBannerWidth / 2.0f + 150.0f + 10.0f) * k / W);
  eng::GameObject* bg = Element(e, "TaskPanelBG", out.panel, "TaskPanelBG", {x, kBoardFoot, 5.0f});
  bg->GetComponent<eng::ScreenTexture>()->pixelInset =
      eng::Rect(-150.0f * k, 0.0f, 300.0f * k, (kBoardTop - kBoardFoot) * H);
  // Each row: the prop's name board on the board's left half, wide enough
  // for its name to be read, the count (and its done mark) on the right half.
  const float rowHeight = std::min(0.036f * H, 34.0f * k);
  for (int i = 0; i < 4; ++i) {
    const float y = kRow0 - kRowStep * static_cast<float>(i);
    const std::string n = std::to_string(i + 1);
    eng::GameObject* icon = Element(e, "TaskPanelIcon" + n, out.panel, icons.names[i], {x, y, 6.0f});
    icon->GetComponent<eng::ScreenTexture>()->pixelInset =
        eng::Rect(-145.0f * k, -rowHeight / 2.0f, 140.0f * k, rowHeight);
    eng::ScreenText* count = Text(e, "TaskPanelCount" + n, out.panel, {x, y, 6.0f}, "0 / 0");
    count->pixelOffset = {75.0f * k, 0.0f};
    out.texts.push_back(count);
  }
  for (int i = 0; i < 4; ++i) {
    const float y = kRow0 - kRowStep * static_cast<float>(i);
    eng::GameObject* done =
        Element(e, "TaskPanelDone" + std::to_string(i + 1), out.panel, "TaskDoneMark", {x, y, 7.0f});
    // Over the row's count, a little less than a row high.
    done->GetComponent<eng::ScreenTexture>()->pixelInset =
        eng::Rect(5.0f * k, -0.018f * H, 140.0f * k, 0.036f * H);
    done->SetActive(false);
    out.doneOverlays.push_back(done);
  }
  out.panelToggle = Element(e, "TaskPanelArrow", out.panel, kPanelToggleDown, {x, -0.02f, 4.0f});
  AddPulse(*out.panelToggle, "TaskArrowPulse");
  auto* page = out.panel->AddComponent<game::TaskInGamePage>();
  page->g_Btn_Arrow = out.panelToggle;
  page->g_Arrow = {kPanelToggleDown, kPanelToggleUp};
}

void BuildCountdown(eng::Engine& e, LevelTaskPages& out) {
  eng::GameObject* base = e.Find("TimeImg");
  out.countdown = e.CreateObject("TimerText", base ? &base->transform() : nullptr);
  // A screen texture's children share its position (its scale is zero).
  out.countdown->transform().SetLocalPosition(base ? glm::vec3(0.0f, 0.0f, 1.0f)
                                                   : glm::vec3(0.5f, 0.93f, 2.0f));
  auto* text = out.countdown->AddComponent<eng::ScreenText>();
  text->anchor = eng::TextAnchor::MiddleCenter;
  text->alignment = eng::TextAlignment::Center;
  text->fontSize = UiFont(e, 32);
  text->text = "00:00";
  auto* timer = out.countdown->AddComponent<game::GameTimerHandler>();
  timer->BaseColor = glm::vec4(1.0f);
  timer->AlertColor = glm::vec4(1.0f, 0.15f, 0.1f, 1.0f);
  text->color = timer->BaseColor;
}

// As a child of the camera the arrow keeps its place in view, 0.7 below the middle and 2.5 ahead.
// Without a main camera it is a root object and the same numbers are world coordinates.
void BuildArrow(eng::Engine& e, LevelTaskPages& out) {
  eng::GameObject* cam = e.FindWithTag("MainCamera");
  out.arrow = e.CreateObject("GuideArrow", cam ? &cam->transform() : nullptr);
  out.arrow->transform().SetLocalPosition({0.0f, -0.7f, 2.5f});
  // A slim box along its forward axis, tip first.
  eng::GameObject* shaft = e.CreateObject("GuideArrowShaft", &out.arrow->transform());
  shaft->transform().SetLocalScale({0.06f, 0.06f, 0.4f});
  auto* mesh = shaft->AddComponent<eng::MeshRenderer>();
  mesh->color = kYellow;
  mesh->castShadows = false;
  eng::GameObject* tip = e.CreateObject("GuideArrowTip", &out.arrow->transform());
  // The shaft reaches from -0.2 to 0.2 along z and the tip from 0.19 to 0.29, so they overlap
  // slightly and no gap shows.
  tip->transform().SetLocalPosition({0.0f, 0.0f, 0.24f});
  tip->transform().SetLocalScale({0.16f, 0.06f, 0.1f});
  auto* tipMesh = tip->AddComponent<eng::MeshRenderer>();
  tipMesh->color = kRed;
  tipMesh->castShadows = false;
  out.arrow->AddComponent<game::ArrowScript>();
}

// The darkening layer is switched off, while the hint stays active and is moved away instead, so
// showing them takes two different steps.
void BuildTutorial(eng::Engine& e, LevelTaskPages& out) {
  out.fadeBG = Element(e, "fadeBG", nullptr, "TutorialFade", {0.5f, 0.5f, kFadeDepth});
  out.fadeBG->SetActive(false);
  // The hint hangs from its lower-left corner; it waits out of view.
  out.tutorialText = e.CreateObject("TutorialText");
  const eng::Texture* first = eng::Resources::Of(e).LoadTexture("TutorialHint0");
  // The rectangle repeats the 300 by 100 of the registered hint pictures. All six share that size,
  // so changing the picture needs no new rectangle.
  eng::ScreenTexture::Add(*out.tutorialText, eng::Rect(0, 0, 300, 100))->SetTexture(first);
  out.tutorialText->transform().SetLocalPosition(game::TaskInGamePage::kHintAway);
  for (int i = 0; i < 6; ++i) out.tutorialTextures.push_back("TutorialHint" + std::to_string(i));
}

// The page is left active here. The close button sits on the board's upper right corner: on a 1280
// by 800 screen the board ends at 0.5 + 0.3125 = 0.8125 both ways.
void BuildInstructions(eng::Engine& e, LevelTaskPages& out) {
  out.instructions = e.CreateObject("Instructions");
  Element(e, "InstructionsBG", out.instructions, "InstructionsBG", {0.5f, 0.5f, 8.0f});
  out.instructionsClose = Element(e, "I_Close", out.instructions, "InstructionsClose", {0.78f, 0.78f, 9.0f});
}

}  // namespace

LevelTaskPages BuildLevelTaskPages(eng::Engine& e, bool jungle, game::GameplayManager& level,
                                   game::TaskHandler& tasks) {
  const Icons& icons = jungle ? kJungleIcons : kVillageIcons;
  RegisterTextures(eng::Resources::Of(e), icons);

  LevelTaskPages out;
  BuildBriefing(e, icons, out);
  BuildPanel(e, icons, out);
  BuildCountdown(e, out);
  BuildArrow(e, out);
  BuildTutorial(e, out);
  BuildInstructions(e, out);

  level.TaskPopUp = out.briefing;
  level.TaskPageInGame = out.panel;
  level.fadeBG = out.fadeBG;
  level.TutorialText = out.tutorialText;
  level.TutorialTexture = out.tutorialTextures;
  level.Instructions = out.instructions;
  level.I_Close = out.instructionsClose;
  level.UIGUIText.assign(out.texts.begin(), out.texts.end());
  // Stops at the shorter of the two lists: with fewer slots than marks the rest of the marks are
  // dropped, and slots beyond the marks keep their value.
  for (size_t i = 0; i < out.doneOverlays.size() && i < tasks.targetHideTexture.size(); ++i)
    tasks.targetHideTexture[i] = out.doneOverlays[i];
  return out;
}

}  // namespace scenes
