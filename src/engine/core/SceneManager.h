// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The scene registry (names by build index, a builder per name) and the one
// active scene. Loads requested during a frame take effect at its end.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  /// The build list: scene names by build index, handed in by the program at start-up
  /// (empty until then, and again after reset()). Scenes outside it can still be
  /// loaded by name; their build index is -1.
  static void setBuildList(std::vector<std::string> names);
  static int sceneCountInBuildSettings();
  /// Name at a build index; empty when out of range.
  static std::string getSceneNameByBuildIndex(int buildIndex);
  /// Build index of a name; -1 when it is not in the list.
  static int getBuildIndexByName(const std::string& name);
  static std::string scenePathFor(const std::string& name);

  /// Registers how the scene called `name` is built. A scene in the build list
  /// without a builder is "not built yet" and goes to the missing-scene handler.
  static void registerBuilder(const std::string& name, Builder builder);
  static bool hasBuilder(const std::string& name);
  /// Called instead of loading when a requested scene has no builder (or is not
  /// in the build list). The default logs a warning and keeps the current scene.
  static void setMissingSceneHandler(std::function<void(const std::string& name)> handler);

  /// Requests a load at the end of the current frame; the last request wins.
  static void loadScene(const std::string& name);
  static void loadScene(int buildIndex);
  /// Loads at once: between frames only (start-up, tests). From inside a frame or a
  /// physics step it is a broken rule (Assert.h); released, the load waits for the end
  /// of the frame and this returns false.
  static bool loadSceneNow(const std::string& name);
  static bool hasPendingLoad();
  /// Applies a pending load; called by the frame loop at the end of the frame.
  static void applyPendingLoad();

  /// The active scene (an empty one named "" before any load).
  static Scene& activeScene();
  /// Called after each scene is built (tracing, tests).
  static void setSceneLoadedListener(std::function<void(Scene&)> listener);

  /// Unloads the active scene and forgets the build list, builders and handlers (tests).
  static void reset();
};

}  // namespace engine
