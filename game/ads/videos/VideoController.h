#pragma once
// The promotional video (the rotation's code 5): LoadGameAd fetches the file
// of the video the rotation shows next into the data folder, Start_VideoClip
// plays a file into the overlay's image once the player is prepared.
#include <cstdint>
#include <set>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {
class RawImage;
class VideoPlayer;
}  // namespace eng

namespace game {

class VideoController : public eng::Component {
 public:
  static inline eng::Ref<VideoController> _instance;

  eng::Ref<eng::RawImage> m_rawImage;
  eng::VideoPlayer* m_videoPlayer = nullptr;  // made when it wakes

  void Awake() override;
  void OnDestroy() override;
  void LoadGameAd();
  void Start_VideoClip(const std::string& clipPath);
  void StopVideo();
  eng::Routine DownloadVideo();
  eng::Routine Play_Video(double startTime, bool loop);

  // The cache file of promotional video `index` (from 0): the data folder,
  // "/", and its stored name (so the folder itself while none is stored).
  std::string CachePath(int index) const;

 private:
  std::uint64_t download_ = 0;       // the request in flight
  std::set<int> requestedNameless_;  // videos without a name, asked for once
};

}  // namespace game
