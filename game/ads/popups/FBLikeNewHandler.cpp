#include "game/ads/popups/FBLikeNewHandler.h"

#include "engine/prefs/PreferenceStore.h"
#include "game/ads/AdManager.h"

namespace game {

void FBLikeNewHandler::LikeBtnClick() {
  if (!prefs().HasKey("FBlikeEvent")) prefs().SetInt("FBlikeEvent", 1);
  if (AdManager* ads = AdManager::instance.get()) ads->FacebookShare(0);
}

}  // namespace game
