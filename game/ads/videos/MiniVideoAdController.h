#pragma once
// A mini video tile on the menu, level-complete or level-failed page: each
// time it is shown it plays the next downloaded mini video, looping, and a
// press opens that video's link.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/ads/AdManager.h"

namespace eng {
class RawImage;
class VideoPlayer;
}  // namespace eng

namespace game {

class MiniVideoAdController : public eng::Component {
 public:
  static inline eng::Ref<MiniVideoAdController> _instance;

  eng::Ref<eng::RawImage> m_rawImage;
  eng::VideoPlayer* m_videoPlayer = nullptr;
  AdManager::PageType currentPageType = AdManager::PageType::Menu;
  int MiniGameAdIndexToShow = 0;
  int shownVideo = -1;  // the mini video on the tile (-1: none)

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void Advertisementgamesbuttonclicked();
  bool visible() const;

 private:
  eng::Routine PlayLooping();
  void Hide();
};

}  // namespace game
