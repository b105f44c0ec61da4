// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Plays a clip for its object: effects once, music looping. A source plays one
// clip at a time (play() restarts it); playOneShot() layers extra sounds.
// Stops when disabled or destroyed. Its sounds follow the volume of its group
// (Audio::groupVolume), the one-shots as well.
#include <memory>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Runtime.h"

namespace engine {

class AudioSource : public ComponentOf<AudioSource> {
 public:
  std::shared_ptr<const AudioClip> clip;
  /// 0..1, times the global volume; changes apply on the next update.
  float volume = 1.0f;
  bool loop = false;
  /// Plays `clip` when the object comes alive in a scene. Off by default: a scene
  /// decides when its sounds start.
  bool playOnAwake = false;
  bool mute = false;
  /// The player's volume this source follows.
  SoundGroup group = SoundGroup::Effects;

  /// Plays `clip` from the start (stopping what this source played before).
  void play();
  void stop();
  /// Holds the sound where it is; unPause() (or play()) goes on.
  void pause();
  void unPause();
  /// Playing and not paused.
  bool isPlaying() const;
  bool isPaused() const;
  /// Plays another clip once over whatever this source plays.
  void playOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);

  void awake() override;
  void update() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  float effectiveVolume() const { return mute ? 0.0f : volume * Audio::groupVolume(group); }
  struct OneShot {
    VoiceId voice;
    float scale = 1.0f;
  };
  Runtime<VoiceId> voice_;
  Runtime<float> appliedVolume_;
  Runtime<std::vector<OneShot>> oneShots_;
  /// The effective volume the one-shots were last given.
  Runtime<float> oneShotVolume_;
};

}  // namespace engine
