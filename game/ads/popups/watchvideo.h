#pragma once
// A video offer page: a round time bar runs down over about 200 frames and
// closes the page; its watch button shows a rewarded video that pays 500
// coins when watched.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Image;
}

namespace game {

class watchvideo : public eng::Component {
 public:
  static inline eng::Ref<watchvideo> Instance;

  std::vector<eng::Ref<eng::GameObject>> AllButtons;
  eng::Ref<eng::Image> RoundBar;
  bool ispopupOpen = false;
  float fillamount = 1.0f;

  void Awake() override { Instance = this; }
  void Start() override;
  void Update() override;
  void ShowBar();
  void ShowVideo();
  void CloseThePage();
};

}  // namespace game
