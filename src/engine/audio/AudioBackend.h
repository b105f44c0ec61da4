// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What Audio asks of a sound output: voices that play a clip once or looping,
// with a volume, that can be paused, resumed and stopped.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

/// One playing sound. A default VoiceId is no voice; an old id of a finished voice
/// reads as not playing (ids are never reused).
struct VoiceId {
  std::uint64_t serial = 0;
  bool valid() const { return serial != 0; }
  bool operator==(const VoiceId&) const = default;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  /// True when sound reaches a real device.
  virtual bool hasDevice() const = 0;
  /// Starts `clip` at `volume` (0..1, after the global gain). An invalid id when it
  /// cannot play (no free channel); never an error.
  virtual VoiceId play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) = 0;
  virtual void stop(VoiceId voice) = 0;
  virtual void pause(VoiceId voice) = 0;
  virtual void resume(VoiceId voice) = 0;
  /// Playing and not paused.
  virtual bool isPlaying(VoiceId voice) const = 0;
  virtual bool isPaused(VoiceId voice) const = 0;
  virtual void setVolume(VoiceId voice, float volume) = 0;
  /// Global gain applied to every voice (mute is gain 0).
  virtual void setGain(float gain) = 0;
  virtual void stopAll() = 0;
  /// Once per frame with the frame's real duration: finished voices are let go.
  virtual void update(float dt) = 0;
  /// Voices still held (playing or paused).
  virtual int activeVoices() const = 0;
};

}  // namespace engine
