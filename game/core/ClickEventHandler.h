#pragma once
// Writes a log line for a few button names. Nothing in the game calls it.
#include <string>

#include "engine/core/Component.h"

namespace game {

class ClickEventHandler : public eng::Component {
 public:
  // The last one that started; empty once its object is gone.
  static ClickEventHandler* Instance() { return instance_.get(); }

  void Start() override;

  // "RetryButton" logs "Retry Button", "MenuPagePlayButton" logs "Menu Play button";
  // anything else does nothing.
  void clickEventForButtons(std::string ButtonString);

  static void Describe(eng::TypeInfo<ClickEventHandler>& t);

 private:
  static inline eng::Ref<ClickEventHandler> instance_;
};

}  // namespace game
