// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Base of every behaviour attached to a GameObject.
//
// Hook order for one object: awake (when it enters a live scene, or when added
// to one), onEnable, start (before its first fixedUpdate or update), then per
// frame fixedUpdate (per physics step), update, lateUpdate; contact hooks after
// each physics step; onDisable/onDestroy at the end of the frame that destroyed it.
#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeinfo>

namespace engine {

class GameObject;
class Transform;
class Collider;
class Scene;
class Sequence;
class SequenceHandle;

/// The frame hooks a scene walks over, as bits of Component::framePhases().
enum FramePhase : unsigned {
  kFixedUpdatePhase = 1u << 0,
  kUpdatePhase = 1u << 1,
  kLateUpdatePhase = 1u << 2,
  kFocusPhase = 1u << 3,
  kEveryPhase = 0xFu,
};

class Component {
 public:
  Component() = default;
  Component(const Component&) = default;
  Component& operator=(const Component&) = default;
  virtual ~Component();

  /// Counts the components freed so far (the scene's frame walks hold plain pointers).
  static std::uint64_t freedCount();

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

  /// Which of fixedUpdate, update, lateUpdate and onApplicationFocus this component's
  /// class overrides (FramePhase bits): the scene's walks pass over the rest. Every phase
  /// unless the class says otherwise (ComponentOf does).
  virtual unsigned framePhases() const { return kEveryPhase; }
  /// framePhases() as asked when the component was attached.
  unsigned framePhasesOnAttach() const { return phases_; }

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
  unsigned phases_ = kEveryPhase;  // framePhases(), asked once on attaching
  int typeSlot_ = -1;
};

namespace detail {
// Whether T leaves a hook as Component has it. A hook T declares where ComponentOf cannot
// see it (private) counts as its own.
template <class T>
constexpr bool keepsFixedUpdate() {
  if constexpr (requires { &T::fixedUpdate; })
    return std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>;
  else
    return false;
}
template <class T>
constexpr bool keepsUpdate() {
  if constexpr (requires { &T::update; })
    return std::is_same_v<decltype(&T::update), void (Component::*)()>;
  else
    return false;
}
template <class T>
constexpr bool keepsLateUpdate() {
  if constexpr (requires { &T::lateUpdate; })
    return std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>;
  else
    return false;
}
template <class T>
constexpr bool keepsFocus() {
  if constexpr (requires { &T::onApplicationFocus; })
    return std::is_same_v<decltype(&T::onApplicationFocus), void (Component::*)(bool)>;
  else
    return false;
}
}  // namespace detail

/// Gives a component its clone() by copy construction. Members that must not
/// be copied into a clone are wrapped in engine::Runtime.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
  unsigned framePhases() const override {
    // A class derived from Derived without a ComponentOf of its own may override anything.
    if (typeid(*this) != typeid(Derived)) return kEveryPhase;
    return (detail::keepsFixedUpdate<Derived>() ? 0u : kFixedUpdatePhase) |
           (detail::keepsUpdate<Derived>() ? 0u : kUpdatePhase) |
           (detail::keepsLateUpdate<Derived>() ? 0u : kLateUpdatePhase) |
           (detail::keepsFocus<Derived>() ? 0u : kFocusPhase);
  }
};

}  // namespace engine
