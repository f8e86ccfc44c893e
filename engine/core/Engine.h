#pragma once
// The world: owns the objects of the loaded scenes, runs the frame in the
// order written in docs/engine.md, and holds the services the game reaches
// through its components. There is no global engine; everything that needs
// one is handed it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FrameCover.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Screen.h"
#include "engine/core/Service.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace eng {

class PreferenceStore;

using SceneBuilder = std::function<void(Engine&)>;

// Scene build functions by name; the build index is the order of registration.
class SceneRegistry {
 public:
  void Register(std::string name, SceneBuilder build);
  int IndexOf(const std::string& name) const;  // -1 when unknown
  const std::string* NameAt(int index) const;  // null when out of range
  const SceneBuilder* Find(const std::string& name) const;
  int count() const { return static_cast<int>(entries_.size()); }

 private:
  struct Entry {
    std::string name;
    SceneBuilder build;
  };
  std::vector<Entry> entries_;
};

class Engine {
 public:
  explicit Engine(std::uint64_t seed = 1);
  ~Engine();
  Engine(const Engine&) = delete;

  // ---- services ----
  Log& log() { return log_; }
  Time& time() { return time_; }
  Input& input() { return input_; }
  Random& random() { return random_; }
  Screen& screen() { return screen_; }
  PreferenceStore& prefs() { return *prefs_; }
  void SetPrefs(std::unique_ptr<PreferenceStore> store);
  SceneRegistry& scenes() { return scenes_; }
  // Counts transform changes (see Transform::stamp).
  TransformClock& transformClock() { return transformClock_; }

  template <class S, class... A>
  S& AddService(A&&... args) {
    auto s = std::make_unique<S>(std::forward<A>(args)...);
    S& ref = *s;
    serviceIndex_[std::type_index(typeid(S))] = s.get();
    services_.push_back(std::move(s));
    return ref;
  }
  template <class S>
  S* GetService() const {
    auto it = serviceIndex_.find(std::type_index(typeid(S)));
    return it == serviceIndex_.end() ? nullptr : static_cast<S*>(it->second);
  }
  const std::vector<std::unique_ptr<Service>>& services() const { return services_; }

  // Where a named screen element is drawn this frame (its centre in screen
  // pixels); set by the screen-space service, used by the script's `tap`.
  std::function<std::optional<glm::vec2>(const std::string&)> findScreenElement;

  // ---- objects ----
  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  // A copy of `original` with its children, components and their fields; an
  // active copy wakes at once (or with the scene, while one is being built).
  GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
  GameObject* Instantiate(const GameObject& original, const glm::vec3& pos, const glm::quat& rot);
  // Marks for destruction at frame step 10 (children too); with a delay, marks
  // then. Works on objects and components.
  void Destroy(GameObject* obj, float delay = 0.0f);
  void Destroy(Component* c, float delay = 0.0f);
  void DontDestroyOnLoad(GameObject* obj);
  // Resource templates are kept out of play: they never wake and finds skip them.
  void MarkTemplate(GameObject* obj);

  // Finds see only objects active in the hierarchy; the *IncludingInactive
  // forms see all (templates and objects already marked for destruction never).
  GameObject* Find(std::string_view nameOrPath) const;
  GameObject* FindIncludingInactive(std::string_view nameOrPath) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (auto& o : objects_)
      if (Findable(*o, includeInactive))
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& o : objects_)
      if (Findable(*o, includeInactive))
        for (T* t : o->GetComponents<T>()) out.push_back(t);
    return out;
  }
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  // Every component by its exact type, in attach order; the destroyed ones
  // leave in the destruction flush. Lets a service visit the few components
  // of the types it serves instead of every object.
  const std::unordered_map<const TypeInfoBase*, std::vector<Component*>>& componentsByType() const {
    return byType_;
  }

  // ---- scenes ----
  // Asks for a scene change at the end of this frame (the last request wins).
  // An unknown name or index writes a log line and the current scene stays.
  void LoadScene(const std::string& name);
  void LoadScene(int buildIndex);
  // Loads at once (start-up, tests): the same steps as a frame's scene change.
  // Asked for from inside a frame it only requests the change (as LoadScene):
  // the old scene can't be torn down under the callback that asks.
  bool LoadSceneNow(const std::string& name);
  bool inFrame() const { return inStep_; }
  const std::string& activeSceneName() const { return sceneName_; }
  int activeSceneIndex() const { return scenes_.IndexOf(sceneName_); }
  bool sceneChangePending() const { return !pendingScene_.empty(); }

  // ---- the frame ----
  void Step(double realFrameSeconds);
  // Application quit: OnApplicationQuit to everything, then the final commit.
  void Quit();
  bool quitRequested() const { return quitRequested_; }
  void RequestQuit() { quitRequested_ = true; }
  // A full-screen movie stops the frame loop until it ends; the host skips
  // frames while this reads true and then calls EndSuspension().
  void SuspendFrames(double seconds) { suspendedFor_ = seconds; }
  double suspendedFor() const { return suspendedFor_; }
  void EndSuspension() { suspendedFor_ = 0; }
  // While `cover` covers the game, a Step runs only the clock, the input
  // sample and the cover's frame (see FrameCover.h); null: none.
  void SetFrameCover(FrameCover* cover) { cover_ = cover; }
  FrameCover* frameCover() const { return cover_; }

  // ---- calls by name (used through Component) ----
  void Invoke(Component* c, const std::string& method, float delay, float rate = -1.0f);
  void CancelInvoke(Component* c, const std::string* method);
  bool IsInvoking(const Component* c, const std::string& method) const;
  // Runs `method` on `c` now; logs and returns false when unknown.
  bool Call(Component& c, const std::string& method, const Arg& arg = {});
  RoutineId StartCoroutine(Component* owner, Routine r);
  void StopCoroutine(RoutineId id);
  void StopCoroutines(const Component* owner);

  // Runs `f` as `callback` of `c`, catching and logging anything it throws.
  template <class F>
  void Guard(const Component* c, const char* callback, F&& f) {
    try {
      f();
    } catch (const std::exception& e) {
      LogException(c, callback, e.what());
    } catch (...) {
      LogException(c, callback, "unknown exception");
    }
  }

  // Internal, used by GameObject and Component.
  void OnAttached(GameObject& obj, Component& c);
  void PropagateActive(GameObject& obj, bool nowActive);
  void MarkActiveInHierarchy(GameObject& obj, bool active, std::vector<Ref<GameObject>>& changed);
  void ComponentEnabledChanged(Component& c);

 private:
  struct PendingCall {
    Ref<Component> target;
    std::string method;
    double due;
    double rate;  // < 0: once
    unsigned long long seq;
    bool cancelled = false;
  };
  struct RoutineEntry {
    RoutineId id;
    Ref<Component> owner;
    Routine root;
    RoutineState state;
  };
  struct PendingDestroy {
    Ref<Object> target;
    bool isObject;
    double due;
  };

  static bool Findable(const GameObject& o, bool includeInactive) {
    if (o.destroyMarked_ || (!includeInactive && !o.activeInHierarchy_)) return false;
    for (const Transform* t = &o.transform_; t; t = t->parent_)  // inside a template: never
      if (t->gameObject()->template_) return false;
    return true;
  }
  GameObject* FindPath(std::string_view path, bool includeInactive) const;
  void LogException(const Component* c, const char* callback, const char* what);
  void Wake(GameObject& obj);  // Awake (once) then OnEnable, for what hasn't had them
  void SendEnable(Component& c);
  void SendDisable(Component& c);
  void RunStarts();
  void RunFixedSteps();
  void RunPhase(const std::vector<Component*>& list, void (Component::*fn)(), const char* name);
  void TakeSnapshot(const std::vector<Component*>& list, std::vector<Component*>& snap) const;
  void CallSnapshot(const std::vector<Component*>& snap, void (Component::*fn)(), const char* name);
  void RunInvokes();
  void ResumeRoutines(Wait::Kind which);
  bool Resume(RoutineEntry& e);
  void RunServices(Phase p);
  void MarkDestroy(GameObject& obj);
  void FlushDestroyed();
  void DoSceneChange();
  void BuildScene(const std::string& name);
  GameObject* CloneTree(const GameObject& src, Transform* parent, std::vector<GameObject*>& made);

  TransformClock transformClock_;  // before the objects: they keep a pointer to it
  Log log_;
  Time time_;
  Input input_;
  Random random_;
  Screen screen_;
  std::unique_ptr<PreferenceStore> prefs_;
  SceneRegistry scenes_;
  std::vector<std::unique_ptr<Service>> services_;
  std::unordered_map<std::type_index, Service*> serviceIndex_;

  std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
  std::vector<Component*> unstarted_;
  std::vector<Component*> fixedUpdaters_, updaters_, lateUpdaters_, guiUsers_;
  std::unordered_map<const TypeInfoBase*, std::vector<Component*>> byType_;
  std::vector<Component*> snapshot_, fixedSnapshot_;  // reused each frame
  std::vector<GameObject*> destroyObjects_;
  std::vector<Component*> destroyComponents_;
  std::vector<PendingDestroy> delayedDestroys_;

  std::vector<PendingCall> calls_;
  std::vector<PendingCall> firing_;  // the calls step 5 is running now
  long pass_ = 0;                    // counts routine resume passes
  unsigned long long callSeq_ = 0;
  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  RoutineId nextRoutineId_ = 1;

  std::string sceneName_;
  std::string pendingScene_;
  bool building_ = false;
  bool inStep_ = false;
  bool changingScene_ = false;
  bool quitRequested_ = false;
  bool quitDone_ = false;
  double fixedAccumulator_ = 0;
  double suspendedFor_ = 0;
  FrameCover* cover_ = nullptr;
};

template <class S>
S* Component::service() const {
  return engine().GetService<S>();
}

}  // namespace eng
