#pragma once
// The first-run terms page: Accept stores "IsGotWelcomeGift" and lets the
// launch go on; the gift's claim pays WelcomeGiftReward into the wallet once
// per save and stays disabled from then on; close-app leaves the game.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class WelcomePageHandler : public eng::Component {
 public:
  static inline eng::Ref<WelcomePageHandler> instance;
  // Marks a save whose gift has been claimed.
  static constexpr const char* kClaimedKey = "IsWelcomeGiftClaimed";

  eng::Ref<eng::GameObject> PopUp;
  eng::Ref<eng::GameObject> ClaimBtn;
  eng::Ref<eng::GameObject> Desc;

  void Awake() override;
  void Open();
  void Close();
  void Acceptbuttonclicked();
  void claimBtnClick();
  void Closeappclicked();
  void Termsbuttonclicked();
  void Privacypolicyclicked();
  bool showing() const;

 private:
  void SetClaimInteractable(bool on);
};

}  // namespace game
