/*
 * Gates one level button by comparing its number with the stored count of unlocked levels. Start
 * uses the test for the lock picture, and the click handler repeats it before it stores the choice
 * and changes the scene.
 */
#include "game/menu/LoadCurrentLevel.h"

#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Widgets.h"
#include "game/menu/GoatMenuHandler.h"

namespace game {

namespace {
const char* const kUnlockedLevels = "UnlockedLevels";
const char* const kSelectedLevel = "SelectedLevel";
}  // namespace

void LoadCurrentLevel::Describe(eng::TypeInfo<LoadCurrentLevel>& t) {
  t.Method("LoadBikeSelection", &LoadCurrentLevel::LoadBikeSelection);
}

// The limit is inclusive: with 3 stored, levels 1 to 3 are open and level 4 is locked.
bool LoadCurrentLevel::Locked() const { return prefs().GetInt(kUnlockedLevels) < currentLevel; }

void LoadCurrentLevel::Start() {
  const bool locked = Locked();
  if (eng::GameObject* lock = lockImg.get()) lock->SetActive(locked);
  log().Write(locked ? "this level is locked" : "this level is unlocked");
  if (eng::Text* t = lvlNumTxt.get()) t->text = std::to_string(currentLevel);
}

void LoadCurrentLevel::LoadBikeSelection() {
  if (Locked()) return;
  log().Write("can load Level" + std::to_string(currentLevel));
  // The choice is stored before the scene change is requested.
  prefs().SetInt(kSelectedLevel, currentLevel);
  if (GoatMenuHandler* menu = GoatMenuHandler::Instance())
    menu->ChangeScene();
  else
    log().Write("LoadCurrentLevel: no menu controller in the scene");
}

}  // namespace game
