// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One loaded scene: its root objects, its sequences and its services.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneService.h"
#include "engine/core/SequenceScheduler.h"

namespace engine {

class Scene {
 public:
  Scene(std::string name, int buildIndex, std::string path);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  /// Destroys every object (their onDestroy runs) before the services go.
  ~Scene();

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  /// "scenes/<name>.scene": the path form a scene name can be taken from.
  const std::string& path() const { return path_; }

  /// Creates an empty object (a root, or a child of `parent`). `parent` is an object of
  /// this scene whose destroy was not requested (asserted, see Assert.h).
  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  /// Deep-copies a template (or any object) into this scene; awake runs at once. The
  /// parent is as for createObject.
  GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);
  GameObject& instantiate(const GameObject& original, Vec2 position, float rotation = 0.0f,
                          GameObject* parent = nullptr);
  /// Destroys the object and its children at the end of the frame, or after
  /// `delaySeconds` of game time. Only objects of this scene (asserted).
  void destroy(GameObject& object, float delaySeconds = 0.0f);

  /// First active object with this name, searching the whole hierarchy.
  GameObject* find(std::string_view name) const;
  GameObject* findWithTag(std::string_view tag) const;
  /// The first of findGameObjectsWithTag(tag) that `accept(object)` takes, or nullptr; it
  /// stops there instead of listing them all.
  template <class F>
  GameObject* findWithTag(std::string_view tag, F&& accept) const {
    GameObject* found = nullptr;
    lookThrough(false, [&](GameObject& o) {
      if (o.tag == tag && !o.isDestroyed() && accept(o)) found = &o;
      return found != nullptr;
    });
    return found;
  }
  std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag) const;
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const {
    T* found = nullptr;
    lookThrough(includeInactive, [&](GameObject& o) { return (found = o.getComponent<T>()) != nullptr; });
    return found;
  }
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    lookThrough(includeInactive, [&](GameObject& o) {
      o.forEachComponent<T>([&](T& c) { out.push_back(&c); });
      return false;
    });
    return out;
  }
  /// Every object, parents before children.
  void forEachObject(const std::function<void(GameObject&)>& visit) const;
  const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }

  template <class S>
  S& service() {
    auto key = std::type_index(typeid(S));
    auto it = services_.find(key);
    if (it == services_.end()) {
      auto s = std::make_unique<S>(*this);
      S& ref = *s;
      services_.emplace(key, std::move(s));
      serviceOrder_.push_back(&ref);
      return ref;
    }
    return static_cast<S&>(*it->second);
  }
  template <class S>
  S* findService() const {
    auto it = services_.find(std::type_index(typeid(S)));
    return it == services_.end() ? nullptr : static_cast<S*>(it->second.get());
  }

  SequenceScheduler& sequences() { return sequences_; }

  /// Held while a frame or a physics step runs over the scene: a locked scene is not
  /// replaced (SceneManager::loadSceneNow refuses; loadScene waits for the end of the
  /// frame), because the code running would go on with destroyed objects.
  class Lock {
   public:
    explicit Lock(Scene& scene) : scene_(scene) { ++scene_.locks_; }
    ~Lock() { --scene_.locks_; }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

   private:
    Scene& scene_;
  };
  bool locked() const { return locks_ > 0; }

  // Frame phases, called by the frame loop.
  void runStarts();
  void runFixedUpdate();
  void runServices(float dt);
  void runUpdate();
  void runSequences();
  void runLateUpdate();
  void runEndOfFrame();
  void broadcastFocus(bool focused);

  /// One component of the frame walks' list, with the hooks its class overrides.
  struct WalkEntry {
    Component* component;
    unsigned phases;
  };

  // Internal: used by GameObject to keep roots and lifecycle in step.
  void adoptRoot(std::shared_ptr<GameObject> object);
  std::shared_ptr<GameObject> releaseRoot(GameObject* object);
  void enterScene(GameObject& object);
  void queueStart(Component& c);
  void queueRemoval(Component& c);

 private:
  void place(const std::shared_ptr<GameObject>& object, GameObject* parent);
  /// One frame phase's walk: calls f(component) for every started, enabled component
  /// overriding `phase` of every object active when the walk began (parents first),
  /// skipping those deactivated, disabled or destroyed meanwhile. See Scene.cpp for why
  /// plain pointers are safe.
  template <class F>
  void forEachLiveComponent(unsigned phase, F&& f);
  const std::vector<WalkEntry>& walkList(std::vector<WalkEntry>& nested);
  static std::uint64_t freedSoFar();
  /// The look-ups' walk: parents before children, only through active objects unless
  /// `all`, until `stop(object)` says true. It copies no lists, so `stop` may not change
  /// the hierarchy (the look-ups only read it).
  template <class F>
  void lookThrough(bool all, F&& stop) const {
    for (auto& r : roots_)
      if (lookThrough(*r, all, stop)) return;
  }
  template <class F>
  static bool lookThrough(GameObject& o, bool all, F& stop) {
    if (!all && !o.activeSelf()) return false;
    if (stop(o)) return true;
    for (auto& child : o.children())
      if (lookThrough(*child, all, stop)) return true;
    return false;
  }
  void removeObject(GameObject& object);
  void destroyEverything();

  std::string name_;
  int buildIndex_;
  std::string path_;
  std::vector<std::shared_ptr<GameObject>> roots_;
  std::vector<std::weak_ptr<Component>> pendingStart_;
  std::vector<std::weak_ptr<GameObject>> pendingDestroy_;
  struct TimedDestroy {
    std::weak_ptr<GameObject> object;
    double at;
  };
  std::vector<TimedDestroy> timedDestroy_;
  std::vector<std::weak_ptr<Component>> pendingComponentRemoval_;
  SequenceScheduler sequences_;
  std::unordered_map<std::type_index, std::unique_ptr<SceneService>> services_;
  std::vector<SceneService*> serviceOrder_;
  bool tearingDown_ = false;
  int locks_ = 0;
  std::vector<WalkEntry> walkList_;  // kept while nothing came, went or was freed
  std::uint64_t walkListRevision_ = ~0ull;
  std::uint64_t walkListFreed_ = ~0ull;
  bool walking_ = false;
};

}  // namespace engine
