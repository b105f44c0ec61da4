// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sound through SDL2_mixer. Clips are turned into mixer chunks once and kept while
// anyone holds the clip. A clip already in the device's own format (22050 Hz, 16-bit,
// mono: every sound the game makes) is played from its own samples; any other goes
// through an in-memory WAV, so the mixer converts it, and keeps the converted copy. A clip still being made
// (AudioClip::later) gets its channel at once and starts sounding in the first update() after it is made, so
// the frame that asks for it never waits.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

class MixerAudio : public AudioBackend {
 public:
  /// Mixer channels, the most sounds at once.
  static constexpr int kChannels = 32;
  /// Samples per second the device is opened at (the synthesiser's rate).
  static constexpr int kRate = 22050;

  /// Opens the audio device. Null, with `error` set, when there is none to open.
  static std::unique_ptr<MixerAudio> open(std::string* error);
  ~MixerAudio() override;

  bool hasDevice() const override { return true; }
  VoiceId play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) override;
  void stop(VoiceId voice) override;
  void pause(VoiceId voice) override;
  void resume(VoiceId voice) override;
  bool isPlaying(VoiceId voice) const override;
  bool isPaused(VoiceId voice) const override;
  void setVolume(VoiceId voice, float volume) override;
  void setGain(float gain) override;
  void stopAll() override;
  void update(float dt) override;
  int activeVoices() const override;

  /// A WAV file image (RIFF, 16-bit mono PCM) of `clip`.
  static std::vector<unsigned char> wavBytes(const AudioClip& clip);
  /// True when the voices of `clip` play straight from its samples, false when the mixer
  /// holds a converted copy of them (or `clip` has not been played).
  bool playsInPlace(const std::shared_ptr<const AudioClip>& clip) const;

 private:
  MixerAudio() = default;
  struct Channel {
    VoiceId id;
    std::shared_ptr<const AudioClip> clip;  // keeps the chunk alive while it plays
    float volume = 1.0f;
    bool loop = false;
    /// The clip is not made yet: the voice holds the channel and starts in update().
    bool waiting = false;
    /// Paused while waiting (starts paused).
    bool pausedWhileWaiting = false;
  };
  /// Starts the voice of `channel` on the mixer; false (the voice is dropped) when it cannot.
  bool start(int channel);
  struct CachedChunk {
    /// Held for as long as the chunk, which may point into its samples; let go once
    /// nobody else holds the clip.
    std::shared_ptr<const AudioClip> clip;
    Mix_Chunk* chunk = nullptr;
    bool inPlace = false;
  };
  Mix_Chunk* chunkFor(const std::shared_ptr<const AudioClip>& clip);
  int channelOf(VoiceId voice) const;
  void applyVolume(int channel);

  std::vector<Channel> channels_;
  std::map<const AudioClip*, CachedChunk> chunks_;
  std::uint64_t nextSerial_ = 0;
  float gain_ = 1.0f;
  /// The rate clips must have to be played in place; 0 when the device is not mono 16-bit.
  int inPlaceRate_ = 0;
};

}  // namespace engine
