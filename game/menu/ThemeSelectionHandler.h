#pragma once
// The theme page: a background, a title and a sideways strip of three theme
// buttons (village, city, jungle) slide in whenever the page becomes active;
// when the entry's lock ends the page unlocks the city and jungle themes by
// the coins in the wallet (without spending them) and shows the lock marks of
// what stays locked. The exit slides everything out and hands over to the
// menu controller. The controller hit-tests the buttons and the strip arrows.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class ThemeSelectionHandler : public eng::Component {
 public:
  // The strip's two stops (x of mg_ThemesParent).
  static constexpr float kStripFirst = 0.0f;
  static constexpr float kStripLast = -0.81f;

  static ThemeSelectionHandler* Instance();

  // Page elements (scene data).
  eng::Ref<eng::GameObject> mg_BG, mg_Title, mg_TitleStrip;
  eng::Ref<eng::GameObject> mg_ThemesParent;  // the strip carrying the three buttons
  eng::Ref<eng::GameObject> mg_JungleThemeBtn, mg_VillageThemeBtn, mg_CityThemeBtn;
  eng::Ref<eng::GameObject> mg_ThemeBackBtn;
  eng::Ref<eng::GameObject> mg_AvaliablePoints;                   // the coin count
  eng::Ref<eng::GameObject> mg_CityIndicator, mg_CityIndicator2;  // lock marks

  float unlockLimit = 10000.0f;   // coins that unlock level 2 (city)
  float unlockLimit2 = 20000.0f;  // coins that unlock level 3 (jungle)
  float delay = 1.0f;             // running tween delay

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void LateUpdate() override;

  void EntryAnimation();
  void ExitAnimation();
  void disableTouch();  // releases the input lock and applies the theme unlocks
  void OnExitAnimationComplete();

  static void Describe(eng::TypeInfo<ThemeSelectionHandler>& t);

 private:
  void KeepStripWithinStops();
  static inline eng::Ref<ThemeSelectionHandler> _instance;
};

}  // namespace game
