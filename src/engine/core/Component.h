#pragma once
// Base of every behaviour attached to a GameObject.
//
// Hook order for one object: awake (when it enters a live scene, or when added
// to one), onEnable, start (before its first fixedUpdate or update), then per
// frame fixedUpdate (per physics step), update, lateUpdate; contact hooks after
// each physics step; onDisable/onDestroy at the end of the frame that destroyed it.
#include <memory>
#include <typeinfo>

namespace engine {

class GameObject;
class Transform;
class Collider;
class Scene;
class Sequence;
class SequenceHandle;

class Component {
 public:
  Component() = default;
  Component(const Component&) = default;
  Component& operator=(const Component&) = default;
  virtual ~Component() = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  /// The scene the owner lives in; nullptr for a template.
  Scene* scene() const;

  bool enabled() const { return enabled_; }
  /// Enables or disables update hooks; calls onEnable/onDisable when the
  /// owner is active in a live scene.
  void setEnabled(bool value);
  bool isActiveAndEnabled() const;
  bool hasStarted() const { return started_; }

  /// Starts a timed sequence owned by this component's object; it runs until its
  /// first wait right away and ends early when the owner is destroyed.
  SequenceHandle startSequence(Sequence sequence);
  /// Stops every sequence this component started.
  void stopAllSequences();

  /// Deep copy with configured values (see ComponentOf).
  virtual std::unique_ptr<Component> clone() const = 0;

  // Hooks, called by the engine only.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void fixedUpdate() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void onDisable() {}
  /// Called once, at the end of the frame in which the owner (or the component) was destroyed.
  virtual void onDestroy() {}
  virtual void onTriggerEnter(Collider& other) {}
  /// Called on every physics step while the two colliders overlap.
  virtual void onTriggerStay(Collider& other) {}
  virtual void onTriggerExit(Collider& other) {}
  virtual void onCollisionEnter(Collider& other) {}
  /// The window gained (true) or lost (false) focus.
  virtual void onApplicationFocus(bool focused) {}

  /// The number of this component's real type (detail::componentTypeSlot), or -1 before
  /// it was attached to an object. Component lookups key their cast tables by it.
  int typeSlot() const { return typeSlot_; }

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  int typeSlot_ = -1;
};

/// Gives a component its clone() by copy construction. Members that must not
/// be copied into a clone are wrapped in engine::Runtime.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace engine
