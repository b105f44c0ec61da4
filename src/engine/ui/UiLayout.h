// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The UI layout that drawing settles on its way, without the drawing.
//
// Rectangles are lazy: a UiPlacement brings its Transform in step with its anchors
// when it is asked (SceneRenderer asks every drawn one each frame), and a ScrollList
// places its items when it is drawn. A run that shows nothing (headless) still needs
// that done at the same moments, because play reads those positions: this walk visits
// exactly the UI the renderer would draw, in the same way, and draws nothing.
namespace engine {

class Scene;

/// Settles every UI tree the renderer would draw this frame: each screen-space canvas,
/// and each world-space canvas that an enabled camera's culling mask shows.
void settleUiLayout(Scene& scene);

}  // namespace engine
