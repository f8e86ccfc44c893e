#pragma once
// The reward relay: outcomes of rewarded videos shown without a callback, and
// the coin rewards that open the coin pop-up.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/ads/AdManager.h"

namespace game {

class RewardCallbacksHandler : public eng::Component {
 public:
  static inline eng::Ref<RewardCallbacksHandler> instance;

  void Awake() override { instance = this; }
  void VideoRewardCallback(bool isRewarded);
  // Opens the coin pop-up for every type but WelcomeGift and WatchVideoAgain;
  // changes no balance itself.
  void AddCoins(int coins, AdManager::RewardDescType rewardDescType, AdManager::RewardType rewardType);
};

}  // namespace game
