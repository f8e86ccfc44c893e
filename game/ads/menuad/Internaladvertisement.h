#pragma once
// A slot tile on a page: shows more-games entry `Advertisementgames` (entry 0
// when the list is shorter) each time it is shown, and a press opens that
// entry's link.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Image;
}

namespace game {

class Internaladvertisement : public eng::Component {
 public:
  enum class Games : int { Game1 = 0, Game2, Game3, Game4, Game5 };

  eng::Ref<eng::Image> Gameimage;
  Games Advertisementgames = Games::Game1;
  std::array<std::string, 5> Gamenavigationlinks = {
      "market://details?id=com.kestrune.goatrun", "market://details?id=com.kestrune.horserace",
      "market://details?id=com.kestrune.farmtractor", "market://details?id=com.kestrune.citybus",
      "market://details?id=com.kestrune.cowsimulator"};
  int Gameindexvalue = 0;

  void Start() override;
  void OnEnable() override;
  void Advertisementgamesbuttonclicked();

 private:
  void Hide();
  bool attached_ = false;
};

}  // namespace game
