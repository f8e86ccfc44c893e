#include "game/horse_menus/HorseSelectionTween.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/ScreenTexture.h"
#include "game/core/OlderHandOff.h"
#include "game/horse_menus/HorseTweens.h"
#include "game/horse_menus/characterSelTween.h"

namespace game {

namespace {

using horse_tweens::Step;
using T = HorseSelectionTween;

constexpr const char* kBoardEase = "easeOutQuint";
constexpr float kBoardTime = 0.5f;
constexpr float kReferenceWidth = 1280.0f;
constexpr glm::vec3 kRestPoint{61.0f, -2.2f, -15.0f};
constexpr glm::vec3 kRunOffPoint{61.0f, -2.2f, -35.0f};
constexpr float kRecycleZ = -30.0f;
constexpr float kLockSeconds = 3.0f;
constexpr glm::vec2 kTitleIn{0.5632548f, 0.5786686f};
constexpr glm::vec2 kTitleOut{1.07f, 0.5786686f};

// Every element the menu finds by name at its start, in the order it sizes
// them; a title is named by its horse number instead of a field.
struct Named {
  const char* name;
  T::Element field;  // null for a horse title
  int title;         // 1 to 6 for "Horse<n>GUI"
};
constexpr Named kElements[] = {
    {"3d", &T::Text3d, 0},
    {"acchivements", &T::acchivements, 0},
    {"horseTitle", &T::horseTitle, 0},
    {"leaderboards", &T::leaderboards, 0},
    {"Menuplay", &T::Menuplay, 0},
    {"menuRun", &T::menuRun, 0},
    {"MenuSetting", &T::MenuSetting, 0},
    {"menuStick", &T::menuStick, 0},
    {"moregames", &T::moregames, 0},
    {"oTitle", &T::oTitle, 0},
    {"Horse1GUI", nullptr, 1},
    {"Horse2GUI", nullptr, 2},
    {"Horse3GUI", nullptr, 3},
    {"Horse4GUI", nullptr, 4},
    {"Horse5GUI", nullptr, 5},
    {"Horse6GUI", nullptr, 6},
    {"previous", &T::previous, 0},
    {"next", &T::next, 0},
    {"selectHorseBoard", &T::selectHorseBoard, 0},
    {"SelectionHome", &T::SelectionHome, 0},
    {"Selectionplay", &T::Selectionplay, 0},
    {"SettingsHome", &T::SettingsHome, 0},
    {"SettingsBoard", &T::SettingsBoard, 0},
    {"settingTitle", &T::settingTitle, 0},
    {"soundOn", &T::soundOn, 0},
    {"moregamesSett", &T::moregamesSett, 0},
};

// A board element's move: where it enters and leaves, and after how long.
struct BoardMove {
  T::Element field;
  glm::vec2 entry;
  float firstDelay;  // the main board's first entry (other boards: the entry)
  float laterDelay;  // the main board's later entries
  glm::vec2 exit;
  float exitDelay;
};

constexpr BoardMove kMainBoard[] = {
    {&T::horseTitle, {0.25f, 0.7299995f}, 0.2f, 1.2f, {0.25f, 1.3f}, 0.2f},
    {&T::menuRun, {0.46f, 0.59f}, 0.3f, 1.3f, {-0.46f, 0.59f}, 0.3f},
    {&T::oTitle, {0.323f, 0.7f}, 0.4f, 1.4f, {0.323f, 0.7f}, 0.4f},
    {&T::Text3d, {0.68f, 0.6f}, 0.5f, 1.5f, {1.28f, 0.6f}, 0.5f},
    {&T::acchivements, {0.07000017f, 0.8700008f}, 0.6f, 1.6f, {0.07000017f, 1.05f}, 0.6f},
    {&T::leaderboards, {0.0f, 0.8700008f}, 0.7f, 1.7f, {0.0f, 1.05f}, 0.7f},
    {&T::MenuSetting, {0.015f, 0.0f}, 0.8f, 1.8f, {0.015f, -0.48f}, 0.8f},
    {&T::menuStick, {0.84f, 0.0f}, 0.9f, 1.9f, {0.84f, -1.21f}, 1.2f},
    {&T::Menuplay, {0.8000002f, 0.2600002f}, 1.0f, 2.0f, {0.8000002f, -0.59f}, 1.1f},
    {&T::moregames, {0.89f, 0.14f}, 1.2f, 2.2f, {0.89f, -0.22f}, 1.0f},
};

// The horse-select board without its titles (they move on their own).
constexpr BoardMove kSelectBoard[] = {
    {&T::selectHorseBoard, {0.1832552f, 0.7786674f}, 1.4f, 1.4f, {0.1832552f, 0.99f}, 0.1f},
    {&T::next, {0.9012551f, 0.01866913f}, 1.7f, 1.7f, {0.9012551f, -0.13f}, 0.6f},
    {&T::previous, {0.01866913f, 0.01866913f}, 1.9f, 1.9f, {-0.13f, -0.13f}, 0.7f},
    {&T::Selectionplay, {0.44f, 0.02000046f}, 1.9f, 1.9f, {0.44f, -0.49f}, 0.9f},  // on the screen, by Home
    {&T::SelectionHome, {0.599f, 0.02000046f}, 2.0f, 2.0f, {0.599f, -0.49f}, 1.0f},
};
constexpr float kTitleEntryDelay = 1.5f, kTitleExitDelay = 0.3f;

constexpr BoardMove kSettingsBoard[] = {
    {&T::SettingsBoard, {0.08999968f, 0.05000114f}, 1.2f, 1.2f, {0.08999968f, 1.1f}, 0.8f},
    {&T::settingTitle, {0.4499998f, 0.6700001f}, 1.4f, 1.4f, {1.08f, 0.92f}, 0.2f},
    {&T::SettingsHome, {0.2599998f, 0.02000046f}, 1.5f, 1.5f, {0.2599998f, -0.33f}, 0.3f},
    {&T::moregamesSett, {0.4299998f, 0.02000046f}, 1.7f, 1.7f, {0.4299998f, -0.33f}, 0.5f},
    {&T::soundOn, {0.5999999f, 0.02000046f}, 1.9f, 1.9f, {0.5999999f, -0.33f}, 0.6f},
};

// Press feedback, in test order, and the release order of the scale reset.
struct Press {
  T::Element field;
  glm::vec2 scale;
};
constexpr Press kPressScales[] = {
    {&T::Menuplay, {-0.05f, -0.08f}},      {&T::leaderboards, {-0.02f, -0.03f}},
    {&T::acchivements, {-0.02f, -0.03f}},  {&T::MenuSetting, {-0.02f, -0.03f}},
    {&T::next, {-0.02f, -0.03f}},          {&T::previous, {-0.02f, -0.03f}},
    {&T::Selectionplay, {-0.02f, -0.03f}}, {&T::SelectionHome, {-0.02f, -0.03f}},
    {&T::SettingsHome, {-0.02f, -0.03f}},
};
constexpr T::Element kScaleResetOrder[] = {&T::Menuplay,      &T::leaderboards, &T::MenuSetting,
                                           &T::next,          &T::previous,     &T::Selectionplay,
                                           &T::SelectionHome, &T::SettingsHome, &T::acchivements};

enum class Action {
  Play,
  Achievements,
  Leaderboards,
  Settings,
  Next,
  Previous,
  SelectionPlay,
  SelectionHome,
  SettingsHome
};
struct Release {
  T::Element field;
  Action action;
  const char* logLine;  // null: none
};
constexpr Release kReleases[] = {
    {&T::Menuplay, Action::Play, "menu Play"},
    {&T::acchivements, Action::Achievements, "menu acchivements"},
    {&T::leaderboards, Action::Leaderboards, "menu leaderboards"},
    {&T::MenuSetting, Action::Settings, "menu MenuSetting"},
    {&T::next, Action::Next, "next.........................."},
    {&T::previous, Action::Previous, "previous"},
    {&T::Selectionplay, Action::SelectionPlay, nullptr},
    {&T::SelectionHome, Action::SelectionHome, nullptr},
    {&T::SettingsHome, Action::SettingsHome, "SettingsHome"},
};

Step Board(float delay) { return Step{kBoardTime, delay, kBoardEase, eng::Axis::XY, false, {}, nullptr}; }
Step Quint(float time, float delay) {
  return Step{time, delay, kBoardEase, eng::Axis::All, false, {}, nullptr};
}
// The horse runs: keys x, y, z and a time, no ease type.
Step Run(float time) { return Step{time, 0.0f, nullptr, eng::Axis::All, false, {}, nullptr}; }
glm::vec3 At(glm::vec2 p) { return {p.x, p.y, 0.0f}; }

}  // namespace

void HorseSelectionTween::Describe(eng::TypeInfo<HorseSelectionTween>& t) {
  t.Method("makeHorseRunFun", &T::makeHorseRunFun);
  t.Method("makeRunFalse", &T::makeRunFalse);
  t.Method("menuTweenINFirst", &T::menuTweenINFirst);
  t.Method("menuTweenIN", &T::menuTweenIN);
  t.Method("menuTweenOUT", &T::menuTweenOUT);
  t.Method("selectHorseIN", &T::selectHorseIN);
  t.Method("selectHorseOUT", &T::selectHorseOUT);
  t.Method("SettingsTweenIN", &T::SettingsTweenIN);
  t.Method("SettingsTweenOUT", &T::SettingsTweenOUT);
  t.Method("zfun", &T::zfun);
}

void HorseSelectionTween::Start() {
  log().Write(".........................");
  makeHorseRun = false;
  Invoke("makeHorseRunFun", kLockSeconds);
  horseIndex = 1;
  for (int n = 1; n <= kHorses; ++n)
    if (!horse[static_cast<size_t>(n - 1)])
      log().Write("HorseSelectionTween: horse" + std::to_string(n) + " is missing");
  horse_tweens::MoveTo(horse[0], kRestPoint, Run(3.0f));

  if (horsesArray.size() != kHorses)
    log().Write("HorseSelectionTween: horsesArray holds " + std::to_string(horsesArray.size()) +
                " horses, 6 expected");
  for (size_t n = 0; n < animatHorse.size(); ++n) {
    eng::GameObject* h = n < horsesArray.size() ? horsesArray[n].get() : nullptr;
    animatHorse[n] = h ? h->GetComponent<eng::Animator>() : nullptr;
    if (h && !animatHorse[n])
      log().Write("HorseSelectionTween: horse " + std::to_string(n + 1) + " has no animation controller");
  }
  FindAndSize();
  menuTweenINFirst();
}

void HorseSelectionTween::FindAndSize() {
  for (const Named& e : kElements) {
    eng::GameObject* obj = engine().Find(e.name);
    if (!obj) log().Write(std::string("HorseSelectionTween: no element '") + e.name + "' in the scene");
    eng::Ref<eng::GameObject>& field = e.field ? this->*(e.field) : Title(e.title);
    field = obj;
    if (obj) SizeElement(*obj);
    if (e.field == &T::previous) horse_tweens::FadeTo(previous, 0.1f, Quint(4.0f, 0.1f));
  }
}

void HorseSelectionTween::SizeElement(eng::GameObject& obj) {
  auto* tex = obj.GetComponent<eng::ScreenTexture>();
  if (!tex) {
    log().Write("HorseSelectionTween: '" + obj.name() + "' is not a screen texture");
    return;
  }
  const float w = tex->pixelInset.width, h = tex->pixelInset.height;
  if (!(w > 0.0f && h > 0.0f)) {
    log().Write("HorseSelectionTween: '" + obj.name() + "' has an empty pixel rectangle");
    return;
  }
  const float W = static_cast<float>(screen().width);
  xfun(w, h);
  xdashfun(w, kReferenceWidth, 480.0f);
  ydashfun(480.0f, xdashval);
  zfun();
  tex->pixelInset = eng::Rect(0.0f, 0.0f, W / ydashval, W / zval);
}

void HorseSelectionTween::Update() {
  const glm::vec2 pointer = input().mousePosition();
  buttonClickFun(pointer);
  buttonClickFunDown(pointer);
  for (eng::Ref<eng::GameObject>& h : horse)
    if (eng::GameObject* o = h.get(); o && o->transform().position().z <= kRecycleZ)
      o->transform().SetPosition(horseStartPos);
}

void HorseSelectionTween::buttonClickFunDown(glm::vec2 positions) {
  if (!input().GetMouseButtonDown(0)) return;
  for (const Press& p : kPressScales)
    if (horse_tweens::Contains(this->*(p.field), positions))
      horse_tweens::ScaleTo(this->*(p.field), {p.scale.x, p.scale.y, 0.0f},
                            Step{0.1f, 0.0f, kBoardEase, eng::Axis::XY, false, {}, nullptr});
}

void HorseSelectionTween::buttonClickFun(glm::vec2 position) {
  if (!input().GetMouseButtonUp(0)) return;
  for (const Release& r : kReleases) {
    if (!horse_tweens::Contains(this->*(r.field), position)) continue;
    if (r.logLine && r.action != Action::Next && r.action != Action::Previous) log().Write(r.logLine);
    switch (r.action) {
      case Action::Play:
        menuTweenOUT();
        selectHorseIN();
        if (horseIndex >= 1 && horseIndex <= kHorses)
          characterSelTween::charSelected = "Player" + std::to_string(horseIndex);
        break;
      case Action::Settings:
        menuTweenOUT();
        SettingsTweenIN();
        break;
      case Action::Next:
      case Action::Previous:
        if (makeHorseRun) CarouselStep(r.action == Action::Next);
        break;
      case Action::SelectionPlay:
        OlderHandOff(engine(), "Game");
        break;
      case Action::SelectionHome:
        selectHorseOUT();
        menuTweenIN();
        break;
      case Action::SettingsHome:
        SettingsTweenOUT();
        menuTweenIN();
        break;
      case Action::Achievements:
      case Action::Leaderboards:
        break;
    }
  }
  for (T::Element f : kScaleResetOrder)
    horse_tweens::ScaleTo(this->*f, glm::vec3(0.0f),
                          Step{0.1f, 0.0f, kBoardEase, eng::Axis::XY, false, {}, nullptr});
}

void HorseSelectionTween::CarouselStep(bool forward) {
  horse_tweens::FadeTo(forward ? previous : next, 1.0f, Quint(4.0f, 0.1f));
  log().Write(forward ? "next.........................." : "previous");
  Invoke("makeHorseRunFun", kLockSeconds);
  makeHorseRun = false;
  if (forward ? horseIndex > 5 : horseIndex <= 1) return;
  const int j = horseIndex;
  horseIndex = forward ? j + 1 : j - 1;
  const int k = horseIndex;
  for (int n = 1; n <= kHorses; ++n)
    if (n != k) horse_tweens::MoveTo(Title(n), At(kTitleOut), Board(0.3f));
  horse_tweens::MoveTo(Title(k), At(kTitleIn), Board(1.5f));
  eng::Ref<eng::GameObject>& in = horse[static_cast<size_t>(k - 1)];
  eng::Ref<eng::GameObject>& out = horse[static_cast<size_t>(j - 1)];
  if (eng::GameObject* o = in.get()) o->transform().SetPosition(horseStartPos);
  horse_tweens::MoveTo(out, kRunOffPoint, Run(3.0f));
  horse_tweens::MoveTo(in, kRestPoint, Run(2.0f));
  for (int n : {j, k})
    if (eng::Animator* a = animatHorse[static_cast<size_t>(n - 1)].get()) a->SetBool("run", true);
  Invoke("makeRunFalse", 0.1f);
  if (forward && k == kHorses) horse_tweens::FadeTo(next, 0.1f, Quint(1.0f, 0.1f));
  if (!forward && k == 1) horse_tweens::FadeTo(previous, 0.1f, Quint(4.0f, 0.1f));
}

void HorseSelectionTween::makeHorseRunFun() { makeHorseRun = true; }

void HorseSelectionTween::makeRunFalse() {
  for (eng::Ref<eng::Animator>& a : animatHorse)
    if (eng::Animator* anim = a.get()) anim->SetBool("run", false);
}

// ------------------------------------------------------------------ boards

void HorseSelectionTween::menuTweenINFirst() { MenuEntry(true); }
void HorseSelectionTween::menuTweenIN() { MenuEntry(false); }

void HorseSelectionTween::MenuEntry(bool first) {
  for (const BoardMove& m : kMainBoard)
    horse_tweens::MoveTo(this->*(m.field), At(m.entry), Board(first ? m.firstDelay : m.laterDelay));
  const float d = first ? 0.1f : 1.1f;
  horse_tweens::FadeTo(oTitle, 1.0f, Quint(6.0f, d));
  horse_tweens::ScaleTo(oTitle, glm::vec3(0.0f),
                        Step{0.3f, d, kBoardEase, eng::Axis::XY, false, {}, nullptr});
}

void HorseSelectionTween::menuTweenOUT() {
  for (const BoardMove& m : kMainBoard)
    if (m.field != &T::oTitle) horse_tweens::MoveTo(this->*(m.field), At(m.exit), Board(m.exitDelay));
  horse_tweens::FadeTo(oTitle, 0.0f, Quint(0.8f, 0.1f));
}

void HorseSelectionTween::selectHorseIN() {
  horse_tweens::MoveTo(selectHorseBoard, At(kSelectBoard[0].entry), Board(kSelectBoard[0].firstDelay));
  const bool shown = horseIndex >= 1 && horseIndex <= kHorses;
  if (shown) {
    horse_tweens::MoveTo(Title(horseIndex), At(kTitleIn), Board(kTitleEntryDelay));
    horse_tweens::FadeTo(previous, horseIndex == 1 ? 0.1f : 1.0f, Quint(4.0f, 0.1f));
    horse_tweens::FadeTo(next, horseIndex == kHorses ? 0.1f : 1.0f, Quint(4.0f, 0.1f));
  }
  for (size_t i = 1; i < std::size(kSelectBoard); ++i)
    horse_tweens::MoveTo(this->*(kSelectBoard[i].field), At(kSelectBoard[i].entry),
                         Board(kSelectBoard[i].firstDelay));
}

void HorseSelectionTween::selectHorseOUT() {
  horse_tweens::MoveTo(selectHorseBoard, At(kSelectBoard[0].exit), Board(kSelectBoard[0].exitDelay));
  for (int n = 1; n <= kHorses; ++n) horse_tweens::MoveTo(Title(n), At(kTitleOut), Board(kTitleExitDelay));
  for (size_t i = 1; i < std::size(kSelectBoard); ++i)
    horse_tweens::MoveTo(this->*(kSelectBoard[i].field), At(kSelectBoard[i].exit),
                         Board(kSelectBoard[i].exitDelay));
}

void HorseSelectionTween::SettingsTweenIN() {
  for (const BoardMove& m : kSettingsBoard)
    horse_tweens::MoveTo(this->*(m.field), At(m.entry), Board(m.firstDelay));
}

void HorseSelectionTween::SettingsTweenOUT() {
  for (const BoardMove& m : kSettingsBoard)
    horse_tweens::MoveTo(this->*(m.field), At(m.exit), Board(m.exitDelay));
}

// ------------------------------------------------------------------ sizing

void HorseSelectionTween::buttoncalculations(float buttonwidth, float buttonheight, float pageres,
                                             float minscreen) {
  xdashval = buttonwidth * minscreen / pageres;
  ydashval = minscreen / xdashval;
  xval = buttonwidth / buttonheight;
  zval = ydashval * xval;
}

void HorseSelectionTween::xfun(float buttonwidth, float buttonheight) { xval = buttonwidth / buttonheight; }

void HorseSelectionTween::xdashfun(float buttonwidth, float pageres, float minscreen) {
  xdashval = buttonwidth * minscreen / pageres;
}

void HorseSelectionTween::ydashfun(float minscreen, float xdash) { ydashval = minscreen / xdash; }

void HorseSelectionTween::zfun() { zval = ydashval * xval; }

}  // namespace game
