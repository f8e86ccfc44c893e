#pragma once
// The goat, theme and mode pages of the menu scene and its 3D set: the menu
// camera with its two anchors, the five menu goats with their idle and walk
// clips and their walking paths ("Goat1Path1" to "Goat5Path2"), the goats'
// detail panels, the goat head prop and a row of boards on a swipe carousel.
// The menu scene's builder calls this and hands the returned objects to the
// menu controller (WireMenuController fills the controller's fields for them).
//
// Objects carry the names the controller and the pages know them by
// ("mg_PrevButton", "mg_ThemesParent", "mg_VillageThemeBtn", "mg_BackBTN",
// "mg_StoreBuyButton", "mg_MenuPos", "Goat3Path2" ...); the page elements
// whose field names several pages share take their page's name in theirs
// ("mg_ThemeBG", "mg_ModeTitle", "mg_GoatAvaliablePoints"). The pages are
// built hidden, with their elements where their entries start from; the
// controller shows them. The goat page's canvas (the play button, the lock
// text, the video button and the goat-5 coin unlock) is the menu scene's.
#include <array>
#include <string>
#include <vector>

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

namespace game {
class GoatMenuHandler;
class GoatSelectionHandler;
class ThemeSelectionHandler;
class ModeSelectionHandler;
class MenuPageCameraScript;
class SwipeManager;
}  // namespace game

namespace scenes {

struct MenuPagesParts {
  // ---- goat page ----
  eng::GameObject* goatPage = nullptr;  // "mg_GoatSelectionHandler"
  game::GoatSelectionHandler* goatHandler = nullptr;
  eng::GameObject *prevButton = nullptr, *nextButton = nullptr, *goatName = nullptr, *backButton = nullptr;
  std::vector<std::string> goatNameTextures;      // goat 1 first
  std::array<eng::GameObject*, 5> goatDetails{};  // detail panels, goat 1 first

  // ---- theme page ----
  eng::GameObject* themePage = nullptr;  // "mg_ThemeSelectionHandler"
  game::ThemeSelectionHandler* themeHandler = nullptr;
  eng::GameObject *leftArrow = nullptr, *rightArrow = nullptr, *themesParent = nullptr;
  eng::GameObject *villageButton = nullptr, *cityButton = nullptr, *jungleButton = nullptr,
                  *themeBackButton = nullptr;

  // ---- mode page ----
  eng::GameObject* modePage = nullptr;  // "mg_ModeSeletionHandler"
  game::ModeSelectionHandler* modeHandler = nullptr;
  eng::GameObject *freeRoamButton = nullptr, *timeTrailButton = nullptr, *modeCloseButton = nullptr;

  // ---- the 3D set ----
  eng::GameObject* camera = nullptr;  // the main camera (created when the scene has none)
  game::MenuPageCameraScript* cameraScript = nullptr;
  eng::GameObject *menuAnchor = nullptr, *goatAnchor = nullptr;  // "mg_MenuPos", "mg_GoatSelectonStartPos"
  std::array<eng::GameObject*, 5> goats{};                       // "MenuGoat1" ...
  eng::GameObject* goatHead = nullptr;
  // The row of boards behind the goats ("MenuBoard1" ...) on the swipe
  // carousel "SwipeCarousel".
  game::SwipeManager* carousel = nullptr;
  std::vector<eng::GameObject*> carouselBoards;
};

inline constexpr int kCarouselBoards = 8;

// Builds the pages and the set into the scene being built.
MenuPagesParts BuildMenuPagesAndScenery(eng::Engine& engine);

// Points the controller's page, button and goat-display fields at the parts
// (the pages, their buttons, the goat names and the main-menu camera anchor).
void WireMenuController(game::GoatMenuHandler& menu, const MenuPagesParts& parts);

// A swipe carousel over `items` (a SwipeHandler and a SwipeManager on a new
// object "SwipeCarousel"), laid out from minX to maxX along x.
game::SwipeManager* BuildSwipeCarousel(eng::Engine& engine, const std::vector<eng::GameObject*>& items,
                                       float minX, float maxX);

}  // namespace scenes
