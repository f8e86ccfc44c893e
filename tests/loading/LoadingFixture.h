#pragma once
// The scenes around a scene change, as the game builds them: the start scene
// and the loading scene, plus stand-ins for their targets: a menu scene with
// its controller, a level that counts its own frames, and a menu scene with
// no controller.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/Resources.h"
#include "engine/ui/DrawList.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalVariables.h"
#include "game/core/Loading.h"
#include "game/core/LoadingHandler.h"
#include "game/core/LoadingPage.h"
#include "game/core/World.h"
#include "game/menu/GoatMenuHandler.h"
#include "scenes/LoadingScenes.h"

// Counts the frames of the scene it is in.
class FrameCounter : public eng::Component {
 public:
  int updates = 0;
  void Update() override { ++updates; }
};

// A level part that switches off the overlay's light when it wakes, as the
// level controller does.
class LightSwitcher : public eng::Component {
 public:
  void Awake() override {
    if (game::LoadingPage* page = game::LoadingPage::Instance()) page->DisableDirectionLight();
  }
};

class LoadingTest : public ::testing::Test {
 protected:
  static constexpr double kDt = 1.0 / 64.0;  // exact in binary
  static constexpr const char* kMenuDone = "GoatMenuScene: loading is over";

  eng::Engine engine;
  bool menuHasController = true;  // what the next menu scene is built with

  LoadingTest() {
    game::SetWorld(&engine);
    eng::SceneRegistry& s = engine.scenes();
    s.Register("StartScene", scenes::loading::BuildStartScene);
    s.Register("LoadingScene", scenes::loading::BuildLoadingScene);
    s.Register("GoatSelectionScene", [this](eng::Engine& e) {
      if (menuHasController) e.CreateObject("GoatMenuHandler")->AddComponent<game::GoatMenuHandler>();
      e.CreateObject("MenuFrames")->AddComponent<FrameCounter>();
    });
    s.Register("Village_Theme", [](eng::Engine& e) {
      eng::GameObject* level = e.CreateObject("LevelFrames");
      level->AddComponent<LightSwitcher>();
      level->AddComponent<FrameCounter>();
    });
  }

  ~LoadingTest() override {
    game::GlobalVariables::g_sSceneToBeLoaded = "GoatSelectionScene";
    game::Loading::levelName = "";
    game::SetWorld(nullptr);
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Step(kDt);
  }
  // Steps until `done` holds; false when it did not within `limit` frames.
  bool StepUntil(const std::function<bool()>& done, int limit = 2000) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  double now() const { return const_cast<eng::Engine&>(engine).time().time(); }

  // The overlays in play (not marked for destruction).
  std::vector<game::LoadingPage*> Overlays() const {
    return engine.FindObjectsOfType<game::LoadingPage>(true);
  }
  game::LoadingPage* Overlay() const {
    auto all = Overlays();
    return all.size() == 1 ? all.front() : nullptr;
  }
  bool loadingFlag() const {
    const game::GameManager* gm = game::GameManager::Instance();
    return gm && gm->isLoadingPageEnable;
  }
  // The overlay's template, as the loading scene will copy it.
  game::LoadingPage& Template() {
    scenes::loading::RegisterOverlayPrefab(engine);
    return *eng::Resources::Of(engine)
                .LoadPrefab(scenes::loading::kOverlayPrefab)
                ->GetComponent<game::LoadingPage>();
  }
  // Starts the game in the start scene (terms accepted in an earlier launch)
  // and steps until the loading scene is up: offline, after the launch's 4 s.
  void StartGame() {
    engine.prefs().SetString("IsGotWelcomeGift", "true");
    ASSERT_TRUE(engine.LoadSceneNow("StartScene"));
    ASSERT_TRUE(StepUntil([&] { return engine.activeSceneName() == "LoadingScene"; }, 400));
  }
  // The frame's drawn items named `name`.
  std::vector<eng::DrawItem> Drawn(const std::string& name) const {
    std::vector<eng::DrawItem> out;
    if (const auto* list = engine.GetService<eng::DrawList>())
      for (const auto& d : list->items())
        if (d.name == name) out.push_back(d);
    return out;
  }
  // The drawn percent label ("57%"), empty when none.
  std::string PercentLabel() const {
    if (const auto* list = engine.GetService<eng::DrawList>())
      for (const auto& d : list->items())
        if (d.kind == eng::DrawKind::GuiLabel && !d.text.empty() && d.text.back() == '%') return d.text;
    return {};
  }
};
