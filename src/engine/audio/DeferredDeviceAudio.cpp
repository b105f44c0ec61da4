// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/audio/DeferredDeviceAudio.h"

#include <chrono>
#include <utility>
#include <vector>

namespace engine {

// Opens the real device through std::async while a silent backend answers the calls, then switches
// over when update() finds the opening done. Callers hold serials handed out here, and voices_
// maps each to an id of the current backend, so the switch only has to rewrite the inner ids. The
// takeover runs once; if it brings no device, the silent backend stays in use.
DeferredDeviceAudio::DeferredDeviceAudio(Open open, OnFailure onFailure) : onFailure_(std::move(onFailure)) {
  opening_ = std::async(std::launch::async, [open = std::move(open)] {
    Opened out;
    if (open) out.device = open(&out.error);
    if (!out.device && out.error.empty()) out.error = "no sound device";
    return out;
  });
}

DeferredDeviceAudio::~DeferredDeviceAudio() {
  if (opening_.valid()) opening_.wait();
}

bool DeferredDeviceAudio::settle() {
  if (settled_) return true;
  // A wait of zero seconds only polls, so a frame is not held up.
  if (!opening_.valid() || opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
    return false;
  takeOver(opening_.get());
  return true;
}

void DeferredDeviceAudio::waitUntilSettled() {
  if (settled_) return;
  if (opening_.valid()) opening_.wait();
  settle();
}

void DeferredDeviceAudio::takeOver(Opened opened) {
  settled_ = true;
  if (!opened.device) {
    if (onFailure_) onFailure_(opened.error);
    return;
  }
  device_ = std::move(opened.device);
  // The silent backend ignores gain, so the remembered value is handed over before the first voice
  // starts.
  device_->setGain(gain_);
  // What was started silently a moment ago: a loop goes on on the device from its start,
  // a one-shot has had its moment and is let go.
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    // Read before v.inner is overwritten, as the silent backend knows the voice only by its old
    // id.
    const bool paused = silent_.isPaused(v.inner);
    if (!v.loop || !(paused || silent_.isPlaying(v.inner))) {
      it = voices_.erase(it);
      continue;
    }
    v.inner = device_->play(v.clip, v.volume, true);
    // A loop the device refuses is forgotten; its caller's id then reads as neither playing nor
    // paused.
    if (!v.inner.valid()) {
      it = voices_.erase(it);
      continue;
    }
    if (paused) device_->pause(v.inner);
    ++it;
  }
  silent_.stopAll();
}

AudioBackend& DeferredDeviceAudio::current() {
  if (device_) return *device_;
  return silent_;
}
const AudioBackend& DeferredDeviceAudio::current() const {
  if (device_) return *device_;
  return silent_;
}

// An unknown or finished voice gives an empty id, which callers test before they reach the
// backend.
VoiceId DeferredDeviceAudio::inner(VoiceId voice) const {
  auto it = voices_.find(voice.serial);
  return it == voices_.end() ? VoiceId{} : it->second.inner;
}

bool DeferredDeviceAudio::hasDevice() const { return device_ && device_->hasDevice(); }

VoiceId DeferredDeviceAudio::play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
  VoiceId played = current().play(clip, volume, loop);
  if (!played.valid()) return {};
  // Counted here, because the silent backend numbers its voices by itself and its ids could clash
  // with the device's.
  VoiceId id{++nextSerial_};
  // Only a voice that may have to move to the device keeps its clip.
  voices_[id.serial] = {played, device_ ? nullptr : std::move(clip), volume, loop};
  return id;
}

void DeferredDeviceAudio::stop(VoiceId voice) {
  auto it = voices_.find(voice.serial);
  if (it == voices_.end()) return;
  current().stop(it->second.inner);
  voices_.erase(it);
}

void DeferredDeviceAudio::pause(VoiceId voice) {
  if (VoiceId v = inner(voice); v.valid()) current().pause(v);
}

void DeferredDeviceAudio::resume(VoiceId voice) {
  if (VoiceId v = inner(voice); v.valid()) current().resume(v);
}

bool DeferredDeviceAudio::isPlaying(VoiceId voice) const {
  VoiceId v = inner(voice);
  return v.valid() && current().isPlaying(v);
}

bool DeferredDeviceAudio::isPaused(VoiceId voice) const {
  VoiceId v = inner(voice);
  return v.valid() && current().isPaused(v);
}

void DeferredDeviceAudio::setVolume(VoiceId voice, float volume) {
  auto it = voices_.find(voice.serial);
  if (it == voices_.end()) return;
  // Kept as well as forwarded, since takeOver() starts a loop on the device with this value.
  it->second.volume = volume;
  current().setVolume(it->second.inner, volume);
}

void DeferredDeviceAudio::setGain(float gain) {
  gain_ = gain;
  current().setGain(gain);
}

void DeferredDeviceAudio::stopAll() {
  current().stopAll();
  voices_.clear();
}

void DeferredDeviceAudio::update(float dt) {
  settle();
  current().update(dt);
  // Finished voices are forgotten, so the table holds only what still sounds.
  const AudioBackend& out = current();
  // Runs after the backend's own step, so a voice that ended in it goes at once. Paused voices
  // must stay, or resume() would not find them.
  std::erase_if(voices_, [&](const auto& entry) {
    return !out.isPlaying(entry.second.inner) && !out.isPaused(entry.second.inner);
  });
}

int DeferredDeviceAudio::activeVoices() const { return current().activeVoices(); }

}  // namespace engine
