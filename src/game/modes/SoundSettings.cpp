// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/modes/SoundSettings.h"

#include <algorithm>
#include <string>

#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/input/KeyboardLayout.h"
#include "engine/rx/Subscription.h"
#include "game/persistence/Save.h"

namespace game {

namespace {

float fraction(std::int32_t percent) {
  return static_cast<float>(std::clamp(percent, 0, OptionsSave::kMaxVolume)) /
         static_cast<float>(OptionsSave::kMaxVolume);
}

}  // namespace

void SoundSettings::start() {
  // Lives as long as the program: the record's stores are followed from now on.
  static engine::rx::Subscription followed;
  followed = Save::changeOptionsSave().subscribe([](const OptionsSave& options) { apply(options); });
  const OptionsSave options = Save::getOptionsSave();
  apply(options);
  // Full volume, unmuted, says nothing, so traces of games that never touched the sound
  // read as they did before the sound could be set.
  const OptionsSave defaults;
  if (options.musicVolume == defaults.musicVolume && options.effectsVolume == defaults.effectsVolume &&
      options.muted == defaults.muted)
    return;
  engine::Trace::event(
      "sound_settings",
      {{"music", options.musicVolume}, {"effects", options.effectsVolume}, {"muted", options.muted}});
}

void SoundSettings::apply(const OptionsSave& options) {
  engine::Audio::setGroupVolume(engine::SoundGroup::Music,
                                options.muted ? 0.0f : fraction(options.musicVolume));
  engine::Audio::setGroupVolume(engine::SoundGroup::Effects,
                                options.muted ? 0.0f : fraction(options.effectsVolume));
}

bool SoundSettings::toggleMute() {
  OptionsSave options = Save::getOptionsSave();
  options.muted = !options.muted;
  Save::setOptionsSave(options);
  // A run that does not follow the record's stores (a test) still hears the change.
  apply(options);
  engine::Trace::event("sound_muted", {{"muted", options.muted}});
  return options.muted;
}

std::int32_t SoundSettings::stepVolume(engine::SoundGroup group, int steps) {
  OptionsSave options = Save::getOptionsSave();
  std::int32_t& volume = group == engine::SoundGroup::Music ? options.musicVolume : options.effectsVolume;
  volume = std::clamp(volume + steps * OptionsSave::kVolumeStep, 0, OptionsSave::kMaxVolume);
  Save::setOptionsSave(options);
  apply(options);
  engine::Trace::event("sound_volume", {{"group", group == engine::SoundGroup::Music ? "music" : "effects"},
                                        {"volume", volume}});
  return volume;
}

void SoundSettings::readKeys() {
  // While a field has the keyboard, M is a letter of what is typed.
  if (engine::Input::textInputActive()) return;
  if (engine::Input::getKeyDown(muteKey())) toggleMute();
}

engine::Key SoundSettings::muteKey() { return engine::KeyboardLayout::keyOf('m'); }

std::string SoundSettings::volumeText(std::int32_t volume) { return std::to_string(volume) + "%"; }

}  // namespace game
