#pragma once
// The local-notification series: at the first launch every text of the
// series is handed to the platform's notification service, each its own
// delay after that launch; "Notificationtimerindex" keeps the position and
// "Stopnotification" ends the scheduling for good. A launch from a "Reward"
// notification opens the reward pop-up two seconds later.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"

namespace game {

class Notifynow : public eng::Component {
 public:
  static inline eng::Ref<Notifynow> Instance;
  static constexpr int kMaxPositions = 14;

  std::vector<std::string> Allnotificaiontexts;  // scene data: one text a position
  std::array<int, kMaxPositions> AllTimervalueinhrs{24,  72,  168, 216, 264, 312, 360,
                                                    408, 456, 504, 552, 600, 648, 696};
  int Timervalueinhrs = 0;
  std::string content;
  int Notificationindexvalue = 0;
  std::string productName = "Goat Simulator";  // the notifications' title

  void Awake() override;
  void SetNotifications(const std::string& NotificationType);
  void OpenRewardPage();

  static void Describe(eng::TypeInfo<Notifynow>& t) {
    t.Method("OpenRewardPage", &Notifynow::OpenRewardPage);
  }

 private:
  // The series' length as far as the delay table reaches.
  int SeriesLength() const;

  // The notification ids come from a source of their own, seeded from the
  // service's wall clock, so that scheduling a series leaves the game's
  // random sequence (the tracks, the props) as it was.
  eng::Random ids_;
  bool idsSeeded_ = false;
};

}  // namespace game
