#pragma once
// The video offer pop-up: one of its designs opens (the next one at every
// opening, also in later launches); its claim buttons appear 3 s after it
// opens; watching the video closes it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class Watchvideoupgradescript : public eng::Component {
 public:
  enum class Watchvideopopuptype : int { None = 0, Sessionbased = 1, Levelcompeltebased = 2 };
  static inline eng::Ref<Watchvideoupgradescript> Obj;

  std::vector<eng::Ref<eng::GameObject>> Rewardpopuptypes;
  std::vector<eng::Ref<eng::GameObject>> Allclaimsbuttons;
  int Popuptype = 0;
  bool Popupopened = false;
  float timervalue = 0.0f;
  Watchvideopopuptype Currentpopuptype = Watchvideopopuptype::None;
  int Sessioncount = 0;
  int Upgradeindex = 0;

  void Awake() override;
  void OnEnable() override { Popupopened = true; }
  void OnDisable() override { Popupopened = false; }
  void LateUpdate() override;
  void EnableWatchvideoupgradepopup();
  void Closebuttonfunction();
  void WatchvideoUpgradebuttonfunction();
};

}  // namespace game
