// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the program does with a scene that does not exist yet (a later stage, or the menu
// before it is written): a short notice card, then the menu, or a clean exit when there is
// no menu scene either. Also the start of the program until the menu exists: it continues
// the campaign at the stored record's level.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace engine {
class Scene;
}

namespace game::content {

/// The notice scene's name (not in the build list).
inline constexpr const char* kNotBuiltScene = "Not Built Yet";
/// The start-up scene that loads the stored record's level.
inline constexpr const char* kContinueScene = "Continue Campaign";

/// Shows which scene is missing for a few seconds of real time, then loads the menu or
/// ends the program.
class NotBuiltNotice : public engine::ComponentOf<NotBuiltNotice> {
 public:
  static constexpr float kSeconds = 3.0f;
  /// The scene that was asked for.
  std::string missingScene;
  void start() override;

 private:
  engine::Sequence leave();
};

/// Loads the level of the single-player record on its first frame.
class ContinueCampaign : public engine::ComponentOf<ContinueCampaign> {
 public:
  void start() override;
};

/// The last scene the missing-scene handler was asked for (shown by the notice).
const std::string& lastMissingScene();

/// Registers the notice and start-up scenes and installs the missing-scene handler.
void registerSceneNotices();

}  // namespace game::content
