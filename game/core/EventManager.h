#pragma once
// A publish-and-subscribe bus keyed by event type name. Scene objects register
// a method name for a type; dispatching an event sends that method name, with
// the event as its argument, to every registered object.
//
// Statics (`instance`, `_created`) are plain `static inline` members, one copy
// per process, reset by nothing: once a bus has made itself persistent,
// `_created` stays set for the rest of the process.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/CustomEvent.h"
#include "game/core/EventListener.h"

namespace game {

class EventManager : public eng::Component {
 public:
  // Lists by event type, each in registration order. (Ordered by type so that
  // sweeps over all types run in a fixed order.)
  std::map<std::string, std::vector<EventListener>> _listeners;

  bool allowSingleton = true;
  bool allowWarningOutputs = true;
  bool allowDebugOutputs = true;
  bool allowAutoCleanUp = true;

  static inline eng::Ref<EventManager> instance;  // the current bus
  static inline bool _created = false;            // a persistent bus exists

  bool addEventListener(const std::string& eventType, eng::GameObject* listener, const std::string& function);
  bool recordEvent(const std::string& eventType);
  bool recordListener(const std::string& eventType, eng::GameObject* listener, const std::string& function);
  bool checkForListener(const std::string& eventType, eng::GameObject* listener);
  bool removeEventListener(const std::string& eventType, eng::GameObject* listener);
  void removeAllEventListeners(eng::GameObject* listener);
  bool checkForEvent(const std::string& eventType) const;
  bool deleteEvent(const std::string& eventType);
  // Always returns false. The listeners are those registered when the dispatch
  // begins: one added during it waits for the next dispatch, one removed
  // before its turn is skipped.
  bool dispatchEvent(CustomEvent evt);
  void Setup() {}  // nothing to set up

  void Awake() override;
  void OnSceneLoaded(const std::string& sceneName) override;
  void OnApplicationQuit() override;

 private:
  static std::string IdentityOf(const eng::GameObject& obj);
  void Warn(const std::string& line) const;
};

}  // namespace game
