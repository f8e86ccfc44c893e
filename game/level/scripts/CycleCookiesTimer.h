#pragma once
// Cycles the projected texture of the light on its object through `cookies`,
// one every `interval` seconds.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

class CycleCookiesTimer : public eng::Component {
 public:
  float interval = 5.0f;
  std::vector<std::string> cookies;  // cube textures by name
  float t = 0.0f;
  int i = 0;

  void Start() override;
  void Update() override;

 private:
  void Show(int index);
};

}  // namespace game
