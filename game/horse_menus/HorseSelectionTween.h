#pragma once
// The horse carousel menu: three boards of screen textures (main, horse
// select, settings) that slide in and out by staggered move tweens, and six
// 3D horses; each accepted arrow release sends the shown horse running off
// and the next one running in to its resting point. The component hit-tests
// its own buttons on pointer press (a shrink) and release (the action, then
// every button's scale back). Play on the horse-select board hands over to
// "Game" through the loading scene.
#include <array>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class HorseSelectionTween : public eng::Component {
 public:
  using Element = eng::Ref<eng::GameObject> HorseSelectionTween::*;
  static constexpr int kHorses = 6;

  // The horses, moved and recycled through these fields; horse[n - 1] is
  // horse n. `horsesArray` holds the same six, whose animation controllers
  // carry the "run" pulses.
  std::array<eng::Ref<eng::GameObject>, kHorses> horse;
  std::vector<eng::Ref<eng::GameObject>> horsesArray;
  std::array<eng::Ref<eng::Animator>, kHorses> animatHorse;

  glm::vec3 horseStartPos{75.0f, -2.2f, 200.0f};
  bool makeHorseRun = false;         // the arrows' lock: they act only while true
  static inline int horseIndex = 0;  // the horse shown, 1 to 6 once the menu started

  // Main board.
  eng::Ref<eng::GameObject> Text3d, acchivements, horseTitle, leaderboards, Menuplay, menuRun, MenuSetting,
      menuStick, moregames, oTitle;
  // Horse-select board.
  std::array<eng::Ref<eng::GameObject>, kHorses> HorseGUI;  // titles "Horse1GUI" .. "Horse6GUI"
  eng::Ref<eng::GameObject> previous, next, selectHorseBoard, SelectionHome, Selectionplay;
  // Settings board.
  eng::Ref<eng::GameObject> SettingsHome, SettingsBoard, settingTitle, soundOn, moregamesSett;

  // Scratch values of the element sizing (those of the last element sized).
  float xval = 0.0f, xdashval = 0.0f, ydashval = 0.0f, zval = 0.0f;

  void Start() override;
  void Update() override;

  // Board entries and exits.
  void menuTweenINFirst();
  void menuTweenIN();
  void menuTweenOUT();
  void selectHorseIN();
  void selectHorseOUT();
  void SettingsTweenIN();
  void SettingsTweenOUT();

  void buttonClickFun(glm::vec2 position);       // release handling
  void buttonClickFunDown(glm::vec2 positions);  // press feedback
  void makeHorseRunFun();
  void makeRunFalse();

  // Sizing arithmetic (no callers in the game).
  void buttoncalculations(float buttonwidth, float buttonheight, float pageres, float minscreen);
  void xfun(float buttonwidth, float buttonheight);
  void xdashfun(float buttonwidth, float pageres, float minscreen);
  void ydashfun(float minscreen, float xdashval);
  void zfun();

  static void Describe(eng::TypeInfo<HorseSelectionTween>& t);

 private:
  void FindAndSize();
  void SizeElement(eng::GameObject& obj);
  void CarouselStep(bool forward);
  void MenuEntry(bool first);
  eng::Ref<eng::GameObject>& Title(int index) { return HorseGUI[static_cast<size_t>(index - 1)]; }
};

}  // namespace game
