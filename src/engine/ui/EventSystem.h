// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Routes pointers and keys to the UI of one scene: the object under a pointer
// (topmost canvas first, then the last-drawn object) gets down / drag / up /
// click; the selected Selectable takes submit and, when navigation is on, the
// arrow keys and pad move the selection.
//
// Hover (the highlight of what the mouse rests on) is looked for again only when
// something it depends on changed: the mouse moved, a pointer event came, objects or
// components came, went or were switched, a field of a UI rectangle changed, the
// logical screen was resized, or a Transform in a canvas's tree (or, for world-space
// canvases, above it or of a camera) moved. A change of receivesPointer or of a canvas's
// order alone waits for one of those.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/SceneService.h"
#include "engine/core/Vec2.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Component;
class GameObject;
class InputField;
class Scene;
class Selectable;

class EventSystem : public SceneService {
 public:
  explicit EventSystem(Scene& scene) : scene_(scene) {}

  /// Handles the frame's input for `scene`; the application calls it once per frame,
  /// after input was gathered and before the frame loop runs the frame.
  static void processFrame(Scene& scene);
  /// The active scene's event system (made on first use).
  static EventSystem& current();

  /// Pointer events of Input::pointerEvents(), then hover, submit and navigation.
  void process();

  /// Topmost UI object under a logical screen point that takes pointers, or nullptr.
  GameObject* raycast(Vec2 screenPosition) const;
  /// True when a UI object that takes pointers is under the point.
  bool isPointerOverUi(Vec2 screenPosition) const { return raycast(screenPosition) != nullptr; }

  Selectable* selected() const;
  /// Selects `s` (nullptr clears); the old and new selection are told.
  void setSelected(Selectable* s);
  /// The input field being typed into, or nullptr.
  InputField* focusedField() const;
  void setFocusedField(InputField* field);

  /// Arrow keys, WASD, d-pad and stick move the selection; Enter and pad button 0 submit.
  bool navigationEnabled = false;
  /// Logical units a pointer must move before a drag taken by another handler cancels the click.
  float dragThreshold = 10.0f;

  // Direct dispatch (tests and scripted input use Input::injectPointer instead).
  void pointerDown(int pointerId, Vec2 position);
  void pointerMove(int pointerId, Vec2 position);
  void pointerUp(int pointerId, Vec2 position);

 private:
  struct Press {
    std::weak_ptr<Component> pressTarget;
    std::weak_ptr<Component> dragTarget;
    Vec2 pressPosition;
    Vec2 lastPosition;
    bool clickCancelled = false;
  };
  void updateHover();
  void navigate();
  /// Sum of what moves the UI without a change of the hierarchy (see the top);
  /// `fieldsChanged` tells whether a rectangle has fields it was not laid out with.
  std::uint64_t movementSignature(bool& fieldsChanged) const;

  struct HoverKey {
    Vec2 mouse;
    std::uint64_t hierarchy = 0, movement = 0;
    /// Differs from every earlier key while rectangles wait for their layout.
    std::uint64_t unsettled = 0;
    bool operator==(const HoverKey&) const = default;
  };
  bool hoverKnown_ = false;
  std::uint64_t unsettledCount_ = 0;
  HoverKey hoverKey_;

  Scene& scene_;
  std::map<int, Press> presses_;
  std::weak_ptr<Component> selected_;
  std::weak_ptr<Component> focused_;
  std::weak_ptr<Component> hovered_;
};

/// The first enabled component on `object` or its ancestors that takes pointer events.
Component* findPointerHandler(GameObject* object, bool wantsDrag);

}  // namespace engine
