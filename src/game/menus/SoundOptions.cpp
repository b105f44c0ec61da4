// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/menus/SoundOptions.h"

#include "engine/input/KeyboardLayout.h"
#include "engine/ui/Label.h"
#include "game/modes/SoundSettings.h"
#include "game/persistence/Save.h"

namespace game {

// Turns button presses into single volume steps or a mute toggle, and keeps three labels in line
// with the stored options. The press handlers write no label themselves: the text follows through
// the subscription made in onEnable(), which lasts until onDisable().
void SoundOptions::musicDown() { SoundSettings::stepVolume(engine::SoundGroup::Music, -1); }
void SoundOptions::musicUp() { SoundSettings::stepVolume(engine::SoundGroup::Music, 1); }
void SoundOptions::effectsDown() { SoundSettings::stepVolume(engine::SoundGroup::Effects, -1); }
void SoundOptions::effectsUp() { SoundSettings::stepVolume(engine::SoundGroup::Effects, 1); }
void SoundOptions::toggleMute() { SoundSettings::toggleMute(); }

std::string SoundOptions::muteLabel(bool muted) {
  return std::string(muted ? "Sound: Muted" : "Sound: On") + " (" +
         engine::KeyboardLayout::label(SoundSettings::muteKey()) + ")";
}

// A label that is not set is skipped, so the others still follow the record.
void SoundOptions::show(const OptionsSave& options) {
  if (auto* l = musicText.get()) l->text = SoundSettings::volumeText(options.musicVolume);
  if (auto* l = effectsText.get()) l->text = SoundSettings::volumeText(options.effectsVolume);
  if (auto* l = muteText.get()) l->text = muteLabel(options.muted);
}

void SoundOptions::onEnable() {
  // Fills the labels at once, without relying on the subscription to deliver the present values.
  show(Save::getOptionsSave());
  *followed_ = Save::changeOptionsSave().subscribe([this](const OptionsSave& options) { show(options); });
}

void SoundOptions::onDisable() { followed_->dispose(); }

}  // namespace game
