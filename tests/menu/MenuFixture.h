#pragma once
// The real menu scene, loaded straight away (no loading overlay in front of
// it), with every scene of the game registered. Writes to the preference
// store are recorded in order. The process-wide game state the menu changes
// is put back after each test.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioService.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/ScreenTexture.h"
#include "engine/ui/Widgets.h"
#include "game/core/GlobalVariables.h"
#include "game/core/World.h"
#include "game/menu/GoatMenuHandler.h"
#include "scenes/MenuScene.h"
#include "scenes/Scenes.h"

// A memory store that remembers the order of its int writes.
class RecordingStore : public eng::MemoryPreferenceStore {
 public:
  void SetInt(const std::string& key, int value) override {
    writes.push_back(key);
    MemoryPreferenceStore::SetInt(key, value);
  }
  std::vector<std::string> writes;
};

// The game state that outlives a scene, saved when a test starts.
struct SavedGameState {
  game::eGAMEPLAY_MODE mode = game::GlobalVariables::mGamePlayMode;
  game::eGAME_THEME theme = game::GlobalVariables::mGameTheme;
  std::string scene = game::GlobalVariables::g_sSceneToBeLoaded;
  int goat = game::GlobalVariables::g_iCurrentGoatSelected;
  bool lock = game::GlobalVariables::g_bIsAnimationAvaliable;
  bool moveBack = game::GlobalVariables::g_bIsMoveBack;
  bool retry = game::GoatMenuHandler::isRetryPress;
  void Restore() const {
    game::GlobalVariables::mGamePlayMode = mode;
    game::GlobalVariables::mGameTheme = theme;
    game::GlobalVariables::g_sSceneToBeLoaded = scene;
    game::GlobalVariables::g_iCurrentGoatSelected = goat;
    game::GlobalVariables::g_bIsAnimationAvaliable = lock;
    game::GlobalVariables::g_bIsMoveBack = moveBack;
    game::GoatMenuHandler::isRetryPress = retry;
  }
};

class MenuTest : public ::testing::Test {
 protected:
  static constexpr double kDt = 1.0 / 64.0;  // exact in binary

  eng::Engine engine;
  RecordingStore* store = nullptr;
  game::GoatMenuHandler* menu = nullptr;

  MenuTest() {
    game::SetWorld(&engine);
    auto s = std::make_unique<RecordingStore>();
    store = s.get();
    engine.SetPrefs(std::move(s));
    scenes::RegisterAll(engine);
  }
  ~MenuTest() override {
    saved_.Restore();
    game::SetWorld(nullptr);
  }

  eng::PreferenceStore& prefs() { return engine.prefs(); }
  int Pref(const std::string& key) { return prefs().GetInt(key); }
  int Wallet() { return Pref("TotalScoreInGame"); }

  // Loads the menu scene and runs its first frame (the starts).
  void LoadMenu() {
    ASSERT_TRUE(engine.LoadSceneNow("GoatSelectionScene"));
    Frames(1);
    menu = game::GoatMenuHandler::Instance();
    ASSERT_NE(menu, nullptr);
  }
  // The menu as the player first sees it: loaded, the loading overlay's end
  // told, every entry animation over and the input lock free.
  void OpenMenu() {
    LoadMenu();
    menu->GoatMenuScene();
    Seconds(2.0);
    ASSERT_FALSE(game::GlobalVariables::g_bIsAnimationAvaliable);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kDt);
  }
  void Seconds(double s) { Frames(static_cast<int>(s / kDt + 0.5)); }

  eng::GameObject* Obj(const std::string& name) { return engine.FindIncludingInactive(name); }
  bool Active(const std::string& name) {
    eng::GameObject* o = Obj(name);
    return o && o->activeSelf();
  }
  static glm::vec2 Centre(const eng::GameObject* o) {
    if (auto* t = o->GetComponent<eng::ScreenTexture>()) return t->GetScreenRect().center();
    return o->GetComponent<eng::Widget>()->GetScreenRect().center();
  }

  // A one-finger tap: down in one frame, up in the next (the first touch
  // also drives the pointer, so UI-toolkit buttons hear it too).
  void Tap(glm::vec2 at) {
    engine.input().Push({eng::InputEvent::Type::TouchDown, 0, at});
    Frames(1);
    engine.input().Push({eng::InputEvent::Type::TouchUp, 0, at});
    Frames(1);
  }
  void Tap(const std::string& name) {
    eng::GameObject* o = Obj(name);
    ASSERT_NE(o, nullptr) << name;
    Tap(Centre(o));
  }
  void MouseClick(glm::vec2 at) {
    engine.input().Push({eng::InputEvent::Type::MouseDown, 0, at});
    Frames(1);
    engine.input().Push({eng::InputEvent::Type::MouseUp, 0, at});
    Frames(1);
  }
  void BackKey() {
    engine.input().Push({eng::InputEvent::Type::KeyDown, 0, {}, "Escape"});
    Frames(1);
    engine.input().Push({eng::InputEvent::Type::KeyUp, 0, {}, "Escape"});
    Frames(1);
  }

  bool Logged(const std::string& line) { return engine.log().HasLine(line); }
  size_t Count(const std::string& line) { return engine.log().Count(line); }

  std::vector<std::string> Sounds() {
    std::vector<std::string> out;
    auto& audio = eng::AudioService::Of(engine);
    for (const auto& p : audio.plays()) out.push_back(p.clipName);
    audio.ClearPlays();
    return out;
  }

 private:
  SavedGameState saved_;
};
