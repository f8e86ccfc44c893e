#pragma once
// Stand-ins for the parts around the levels until they are built: the task
// briefing's page and the menu scene, which is empty.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace eng {
class Engine;
}

namespace scenes {

// Stands in for the task briefing's own page until it lands: in TaskState a
// press of the primary pointer on `okButton`, or the device back key,
// confirms the briefing (the level enters play) and hides the page.
class BriefingStandIn : public eng::Component {
 public:
  eng::Ref<eng::GameObject> okButton;
  void Update() override;
};

void BuildGoatSelectionScene(eng::Engine& engine);

}  // namespace scenes
