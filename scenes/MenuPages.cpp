#include "scenes/MenuPages.h"

#include <glm/glm.hpp>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TweenPath.h"
#include "engine/ui/ScreenText.h"
#include "engine/ui/ScreenTexture.h"
#include "game/core/ButtonScalingAnimation.h"
#include "game/menu/GoatHeadAnimationHandler.h"
#include "game/menu/GoatMenuHandler.h"
#include "game/menu/GoatSelectionHandler.h"
#include "game/menu/MenuGoatManager.h"
#include "game/menu/MenuPageCameraScript.h"
#include "game/menu/ModeSelectionHandler.h"
#include "game/menu/SwipeHandler.h"
#include "game/menu/SwipeManager.h"
#include "game/menu/ThemeSelectionHandler.h"
#include "scenes/Models.h"
#include "scenes/Palette.h"

namespace scenes {

namespace {

const TextureSpec kTextures[] = {
    {"mp_goat_title_strip", 512, 110, kPanel, ""},
    {"mp_goat_title", 384, 80, kRed, "SELECT GOAT"},
    {"mp_btn_prev", 90, 110, kButton, "<"},
    {"mp_btn_next", 90, 110, kButton, ">"},
    {"mp_btn_back", 72, 60, kRed, "BACK"},
    {"mp_goat_buy_panel", 300, 110, kPanel, ""},
    {"mp_btn_buy", 150, 60, kGreen, "BUY"},
    {"mp_goat_details", 300, 260, kPanel, "DETAILS"},
    {"mp_theme_bg", 1280, 800, kShade, ""},
    {"mp_theme_title", 400, 80, kRed, "SELECT THEME"},
    {"mp_theme_strip", 512, 110, kPanel, ""},
    {"mp_btn_theme_village", 300, 300, kGreen, "VILLAGE"},
    {"mp_btn_theme_city", 300, 300, kBlue, "CITY"},
    {"mp_btn_theme_jungle", 300, 300, kGreen, "JUNGLE"},
    {"mp_theme_lock", 120, 120, kShade, "LOCKED"},
    {"mp_btn_arrow_left", 80, 110, kButton, "<"},
    {"mp_btn_arrow_right", 80, 110, kButton, ">"},
    {"mp_mode_bg", 1280, 800, kShade, ""},
    {"mp_coin_board", 300, 64, kPanel, ""},
    {"mp_mode_title", 400, 80, kRed, "SELECT MODE"},
    {"mp_mode_strip", 512, 110, kPanel, ""},
    {"mp_btn_time_trial", 440, 100, kButton, "TIME TRIAL"},
    {"mp_btn_free_roam", 440, 100, kButton, "FREE ROAM"},
};

// Entry i belongs to goat i + 1, both on its name picture and on its skin. The board row repeats
// the names in its own list.
const char* const kGoatNames[5] = {"BILLY", "NANNY", "RAMBO", "SHADOW", "GOLDIE"};

eng::Resources& Res(eng::Engine& e) { return eng::Resources::Of(e); }

eng::Transform* Under(eng::GameObject* parent) { return parent ? &parent->transform() : nullptr; }

// A screen texture whose pixel rectangle starts at `at` (normalised x, y; z
// the layer) at the texture's pixel size.
eng::GameObject* Element(eng::Engine& e, const std::string& name, eng::GameObject* parent,
                         const std::string& texture, glm::vec3 at) {
  eng::GameObject* o = e.CreateObject(name, Under(parent));
  const eng::Texture* t = Res(e).LoadTexture(texture);
  const float k = UiScale(e);
  float w = (t ? static_cast<float>(t->width) : 64.0f) * k,
        h = (t ? static_cast<float>(t->height) : 64.0f) * k;
  if (t && t->width >= 1280 && t->height >= 800)  // a background covers the whole screen
    w = static_cast<float>(e.screen().width), h = static_cast<float>(e.screen().height);
  eng::ScreenTexture::Add(*o, eng::Rect(0.0f, 0.0f, w, h))->SetTexture(t);
  o->transform().SetLocalPosition(at);
  return o;
}

eng::GameObject* PressButton(eng::Engine& e, const std::string& name, eng::GameObject* parent,
                             const std::string& texture, glm::vec3 at) {
  eng::GameObject* b = Element(e, name, parent, texture, at);
  b->AddComponent<game::ButtonScalingAnimation>();
  return b;
}

// For objects that carry a ScreenTexture, as those from Element do; the component is used without
// a check for null. It changes the alpha and leaves the colour as it is.
void SetAlpha(eng::GameObject* o, float a) { o->GetComponent<eng::ScreenTexture>()->color.w = a; }

eng::GameObject* Text(eng::Engine& e, const std::string& name, eng::GameObject* parent, glm::vec3 at,
                      int fontSize = 28) {
  eng::GameObject* o = e.CreateObject(name, Under(parent));
  o->transform().SetLocalPosition(at);
  auto* t = o->AddComponent<eng::ScreenText>();
  t->fontSize = UiFont(e, fontSize);
  t->anchor = eng::TextAnchor::MiddleCenter;
  t->alignment = eng::TextAlignment::Center;
  return o;
}

// The root stays at the origin, so the local positions of its direct children are screen positions
// as they stand.
eng::GameObject* Page(eng::Engine& e, const char* name) {
  eng::GameObject* p = e.CreateObject(name);
  p->transform().SetPosition(glm::vec3(0.0f));
  return p;
}

// The wallet in the top right corner: a board with the caption "COINS" and
// the count, which the page writes into the text named `name`.
eng::GameObject* CoinBoard(eng::Engine& e, const std::string& name, eng::GameObject* page) {
  eng::GameObject* board = Element(e, name + "Board", page, "mp_coin_board", {0.74f, 0.9f, 4.5f});
  const float k = UiScale(e);
  eng::GameObject* caption = Text(e, name + "Caption", board, {0.0f, 0.0f, 0.1f}, 26);
  auto* c = caption->GetComponent<eng::ScreenText>();
  c->text = "COINS";
  c->pixelOffset = glm::vec2(80.0f, 32.0f) * k;
  eng::GameObject* count = Text(e, name, board, {0.0f, 0.0f, 0.1f});
  count->GetComponent<eng::ScreenText>()->pixelOffset = glm::vec2(220.0f, 32.0f) * k;
  return count;
}

void BuildGoatPage(eng::Engine& e, MenuPagesParts& out) {
  eng::GameObject* page = out.goatPage = Page(e, "mg_GoatSelectionHandler");
  auto* h = out.goatHandler = page->AddComponent<game::GoatSelectionHandler>();
  // Where the entry starts from: titles above the screen, the name below
  // it, the arrows transparent, the back button above.
  h->mg_GoatTitleStrip = Element(e, "mg_GoatTitleStrip", page, "mp_goat_title_strip", {0.3f, 1.3f, 3.0f});
  h->mg_GoatTitle = Element(e, "mg_GoatTitle", page, "mp_goat_title", {0.35f, 1.2f, 4.0f});
  h->mg_PrevButton = out.prevButton =
      PressButton(e, "mg_PrevButton", page, "mp_btn_prev", {0.04f, 0.25f, 2.0f});
  h->mg_NextButton = out.nextButton =
      PressButton(e, "mg_NextButton", page, "mp_btn_next", {0.89f, 0.25f, 2.0f});
  SetAlpha(out.prevButton, 0.0f);
  SetAlpha(out.nextButton, 0.0f);
  for (int i = 0; i < 5; ++i) {
    const std::string tex = "goat_name_" + std::to_string(i + 1);
    Res(e).RegisterTexture(tex, 300, 80, kPanel, kGoatNames[i]);
    out.goatNameTextures.push_back(tex);
  }
  h->mg_GoatName = out.goatName =
      Element(e, "mg_GoatName", page, out.goatNameTextures[0], {0.3f, -0.5f, 0.0f});
  h->mg_BackButton = out.backButton =
      PressButton(e, "mg_BackButton", page, "mp_btn_back", {0.03f, 1.1f, 1.0f});
  h->mg_AvaliablePoints = CoinBoard(e, "mg_GoatAvaliablePoints", page);

  // The buy panel, hidden until a buy by price shows it.
  eng::GameObject* store = Element(e, "mg_StoreBuyButton", page, "mp_goat_buy_panel", {0.05f, 0.14f, 2.0f});
  h->mg_StoreBuyButton = store;
  h->mg_BuyButton = PressButton(e, "mg_BuyButton", store, "mp_btn_buy", {0.08f, 0.15f, 3.0f});
  h->mg_Text = Text(e, "mg_Text", store, {0.2f, 0.24f, 3.0f}, 24);
  store->SetActive(false);

  // One detail panel per goat; only the shown goat's is switched on.
  for (int i = 0; i < 5; ++i) {
    eng::GameObject* d =
        Element(e, "GoatDetails" + std::to_string(i + 1), page, "mp_goat_details", {0.7f, 0.3f, 1.0f});
    d->GetComponent<eng::ScreenTexture>()->SetEnabled(i == 0);
    out.goatDetails[static_cast<size_t>(i)] = d;
  }
  page->SetActive(false);
}

void BuildThemePage(eng::Engine& e, MenuPagesParts& out) {
  eng::GameObject* page = out.themePage = Page(e, "mg_ThemeSelectionHandler");
  auto* h = out.themeHandler = page->AddComponent<game::ThemeSelectionHandler>();
  h->mg_BG = Element(e, "mg_ThemeBG", page, "mp_theme_bg", {0.0f, 0.0f, -1.0f});
  SetAlpha(h->mg_BG.get(), 0.0f);
  h->mg_Title = Element(e, "mg_ThemeTitle", page, "mp_theme_title", {0.335f, 1.25f, 1.0f});
  h->mg_TitleStrip = Element(e, "mg_ThemeTitleStrip", page, "mp_theme_strip", {0.3f, 2.0f, 0.0f});

  // The strip: village and city in view at x = 0, jungle at x = -0.81.
  eng::GameObject* strip = out.themesParent = e.CreateObject("mg_ThemesParent", Under(page));
  strip->transform().SetLocalPosition({0.0f, -1.0f, 0.0f});
  h->mg_ThemesParent = strip;
  h->mg_VillageThemeBtn = out.villageButton =
      PressButton(e, "mg_VillageThemeBtn", strip, "mp_btn_theme_village", {0.22f, 0.3f, 1.0f});
  h->mg_CityThemeBtn = out.cityButton =
      PressButton(e, "mg_CityThemeBtn", strip, "mp_btn_theme_city", {0.55f, 0.3f, 1.0f});
  h->mg_JungleThemeBtn = out.jungleButton =
      PressButton(e, "mg_JungleThemeBtn", strip, "mp_btn_theme_jungle", {1.2f, 0.3f, 1.0f});
  // Lock marks over the city and jungle buttons (they ride with the strip).
  h->mg_CityIndicator = Element(e, "mg_CityIndicator", out.cityButton, "mp_theme_lock", {0.59f, 0.42f, 2.0f});
  h->mg_CityIndicator2 =
      Element(e, "mg_CityIndicator2", out.jungleButton, "mp_theme_lock", {1.24f, 0.42f, 2.0f});
  h->mg_CityIndicator->SetActive(false);
  h->mg_CityIndicator2->SetActive(false);

  h->mg_ThemeBackBtn = out.themeBackButton =
      PressButton(e, "mg_ThemeBackBtn", page, "mp_btn_back", {0.02f, 1.1f, 1.0f});
  h->mg_AvaliablePoints = CoinBoard(e, "mg_ThemeAvaliablePoints", page);
  out.leftArrow = PressButton(e, "mg_LeftArrow", page, "mp_btn_arrow_left", {0.03f, 0.45f, 2.0f});
  out.rightArrow = PressButton(e, "mg_RightArrow", page, "mp_btn_arrow_right", {0.91f, 0.45f, 2.0f});
  page->SetActive(false);
}

void BuildModePage(eng::Engine& e, MenuPagesParts& out) {
  eng::GameObject* page = out.modePage = Page(e, "mg_ModeSeletionHandler");
  auto* h = out.modeHandler = page->AddComponent<game::ModeSelectionHandler>();
  h->mg_BG = Element(e, "mg_ModeBG", page, "mp_mode_bg", {0.0f, 0.0f, -1.0f});
  SetAlpha(h->mg_BG.get(), 0.0f);
  h->mg_Title = Element(e, "mg_ModeTitle", page, "mp_mode_title", {0.336f, 2.0f, 1.2f});
  h->mg_TitleStrip = Element(e, "mg_ModeTitleStrip", page, "mp_mode_strip", {0.3f, 2.0f, 1.0f});
  h->mg_TimeTrailBtn = out.timeTrailButton =
      PressButton(e, "mg_TimeTrailBtn", page, "mp_btn_time_trial", {0.33f, -2.0f, 1.2f});
  h->mg_FreeRoamBtn = out.freeRoamButton =
      PressButton(e, "mg_FreeRoamBtn", page, "mp_btn_free_roam", {0.33f, -2.0f, 1.0f});
  h->mg_BackBTN = out.modeCloseButton =
      PressButton(e, "mg_BackBTN", page, "mp_btn_back", {0.03f, 1.1f, 1.0f});
  h->mg_AvaliablePoints = CoinBoard(e, "mg_ModeAvaliablePoints", page);
  page->SetActive(false);
}

eng::GameObject* Anchor(eng::Engine& e, const char* name, glm::vec3 pos, glm::vec3 euler) {
  eng::GameObject* a = e.CreateObject(name);
  a->transform().SetPosition(pos);
  a->transform().SetEulerAngles(euler);
  return a;
}

// The goat page has to be built first, because its detail panels and arrows are copied from the
// parts list into the camera script here.
void BuildCamera(eng::Engine& e, MenuPagesParts& out) {
  out.menuAnchor = Anchor(e, "mg_MenuPos", {5.0f, 3.2f, 131.0f}, {10.0f, 205.0f, 0.0f});
  out.goatAnchor = Anchor(e, "mg_GoatSelectonStartPos", {0.0f, 2.0f, 123.29f}, {8.0f, 180.0f, 0.0f});

  eng::GameObject* cam = e.FindIncludingInactive("Main Camera");
  // A main camera that already exists is reused, even when it is inactive. An object of that name
  // without a Camera component doesn't count, and a new one is made. Tag, background colour and
  // listener are set on a new camera only.
  if (!cam || !cam->GetComponent<eng::Camera>()) {
    cam = e.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<eng::Camera>()->backgroundColor = {0.55f, 0.75f, 0.95f, 1.0f};
    cam->AddComponent<eng::AudioListener>();
  }
  out.camera = cam;
  // A reused camera is moved as well, so the menu opens on the anchor's view in both cases.
  cam->transform().SetPosition(out.menuAnchor->transform().position());
  cam->transform().SetRotation(out.menuAnchor->transform().rotation());
  // The camera's own gentle sway over the main menu.
  auto* sway = cam->AddComponent<eng::Animation>();
  sway->clip = eng::AnimationClip::Make("MenuCameraSway", 6.0f, eng::WrapMode::Loop);

  auto* script = out.cameraScript = cam->AddComponent<game::MenuPageCameraScript>();
  script->mg_MenuPos = out.menuAnchor;
  script->mg_GoatSelectonStartPos = out.goatAnchor;
  for (size_t i = 0; i < 5; ++i) script->mg_HorseDetails[i] = out.goatDetails[i];
  // These are the goat page's arrows. The theme page has its own pair, which goes to the menu
  // controller as mg_LeftArrow and mg_RightArrow.
  script->leftArrow = out.prevButton;
  script->rightArrow = out.nextButton;
}

void BuildGoats(eng::Engine& e, MenuPagesParts& out) {
  const float idleLength[4] = {2.0f, 1.6f, 2.4f, 1.3f};
  const char* idleName[4] = {"Idle1", "Idle2", "Eat", "Roar"};
  for (int i = 0; i < 5; ++i) {
    const int n = i + 1;
    // Each goat stands a little way in front of its camera stop.
    const glm::vec3 stand(0.0f, 0.0f, out.cameraScript->campos[static_cast<size_t>(i)] - 8.0f);
    eng::GameObject* g = e.CreateObject("MenuGoat" + std::to_string(n));
    g->transform().SetPosition(stand);
    // The skin's holder stays on the goat itself; what shows is the goat built below it.
    auto* body = g->AddComponent<eng::MeshRenderer>();
    body->mesh = eng::PrimitiveType::Capsule;
    body->SetEnabled(false);
    const std::string tex = "MenuGoatSkin" + std::to_string(n);
    Res(e).RegisterTexture(tex, 256, 256, GoatCoat(n), kGoatNames[i]);
    const BeastShape shape = ShapeOf(Beast::Goat, 1.3f);
    BeastLook look;
    look.coat = GoatCoat(n);
    look.skin = tex;
    look.accent = {0.35f, 0.3f, 0.25f, 1};
    BuildBeast(e, g, Beast::Goat, shape, look);

    auto* clips = g->AddComponent<eng::Animation>();
    clips->playAutomatically = false;
    for (int k = 0; k < 4; ++k)
      clips->AddClip(BeastClip(idleName[k], idleLength[k], eng::WrapMode::Once, shape));
    clips->AddClip(BeastClip("Walk", 1.0f, eng::WrapMode::Loop, shape));

    auto* m = g->AddComponent<game::MenuGoatManager>();
    m->mi_GoatID = n;
    m->m_Animtion = clips;
    m->idleAnimation1 = "Idle1";
    m->idleAnimation2 = "Idle2";
    m->eatAnimtion = "Eat";
    m->roarAniamtion = "Roar";
    m->walkAniamtion = "Walk";
    m->mf_Idle1Speed = 1.0f;
    m->mf_Idle2Speed = 1.0f;
    m->mf_EatSpeed = 0.9f;
    m->mf_RoarSpeed = 1.2f;
    m->mf_GoatWalkSpeed = 1.0f;
    m->_mat = body;
    m->_tex = tex;
    out.goats[static_cast<size_t>(i)] = g;

    // Two walks per goat, one out to either side, both back to its stand.
    for (int side = 1; side <= 2; ++side) {
      const float s = side == 1 ? -1.0f : 1.0f;
      eng::GameObject* p = e.CreateObject(game::MenuGoatManager::PathName(n, side));
      auto* path = p->AddComponent<eng::TweenPath>();
      path->pathName = p->name();
      path->nodes = {stand, stand + glm::vec3(1.5f * s, 0.0f, 0.8f), stand + glm::vec3(3.0f * s, 0.0f, -0.5f),
                     stand + glm::vec3(1.5f * s, 0.0f, -1.6f), stand};
    }
  }
}

// One number drives the head: IdelNo 0 to 5 picks an idle, 10 leads to GoOut and 100 to ComeIn.
// The transitions start from any state, so no number depends on the one before it. A number
// without a match, such as 7, starts no transition.
void BuildGoatHead(eng::Engine& e, MenuPagesParts& out) {
  eng::GameObject* head = out.goatHead = e.CreateObject("GoatHead");
  head->transform().SetPosition({-3.0f, 1.5f, 126.0f});
  head->AddComponent<eng::MeshRenderer>()->mesh = eng::PrimitiveType::Sphere;
  auto ctl = std::make_shared<eng::AnimatorController>();
  ctl->name = "GoatHead";
  ctl->AddParameter("IdelNo", eng::AnimatorParameterType::Int);
  for (int k = 0; k <= 5; ++k) {
    const std::string state = "Idle" + std::to_string(k);
    ctl->AddState(state, 1.5f, true);
    ctl->AddAnyStateTransition(state).Equals("IdelNo", static_cast<float>(k)).Duration(0.2f);
  }
  ctl->AddState("GoOut", 0.5f, false);
  ctl->AddAnyStateTransition("GoOut").Equals("IdelNo", 10.0f).Duration(0.1f);
  ctl->AddState("ComeIn", 0.5f, false);
  ctl->AddAnyStateTransition("ComeIn").Equals("IdelNo", 100.0f).Duration(0.1f);
  head->AddComponent<eng::Animator>()->SetController(ctl);
  head->AddComponent<game::GoatHeadAnimationHandler>();
}

// A row of boards along the back of the set, behind the goats, that the
// player drags sideways. The cameras look along -z, where world +x is the
// screen's left, so the row is laid out toward -x (minX above maxX): a drag
// to the left brings the boards on the right into view. Three boards stand in
// view at a time, 20 units apart around the set's middle.
void BuildBoardCarousel(eng::Engine& e, MenuPagesParts& out) {
  const char* labels[kCarouselBoards] = {"VILLAGE", "CITY",  "JUNGLE", "BILLY",
                                         "NANNY",   "RAMBO", "SHADOW", "GOLDIE"};
  const glm::vec4 colors[3] = {kGreen, kBlue, kRed};
  constexpr float kSpacing = 20.0f, kFirstX = 20.0f;
  std::vector<eng::GameObject*> boards;
  for (int i = 0; i < kCarouselBoards; ++i) {
    const std::string tex = "MenuBoard" + std::to_string(i + 1);
    Res(e).RegisterTexture(tex, 256, 144, colors[i % 3], labels[i]);
    eng::GameObject* b = e.CreateObject(tex);
    // The boards stand at x = 20, 0, -20 and on to -120. They are 14 wide and 20 apart, which
    // leaves a gap of 6.
    b->transform().SetPosition({kFirstX - kSpacing * static_cast<float>(i), 3.2f, 88.0f});
    b->transform().SetLocalScale({14.0f, 5.0f, 0.3f});
    auto* r = b->AddComponent<eng::MeshRenderer>();
    r->mesh = eng::PrimitiveType::Box;
    r->texture = tex;
    boards.push_back(b);
  }
  // The x of the sixth of eight boards, 20 - 20 * 5 = -80. Shifting the row by 100 brings that
  // board to x = 20, where the first one began, so the last three fill the view. The 3 is the
  // number of boards in view.
  const float lastX = kFirstX - kSpacing * static_cast<float>(kCarouselBoards - 3);
  out.carousel = BuildSwipeCarousel(e, boards, kFirstX, lastX);
  out.carouselBoards = boards;
}

}  // namespace

MenuPagesParts BuildMenuPagesAndScenery(eng::Engine& engine) {
  eng::Resources& res = Res(engine);
  for (const TextureSpec& t : kTextures) res.RegisterTexture(t.name, t.width, t.height, t.color, t.label);
  MenuPagesParts out;
  BuildGoatPage(engine, out);
  BuildThemePage(engine, out);
  BuildModePage(engine, out);
  BuildCamera(engine, out);
  BuildGoats(engine, out);
  BuildGoatHead(engine, out);
  BuildBoardCarousel(engine, out);
  return out;
}

// Copies references and creates nothing, so the parts have to be complete by now. Prev and Next
// come from the goat page, Left and Right from the theme page; mixing them up would tie the
// controller to the wrong page's arrows.
void WireMenuController(game::GoatMenuHandler& menu, const MenuPagesParts& p) {
  menu.mg_GoatSelectionHandler = p.goatPage;
  menu.mg_ThemeSelectionHandler = p.themePage;
  menu.mg_ModeSeletionHandler = p.modePage;
  menu.mg_MenuPagePos = p.menuAnchor;
  menu.mg_PrevButton = p.prevButton;
  menu.mg_NextButton = p.nextButton;
  menu.mg_LeftArrow = p.leftArrow;
  menu.mg_RightArrow = p.rightArrow;
  menu.mg_ThemesParent = p.themesParent;
  menu.mg_JungleThemeButton = p.jungleButton;
  menu.mg_VillageThemeButton = p.villageButton;
  menu.mg_CityThemeButton = p.cityButton;
  menu.mg_ThemeBackButton = p.themeBackButton;
  menu.mg_FreeRoamButton = p.freeRoamButton;
  menu.mg_TimeTrailButton = p.timeTrailButton;
  menu.mg_ModeSelectionCloseButton = p.modeCloseButton;
  // The controller takes the texture component and not the object, so the check lets a missing
  // goat name become null.
  menu.mg_GoatName = p.goatName ? p.goatName->GetComponent<eng::ScreenTexture>() : nullptr;
  menu.mArr_GoatNameTexture = p.goatNameTextures;
}

// The limits go to the manager as given, and minX may be the larger one: BuildBoardCarousel passes
// 20 and -80 because its row runs toward -x. The items keep the order of the list.
game::SwipeManager* BuildSwipeCarousel(eng::Engine& engine, const std::vector<eng::GameObject*>& items,
                                       float minX, float maxX) {
  eng::GameObject* o = engine.CreateObject("SwipeCarousel");
  o->AddComponent<game::SwipeHandler>();
  auto* m = o->AddComponent<game::SwipeManager>();
  for (eng::GameObject* item : items) m->obj.emplace_back(item);
  m->minXPos = minX;
  m->maxXPos = maxX;
  return m;
}

}  // namespace scenes
