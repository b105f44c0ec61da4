#pragma once
// The program's sound output: one backend (the program shell hands in the sound
// device, or NullAudio when running headless or when no device opens), a global volume
// and mute. Components play through AudioSource; this is the layer under it.
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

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

  /// Once per frame with the frame's real duration (lets finished voices go).
  static void update(float dt);
};

}  // namespace engine
