#pragma once
// Frame-rate readout on the screen text of its own object: the average rate
// over each `updateInterval` seconds as "12.34 FPS", red below 10, yellow
// below 30, green otherwise.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace game {

class FPSHUD : public eng::Component {
 public:
  float updateInterval = 0.5f;
  float accum = 0.0f;
  int frames = 0;
  float timeleft = 0.0f;
  bool useGUILayout = true;  // switched off when it wakes: it draws no immediate-mode layout

  void Awake() override;
  void Start() override;
  void Update() override;

  static std::string Format(float rate);
  static glm::vec4 ColorFor(float rate);
};

}  // namespace game
