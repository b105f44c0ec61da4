// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The player's sound options at work: the music and effects volumes and the mute of the
// options record (OptionsSave) handed to the sound output, at start-up and again whenever
// the record is stored, so a change is heard at once wherever it was made. The mute key
// works on every screen, in play and in the menus, except while the player types text.
//
// Callers: the program at start-up (start) and once per frame (readKeys); the options
// panel (stepVolume, toggleMute). Main thread only.
#include <cstdint>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/input/Key.h"
#include "game/persistence/OptionsSave.h"

namespace game {

class SoundSettings {
 public:
  /// The mute key: the one that types M on the player's keyboard.
  static engine::Key muteKey();

  /// Applies the stored options and follows every later store of them.
  static void start();
  /// Sets the sound output's group volumes from `options` (silence while muted).
  static void apply(const OptionsSave& options);
  /// Mutes or unmutes, stores it and returns whether the sound is muted now.
  static bool toggleMute();
  /// Moves one volume `steps` steps up (or down), within 0 .. 100 %, stores it and
  /// returns the new volume.
  static std::int32_t stepVolume(engine::SoundGroup group, int steps);
  /// The mute key, read once per frame after the frame's input is in.
  static void readKeys();
  /// "100%": the text the options panel shows for one volume.
  static std::string volumeText(std::int32_t volume);
};

}  // namespace game
