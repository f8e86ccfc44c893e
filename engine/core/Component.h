#pragma once
// Base of every behaviour attached to a scene object. The engine calls the
// lifecycle operations in the frame order written in docs/engine.md.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeInfo.h"

namespace eng {

class Engine;
class GameObject;
class Transform;
class Collider;
class Log;
class Input;
class PreferenceStore;
class Random;
struct Time;
struct Screen;

// What a collision callback is told about the other side.
struct ContactPoint {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
};
struct Collision {
  GameObject* gameObject = nullptr;  // the other object
  Collider* collider = nullptr;      // the other collider
  std::string tag;                   // the other object's tag
  glm::vec3 relativeVelocity{0.0f};
  std::vector<ContactPoint> contacts;
};

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& o);  // a copy for Instantiate: same fields, new life
  ~Component() override;

  GameObject* gameObject() const { return owner_; }
  Transform* transform() const;
  Engine& engine() const;
  const std::string& name() const;  // the object's name
  const std::string& tag() const;
  bool CompareTag(const std::string& t) const;
  const TypeInfoBase& type() const { return *type_; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;
  // Queued for destruction (it gets no more callbacks but OnDisable and OnDestroy).
  bool destroyMarked() const { return destroyMarked_; }

  // --- lifecycle (override what you need; keep overrides public) ---
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnGUI() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnSceneLoaded(const std::string& sceneName) {}
  virtual void OnApplicationQuit() {}
  virtual void OnApplicationPause(bool paused) {}
  // Physics contacts, delivered after each fixed step.
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(Collider*) {}
  virtual void OnTriggerStay(Collider*) {}
  virtual void OnTriggerExit(Collider*) {}

  // --- calls by name ---
  void Invoke(const std::string& method, float delay);
  void InvokeRepeating(const std::string& method, float delay, float rate);
  void CancelInvoke();
  void CancelInvoke(const std::string& method);
  bool IsInvoking(const std::string& method) const;
  void SendMessage(const std::string& method, Arg arg = {}, bool requireReceiver = true) const;

  // --- step routines ---
  RoutineId StartCoroutine(Routine r);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

  // --- shortcuts to the engine's services ---
  Log& log() const;
  Time& time() const;
  Input& input() const;
  Random& random() const;
  PreferenceStore& prefs() const;
  Screen& screen() const;
  // A frame service (tweens, physics, ...), or nullptr when none is installed.
  // Defined in Engine.h.
  template <class S>
  S* service() const;

  template <class T>
  T* GetComponent() const;

 private:
  friend class Engine;
  friend class GameObject;
  GameObject* owner_ = nullptr;
  const TypeInfoBase* type_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool destroyMarked_ = false;
  // OnEnable was delivered and OnDisable not yet: keeps the two paired, so a
  // component never hears either twice in a row.
  bool enableSent_ = false;
};

}  // namespace eng
