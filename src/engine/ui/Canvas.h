// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The root of a UI tree. A screen-space canvas covers the logical screen (its
// units are logical screen units, origin bottom-left) and draws over the world;
// a world-space canvas is a rectangle placed and scaled by its Transform in the
// world and drawn by the cameras among the sprites.
#include "engine/core/Component.h"
#include "engine/render/Drawable.h"

namespace engine {

class GameObject;
class Scene;

enum class CanvasRenderMode { ScreenSpace, WorldSpace };

class Canvas : public ComponentOf<Canvas, Drawable> {
 public:
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpace;
  /// Screen-space canvases draw (and take pointers) in increasing order, the highest on
  /// top; world-space canvases use it as their order inside sortingLayer.
  int sortingOrder = 0;
  /// World-space canvases only.
  SortingLayer sortingLayer = SortingLayer::Foreground;

  /// Adds a UiPlacement if the object has none (a canvas always has one).
  void awake() override;
  /// True for a canvas with no canvas above it.
  bool isRootCanvas() const;

  // Drawing: a root canvas draws its whole tree (images, labels, scroll lists clipping
  // their rows), children after their parents.
  Space drawSpace() const override {
    return renderMode == CanvasRenderMode::ScreenSpace ? Space::Screen : Space::World;
  }
  SortingLayer drawLayer() const override { return sortingLayer; }
  int drawOrder() const override { return sortingOrder; }
  bool drawsSubtree() const override { return isRootCanvas(); }
  void draw(DrawContext& context) override;
  /// The tree's pieces as draw() reads them, in its order.
  bool addDrawKey(DrawKey& key) override;

  /// Makes an object with a UiPlacement and a Canvas. A screen-space canvas sizes itself
  /// to the logical screen; give a world-space one its size (sizeDelta, canvas units) and
  /// a Transform scale (world units per canvas unit, e.g. 0.01).
  static Canvas& create(Scene& scene, const std::string& name,
                        CanvasRenderMode mode = CanvasRenderMode::ScreenSpace, GameObject* parent = nullptr);
};

}  // namespace engine
