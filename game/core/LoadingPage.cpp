#include "game/core/LoadingPage.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/fx/Light.h"
#include "engine/resources/Resources.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalVariables.h"
#include "game/core/ScaleController.h"
#include "game/core/World.h"
#include "game/menu/GoatMenuHandler.h"

namespace game {

namespace {

bool Alive(const LoadingPage* p) { return p && !p->destroyMarked() && !p->gameObject()->destroyMarked(); }

// Reference-pixel layout of the bar (origin top left).
constexpr eng::Rect kFrameRect{441, 482, 450, 480};
constexpr float kFillX = 463, kFillY = 700, kFillWidth = 402, kFillHeight = 37;
constexpr float kLabelX = 604, kLabelY = 485, kLabelSize = 100;
// Each frame closes this fraction of the remaining gap per second of frame time.
constexpr float kFillRate = 0.8f;

}  // namespace

LoadingPage* LoadingPage::Instance() {
  if (LoadingPage* p = _instance.get(); Alive(p)) return p;
  eng::Engine* world = World();
  _instance = world ? world->FindObjectOfType<LoadingPage>() : nullptr;
  return _instance.get();
}

void LoadingPage::Awake() {
  LoadingPage* earlier = _instance.get();
  if (Alive(earlier) && earlier != this) {
    // A later visit to the loading scene while the earlier overlay is still
    // on screen: that one has made its load already, so it starts over for
    // the new target instead of leaving the player in the loading scene.
    log().Write("LoadingPage: an overlay is already running; it restarts for '" +
                GlobalVariables::g_sSceneToBeLoaded + "'");
    // Back in the loading scene it is lit as at its first start, until the
    // new target wakes and switches its light off.
    if (eng::Light* light = earlier->dLight ? earlier->dLight->GetComponent<eng::Light>() : nullptr)
      light->SetEnabled(true);
    earlier->Begin();
    engine().Destroy(gameObject());
    return;
  }
  engine().DontDestroyOnLoad(gameObject());
  _instance = this;
  AdoptOwnLight();
}

void LoadingPage::Start() { Begin(); }

void LoadingPage::Begin() {
  StopAllCoroutines();
  SetLoadingFlag(true);
  progress = 0.0f;
  proStatus = 0;
  endProgress = 1.0f;
  isProgressBar = false;
  StartCoroutine(ProgressBarHandler(random().Range(0, static_cast<int>(waitTime.size()))));
}

eng::Routine LoadingPage::ProgressBarHandler(int rNumber) {
  isProgressBar = true;
  const int r = std::clamp(rNumber, 0, static_cast<int>(waitTime.size()) - 1);
  co_await eng::WaitForSeconds(waitTime[static_cast<size_t>(r)]);
  isProgressBar = false;
  ChangeScene();
  co_await eng::WaitForNextFrame();
  isProgressBar = true;
}

void LoadingPage::Update() {
  if (!isProgressBar) return;
  progress += (endProgress - progress) * std::min(1.0f, time().deltaTime() * kFillRate);
  if (proStatus >= 100) CloseLoadingPage();
}

int LoadingPage::Percent(float fill) {
  const float shown = std::nearbyint(fill * 100.0f);  // the default rounding: nearest, halves to even
  return static_cast<int>(std::clamp(shown, -32768.0f, 32767.0f));
}

void LoadingPage::OnGUI() {
  // The percentage first: closing waits for it, whatever can be drawn.
  const float raw = std::nearbyint(progress * 100.0f);
  proStatus = Percent(progress);
  if (static_cast<float>(proStatus) != raw)
    log().Write("LoadingPage: percentage " + std::to_string(raw) + " clamped to " +
                std::to_string(proStatus));

  // Without the bar's frame nothing is drawn; the bar still fills and closes.
  if (!LoadingBar[0]) return;
  ScaleController::setGUIScale(engine());
  eng::GuiService& gui = eng::GuiService::Of(engine());
  gui.DrawTexture(kFrameRect, LoadingBar[0]);
  if (LoadingBar[1]) {
    // The fill is cut at the progress fraction, not stretched.
    gui.BeginGroup(eng::Rect(kFillX, kFillY, progress * kFillWidth, kFillHeight));
    gui.DrawTexture(eng::Rect(0, 0, kFillWidth, kFillHeight), LoadingBar[1]);
    gui.EndGroup();
  }
  gui.Label(eng::Rect(static_cast<float>(xpos) + kLabelX, static_cast<float>(ypos) + kLabelY, kLabelSize,
                      kLabelSize),
            std::to_string(proStatus) + "%", fontStyle);
}

void LoadingPage::OnDestroy() {
  if (_instance.get() == this) _instance.reset();
}

void LoadingPage::DisableDirectionLight() {
  eng::Light* light = dLight ? dLight->GetComponent<eng::Light>() : nullptr;
  if (!light) {
    log().Write("LoadingPage: no directional light to switch off");
    return;
  }
  light->SetEnabled(false);
}

void LoadingPage::ChangeScene() {
  log().Write("LoadingPage: loading '" + GlobalVariables::g_sSceneToBeLoaded + "'");
  engine().LoadScene(GlobalVariables::g_sSceneToBeLoaded);
}

void LoadingPage::CloseLoadingPage() {
  RequestToLoad(GlobalVariables::g_sSceneToBeLoaded);
  engine().Destroy(gameObject());
}

void LoadingPage::RequestToLoad(std::string _level) {
  if (_level == "GoatSelectionScene") {
    if (GoatMenuHandler* menu = GoatMenuHandler::Instance())
      menu->GoatMenuScene();
    else
      log().Write("LoadingPage: no menu controller to tell that loading is over");
  }
  SetLoadingFlag(false);
}

void LoadingPage::SetLoadingFlag(bool on) {
  if (GameManager* gm = GameManager::Instance())
    gm->isLoadingPageEnable = on;
  else
    log().Write(std::string("LoadingPage: no GameManager for isLoadingPageEnable = ") +
                (on ? "true" : "false"));
}

// A copy made from a template still points at the template's light object:
// take the object at the same place in this overlay instead.
void LoadingPage::AdoptOwnLight() {
  eng::GameObject* light = dLight.get();
  if (!light) return;
  eng::Transform* mine = transform()->root();
  if (light->transform().root() == mine) return;
  std::vector<std::string> names;
  for (eng::Transform* t = &light->transform(); t->parent(); t = t->parent())
    names.push_back(t->gameObject()->name());
  std::string path;
  for (auto it = names.rbegin(); it != names.rend(); ++it) path += (path.empty() ? "" : "/") + *it;
  eng::Transform* found = path.empty() ? mine : mine->Find(path);
  dLight = found ? eng::Ref<eng::GameObject>(found->gameObject()) : eng::Ref<eng::GameObject>();
  if (!found) log().Write("LoadingPage: no light object '" + path + "' in the overlay");
}

}  // namespace game
