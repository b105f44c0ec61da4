// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"

namespace engine {

// Drives one main voice and a list of layered one-shots through the shared Audio functions.
// Starting the main voice first drops the old one, and update() compares the effective volume with
// the one last applied, so the backend is called only on a change. Disabling stops both kinds of
// sound, and destruction takes the same path.
void AudioSource::play() {
  stop();
  if (!clip) return;
  *voice_ = Audio::play(clip, effectiveVolume(), loop);
  *appliedVolume_ = effectiveVolume();
}

void AudioSource::stop() {
  if (voice_->valid()) Audio::stop(*voice_);
  *voice_ = {};
}

void AudioSource::pause() {
  if (voice_->valid()) Audio::backend().pause(*voice_);
}

void AudioSource::unPause() {
  if (voice_->valid()) Audio::backend().resume(*voice_);
}

bool AudioSource::isPlaying() const { return voice_->valid() && Audio::isPlaying(*voice_); }
bool AudioSource::isPaused() const { return voice_->valid() && Audio::backend().isPaused(*voice_); }

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
  if (!oneShot) return;
  // Ended one-shots are cleared out when the next one starts; paused ones are kept.
  std::erase_if(*oneShots_, [](const OneShot& s) {
    return !Audio::isPlaying(s.voice) && !Audio::backend().isPaused(s.voice);
  });
  *oneShotVolume_ = effectiveVolume();
  oneShots_->push_back(
      {Audio::play(std::move(oneShot), effectiveVolume() * volumeScale, false), volumeScale});
}

void AudioSource::awake() {
  if (playOnAwake && clip) play();
}

void AudioSource::update() {
  if (voice_->valid() && *appliedVolume_ != effectiveVolume()) {
    Audio::backend().setVolume(*voice_, effectiveVolume());
    *appliedVolume_ = effectiveVolume();
  }
  if (!oneShots_->empty() && *oneShotVolume_ != effectiveVolume()) {
    *oneShotVolume_ = effectiveVolume();
    // Each one-shot keeps its own scale: effective volume 0.5 with scale 0.4 gives 0.2.
    for (const OneShot& s : *oneShots_) Audio::backend().setVolume(s.voice, effectiveVolume() * s.scale);
  }
}

void AudioSource::onDisable() {
  stop();
  for (const OneShot& s : *oneShots_) Audio::stop(s.voice);
  oneShots_->clear();
}

void AudioSource::onDestroy() { onDisable(); }

}  // namespace engine
