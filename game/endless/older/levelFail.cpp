#include "game/endless/older/levelFail.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsService.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/ScreenText.h"
#include "game/core/GameEnums.h"
#include "game/core/OlderHandOff.h"
#include "game/endless/run/PlyerMStright.h"
#include "game/endless/view/Gui_PlayArea.h"
#include "game/endless/view/SmoothFollowCs.h"

namespace game {

namespace {

eng::ScreenText* TextOf(eng::Engine& e, const char* name) {
  eng::GameObject* o = e.Find(name);
  return o ? o->GetComponent<eng::ScreenText>() : nullptr;
}

}  // namespace

void levelFail::Start() {
  highTxt = TextOf(engine(), "bestTxt");
  Coins = TextOf(engine(), "Coins");
  Distance = TextOf(engine(), "distanceTxt");
}

void levelFail::OnGUI() {
  const int w = screen().width;
  textStyle.normal.textColor = glm::vec4(1.0f);
  textStyle.fontStyle = eng::FontStyle::Normal;
  textStyle.fontSize = w / 18;
  textStyle2.fontStyle = eng::FontStyle::Bold;
  textStyle2.fontSize = w / 20;
  PlyerMStright* runner = PlyerMStright::mee.get();
  if (!runner || !runner->StopRun || tempBool) return;
  const int coins = Gui_PlayArea::mee ? Gui_PlayArea::mee->Coins : 0;
  TotalCoins = prefs().GetInt(GameEnums::Coins) + coins;
  prefs().SetInt(GameEnums::Coins, TotalCoins);
  TotalDistancePrev = prefs().GetInt(GameEnums::Distance);
  TotalDistance = SmoothFollowCs::mee ? SmoothFollowCs::mee->distanceTraveled : 0;
  BestDistance = std::max(TotalDistancePrev, TotalDistance);
  tempBool = true;
}

void levelFail::Update() {
  if (input().GetMouseButtonDown(0)) {
    eng::Camera* cam = eng::Camera::main(engine());
    auto* physics = service<eng::PhysicsService>();
    eng::RaycastHit hit;
    if (cam && physics && physics->Raycast(cam->ScreenPointToRay(input().mousePosition()), 1000.0f, hit)) {
      if (hit.name == "replay")
        OlderHandOff(engine(), "Game");
      else if (hit.name == "home")
        OlderHandOff(engine(), "Menu");
      // "mg", "achievs", "LB" and "fb" have nothing behind them.
    }
  }
  const int size = screen().width / 18;
  auto show = [&](const eng::Ref<eng::ScreenText>& t, int v) {
    if (eng::ScreenText* s = t.get()) {
      s->fontSize = size;
      s->text = std::to_string(v);
    }
  };
  show(highTxt, BestDistance);
  show(Coins, TotalCoins);
  show(Distance, TotalDistance);
}

}  // namespace game
