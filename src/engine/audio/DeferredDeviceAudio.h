// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A sound output whose device opens on a thread of its own, so a machine slow to answer
// (one without a sound card can take a tenth of a second to say so) does not hold up the
// first picture. Until the device is there, play is silent and keeps time as NullAudio
// does; once it is, the looping voices started meanwhile (the scene's music) go on on the
// device, at their volume and paused or not, and everything else plays there directly.
// Voice ids stay valid across the change. Main thread only, like every backend; only the
// opening runs elsewhere.
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/NullAudio.h"

namespace engine {

class DeferredDeviceAudio : public AudioBackend {
 public:
  /// Opens a device, or returns null with `error` set to one line.
  using Open = std::function<std::unique_ptr<AudioBackend>(std::string* error)>;
  /// Called once, on the main thread, with the reason when the device did not open.
  using OnFailure = std::function<void(const std::string& error)>;

  /// Starts `open` at once on its own thread.
  DeferredDeviceAudio(Open open, OnFailure onFailure);
  /// Waits for an opening still under way (a device that opened then closes here).
  ~DeferredDeviceAudio() override;

  /// Takes the device over if its opening has ended; true once that has happened (with
  /// or without a device). update() calls it every frame.
  bool settle();
  /// Blocks until the opening has ended, then settles (tests, and a caller that must know).
  void waitUntilSettled();

  bool hasDevice() const override;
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

 private:
  struct Opened {
    std::unique_ptr<AudioBackend> device;
    std::string error;
  };
  struct Voice {
    VoiceId inner;
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;
    bool loop = false;
  };
  AudioBackend& current();
  const AudioBackend& current() const;
  VoiceId inner(VoiceId voice) const;
  void takeOver(Opened opened);

  NullAudio silent_;
  std::unique_ptr<AudioBackend> device_;
  std::future<Opened> opening_;
  OnFailure onFailure_;
  bool settled_ = false;
  float gain_ = 1.0f;
  std::unordered_map<std::uint64_t, Voice> voices_;
  std::uint64_t nextSerial_ = 0;
};

}  // namespace engine
