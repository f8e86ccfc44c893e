#pragma once
// The loading overlay. LoadingHandler makes one when the loading scene wakes;
// it survives the scene load it performs: after a short random wait it loads
// GlobalVariables::g_sSceneToBeLoaded, keeps drawing its progress bar over
// the new scene while the bar fills, and when the bar reads 100 % it tells the
// menu controller (menu target only) and removes itself.
//
// One overlay at a time: the first one wins. A copy made by a later visit to
// the loading scene while an earlier overlay is still on screen does not just
// vanish: it restarts the earlier overlay for the new target (bar back to 0,
// a new random wait, then the load), then removes itself, so every visit
// reaches its target.
//
// The bar's percentage is worked out in every drawing pass, with or without
// the bar's textures, so the overlay always reaches 100 % and closes; without
// the frame picture the overlay draws nothing.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Gui.h"

namespace eng {
struct Texture;
}

namespace game {

class LoadingPage : public eng::Component {
 public:
  // Entry 0 the bar's frame picture, entry 1 the fill (either may be missing;
  // without the frame nothing is drawn).
  std::array<const eng::Texture*, 2> LoadingBar{nullptr, nullptr};
  eng::GuiStyle fontStyle = eng::GuiStyle::Label();  // the percent label
  int xpos = 0, ypos = 0;                            // offsets of the percent label, reference pixels

  // The object of the overlay that carries its directional light.
  eng::Ref<eng::GameObject> dLight;

  std::array<float, 3> waitTime{0.25f, 0.95f, 1.3f};  // seconds before the load
  float progress = 0.0f;                              // the shown fill, 0 to 1
  float endProgress = 0.0f;                           // what the fill eases toward
  bool isProgressBar = false;
  int proStatus = 0;  // the shown percentage

  // The stored overlay, else the first one found in the loaded scenes.
  static LoadingPage* Instance();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnGUI() override;
  void OnDestroy() override;

  // Switches off the light component of dLight.
  void DisableDirectionLight();
  // Loads g_sSceneToBeLoaded.
  void ChangeScene();
  // RequestToLoad with g_sSceneToBeLoaded, then removes the overlay's object.
  void CloseLoadingPage();
  // The bar is full: tells the menu controller when the target is the menu
  // scene; the overlay stops counting as running for every target.
  void RequestToLoad(std::string _level);
  // Wait entry rNumber of waitTime, load the target, wait one frame.
  eng::Routine ProgressBarHandler(int rNumber);

  // The overlay's start (also a restart): flag set, bar and percentage at 0,
  // a new random wait.
  void Begin();

  // The percentage a fill shows: fill x 100 as a 16-bit whole number (nearest,
  // halves to even).
  static int Percent(float fill);

  static void Describe(eng::TypeInfo<LoadingPage>& t) {
    t.Method("ChangeScene", &LoadingPage::ChangeScene);
    t.Method("CloseLoadingPage", &LoadingPage::CloseLoadingPage);
    t.Method("DisableDirectionLight", &LoadingPage::DisableDirectionLight);
    t.Method("RequestToLoad", &LoadingPage::RequestToLoad);
  }

 private:
  void AdoptOwnLight();
  void SetLoadingFlag(bool on);

  static inline eng::Ref<LoadingPage> _instance;
};

}  // namespace game
