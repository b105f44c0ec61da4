// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A named object of a scene or a template: tag, layer, active flag, parent and
// children, transform and components. A GameObject owns its children and its
// components; the scene owns root objects. Hold ObjectRef / ComponentRef, never
// raw pointers, across frames: once destroyed, a reference reads as missing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

/// An object's layer: read and assigned as an int. An assignment that changes it tells the
/// object's transform watchers, so the physics adapter refilters just those colliders.
class ObjectLayer {
 public:
  explicit ObjectLayer(Transform& transform) : transform_(transform) {}
  ObjectLayer(const ObjectLayer&) = delete;
  ObjectLayer& operator=(const ObjectLayer& other) { return *this = other.value_; }
  ObjectLayer& operator=(int layer) {
    if (layer != value_) {
      value_ = layer;
      transform_.notifyWatchers();
    }
    return *this;
  }
  operator int() const { return value_; }  // NOLINT: reads as the number it is

 private:
  Transform& transform_;
  int value_ = 0;
};

class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  explicit GameObject(std::string name = "GameObject");
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  std::string name;
  std::string tag = "Untagged";
  /// One of the 32 layers (engine::Layers).
  ObjectLayer layer{transform_};

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  /// Activates or deactivates the object; enable/disable hooks of its
  /// components run when this changes activeInHierarchy.
  void setActive(bool value);

  GameObject* parent() const { return parent_; }
  /// Re-parents this object (nullptr: becomes a root of its scene). With
  /// keepWorldPosition the world position stays as it was.
  void setParent(GameObject* newParent, bool keepWorldPosition = true);
  const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
  /// Direct child by name, or nullptr.
  GameObject* findChild(std::string_view childName) const;
  /// Child by slash path ("Panel/Label"), or nullptr.
  GameObject* find(std::string_view path) const;
  /// First descendant (depth first) with this name, or nullptr.
  GameObject* findDescendant(std::string_view childName) const;

  Scene* scene() const { return scene_; }
  /// True once destroy was requested; the object stays until the end of the frame.
  bool isDestroyed() const { return destroyRequested_; }
  std::weak_ptr<GameObject> weak() { return weak_from_this(); }

  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto c = std::make_shared<T>(std::forward<Args>(args)...);
    T& ref = *c;
    ref.typeSlot_ = detail::componentTypeSlotOf<T>();
    attach(c);
    return ref;
  }
  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = detail::componentCast<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = detail::componentCast<T>(c.get())) out.push_back(t);
    return out;
  }
  /// Calls visit(T&) for every component that is a T, in order, without building a list.
  /// `visit` must not add or remove components of this object.
  template <class T, class F>
  void forEachComponent(F&& visit) const {
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = detail::componentCast<T>(c.get())) visit(*t);
  }
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (auto* t = getComponent<T>()) return t;
    for (auto& child : children_) {
      if (!includeInactive && !child->activeSelf()) continue;
      if (auto* t = child->getComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  /// Shared owner of a component, for references that must notice its removal.
  std::shared_ptr<Component> sharedComponent(const Component* c) const;
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

  /// Removes a component at the end of the frame (its onDestroy runs then).
  void removeComponent(Component& c);

  /// Deep copy of this object, its components' configured values and its children.
  /// The copy belongs to no scene yet.
  std::shared_ptr<GameObject> cloneHierarchy() const;

  /// Visits this object and every descendant, parents first.
  void forEachInHierarchy(const std::function<void(GameObject&)>& visit);

  /// Counts the changes, in any scene, to which objects and components take part: objects
  /// made, destroyed or moved in the tree, (de)activated, components added, removed,
  /// enabled or disabled. Work that depends only on those can be skipped while it stays.
  static std::uint64_t hierarchyRevision();
  /// Bumps hierarchyRevision() (the engine calls it where such a change happens).
  static void noteHierarchyChange();
  /// Counts the objects freed so far. The scene's frame walks hold plain pointers and look
  /// again when it moves during a walk.
  static std::uint64_t freedCount();

 private:
  friend class Scene;
  friend class Component;
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeSelf()) return;
    for (auto* t : getComponents<T>()) out.push_back(t);
    for (auto& child : children_) child->collectInChildren<T>(out, includeInactive);
  }
  void attach(std::shared_ptr<Component> c);
  void setSceneRecursive(Scene* s);
  void notifyActiveChanged(bool wasActive);

  Transform transform_;
  bool active_ = true;
  bool destroyRequested_ = false;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::shared_ptr<GameObject>> children_;
  std::vector<std::shared_ptr<Component>> components_;
};

/// Weak reference to an object: null once the object is gone.
class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(GameObject* o) : ref_(o ? o->weak() : std::weak_ptr<GameObject>{}) {}  // NOLINT
  ObjectRef(GameObject& o) : ref_(o.weak()) {}                                     // NOLINT
  /// The object, or nullptr once it is gone. A destroy takes effect at the end
  /// of the frame; until then the object is still there (see isDestroyed()).
  GameObject* get() const {
    auto p = ref_.lock();
    return p ? p.get() : nullptr;
  }
  /// The object unless it is gone or its destroy has been requested.
  GameObject* alive() const {
    auto* o = get();
    return (o && !o->isDestroyed()) ? o : nullptr;
  }
  explicit operator bool() const { return get() != nullptr; }
  GameObject* operator->() const { return get(); }
  bool operator==(const ObjectRef& o) const {
    return !ref_.owner_before(o.ref_) && !o.ref_.owner_before(ref_);
  }

 private:
  std::weak_ptr<GameObject> ref_;
};

/// Weak reference to a component: null once the component or its object is gone.
template <class T>
class ComponentRef {
 public:
  ComponentRef() = default;
  ComponentRef(T* c) {  // NOLINT
    if (c) {
      auto shared = c->gameObject().sharedComponent(c);
      ref_ = std::shared_ptr<T>(shared, c);
      obj_ = ObjectRef(&c->gameObject());
    }
  }
  T* get() const {
    auto p = ref_.lock();
    return (p && obj_.get()) ? p.get() : nullptr;
  }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return get(); }

 private:
  std::weak_ptr<T> ref_;
  ObjectRef obj_;
};

}  // namespace engine
