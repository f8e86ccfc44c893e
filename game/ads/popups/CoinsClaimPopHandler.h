#pragma once
// The coin pop-up: thanks the player for a rating, a share or a video and
// names the reward; it changes no balance itself. Its video offer pays
// RewardToWatchAnotherVideo for a rewarded video.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/ads/AdManager.h"

namespace game {

class CoinsClaimPopHandler : public eng::Component {
 public:
  static inline eng::Ref<CoinsClaimPopHandler> instance;

  eng::Ref<eng::GameObject> Root;
  eng::Ref<eng::GameObject> PopUp;
  eng::Ref<eng::GameObject> CloseBtn;
  eng::Ref<eng::GameObject> Desc;        // Text: the thank-you line
  eng::Ref<eng::GameObject> RewardDesc;  // Text: the amount line

  void Awake() override;
  void Open(int Coins, AdManager::RewardDescType rewardType);
  void Close();
  void WatchVideoClick();
  bool showing() const;
};

}  // namespace game
