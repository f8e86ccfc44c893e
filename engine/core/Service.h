#pragma once
// A frame service (tweens, physics, animation, drawing ...) plugs into fixed
// points of the frame and hears about objects that leave play.

namespace eng {

class Engine;
class GameObject;
class Component;

enum class Phase {
  PhysicsStep,  // inside a fixed step, after FixedUpdate
  Contacts,     // right after the physics step
  Tweens,       // frame step 6
  Animation,    // frame step 7
  Draw,         // frame step 9, after OnGUI
  EndOfFrame,   // after the scene change, before the store commit
};

class Service {
 public:
  virtual ~Service() = default;
  virtual void OnPhase(Phase phase, Engine& engine) {}
  // The object left the hierarchy's active set (itself or a parent).
  virtual void OnObjectDeactivated(GameObject& obj) {}
  // Called once per object and component in frame step 10, before memory goes.
  virtual void OnObjectDestroyed(GameObject& obj) {}
  virtual void OnComponentDestroyed(Component& c) {}
  virtual void OnComponentEnabled(Component& c, bool enabled) {}
  // A scene load is about to destroy the old scene.
  virtual void OnSceneUnloading(Engine& engine) {}
};

}  // namespace eng
