#pragma once
// Size of the screen in pixels (origin bottom-left for screen positions).

namespace eng {

struct Screen {
  int width = 1280;
  int height = 800;
  float dpi = 160.0f;
  bool neverSleep = false;
};

}  // namespace eng
