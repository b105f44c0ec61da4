// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's sound output: one backend (the program shell hands in the sound
// device, or NullAudio when running headless or when no device opens), a global volume
// and mute, and a volume for each group of sounds (music, effects) that the player sets.
// Components play through AudioSource; this is the layer under it.
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

/// Which of the player's volumes a sound follows.
enum class SoundGroup { Effects, Music };

class Audio {
 public:
  /// Plays through `backend` from now on (null: NullAudio); the earlier backend closes
  /// first.
  static void setBackend(std::unique_ptr<AudioBackend> backend);
  /// Stops everything and closes the device; NullAudio is used afterwards.
  static void shutdown();
  static AudioBackend& backend();
  /// True when sound reaches a real device.
  static bool hasDevice();

  static VoiceId play(std::shared_ptr<const AudioClip> clip, float volume = 1.0f, bool loop = false);
  static void stop(VoiceId voice);
  static bool isPlaying(VoiceId voice);

  /// Silences everything without forgetting the volume.
  static void setMuted(bool muted);
  static bool muted();
  /// Global volume in [0, 1].
  static void setMasterVolume(float volume);
  static float masterVolume();
  /// Volume in [0, 1] of one group (1 until set). Sources of the group follow a change
  /// from their next update on: playing sounds too, not only those started later.
  static void setGroupVolume(SoundGroup group, float volume);
  static float groupVolume(SoundGroup group);

  /// Once per frame with the frame's real duration (lets finished voices go).
  static void update(float dt);
};

}  // namespace engine
