/*
 * Tracks one main voice and a list of one-shot voices by id, and passes their control to Audio.
 * Volume and mute changes reach the main voice in update, which compares them with the value last
 * sent; disabling silences both kinds.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"

namespace engine {

void AudioSource::play() {
  // Comes before the clip check, so playing with no clip still silences the earlier sound.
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
  // Drops ended ids so the list does not grow with each effect; paused ones stay, so onDisable can
  // still stop them.
  std::erase_if(*oneShots_, [](VoiceId v) { return !Audio::isPlaying(v) && !Audio::backend().isPaused(v); });
  // The volume is fixed here: 0.5 with a scale of 0.5 starts at 0.25, and update does not adjust
  // it later.
  oneShots_->push_back(Audio::play(std::move(oneShot), effectiveVolume() * volumeScale, false));
}

void AudioSource::awake() {
  if (playOnAwake && clip) play();
}

void AudioSource::update() {
  if (voice_->valid() && *appliedVolume_ != effectiveVolume()) {
    Audio::backend().setVolume(*voice_, effectiveVolume());
    *appliedVolume_ = effectiveVolume();
  }
}

void AudioSource::onDisable() {
  stop();
  for (VoiceId v : *oneShots_) Audio::stop(v);
  oneShots_->clear();
}

void AudioSource::onDestroy() { onDisable(); }

}  // namespace engine
