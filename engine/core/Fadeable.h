#pragma once
// Anything with an alpha that fade tweens can change (screen textures, texts,
// 3D texts, materials). Components implement it; the tween service finds it on
// the target object.

namespace eng {

class Fadeable {
 public:
  virtual ~Fadeable() = default;
  virtual float alpha() const = 0;
  virtual void SetAlpha(float a) = 0;
};

}  // namespace eng
