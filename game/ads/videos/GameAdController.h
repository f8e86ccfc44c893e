#pragma once
// The overlay around the promotional video: its close button reacts only
// after 5 seconds (the fill over it shows the wait); a press on the video
// opens the promoted game's link, and so does closing without a press.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Image;
}

namespace game {

class GameAdController : public eng::Component {
 public:
  static inline eng::Ref<GameAdController> Instance;

  eng::Ref<eng::Image> CloseFillImg;
  eng::Ref<eng::GameObject> CloseBtn;
  int CurrentGameAdIndex = 0;
  bool IsGameAdClicked = false;
  int opened = 0;  // showings in this run

  void Awake() override;
  void Open();
  void Close();
  void GameAdClick();
  void FillCloseButton(float currentVal);
  bool showing() const;
  bool closeReacts() const;

  static void Describe(eng::TypeInfo<GameAdController>& t) {
    t.Method("FillCloseButton", &GameAdController::FillCloseButton);
  }

 private:
  void SetCloseReacts(bool on);
};

}  // namespace game
