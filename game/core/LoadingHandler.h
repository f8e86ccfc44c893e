#pragma once
// The loading scene's controller: makes the loading overlay from its template
// when it wakes, and at its start runs the loading page action and shows the
// medium banner (each only when its service exists).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class LoadingHandler : public eng::Component {
 public:
  // The template of the overlay (an object carrying a LoadingPage).
  eng::Ref<eng::GameObject> LoadingPage;

  void Awake() override;
  void Start() override;
};

}  // namespace game
