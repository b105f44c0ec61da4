// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

/// Sound to nowhere: every call is accepted and voices keep time by update(), so a
/// one-shot clip "plays" for its length and ends, as it would on a device. Used when
/// running headless or when no audio device could be opened.
class NullAudio : public AudioBackend {
 public:
  bool hasDevice() const override { return false; }
  VoiceId play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) override;
  void stop(VoiceId voice) override;
  void pause(VoiceId voice) override;
  void resume(VoiceId voice) override;
  bool isPlaying(VoiceId voice) const override;
  bool isPaused(VoiceId voice) const override;
  void setVolume(VoiceId, float) override {}
  void setGain(float) override {}
  void stopAll() override;
  void update(float dt) override;
  int activeVoices() const override;

 private:
  struct Voice {
    VoiceId id;
    float length = 0;
    float elapsed = 0;
    bool loop = false;
    bool paused = false;
  };
  const Voice* find(VoiceId id) const;
  Voice* find(VoiceId id);
  std::vector<Voice> voices_;
  std::uint64_t nextSerial_ = 0;
};

}  // namespace engine
