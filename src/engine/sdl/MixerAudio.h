#pragma once
// Sound through SDL2_mixer. Clips are turned into mixer chunks once (from an
// in-memory WAV, so the mixer converts to the device's format) and kept while
// anyone holds the clip.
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

 private:
  MixerAudio() = default;
  struct Channel {
    VoiceId id;
    std::shared_ptr<const AudioClip> clip;  // keeps the chunk alive while it plays
    float volume = 1.0f;
  };
  struct CachedChunk {
    std::weak_ptr<const AudioClip> owner;
    Mix_Chunk* chunk = nullptr;
  };
  Mix_Chunk* chunkFor(const std::shared_ptr<const AudioClip>& clip);
  int channelOf(VoiceId voice) const;
  void applyVolume(int channel);

  std::vector<Channel> channels_;
  std::map<const AudioClip*, CachedChunk> chunks_;
  std::uint64_t nextSerial_ = 0;
  float gain_ = 1.0f;
};

}  // namespace engine
