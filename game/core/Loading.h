#pragma once
// The older loader of the endless run and the horse menus: a turning wheel
// while it waits for the scene named Loading::levelName, which it loads one
// second after that scene is available.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/UiTypes.h"

namespace eng {
struct Texture;
}

namespace game {

class Loading : public eng::Component {
 public:
  // The scene to load; written by the older screens before they load
  // "LoadingScene". Process-wide.
  static inline std::string levelName = "";

  const eng::Texture* wheelTexture = nullptr;
  eng::Rect wheelPosition;  // screen pixels, GUI coordinates
  float angle = 10.0f;      // degrees

  void Start() override;
  void Update() override;
  void OnGUI() override;

 private:
  eng::Routine LoadWhenReady(std::string scene);
  bool loadStarted_ = false;
  bool reportedMissing_ = false;
};

}  // namespace game
