#pragma once
// Turns a scene into draw calls on a RenderBackend, once per frame: every camera
// (by depth) draws the world's sprites, tile maps and world-space canvases sorted
// by sorting layer, order in layer and y (lower is nearer, drawn later); then the
// screen-space canvases draw over everything in increasing sortingOrder. The
// logical screen is letterboxed into the backend's output.
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/render/Letterbox.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Camera;
class GameObject;
class Scene;

struct RenderStats {
  int cameras = 0;
  int sprites = 0;
  int tiles = 0;
  int uiElements = 0;
  int texts = 0;
  /// Sprites and tiles skipped because they lay outside every view.
  int culled = 0;
};

class SceneRenderer {
 public:
  explicit SceneRenderer(RenderBackend& backend) : backend_(backend) {}

  /// Starts the backend's frame and draws `scene` (nothing is presented yet).
  void render(Scene& scene);
  /// Draws lines of text at the top-left of the logical screen over a dark band
  /// (the frame-time overlay). Call after render(), before present().
  void drawOverlay(const std::vector<std::string>& lines);

  /// Rounds the letterbox scale down to whole numbers when the window allows 1:1.
  bool integerScale = false;
  /// Drawn where no camera is (the logical area with no camera at all).
  Color noCameraColor = Color::black();

  /// The letterbox of the last render().
  const Letterbox& letterbox() const { return letterbox_; }
  const RenderStats& stats() const { return stats_; }
  RenderBackend& backend() { return backend_; }

 private:
  struct WorldView;
  void drawCamera(Scene& scene, Camera& camera);
  void drawUi(GameObject& root, const WorldView* view);

  RenderBackend& backend_;
  Letterbox letterbox_;
  RenderStats stats_;
};

}  // namespace engine
