// SPDX-License-Identifier: GPL-3.0-or-later
// Sound without a device: voices keep time, sources play and stop with their
// objects, silence stands in for a missing device, and the synthesiser makes the
// sounds it is asked for.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudio.h"
#include "engine/audio/Synth.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "support/EmptyScene.h"
#include "support/SteadyClip.h"

namespace {
using namespace engine;

std::shared_ptr<const AudioClip> clipOf(float seconds) { return test_support::steadyClip(seconds); }

TEST(NullAudio, AOneShotPlaysForItsLengthAndALoopUntilStopped) {
  NullAudio audio;
  VoiceId once = audio.play(clipOf(0.5f), 1.0f, false);
  VoiceId loop = audio.play(clipOf(0.5f), 1.0f, true);
  EXPECT_TRUE(audio.isPlaying(once));
  audio.update(0.3f);
  audio.pause(once);
  audio.update(1.0f);  // paused time does not count
  EXPECT_TRUE(audio.isPaused(once));
  EXPECT_FALSE(audio.isPlaying(once));
  audio.resume(once);
  audio.update(0.25f);
  EXPECT_FALSE(audio.isPlaying(once));
  EXPECT_TRUE(audio.isPlaying(loop));
  audio.stop(loop);
  EXPECT_FALSE(audio.isPlaying(loop));
  EXPECT_EQ(audio.activeVoices(), 0);
  EXPECT_FALSE(audio.play(nullptr, 1.0f, false).valid());
}

TEST(Audio, WithoutABackendItPlaysSilenceAndGoesOn) {
  Audio::setBackend(nullptr);
  EXPECT_FALSE(Audio::hasDevice());
  VoiceId v = Audio::play(clipOf(1.0f));
  EXPECT_TRUE(Audio::isPlaying(v));
  Audio::setMuted(true);
  Audio::setMasterVolume(2.0f);
  EXPECT_FLOAT_EQ(Audio::masterVolume(), 1.0f);
  Audio::setMuted(false);
  Audio::shutdown();
  EXPECT_FALSE(Audio::hasDevice());
}

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneManager::reset();
    Audio::setBackend(std::make_unique<NullAudio>());
    test_support::loadEmptyScene("S");
  }
  void TearDown() override {
    SceneManager::reset();
    Audio::shutdown();
    Audio::setGroupVolume(SoundGroup::Music, 1.0f);
    Audio::setGroupVolume(SoundGroup::Effects, 1.0f);
  }
};

TEST_F(AudioSourceTest, PlayRestartsPauseHoldsAndDestroyStops) {
  auto& o = SceneManager::activeScene().createObject("Speaker");
  auto& s = o.addComponent<AudioSource>();
  s.clip = clipOf(1.0f);
  EXPECT_FALSE(s.isPlaying());
  s.play();
  EXPECT_TRUE(s.isPlaying());
  s.pause();
  EXPECT_TRUE(s.isPaused());
  EXPECT_FALSE(s.isPlaying());
  s.unPause();
  EXPECT_TRUE(s.isPlaying());
  s.play();  // restart: still one voice
  EXPECT_EQ(Audio::backend().activeVoices(), 1);
  s.playOneShot(clipOf(0.2f));
  EXPECT_EQ(Audio::backend().activeVoices(), 2);
  SceneManager::activeScene().destroy(o);
  FrameLoop::runFrame(0.016f);
  EXPECT_EQ(Audio::backend().activeVoices(), 0);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWithTheObjectAndDisablingStops) {
  auto prototypeObject = std::make_shared<GameObject>("Music");
  GameObject& prototype = *prototypeObject;
  auto& tmpl = prototype.addComponent<AudioSource>();
  tmpl.clip = clipOf(1.0f);
  tmpl.loop = true;
  tmpl.playOnAwake = true;
  auto& copy = SceneManager::activeScene().instantiate(prototype);
  auto* s = copy.getComponent<AudioSource>();
  EXPECT_TRUE(s->isPlaying());
  Audio::update(5.0f);
  EXPECT_TRUE(s->isPlaying());  // looping
  copy.setActive(false);
  EXPECT_FALSE(s->isPlaying());
}

/// Silence that remembers the volume each voice was last given.
class VolumeLog : public NullAudio {
 public:
  explicit VolumeLog(std::map<std::uint64_t, float>& volumes) : volumes_(volumes) {}
  VoiceId play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) override {
    const VoiceId v = NullAudio::play(std::move(clip), volume, loop);
    volumes_[v.serial] = volume;
    return v;
  }
  void setVolume(VoiceId voice, float volume) override { volumes_[voice.serial] = volume; }

 private:
  std::map<std::uint64_t, float>& volumes_;
};

TEST_F(AudioSourceTest, ThePlayersGroupVolumesReachSoundsAlreadyPlaying) {
  std::map<std::uint64_t, float> volumes;
  Audio::setBackend(std::make_unique<VolumeLog>(volumes));
  auto& o = SceneManager::activeScene().createObject("Speakers");
  auto& music = o.addComponent<AudioSource>();
  music.group = SoundGroup::Music;
  music.clip = clipOf(5.0f);
  music.loop = true;
  music.volume = 0.5f;
  auto& effects = o.addComponent<AudioSource>();
  effects.clip = clipOf(5.0f);
  music.play();
  effects.play();
  effects.playOneShot(clipOf(5.0f), 0.5f);
  ASSERT_EQ(volumes.size(), 3u);
  const std::uint64_t track = volumes.begin()->first, effect = track + 1, oneShot = track + 2;
  EXPECT_FLOAT_EQ(volumes[track], 0.5f);

  Audio::setGroupVolume(SoundGroup::Music, 0.2f);
  Audio::setGroupVolume(SoundGroup::Effects, 0.6f);
  FrameLoop::runFrame(0.016f);
  EXPECT_FLOAT_EQ(volumes[track], 0.1f) << "the source's own volume times its group's";
  EXPECT_FLOAT_EQ(volumes[effect], 0.6f);
  EXPECT_FLOAT_EQ(volumes[oneShot], 0.3f) << "one-shots follow too, at their own scale";

  Audio::setGroupVolume(SoundGroup::Effects, 4.0f);
  EXPECT_FLOAT_EQ(Audio::groupVolume(SoundGroup::Effects), 1.0f);
}

// --- clips made when first needed -----------------------------------------------------------

/// A recipe that counts how often it runs. Recipes may run on a background thread after
/// the test that made them, so they hold what they use.
std::function<AudioClip()> counted(std::shared_ptr<std::atomic<int>> runs, float seconds) {
  return [runs, seconds] {
    ++*runs;
    return *clipOf(seconds);
  };
}

TEST(AudioClip, AStandInIsMadeOnceByWhoeverNeedsItFirst) {
  auto runs = std::make_shared<std::atomic<int>>(0);
  auto withLength = AudioClip::later("music", counted(runs, 1.5f), 1500, 1000);
  auto withoutLength = AudioClip::later("cue", counted(runs, 0.25f));
  auto failing = AudioClip::later("bad", []() -> AudioClip { throw std::invalid_argument("no such note"); });
  // Told ahead, the length costs nothing.
  EXPECT_FLOAT_EQ(withLength->length(), 1.5f);
  EXPECT_FALSE(withLength->empty());
  EXPECT_EQ(runs->load(), 0);
  // Asked of a stand-in that was not told, it is made; by two threads at once, once.
  float seen = 0.0f;
  std::thread other([&] { seen = withoutLength->length(); });
  EXPECT_FLOAT_EQ(withoutLength->length(), 0.25f);
  other.join();
  EXPECT_FLOAT_EQ(seen, 0.25f);
  EXPECT_EQ(runs->load(), 1);
  EXPECT_FALSE(withoutLength->pending());
  EXPECT_TRUE(withoutLength->samples.empty()) << "the stand-in itself holds no sound";
  EXPECT_EQ(withLength->ready().samples.size(), 1500u);
  EXPECT_THROW(failing->ready(), std::invalid_argument);
  EXPECT_THROW(failing->ready(), std::invalid_argument) << "and again, not a half-made clip";
  const AudioClip plain = *clipOf(0.1f);
  EXPECT_EQ(&plain.ready(), &plain);
}

TEST(NullAudio, ASilentRunNeverMakesASoundWhoseLengthItWasTold) {
  auto runs = std::make_shared<std::atomic<int>>(0);
  NullAudio audio;
  VoiceId v = audio.play(AudioClip::later("music", counted(runs, 0.5f), 500, 1000), 1.0f, false);
  EXPECT_TRUE(audio.isPlaying(v));
  audio.update(0.4f);
  EXPECT_TRUE(audio.isPlaying(v));
  audio.update(0.2f);
  EXPECT_FALSE(audio.isPlaying(v));
  EXPECT_EQ(runs->load(), 0);
}

/// Polls `done` for up to five seconds (the background thread's pace is the machine's).
bool within5s(const std::function<bool()>& done) {
  for (int i = 0; i < 500 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return done();
}

// Ahead of need is for effects; a loop waits for its first play. (Once on, making ahead
// stays on for the process: this comes after the tests of a silent run.)
TEST(AudioClip, WithADeviceEffectsAreMadeAheadAndLoopsOnlyOnceTheyArePlayed) {
  auto loopRuns = std::make_shared<std::atomic<int>>(0), effectRuns = std::make_shared<std::atomic<int>>(0);
  auto loop = AudioClip::later("loop", counted(loopRuns, 1.0f), 1000, 1000, AudioClip::Making::WhenPlayed);
  auto effect = AudioClip::later("effect", counted(effectRuns, 0.1f));
  AudioClip::makeAheadInBackground();
  ASSERT_TRUE(within5s([&] { return !effect->pending(); }));
  EXPECT_EQ(effectRuns->load(), 1);
  EXPECT_TRUE(loop->pending()) << "a loop nobody plays stays a recipe";
  EXPECT_EQ(loopRuns->load(), 0);
  loop->makeSoon();
  ASSERT_TRUE(within5s([&] { return !loop->pending(); }));
  EXPECT_EQ(loop->ready().samples.size(), 1000u);
  EXPECT_EQ(loopRuns->load(), 1);
}

TEST(Synth, NoteNamesAndFrequencies) {
  EXPECT_EQ(synth::noteNumber("C4"), 60);
  EXPECT_EQ(synth::noteNumber("A4"), 69);
  EXPECT_EQ(synth::noteNumber("F#3"), 54);
  EXPECT_EQ(synth::noteNumber("Bb5"), 82);
  EXPECT_EQ(synth::noteNumber("H2"), -1);
  EXPECT_EQ(synth::noteNumber("C"), -1);
  EXPECT_FLOAT_EQ(synth::midiToFrequency(69), 440.0f);
  EXPECT_NEAR(synth::midiToFrequency(60), 261.63f, 0.01f);
  auto notes = synth::parseNotes("C4:2 R:0.5 E4");
  ASSERT_EQ(notes.size(), 3u);
  EXPECT_EQ(notes[0].midi, 60);
  EXPECT_FLOAT_EQ(notes[0].beats, 2.0f);
  EXPECT_EQ(notes[1].midi, -1);
  EXPECT_FLOAT_EQ(notes[2].beats, 1.0f);

  EXPECT_NEAR(synth::noteFrequency("F#5"), 739.99f, 0.01f);
  EXPECT_NEAR(synth::noteFrequency("Bb3"), 233.08f, 0.01f);
  for (const char* bad : {"", "H4", "C", "C#", "C10", "Cx4"})
    EXPECT_THROW(synth::noteFrequency(bad), std::invalid_argument) << bad;
}

TEST(Synth, AToneHasItsLengthPitchAndLevel) {
  synth::Tone t;
  t.wave = synth::Wave::Square;
  t.frequency = 441.0f;
  t.duration = 0.5f;
  t.volume = 0.5f;
  t.envelope = {0.0f, 0.0f, 1.0f, 0.1f};
  AudioClip c = synth::tone(t, 44100);
  EXPECT_NEAR(c.length(), 0.6f, 0.001f);
  // Count rising zero crossings over the held half second: one per period.
  int rises = 0;
  int peak = 0;
  for (std::size_t i = 1; i < 22050; ++i) {
    if (c.samples[i - 1] < 0 && c.samples[i] >= 0) ++rises;
    peak = std::max(peak, std::abs(static_cast<int>(c.samples[i])));
  }
  EXPECT_NEAR(rises, 220, 2);
  EXPECT_NEAR(peak, 16384, 10);
  EXPECT_LT(std::abs(static_cast<int>(c.samples.back())), 10);  // released to silence
}

TEST(Synth, SequencesKeepTimeAndNoiseIsRepeatableWithoutTouchingTheGamesRandom) {
  auto seq =
      synth::sequence(synth::parseNotes("C4:1 D4:1 R:2"), 120.0f, synth::Wave::Triangle, {}, 0.5f, 8000);
  EXPECT_EQ(seq.samples.size(), 16000u);  // 4 beats of 0.5 s, exactly, so loops keep time

  Random::seed(42);
  int expected = Random::range(0, 1000000);
  Random::seed(42);
  auto a = synth::noise(0.1f, 0.5f, {}, 0.5f, 7);
  auto b = synth::noise(0.1f, 0.5f, {}, 0.5f, 7);
  EXPECT_EQ(a.samples, b.samples);
  EXPECT_EQ(Random::range(0, 1000000), expected);

  auto mixed = synth::mix({synth::silence(0.1f, 8000), seq});
  EXPECT_EQ(mixed.samples.size(), seq.samples.size());
  auto joined = synth::concat({synth::silence(0.25f, 8000), synth::silence(0.5f, 4000)});
  EXPECT_EQ(joined.samples.size(), 6000u);  // the second part resampled to 8000 Hz
}

// Level of the loudest sample in [from, to).
float peakIn(const synth::Buffer& b, std::size_t from, std::size_t to) {
  float peak = 0.0f;
  for (std::size_t i = from; i < std::min(to, b.size()); ++i) peak = std::max(peak, std::abs(b[i]));
  return peak;
}

TEST(Synth, BufferedTonesLandWhereAskedAndFiltersShapeThem) {
  synth::Tone t;
  t.wave = synth::Wave::Square;
  t.frequency = 2000.0f;
  t.duration = 0.1f;
  t.volume = 0.5f;
  t.envelope = {0.0f, 0.0f, 1.0f, 0.0f};
  synth::Buffer open;
  synth::addTone(open, 0.5f, t);
  ASSERT_EQ(open.size(), synth::secondsToSamples(0.6f));
  EXPECT_EQ(peakIn(open, 0, synth::secondsToSamples(0.5f)), 0.0f);  // silent before its start
  EXPECT_NEAR(peakIn(open, synth::secondsToSamples(0.5f), open.size()), 0.5f, 1e-4f);

  // A low-pass well below the pitch takes most of the level; a high-pass well above it
  // leaves only the edges; between them a low tone keeps its body.
  struct Case {
    float lowpass, highpass, maxPeak;
  } cases[] = {{200.0f, 0.0f, 0.15f}, {0.0f, 9000.0f, 0.5f}};
  for (const Case& c : cases) {
    synth::Tone f = t;
    f.lowpass = c.lowpass;
    f.highpass = c.highpass;
    synth::Buffer b;
    synth::addTone(b, 0.0f, f);
    // Energy rather than peak: a high-pass keeps the edges' spikes but little else.
    double openEnergy = 0, energy = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
      energy += b[i] * b[i];
      openEnergy += open[i + synth::secondsToSamples(0.5f)] * open[i + synth::secondsToSamples(0.5f)];
    }
    EXPECT_LT(energy, openEnergy * 0.25) << c.lowpass << " " << c.highpass;
    EXPECT_LE(peakIn(b, 0, b.size()), c.maxPeak + 1e-4f);
  }

  // Vibrato that waits keeps the note steady until then: the first part matches a plain tone.
  synth::Tone plain = t;
  plain.wave = synth::Wave::Sine;
  plain.frequency = 440.0f;
  synth::Tone late = plain;
  late.vibratoDepth = 0.05f;
  late.vibratoDelay = 0.05f;
  synth::Buffer a, b;
  synth::addTone(a, 0.0f, plain);
  synth::addTone(b, 0.0f, late);
  for (std::size_t i = 0; i < synth::secondsToSamples(0.05f); ++i) ASSERT_FLOAT_EQ(a[i], b[i]) << i;
  EXPECT_GT(std::abs(a.back() - b.back()) + std::abs(a[a.size() - 100] - b[b.size() - 100]), 0.01f);
}

TEST(Synth, EchoAndReverbRingAfterTheSoundAndLoopsFoldTheirTail) {
  synth::Buffer click(synth::secondsToSamples(1.0f), 0.0f);
  click[0] = 1.0f;
  synth::Buffer echoed = click;
  synth::echo(echoed, 0.1f, 0.5f, 1.0f);
  ASSERT_EQ(echoed.size(), click.size());
  EXPECT_FLOAT_EQ(echoed[synth::secondsToSamples(0.1f)], 0.5f);
  EXPECT_FLOAT_EQ(echoed[synth::secondsToSamples(0.2f)], 0.25f);

  synth::Buffer wet = synth::reverbWet(click, 0.7f, 0.3f);
  ASSERT_EQ(wet.size(), click.size());
  EXPECT_EQ(peakIn(wet, 0, 100), 0.0f);  // the room answers after its shortest delay
  EXPECT_GT(peakIn(wet, synth::secondsToSamples(0.3f), wet.size()), 0.001f);
  EXPECT_LT(peakIn(wet, 0, wet.size()), 1.0f);  // a room that decays, not one that grows

  synth::Buffer loop(130, 0.0f);
  loop[95] = 1.0f;
  loop[120] = 0.5f;  // rings past the end of a 100-sample loop
  synth::foldLoop(loop, 100);
  ASSERT_EQ(loop.size(), 100u);
  EXPECT_FLOAT_EQ(loop[95], 1.0f);
  EXPECT_FLOAT_EQ(loop[20], 0.5f);

  synth::Buffer quiet{0.0f, 0.1f, -0.2f};
  AudioClip c = synth::toClip(quiet, 0.5f, "quiet");
  EXPECT_EQ(c.name, "quiet");
  EXPECT_EQ(c.sampleRate, synth::kSampleRate);
  EXPECT_EQ(c.samples, (std::vector<std::int16_t>{0, 8192, -16384}));  // loudest brought to half scale
  EXPECT_EQ(synth::toClip(synth::Buffer(4, 0.0f), 0.5f).samples, std::vector<std::int16_t>(4, 0));
}

// A long piece is made a block at a time; whatever the blocks, it must come out exactly as
// the whole-buffer tools make it, tones that straddle a block edge and tones added out of
// time order included.
TEST(SynthStreaming, BlocksOfAnySizeGiveTheSamplesOfOneBuffer) {
  std::vector<std::pair<float, synth::Tone>> tones;
  auto add = [&](float at, synth::Wave wave, float hz, float hold) {
    synth::Tone t = synth::voice(wave, hz, hz * 0.7f, hold, 0.3f, {0.003f, 0.04f, 0.6f, 0.05f});
    tones.emplace_back(at, t);
    return &tones.back().second;
  };
  add(0.0f, synth::Wave::Square, 440.0f, 0.3f)->lowpass = 3000.0f;
  add(0.05f, synth::Wave::Saw, 220.0f, 0.2f)->highpass = 500.0f;
  synth::Tone* noisy = add(0.01f, synth::Wave::Noise, 3000.0f, 0.1f);  // added later, starts earlier
  noisy->seed = 7;
  synth::Tone* singing = add(0.2f, synth::Wave::Triangle, 330.0f, 0.25f);
  singing->vibratoDepth = 0.03f;
  singing->vibratoDelay = 0.05f;
  add(0.2f, synth::Wave::Sine, 660.0f, 0.0f);  // only its release

  synth::Buffer whole;
  for (const auto& [at, t] : tones) synth::addTone(whole, at, t);
  const std::size_t loopLength = whole.size() * 2 / 3;
  synth::Buffer folded = whole;
  synth::foldLoop(folded, loopLength);
  const AudioClip wholeClip = synth::toClip(folded, 0.8f, "piece");

  for (std::size_t block :
       {std::size_t{1}, std::size_t{7}, std::size_t{300}, std::size_t{4096}, whole.size()}) {
    SCOPED_TRACE("blocks of " + std::to_string(block));
    synth::Track track;
    for (const auto& [at, t] : tones) track.add(at, t);
    ASSERT_EQ(track.length(), whole.size());
    synth::LoopFold loop(loopLength);
    std::vector<float> out(block);
    for (std::size_t from = 0; from < whole.size(); from += block) {
      const std::size_t n = std::min(block, whole.size() - from);
      track.render(out.data(), from, n);
      for (std::size_t i = 0; i < n; ++i) ASSERT_EQ(out[i], whole[from + i]) << from + i;
      loop.add(out.data(), n);
    }
    const AudioClip clip = std::move(loop).toClip(0.8f, "piece");
    EXPECT_EQ(clip.name, "piece");
    EXPECT_EQ(clip.samples, wholeClip.samples);
  }
}

TEST(SynthStreaming, ATrackTakesItsBlocksInOrderOnly) {
  synth::Track track;
  track.add(0.0f, synth::voice(synth::Wave::Sine, 440.0f, 0, 0.1f, 0.5f, {}));
  std::vector<float> out(64);
  track.render(out.data(), 0, 64);
  EXPECT_THROW(track.render(out.data(), 128, 64), std::logic_error)
      << "a skipped block would shift the tones";
  EXPECT_THROW(track.render(out.data(), 0, 64), std::logic_error) << "a block played twice";
  track.render(out.data(), 64, 64);
  // Past the last tone a track is silence.
  synth::Track empty;
  out.assign(64, 1.0f);
  empty.render(out.data(), 0, 64);
  EXPECT_EQ(out, std::vector<float>(64, 0.0f));
}

}  // namespace
