#pragma once
// The goat page: its title, the goat's name, the Prev and Next arrows, the
// coin count and the back button slide or fade in whenever the page becomes
// active, and out when the player leaves it (back button or device back key);
// the end of the exit hands over to the menu controller, which opens the
// level-selection page, and hides the page. The controller hit-tests the
// arrows; this page hit-tests only its own coin buy.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenService.h"

namespace game {

class GoatSelectionHandler : public eng::Component {
 public:
  // The stored page, or the scene's page found by type when it is gone.
  static GoatSelectionHandler* Instance();

  // Page elements (scene data).
  eng::Ref<eng::GameObject> mg_GoatTitleStrip, mg_GoatTitle, mg_GoatName, mg_PrevButton, mg_NextButton,
      mg_BackButton;
  eng::Ref<eng::GameObject> mg_BuyButton;        // hit area of the coin buy
  eng::Ref<eng::GameObject> mg_StoreBuyButton;   // the buy panel
  eng::Ref<eng::GameObject> mg_Text;             // the price
  eng::Ref<eng::GameObject> mg_AvaliablePoints;  // the coin count

  int totalPoints = 0;  // the page's copy of the wallet, taken when it opens
  // Coin prices of goats 2 to 5.
  int Goat2 = 10000, Goat3 = 20000, Goat4 = 30000, Goat5 = 40000;
  int btnIndex = 0;     // the goat the coin buy acts on
  float delay = 0.25f;  // running delay of the entry and exit tweens

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  void EntryAnimation();
  void ExitAnimation();
  void EntryAnimationComplete();
  void ExitAniamtionComplete();
  void disableTouch();  // clears the input lock (delayed call by name)

  // The coin buy by price of goat btnIndex.
  void buyBtnPress();
  void EnableStoreBuyButton(int selectedGoat);
  // The price of goat 2 to 5; -1 for any other number.
  int PriceOf(int goat) const;

  static void Describe(eng::TypeInfo<GoatSelectionHandler>& t);

 private:
  void FadeArrow(const eng::Ref<eng::GameObject>& arrow, float to, eng::TweenArgs a);
  static inline eng::Ref<GoatSelectionHandler> _instance;
};

}  // namespace game
