#pragma once
// A jungle-scene object that stays only in the jungle levels whose one task
// is task 4 with a target of 1; in the other jungle levels it removes itself
// 2 s after it starts. In every other scene it stays.
#include "engine/core/Component.h"

namespace game {

class hippoScript : public eng::Component {
 public:
  static constexpr float kDelay = 2.0f;

  void Start() override;
  void destroyHippo();

  static void Describe(eng::TypeInfo<hippoScript>& t);
};

}  // namespace game
