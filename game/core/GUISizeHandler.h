#pragma once
// Sizes the object's screen-space texture for the real screen once, when it
// wakes (later screen changes are not followed). Pixel rectangles are authored
// for the 1280 x 800 reference; every result has its x and y offset at 0, so
// the texture's lower-left corner sits at its position.
//   - no screen texture: nothing;
//   - tag "UIBTN": both sides follow the screen width (GuiBTNSizer), keeping
//     the button's aspect ratio;
//   - any other tag with a width: width by the screen width, height by the
//     screen height (GuiTextureSizer);
//   - a rectangle of 0 x 0: the texture's own pixel size, scaled like the
//     previous rule (resizeTexture);
//   - width 0 with a height: nothing.
#include "engine/core/Component.h"
#include "engine/ui/ScreenTexture.h"

namespace game {

class GUISizeHandler : public eng::Component {
 public:
  float buildTexPageWidth = 1280.0f, buildTexPageHeight = 800.0f;  // reference for pixel rectangles
  float screenWidth = 1280.0f, screenHeight = 800.0f;              // reference for texture sizes
  eng::Ref<eng::ScreenTexture> _guiTexture;

  void Awake() override;

  void GuiTextureSizer(float textureWidth, float textureHeight);
  void GuiBTNSizer(float textureWidth, float textureHeight);
  void resizeTexture();
};

}  // namespace game
