#include "game/endless/view/Gui_PlayArea.h"

#include "engine/core/Engine.h"
#include "engine/ui/ScreenText.h"

namespace game {

void Gui_PlayArea::Start() {
  mee = this;
  gui = this;
  if (eng::ScreenText* t = coinsTxt.get()) t->fontSize = screen().width / 35;
}

void Gui_PlayArea::Update() {
  if (eng::ScreenText* t = coinsTxt.get()) t->text = "Coins : " + std::to_string(Coins);
}

void Gui_PlayArea::OnGUI() {
  if (!target) target = engine().Find("JX");
}

}  // namespace game
