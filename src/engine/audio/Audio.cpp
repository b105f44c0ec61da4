// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/audio/NullAudio.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Holds the one output and the volumes for the whole program, and passes voice calls on to that
// output. Calls go through backend(), which installs NullAudio when nothing is set yet. Mute and
// master volume are combined into a single backend gain, while group volumes are only stored here
// for others to read.
struct State {
  std::unique_ptr<AudioBackend> backend;
  bool muted = false;
  float master = 1.0f;
  float effects = 1.0f;
  float music = 1.0f;
};
State& st() {
  static State s;
  return s;
}
// Dereferences the backend, so one must be installed first. With master at 0.8, muting sends 0 and
// unmuting sends 0.8 again.
void applyGain() { st().backend->setGain(st().muted ? 0.0f : st().master); }
}  // namespace

void Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
  st().backend.reset();  // the old device closes before a new one opens
  st().backend = backend ? std::move(backend) : std::make_unique<NullAudio>();
  // A new backend has not been told the current mute and volume, so they are sent again after
  // every switch.
  applyGain();
}

void Audio::shutdown() { setBackend(nullptr); }

AudioBackend& Audio::backend() {
  if (!st().backend) setBackend(nullptr);
  return *st().backend;
}

bool Audio::hasDevice() { return backend().hasDevice(); }

VoiceId Audio::play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
  return backend().play(std::move(clip), volume, loop);
}
void Audio::stop(VoiceId voice) { backend().stop(voice); }
bool Audio::isPlaying(VoiceId voice) { return backend().isPlaying(voice); }

void Audio::setMuted(bool muted) {
  st().muted = muted;
  // Called for its side effect: it makes sure a backend exists before applyGain uses it.
  backend();
  applyGain();
}
bool Audio::muted() { return st().muted; }

void Audio::setMasterVolume(float volume) {
  st().master = std::clamp(volume, 0.0f, 1.0f);
  backend();
  applyGain();
}
float Audio::masterVolume() { return st().master; }

// Out-of-range levels are clamped, 1.5 to 1, and nothing is sent to the backend.
void Audio::setGroupVolume(SoundGroup group, float volume) {
  (group == SoundGroup::Music ? st().music : st().effects) = std::clamp(volume, 0.0f, 1.0f);
}

float Audio::groupVolume(SoundGroup group) { return group == SoundGroup::Music ? st().music : st().effects; }

void Audio::update(float dt) { backend().update(dt); }

}  // namespace engine
