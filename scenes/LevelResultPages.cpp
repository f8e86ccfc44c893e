#include "scenes/LevelResultPages.h"
#include "scenes/MiniVideoTile.h"
#include "scenes/Palette.h"

#include <array>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/MeshRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "engine/ui/ScreenText.h"
#include "engine/ui/ScreenTexture.h"
#include "game/core/ButtonScalingAnimation.h"
#include "game/level/pages/AchievementAnimationScript.h"
#include "game/level/pages/AchievementsHandler.h"
#include "game/level/flow/GameplayManager.h"
#include "game/level/pages/LevelCompleteHandler.h"
#include "game/level/pages/TimeUpHandler.h"

namespace scenes {

namespace {

// Result pages: the positions their entries move to are the lower-left corners
// of the elements, so every element draws from its corner.
const TextureSpec kTextures[] = {
    {"result_bg", 896, 620, kPanel, ""},
    {"result_lc_title", 410, 90, kGreen, "LEVEL COMPLETE"},
    {"result_tu_title", 410, 90, kRed, "TIME UP"},
    {"result_title_strip", 512, 150, kStrip, ""},
    {"result_score_strip", 512, 210, kStrip, ""},
    {"result_btn_next", 120, 120, kGreen, "NEXT"},
    {"result_btn_home", 120, 120, kButton, "HOME"},
    {"result_btn_retry", 120, 120, kButton, "RETRY"},
    {"result_btn_moregames", 120, 120, kBlue, "MORE"},
    {"result_btn_share", 120, 120, kBlue, "SHARE"},
    {"result_btn_video500", 200, 120, kGold, "+500"},
    // Achievement list and badge.
    {"achievement_list_bg", 700, 560, kPanel, ""},
    {"achievement_list_close", 80, 80, kRed, "X"},
    {"achievement_fade", 1280, 800, {0.0f, 0.0f, 0.0f, 1.0f}, ""},
};

// The same index in this table, in the descriptions and in AchievementBadgeTextures() means one
// achievement, so a reordering has to be made in all three. An eleventh entry does not compile,
// but a missing one leaves a null pointer at the end.
const char* const kAchievementTitles[10] = {
    "Score 200",  "Score 500",   "Car Driver", "Fruit Smasher", "Box Breaker",
    "Lumberjack", "City Bowler", "Car Basher", "People Pusher", "Sign Wrecker",
};
// The numbers in these texts are wording only; changing one here does not change what the level
// counts.
const char* const kAchievementDescriptions[10] = {
    "Reach 200 points in one timed level",
    "Reach 500 points in one timed level",
    "Get to the car",
    "Knock over 15 fruit shops",
    "Knock over 30 wooden boxes",
    "Knock over 20 banana trees",
    "Knock over 15 city people",
    "Hit 5 cars",
    "Hit 5 bystanders",
    "Knock over 10 street signs",
};

eng::Resources& Res(eng::Engine& e) { return eng::Resources::Of(e); }

// Must run before the first Element call: an element built earlier would not find its registered
// size.
void RegisterTextures(eng::Engine& e) {
  eng::Resources& res = Res(e);
  for (const TextureSpec& t : kTextures) res.RegisterTexture(t.name, t.width, t.height, t.color, t.label);
  const std::vector<std::string> badges = AchievementBadgeTextures();
  // Labels count from 1 like the texture names, so badges[0], "achievement_badge_1", shows "#1".
  for (size_t i = 0; i < badges.size(); ++i)
    res.RegisterTexture(badges[i], 96, 96, kGold, "#" + std::to_string(i + 1));
}

// A null parent makes the object a scene root; the pages, the popup and the fade are built that
// way.
eng::GameObject* Object(eng::Engine& e, const std::string& name, eng::GameObject* parent) {
  return e.CreateObject(name, parent ? &parent->transform() : nullptr);
}

// A screen texture drawn from its lower-left corner at `at`.
eng::GameObject* Element(eng::Engine& e, const std::string& name, eng::GameObject* parent,
                         const char* texture, glm::vec3 at, float alpha = 0.5f) {
  eng::GameObject* o = Object(e, name, parent);
  const eng::Texture* t = Res(e).LoadTexture(texture);
  const float k = UiScale(e);
  float w = (t ? static_cast<float>(t->width) : 64.0f) * k,
        h = (t ? static_cast<float>(t->height) : 64.0f) * k;
  if (t && t->label.empty()) {
    // Boards and strips stretch with the screen, so that the rows placed on
    // them in fractions of the screen stay on them.
    w = (t ? static_cast<float>(t->width) : 64.0f) * static_cast<float>(e.screen().width) / 1280.0f;
    h = (t ? static_cast<float>(t->height) : 64.0f) * static_cast<float>(e.screen().height) / 800.0f;
  }
  auto* tex = eng::ScreenTexture::Add(*o, eng::Rect(0.0f, 0.0f, w, h));
  tex->SetTexture(t);
  tex->color.w = alpha;
  o->transform().SetLocalPosition(at);
  return o;
}

// An Element that also carries ButtonScalingAnimation. Page buttons made with plain Element lack
// that script, so switching between the two helpers changes how a button behaves.
eng::GameObject* Button(eng::Engine& e, const std::string& name, eng::GameObject* parent, const char* texture,
                        glm::vec3 at) {
  eng::GameObject* b = Element(e, name, parent, texture, at);
  b->AddComponent<game::ButtonScalingAnimation>();
  return b;
}

eng::ScreenText* Text(eng::Engine& e, const std::string& name, eng::GameObject* parent, glm::vec3 at,
                      const std::string& text, int fontSize,
                      eng::TextAnchor anchor = eng::TextAnchor::MiddleLeft) {
  eng::GameObject* o = Object(e, name, parent);
  o->transform().SetLocalPosition(at);
  auto* t = o->AddComponent<eng::ScreenText>();
  t->text = text;
  t->fontSize = UiFont(e, fontSize);
  t->anchor = anchor;
  return t;
}

// A score row: the number moves in from the right of the screen with its
// caption (a child text, left of it) along.
eng::GameObject* ScoreRow(eng::Engine& e, const std::string& name, eng::GameObject* page, float y,
                          const std::string& caption) {
  eng::ScreenText* value = Text(e, name, page, {1.6f, y, 5.0f}, "0", 34);
  // The caption stands a fixed width left of the number (pixels at the UI scale).
  Text(e, name + "Caption", value->gameObject(), {0.0f, 0.0f, 0.0f}, caption, 30)->pixelOffset = {
      -256.0f * UiScale(e), 0.0f};
  return value->gameObject();
}

// Where the elements wait before the entry: titles above the screen, score
// rows right of it, buttons below it, the background and the score strip
// transparent.
constexpr float kAbove = 1.3f;
// An element hangs up from its lower edge, so this must exceed the button height. On a screen 800
// pixels high a button of 120 pixels covers 0.15 and its top stays at -0.25, out of sight.
constexpr float kBelow = -0.4f;

eng::GameObject* BuildLevelCompletePage(eng::Engine& e, game::LevelCompleteHandler*& handlerOut) {
  eng::GameObject* page = Object(e, "LevelComplete", nullptr);
  page->SetActive(false);
  auto* h = page->AddComponent<game::LevelCompleteHandler>();
  h->lc_BG = Element(e, "lc_BG", page, "result_bg", {0.15f, 0.1f, 1.8f}, 0.0f);
  h->lc_Title = Element(e, "lc_Title", page, "result_lc_title", {0.34f, kAbove, 2.3f});
  h->lc_TitleStrip = Element(e, "lc_TitleStrip", page, "result_title_strip", {0.3f, kAbove, 2.1f});
  h->lc_ScoreStrip = Element(e, "lc_ScoreStrip", page, "result_score_strip", {0.3f, 0.415f, 2.0f}, 0.0f);
  h->lc_ScoreDisplay = ScoreRow(e, "lc_ScoreDisplay", page, 0.645f, "SCORE");
  h->lc_TimeBonusDisplay = ScoreRow(e, "lc_TimeBonusDisplay", page, 0.55f, "TIME BONUS");
  h->lc_TotalScoreDisplay = ScoreRow(e, "lc_TotalScoreDisplay", page, 0.46f, "TOTAL");
  h->lc_WatchVideo500 = Element(e, "lc_WatchVideo500", page, "result_btn_video500", {0.14f, kBelow, 5.0f});
  h->lc_Home = Button(e, "lc_Home", page, "result_btn_home", {0.34f, kBelow, 5.0f});
  h->lc_Next = Element(e, "lc_Next", page, "result_btn_next", {0.45f, kBelow, 5.0f});
  h->lc_MoreGame = Button(e, "lc_MoreGame", page, "result_btn_moregames", {0.58f, kBelow, 5.0f});
  AddMiniVideoTile(e, page, game::AdManager::PageType::LC, {0.925f, 0.55f}, 176.0f);  // right of the panel
  handlerOut = h;
  return page;
}

eng::GameObject* BuildTimeUpPage(eng::Engine& e, game::TimeUpHandler*& handlerOut) {
  eng::GameObject* page = Object(e, "TimeOut", nullptr);
  auto* h = page->AddComponent<game::TimeUpHandler>();
  h->mg_BG = Element(e, "mg_BG", page, "result_bg", {0.15f, 0.1f, 1.8f}, 0.0f);
  h->mg_Title = Element(e, "mg_Title", page, "result_tu_title", {0.34f, kAbove, 2.3f});
  h->mg_TitleStrip = Element(e, "mg_TitleStrip", page, "result_title_strip", {0.3f, kAbove, 2.1f});
  h->mg_ScoreStrip = Element(e, "mg_ScoreStrip", page, "result_score_strip", {0.3f, 0.415f, 2.0f}, 0.0f);
  h->lc_ScoreDisplay = ScoreRow(e, "TU_ScoreDisplay", page, 0.645f, "SCORE");
  h->lc_TimeBonusDisplay = ScoreRow(e, "TU_TimeBonusDisplay", page, 0.55f, "TIME BONUS");
  h->lc_TotalScoreDisplay = ScoreRow(e, "TU_TotalScoreDisplay", page, 0.46f, "TOTAL");
  // The buttons carry the names the level controller searches.
  h->lc_WatchVideo500 = Element(e, "TU_WatchVideo500", page, "result_btn_video500", {0.14f, kBelow, 5.0f});
  h->mg_FB = Element(e, "FB", page, "result_btn_share", {0.7f, kBelow, 5.0f});
  h->mg_Home = Button(e, "TU_Home", page, "result_btn_home", {0.34f, kBelow, 5.0f});
  h->mg_Retry = Button(e, "TU_Retry", page, "result_btn_retry", {0.45f, kBelow, 5.0f});
  h->mg_MG = Element(e, "TU_Moregames", page, "result_btn_moregames", {0.58f, kBelow, 5.0f});
  AddMiniVideoTile(e, page, game::AdManager::PageType::LF, {0.925f, 0.55f}, 176.0f);
  handlerOut = h;
  return page;
}

// The list page, shown over the pause page: a heading and ten rows (badge,
// title, description, progress) that fit the panel, on a frame whose y scale
// turns the list's units into screen heights. The ten rows all show, so the
// drag has nowhere to go: the list springs back to its place.
eng::GameObject* BuildAchievementList(eng::Engine& e, game::AchievementsHandler*& handlerOut,
                                      eng::GameObject*& closeOut) {
  constexpr int kRows = 10;
  constexpr float kRowStep = 0.62f;    // list units between rows
  constexpr float kFrameScale = 0.1f;  // screen heights per list unit
  constexpr float kBadgeSize = 40.0f;  // pixels

  eng::GameObject* popup = Object(e, "AchievementPopUp", nullptr);
  auto* h = popup->AddComponent<game::AchievementsHandler>();
  h->m_iTotalAchievements = kRows;
  Element(e, "AchievementBG", popup, "achievement_list_bg", {0.227f, 0.15f, 8.0f});
  Text(e, "AchievementsHeading", popup, {0.5f, 0.81f, 9.0f}, "ACHIEVEMENTS", 30,
       eng::TextAnchor::MiddleCenter);
  // The close button lies over the pause page's own, centred where it is.
  closeOut = Element(e, "A_closeBtn", popup, "achievement_list_close", {0.8f, 0.78f, 9.0f});
  const float k = UiScale(e);
  closeOut->GetComponent<eng::ScreenTexture>()->pixelInset =
      eng::Rect(-48.0f * k, -48.0f * k, 96.0f * k, 96.0f * k);

  eng::GameObject* frame = Object(e, "AchievementListFrame", popup);
  frame->transform().SetLocalPosition({0.26f, 0.735f, 9.0f});
  frame->transform().SetLocalScale({1.0f, kFrameScale, 1.0f});
  eng::GameObject* rows = Object(e, "AchievementRows", frame);
  h->dragObj = rows;
  h->LowerLimit = 0.0f;
  h->UpperLimit = 0.0f;

  const std::vector<std::string> badges = AchievementBadgeTextures();
  for (int i = 0; i < kRows; ++i) {
    eng::GameObject* row = Object(e, "AchievementRow" + std::to_string(i + 1), rows);
    row->transform().SetLocalPosition({0.0f, -kRowStep * static_cast<float>(i), 0.0f});
    // Child 0 the badge, 1 the title, 2 the description, 3 the progress.
    eng::GameObject* badge =
        Element(e, "Badge", row, badges[static_cast<size_t>(i)].c_str(), {0.0f, -0.25f, 0.0f});
    badge->GetComponent<eng::ScreenTexture>()->pixelInset =
        eng::Rect(0.0f, 0.0f, kBadgeSize * k, kBadgeSize * k);
    Text(e, "Title", row, {0.04f, 0.14f, 0.0f}, "", 20, eng::TextAnchor::MiddleLeft);
    Text(e, "Description", row, {0.04f, -0.12f, 0.0f}, "", 14, eng::TextAnchor::MiddleLeft);
    Text(e, "Progress", row, {0.45f, 0.0f, 0.0f}, "", 20, eng::TextAnchor::MiddleRight);
    h->achievementObjects.emplace_back(row);
    h->AchievementsTitle.emplace_back(kAchievementTitles[i]);
    h->AchievementsDescription.emplace_back(kAchievementDescriptions[i]);
  }
  handlerOut = h;
  return popup;
}

// The badge rides 5 units in front of the camera, on an anchor the camera
// carries; the flare template stays out of play.
game::AchievementAnimationScript* BuildUnlockBadge(eng::Engine& e) {
  // The camera has to exist by now. Without one the anchor becomes a scene root at the origin, and
  // the badge no longer follows the view.
  eng::Camera* cam = eng::Camera::main(e);
  if (!cam) e.log().Write("LevelResultPages: no main camera yet, the unlock badge stands at the origin");
  eng::GameObject* anchor = Object(e, "AchievementBadgeAnchor", cam ? cam->gameObject() : nullptr);

  eng::GameObject* badge = Object(e, "AchievementBadge", anchor);
  badge->transform().SetLocalPosition({2.0f, -2.0f, 0.0f});
  // Zero scale keeps the badge invisible while its object stays active, so its script can run.
  badge->transform().SetLocalScale(glm::vec3(0.0f));
  auto* mesh = badge->AddComponent<eng::MeshRenderer>();
  mesh->mesh = eng::PrimitiveType::Box;
  mesh->castShadows = false;
  auto* script = badge->AddComponent<game::AchievementAnimationScript>();
  script->AchievementTexture = AchievementBadgeTextures();

  eng::GameObject* fade =
      Element(e, "AchievementFade", nullptr, "achievement_fade", {0.0f, 0.0f, 12.0f}, 0.0f);
  // Switched off as well as transparent. At z 12 it lies above the achievement list, whose
  // elements use 8 and 9.
  fade->SetActive(false);
  script->mg_FadeObj = fade;

  eng::GameObject* flare = Object(e, "AchievementFlare", nullptr);
  auto* fx = flare->AddComponent<eng::ParticleSystem>();
  fx->startColor = kGold;
  fx->duration = 3.0f;
  // Marked as a template because the script holds it as the source for flares and the object
  // itself must not play in the scene.
  e.MarkTemplate(flare);
  script->_FlareParticle = flare;
  return script;
}

}  // namespace

// Shared by texture registration, the list rows and the badge script, so all three agree on names
// and order.
std::vector<std::string> AchievementBadgeTextures() {
  std::vector<std::string> out;
  for (int i = 1; i <= 10; ++i) out.push_back("achievement_badge_" + std::to_string(i));
  return out;
}

LevelControllerParts BuildLevelController(eng::Engine& e) {
  RegisterTextures(e);
  LevelControllerParts parts;
  eng::GameObject* close = nullptr;
  eng::GameObject* list = BuildAchievementList(e, parts.achievements, close);

  // The fields of the controller are filled only after it is added, here and later in BuildLevel,
  // so this relies on it waking after the build and not inside AddComponent.
  parts.controller = Object(e, "GameplayManager", nullptr)->AddComponent<game::GameplayManager>();
  game::GameplayManager& gm = *parts.controller;

  gm.LevelComplete = BuildLevelCompletePage(e, parts.levelComplete);
  gm.TimeOut = BuildTimeUpPage(e, parts.timeUp);
  // Looks up the main camera, so the caller has to build that camera before calling this function.
  parts.badge = BuildUnlockBadge(e);
  // What the controller hides at start as AchievementUnlockHandler: a holder
  // of its own, so the badge it would otherwise stop stays out of it.
  gm.AchievementUnlockHandler = Object(e, "AchievementUnlockHandler", nullptr);
  gm.AchievementPopUp = list;
  gm.A_closeBtn = close;
  return parts;
}

}  // namespace scenes
