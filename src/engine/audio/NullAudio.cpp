// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/audio/NullAudio.h"

#include <algorithm>

namespace engine {

// Keeps a list of voices that have a length and an elapsed time but make no sound. Playing adds an
// entry, update() advances the unpaused ones and removes finished one-shots, and a voice no longer
// listed is neither playing nor paused. A null or empty clip gives an empty id and no entry.
VoiceId NullAudio::play(std::shared_ptr<const AudioClip> clip, float, bool loop) {
  if (!clip || clip->empty()) return {};
  Voice v;
  v.id = {++nextSerial_};
  v.length = clip->length();
  v.loop = loop;
  voices_.push_back(v);
  return v.id;
}

const NullAudio::Voice* NullAudio::find(VoiceId id) const {
  for (auto& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}
NullAudio::Voice* NullAudio::find(VoiceId id) {
  for (auto& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

void NullAudio::stop(VoiceId voice) {
  std::erase_if(voices_, [&](const Voice& v) { return v.id == voice; });
}
void NullAudio::pause(VoiceId voice) {
  if (auto* v = find(voice)) v->paused = true;
}
void NullAudio::resume(VoiceId voice) {
  if (auto* v = find(voice)) v->paused = false;
}
bool NullAudio::isPlaying(VoiceId voice) const {
  auto* v = find(voice);
  return v && !v->paused;
}
bool NullAudio::isPaused(VoiceId voice) const {
  auto* v = find(voice);
  return v && v->paused;
}
void NullAudio::stopAll() { voices_.clear(); }

void NullAudio::update(float dt) {
  for (auto& v : voices_)
    if (!v.paused) v.elapsed += dt;
  // A 0.5 s one-shot stepped by 0.2 s goes on the third update, at 0.6.
  std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.elapsed >= v.length; });
}

int NullAudio::activeVoices() const { return static_cast<int>(voices_.size()); }

}  // namespace engine
