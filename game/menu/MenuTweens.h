#pragma once
// Shorthands for the menu pages' entry and exit tweens: a move of a screen
// element to a screen-space position, or a fade, with time, delay, ease name
// and an optional completion sent by name to a receiver object.
#include <glm/glm.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game::menu_tweens {

struct Step {
  float time = 0.35f;
  float delay = 0.0f;
  const char* ease = "easeInOutExpo";
  std::string onComplete;               // empty: none
  eng::GameObject* receiver = nullptr;  // of the completion
};

// Both skip (and return false) when the element or the tween service is missing.
bool MoveTo(const eng::Ref<eng::GameObject>& element, glm::vec3 position, const Step& s);
bool FadeTo(const eng::Ref<eng::GameObject>& element, float alpha, const Step& s);
// Removes every tween of the element at once.
void StopAll(const eng::Ref<eng::GameObject>& element);

}  // namespace game::menu_tweens
