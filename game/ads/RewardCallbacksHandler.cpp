#include "game/ads/RewardCallbacksHandler.h"

#include "engine/core/Log.h"
#include "game/ads/popups/CoinsClaimPopHandler.h"

namespace game {

void RewardCallbacksHandler::VideoRewardCallback(bool isRewarded) {
  if (!isRewarded) return;
  AdManager* ads = AdManager::instance.get();
  if (!ads) return;
  switch (ads->VideoRewardType) {
    case AdManager::RewardType::Coins:
      log().Write("------ Give coins as reward");
      AddCoins(ads->VideoRewardCoins, AdManager::RewardDescType::WatchVideo, AdManager::RewardType::Coins);
      break;
    case AdManager::RewardType::DoubleCoins:
      log().Write("----- Give Double coins as reward");
      break;
    case AdManager::RewardType::Resume:
      log().Write("----- Resume Game play");
      break;
    default:
      break;
  }
}

void RewardCallbacksHandler::AddCoins(int coins, AdManager::RewardDescType rewardDescType,
                                      AdManager::RewardType rewardType) {
  if (rewardType == AdManager::RewardType::WelcomeGift ||
      rewardType == AdManager::RewardType::WatchVideoAgain)
    return;
  log().Write("------ CoinsClaimPopHandler Open coins=" + std::to_string(coins) +
              " desc=" + std::to_string(static_cast<int>(rewardDescType)));
  if (CoinsClaimPopHandler* pop = CoinsClaimPopHandler::instance.get()) pop->Open(coins, rewardDescType);
}

}  // namespace game
