/*
 * Rescales the pixel rectangle on wake: Awake caches the texture handle, reads the authored size
 * and picks one of three sizers, which overwrite that rectangle. Passing an already scaled size to
 * a sizer again would scale it twice.
 */
#include "game/core/GUISizeHandler.h"

#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"

namespace game {

namespace {
float Sw(const eng::Component& c) { return static_cast<float>(c.screen().width); }
float Sh(const eng::Component& c) { return static_cast<float>(c.screen().height); }
}  // namespace

void GUISizeHandler::Awake() {
  _guiTexture = GetComponent<eng::ScreenTexture>();
  eng::ScreenTexture* tex = _guiTexture.get();
  if (!tex) return;
  const float w = tex->pixelInset.width, h = tex->pixelInset.height;
  // The tag is tested first, so a 0 x 0 button stays 0 x 0 and never reaches resizeTexture.
  if (CompareTag("UIBTN")) {
    GuiBTNSizer(w, h);
  } else if (w != 0.0f) {
    GuiTextureSizer(w, h);
  } else if (h == 0.0f) {
    resizeTexture();
  }
}

void GUISizeHandler::GuiTextureSizer(float textureWidth, float textureHeight) {
  if (eng::ScreenTexture* tex = _guiTexture.get())
    tex->pixelInset = eng::Rect(0, 0, textureWidth / buildTexPageWidth * Sw(*this),
                                textureHeight / buildTexPageHeight * Sh(*this));
}

// Height also divides by the page width: 100 x 50 on a 1920 x 1080 screen becomes 150 x 75, where
// GuiTextureSizer would give 150 x 67.5.
void GUISizeHandler::GuiBTNSizer(float textureWidth, float textureHeight) {
  if (eng::ScreenTexture* tex = _guiTexture.get())
    tex->pixelInset = eng::Rect(0, 0, textureWidth / buildTexPageWidth * Sw(*this),
                                textureHeight / buildTexPageWidth * Sw(*this));
}

void GUISizeHandler::resizeTexture() {
  eng::ScreenTexture* tex = _guiTexture.get();
  if (!tex) return;
  // The picture's own size: as set on the texture, else as registered by name.
  float tw = static_cast<float>(tex->textureWidth), th = static_cast<float>(tex->textureHeight);
  // One missing side is enough to replace both; if the lookup finds nothing, the size read above
  // is scaled as it is.
  if ((tw <= 0 || th <= 0) && !tex->texture.empty()) {
    if (const eng::Texture* t = eng::Resources::Of(engine()).LoadTexture(tex->texture)) {
      tw = static_cast<float>(t->width);
      th = static_cast<float>(t->height);
    }
  }
  tex->pixelInset = eng::Rect(0, 0, tw / screenWidth * Sw(*this), th / screenHeight * Sh(*this));
}

}  // namespace game
