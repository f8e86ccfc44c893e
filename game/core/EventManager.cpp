#include "game/core/EventManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"

namespace game {

std::string EventManager::IdentityOf(const eng::GameObject& obj) {
  return std::to_string(obj.GetInstanceID());
}

void EventManager::Warn(const std::string& line) const {
  if (allowWarningOutputs) log().Write(line);
}

bool EventManager::addEventListener(const std::string& eventType, eng::GameObject* listener,
                                    const std::string& function) {
  if (eventType.empty() || !listener) {
    Warn("Event Manager: AddListener failed due to no listener or event name specified.");
    return false;
  }
  recordEvent(eventType);
  return recordListener(eventType, listener, function);
}

bool EventManager::recordEvent(const std::string& eventType) {
  _listeners.try_emplace(eventType);
  return true;
}

bool EventManager::recordListener(const std::string& eventType, eng::GameObject* listener,
                                  const std::string& function) {
  if (!listener) return false;
  if (checkForListener(eventType, listener)) {
    Warn("Event Manager: Listener: " + listener->name() + " is already in list for event: " + eventType);
    return false;
  }
  _listeners[eventType].push_back(EventListener{IdentityOf(*listener), listener, function});
  return true;
}

bool EventManager::checkForListener(const std::string& eventType, eng::GameObject* listener) {
  auto& list = _listeners[eventType];
  if (!listener) return false;
  const std::string id = IdentityOf(*listener);
  return std::any_of(list.begin(), list.end(), [&](const EventListener& l) { return l.name == id; });
}

bool EventManager::removeEventListener(const std::string& eventType, eng::GameObject* listener) {
  auto it = _listeners.find(eventType);
  if (it == _listeners.end() || !listener) return false;
  auto& list = it->second;
  const std::string id = IdentityOf(*listener);
  auto found = std::find_if(list.begin(), list.end(), [&](const EventListener& l) { return l.name == id; });
  if (found == list.end()) return false;
  list.erase(found);
  return true;
}

void EventManager::removeAllEventListeners(eng::GameObject* listener) {
  if (!listener) return;
  const std::string id = IdentityOf(*listener);
  for (auto& [type, list] : _listeners)
    std::erase_if(list, [&](const EventListener& l) { return l.listener && l.name == id; });
}

bool EventManager::checkForEvent(const std::string& eventType) const {
  return _listeners.contains(eventType);
}

bool EventManager::deleteEvent(const std::string& eventType) { return _listeners.erase(eventType) > 0; }

bool EventManager::dispatchEvent(CustomEvent evt) {
  auto it = _listeners.find(evt.type);
  if (it == _listeners.end()) {
    Warn("Event Manager: Event \"" + evt.type + "\" triggered has no listeners!");
    return false;
  }
  const std::size_t count = it->second.size();
  if (allowDebugOutputs)
    log().Write("Event Manager: Event " + evt.type + " dispatched to " + std::to_string(count) +
                (count == 1 ? " listener." : " listeners."));

  // Receivers may add or remove listeners (or delete the type) while we send,
  // so walk a snapshot of who is registered now and look each one up again in
  // the live list just before its turn.
  std::vector<std::string> registered;
  registered.reserve(count);
  for (const EventListener& l : it->second) registered.push_back(l.name);

  const eng::Arg arg(std::in_place_type<std::any>, evt);
  for (const std::string& id : registered) {
    auto live = _listeners.find(evt.type);
    if (live == _listeners.end()) break;
    auto& list = live->second;
    auto entry = std::find_if(list.begin(), list.end(), [&](const EventListener& l) { return l.name == id; });
    if (entry == list.end()) continue;
    eng::GameObject* obj = entry->listener.get();
    // An inactive object is skipped; one inside an inactive parent receives
    // nothing either (messages never reach objects inactive in the hierarchy).
    if (!obj || !obj->activeSelf()) continue;
    const std::string function = entry->function;  // the list may change during the call
    obj->SendMessage(function, arg, /*requireReceiver=*/false);
  }
  return false;
}

void EventManager::Awake() {
  if (_created) {
    if (allowSingleton) {
      // The warning follows the existing bus's setting (our own when it is gone).
      const EventManager* existing = instance.get();
      const bool warn = existing ? existing->allowWarningOutputs : allowWarningOutputs;
      if (warn) log().Write("Only a single instance of " + name() + " should exists!");
      engine().Destroy(gameObject());
    } else {
      instance = this;
    }
    return;
  }
  if (allowSingleton) {
    engine().DontDestroyOnLoad(gameObject());
    _created = true;
  }
  instance = this;
}

void EventManager::OnSceneLoaded(const std::string&) {
  if (!allowAutoCleanUp) return;
  // Entries of destroyed objects go; the lists stay, even when empty.
  for (auto& [type, list] : _listeners)
    std::erase_if(list, [](const EventListener& l) { return !l.listener; });
}

void EventManager::OnApplicationQuit() { _listeners.clear(); }

}  // namespace game
