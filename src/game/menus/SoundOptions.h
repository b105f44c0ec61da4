// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sound part of the options panel: the music and effects volumes, each with a step
// down and a step up, and the mute. Every press is stored at once and heard at once
// (SoundSettings); the labels follow the record, the mute key's presses included.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/rx/Subscription.h"
#include "game/persistence/OptionsSave.h"

namespace engine {
class Label;
}

namespace game {

class SoundOptions : public engine::ComponentOf<SoundOptions> {
 public:
  engine::ComponentRef<engine::Label> musicText;
  engine::ComponentRef<engine::Label> effectsText;
  /// The label of the mute button.
  engine::ComponentRef<engine::Label> muteText;

  void musicDown();
  void musicUp();
  void effectsDown();
  void effectsUp();
  void toggleMute();

  /// Shows `options` on the labels.
  void show(const OptionsSave& options);
  /// What the mute button says for `muted` ("Sound: On (M)").
  static std::string muteLabel(bool muted);

  void onEnable() override;
  void onDisable() override;

 private:
  engine::Runtime<engine::rx::Subscription> followed_;
};

}  // namespace game
