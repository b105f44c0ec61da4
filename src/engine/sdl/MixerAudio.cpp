// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sdl/MixerAudio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/sdl/MixerLibrary.h"

namespace engine {
namespace {
// Low byte first, as WAV requires whatever the host's byte order: 0x1234 is written as 34 12.
void put16(std::vector<unsigned char>& out, std::uint16_t v) {
  out.push_back(static_cast<unsigned char>(v & 0xFF));
  out.push_back(static_cast<unsigned char>(v >> 8));
}
void put32(std::vector<unsigned char>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xFF));
}
void putTag(std::vector<unsigned char>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(tag[i]));
}

/// Only reached once open() found the library.
const MixerLibrary& mixer() { return *MixerLibrary::load(nullptr); }

// Rounds to the mixer's 0 to 128 scale, so 0.5 gives 64; anything outside 0 to 1 is clamped first.
int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

// Builds a 44-byte header followed by the samples. Three samples give 6 data bytes, a RIFF size of
// 42 (the file without its first 8 bytes) and 50 bytes in all.
std::vector<unsigned char> MixerAudio::wavBytes(const AudioClip& clip) {
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
  const std::uint32_t rate = static_cast<std::uint32_t>(std::max(1, clip.sampleRate));
  std::vector<unsigned char> out;
  out.reserve(44 + dataBytes);
  putTag(out, "RIFF");
  put32(out, 36 + dataBytes);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, rate);
  // Bytes per second, then bytes per sample frame and bits per sample; these must agree with each
  // other for 16-bit mono.
  put32(out, rate * 2);
  put16(out, 2);
  put16(out, 16);
  putTag(out, "data");
  put32(out, dataBytes);
  for (std::int16_t s : clip.samples) put16(out, static_cast<std::uint16_t>(s));
  return out;
}

std::unique_ptr<MixerAudio> MixerAudio::open(std::string* error) {
  // The audio subsystem first: a machine without a sound driver never loads the mixer
  // library, nor the dozens of codec libraries it brings along.
  if (!(SDL_WasInit(SDL_INIT_AUDIO) & SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = std::string("no audio subsystem: ") + SDL_GetError();
    return nullptr;
  }
  if (!MixerLibrary::load(error)) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);  // as the destructor would
    return nullptr;
  }
  // The game's sounds are all mono at 22050 Hz: a device opened so keeps every clip in
  // memory as it is, where 44.1 kHz stereo would hold four times as much of each.
  if (mixer().openAudio(kRate, MIX_DEFAULT_FORMAT, 1, 512) != 0) {
    if (error) *error = std::string("no audio device: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  mixer().allocateChannels(kChannels);
  // Sounds registered before they were made can be made now, while nobody waits.
  AudioClip::makeAheadInBackground();
  std::unique_ptr<MixerAudio> audio(new MixerAudio());
  audio->channels_.resize(kChannels);
  // The device may differ from what was asked for; only a device of the clips' own
  // format can play them as they are.
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (mixer().querySpec(&rate, &format, &channels) != 0 && format == AUDIO_S16SYS && channels == 1)
    audio->inPlaceRate_ = rate;
  return audio;
}

// Order matters: channels are halted before their chunks are freed, and chunks are freed before
// the device closes. The clips go last, with the members, so in-place samples outlive the chunks
// pointing at them.
MixerAudio::~MixerAudio() {
  mixer().haltChannel(-1);
  for (auto& [key, c] : chunks_) mixer().freeChunk(c.chunk);
  mixer().closeAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudio::chunkFor(const std::shared_ptr<const AudioClip>& clip) {
  // The cache holds each clip it has a chunk of, so an address found here is that clip.
  auto it = chunks_.find(clip.get());
  if (it != chunks_.end()) return it->second.chunk;
  const AudioClip& made = clip->ready();
  // The second test keeps a clip with a rate of 0 from matching the 0 that means "never in place".
  CachedChunk cached{clip, nullptr, made.sampleRate == inPlaceRate_ && inPlaceRate_ > 0};
  if (cached.inPlace) {
    // The mixer only reads a chunk's samples, and the cache keeps the clip that owns them.
    cached.chunk =
        mixer().quickLoadRaw(reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(made.samples.data())),
                             static_cast<Uint32>(made.samples.size() * sizeof(std::int16_t)));
  } else {
    auto bytes = wavBytes(made);
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes the loader close `rw`. The loaded chunk has its own samples, so `bytes` may go
    // at the end of this block.
    cached.chunk = rw ? mixer().loadWavRw(rw, 1) : nullptr;
  }
  // A failure is not cached, so the next play of the clip tries again.
  if (!cached.chunk) {
    log::warning("sound \"" + clip->name + "\" cannot be played: " + SDL_GetError());
    return nullptr;
  }
  return chunks_.emplace(clip.get(), std::move(cached)).first->second.chunk;
}

bool MixerAudio::playsInPlace(const std::shared_ptr<const AudioClip>& clip) const {
  auto it = chunks_.find(clip.get());
  return it != chunks_.end() && it->second.inPlace;
}

// Gives -1 for an invalid id and for a voice whose slot was cleared or reused, which makes the
// calls on a finished voice do nothing.
int MixerAudio::channelOf(VoiceId voice) const {
  if (!voice.valid()) return -1;
  for (std::size_t i = 0; i < channels_.size(); ++i)
    if (channels_[i].id == voice) return static_cast<int>(i);
  return -1;
}

void MixerAudio::applyVolume(int channel) {
  // Clamping comes after the product: volume 0.5 at gain 0.5 gives 32, and volume 2 at gain 0.5
  // still gives the full 128.
  mixer().volume(channel, mixVolume(channels_[static_cast<std::size_t>(channel)].volume * gain_));
}

VoiceId MixerAudio::play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
  if (!clip) return {};
  // Read once, so the emptiness check and the branch below agree even if the clip is finished in
  // between.
  const bool waiting = clip->pending();
  if (!waiting && clip->empty()) return {};
  int channel = -1;
  // The mixer knows nothing of a waiting voice, so its slot must be checked too or a second sound
  // would take it.
  for (int i = 0; i < kChannels; ++i)
    if (!mixer().playing(i) && !mixer().paused(i) && !channels_[static_cast<std::size_t>(i)].waiting) {
      channel = i;
      break;
    }
  if (channel < 0) {
    log::debug("every sound channel is busy; \"" + clip->name + "\" is skipped");
    return {};
  }
  auto& c = channels_[static_cast<std::size_t>(channel)];
  // Clears what a finished voice may have left since the last `update`.
  c = Channel{};
  // Serials only grow, so an old id never matches a later voice in the same slot.
  c.id = {++nextSerial_};
  c.clip = std::move(clip);
  c.volume = volume;
  c.loop = loop;
  c.waiting = waiting;
  if (waiting) {
    c.clip->makeSoon();
    return c.id;
  }
  return start(channel) ? c.id : VoiceId{};
}

bool MixerAudio::start(int channel) {
  auto& c = channels_[static_cast<std::size_t>(channel)];
  Mix_Chunk* chunk = chunkFor(c.clip);
  // Volume first, so the first samples already play at the right level.
  if (chunk) applyVolume(channel);
  // A loop count of -1 repeats without end and 0 plays once; the last -1 sets no time limit. On
  // failure the slot is cleared, so it is free for the next `play`.
  if (!chunk || mixer().playChannelTimed(channel, chunk, c.loop ? -1 : 0, -1) < 0) {
    c = Channel{};
    return false;
  }
  return true;
}

void MixerAudio::stop(VoiceId voice) {
  int ch = channelOf(voice);
  if (ch < 0) return;
  if (!channels_[static_cast<std::size_t>(ch)].waiting) mixer().haltChannel(ch);
  // This lets go of the clip, but its chunk stays cached until `update` finds no other holder.
  channels_[static_cast<std::size_t>(ch)] = Channel{};
}

void MixerAudio::pause(VoiceId voice) {
  int ch = channelOf(voice);
  if (ch < 0) return;
  auto& c = channels_[static_cast<std::size_t>(ch)];
  if (c.waiting)
    c.pausedWhileWaiting = true;
  else
    mixer().pause(ch);
}

void MixerAudio::resume(VoiceId voice) {
  int ch = channelOf(voice);
  if (ch < 0) return;
  auto& c = channels_[static_cast<std::size_t>(ch)];
  if (c.waiting)
    c.pausedWhileWaiting = false;
  else
    mixer().resume(ch);
}

bool MixerAudio::isPlaying(VoiceId voice) const {
  int ch = channelOf(voice);
  if (ch < 0) return false;
  const auto& c = channels_[static_cast<std::size_t>(ch)];
  if (c.waiting) return !c.pausedWhileWaiting;
  // The mixer counts a paused channel as playing, so both questions are needed to tell the two
  // apart.
  return mixer().playing(ch) && !mixer().paused(ch);
}

bool MixerAudio::isPaused(VoiceId voice) const {
  int ch = channelOf(voice);
  if (ch < 0) return false;
  const auto& c = channels_[static_cast<std::size_t>(ch)];
  if (c.waiting) return c.pausedWhileWaiting;
  return mixer().playing(ch) && mixer().paused(ch);
}

void MixerAudio::setVolume(VoiceId voice, float volume) {
  int ch = channelOf(voice);
  if (ch < 0) return;
  // Stored without the gain, so `setGain` can work out the level again later. A waiting voice gets
  // it applied once more in `start`.
  channels_[static_cast<std::size_t>(ch)].volume = volume;
  applyVolume(ch);
}

void MixerAudio::setGain(float gain) {
  gain_ = std::clamp(gain, 0.0f, 1.0f);
  for (int i = 0; i < kChannels; ++i)
    if (channels_[static_cast<std::size_t>(i)].id.valid()) applyVolume(i);
}

void MixerAudio::stopAll() {
  mixer().haltChannel(-1);
  // Also drops waiting voices, which the halt cannot reach.
  for (auto& c : channels_) c = Channel{};
}

void MixerAudio::update(float) {
  for (int i = 0; i < kChannels; ++i) {
    auto& c = channels_[static_cast<std::size_t>(i)];
    if (c.waiting) {
      if (c.clip->pending()) continue;
      c.waiting = false;
      // A clip can turn out empty only now, because `play` accepts a pending one without knowing
      // its length.
      if (c.clip->empty() || !start(i)) {
        c = Channel{};
        continue;
      }
      // Carries over a pause asked for while the clip was being made.
      if (c.pausedWhileWaiting) mixer().pause(i);
      continue;
    }
    // Paused voices still count as playing and keep their slot. Clearing a finished one releases
    // its clip, which is why this loop runs before the cache sweep.
    if (c.id.valid() && !mixer().playing(i)) c = Channel{};
  }
  // Chunks of clips nobody else holds any more (no channel holds them either).
  for (auto it = chunks_.begin(); it != chunks_.end();) {
    // A count of 1 is the cache's own reference. The chunk is freed before the entry is erased,
    // since it may point into the samples that go with the clip.
    if (it->second.clip.use_count() == 1) {
      mixer().freeChunk(it->second.chunk);
      it = chunks_.erase(it);
    } else {
      ++it;
    }
  }
}

int MixerAudio::activeVoices() const {
  int n = 0;
  for (int i = 0; i < kChannels; ++i) {
    const auto& c = channels_[static_cast<std::size_t>(i)];
    // Paused and waiting voices count; one that has ended does not, even if `update` has yet to
    // clear its slot.
    n += c.id.valid() && (c.waiting || mixer().playing(i)) ? 1 : 0;
  }
  return n;
}

}  // namespace engine
