#pragma once
// Shorthands shared by the horse menus: their move, scale and fade tweens (a
// time, a delay, an ease name, the axes a move or scale writes, an optional
// completion by name), the element sizing of their screen textures, and the
// pick of a 3D button by a ray from the main camera through the pointer.
#include <glm/glm.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenService.h"

namespace eng {
class Engine;
class ScreenTexture;
struct RaycastHit;
}  // namespace eng

namespace game::horse_tweens {

struct Step {
  float time = 1.0f;
  float delay = 0.0f;
  const char* ease = nullptr;           // null: the tween service's default
  unsigned axes = eng::Axis::All;       // move and scale
  bool includeChildren = false;         // fade: the object's children too
  std::string onComplete;               // empty: none
  eng::GameObject* receiver = nullptr;  // of the completion
};

// Each skips (and returns false) when the object or the tween service is missing.
bool MoveTo(const eng::Ref<eng::GameObject>& obj, glm::vec3 position, const Step& s);
bool ScaleTo(const eng::Ref<eng::GameObject>& obj, glm::vec3 scale, const Step& s);
bool FadeTo(const eng::Ref<eng::GameObject>& obj, float alpha, const Step& s);

// The screen texture on the object (null when the object or texture is missing).
eng::ScreenTexture* Texture(const eng::Ref<eng::GameObject>& obj);
// Whether the object's screen texture contains the point (false without one).
bool Contains(const eng::Ref<eng::GameObject>& obj, glm::vec2 screenPoint);

// The ray from the main camera through the screen point hit a collider; false
// (with `hit` cleared) when there is no main camera or nothing was hit.
bool PickFromCamera(eng::Engine& engine, glm::vec2 screenPoint, eng::RaycastHit& hit);

}  // namespace game::horse_tweens
