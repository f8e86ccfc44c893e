#pragma once
// The task panel of a timed level (on GameplayManager::TaskPageInGame): it
// slides down from under the top edge to show the running counts and back
// up again at a tap on its toggle button, and switches itself off when the
// level is lost or won.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class TaskInGamePage : public eng::Component {
 public:
  // Where the panel object stands shown and hidden (normalised screen
  // coordinates), and its slide.
  static constexpr glm::vec3 kShownPosition{0.0f, 0.8f, 0.0f};
  static constexpr glm::vec3 kHiddenPosition{0.0f, 0.99f, 0.0f};
  static constexpr float kSlideTime = 0.5f;
  static constexpr float kSlideDelay = 0.1f;
  // Where the tutorial hint goes while the panel is shown: out of view.
  static constexpr glm::vec3 kHintAway{500.0f, 500.0f, 20.0f};

  // The stored instance, else the first one found in the loaded scenes.
  static TaskInGamePage* Instance();

  eng::Ref<eng::GameObject> g_Btn_Arrow;  // the toggle button (a screen texture)
  std::vector<std::string> g_Arrow;       // its pictures: 0 while hidden, 1 while shown
  int taskCount = 0;                      // 1 shown or sliding in, 0 hidden or sliding out
  bool isRunning = false;                 // a slide is in progress

  void Update() override;

  void ShowTask();
  void HideTask();
  // End of either slide (by name from the tween).
  void OnAnimationComplete();

  static void Describe(eng::TypeInfo<TaskInGamePage>& t);

 private:
  void Slide(glm::vec3 to);
  void ToggleTest(glm::vec2 at);
  bool warnedNoLevel_ = false;
  bool warnedNoTasks_ = false;
  static inline eng::Ref<TaskInGamePage> _instance;
};

}  // namespace game
