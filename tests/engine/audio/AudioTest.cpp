// Sound without a device: voices keep time, sources play and stop with their
// objects, a missing device falls back quietly, and the synthesiser makes the
// sounds it is asked for.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerAudio.h"
#include "engine/audio/NullAudio.h"
#include "engine/audio/Synth.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace {
using namespace engine;

std::shared_ptr<const AudioClip> clipOf(float seconds) {
  auto c = std::make_shared<AudioClip>();
  c->sampleRate = 1000;
  c->samples.assign(static_cast<std::size_t>(seconds * 1000), 100);
  return c;
}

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

TEST(Audio, WithoutADeviceItFallsBackToSilenceAndGoesOn) {
  const char* old = std::getenv("SDL_AUDIODRIVER");
  std::string saved = old ? old : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  Audio::init(false);
  EXPECT_FALSE(Audio::hasDevice());
  VoiceId v = Audio::play(clipOf(1.0f));
  EXPECT_TRUE(Audio::isPlaying(v));
  Audio::setMuted(true);
  Audio::setMasterVolume(2.0f);
  EXPECT_FLOAT_EQ(Audio::masterVolume(), 1.0f);
  Audio::setMuted(false);
  Audio::shutdown();
  if (old)
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
  Audio::init(true);
  EXPECT_FALSE(Audio::hasDevice());
  Audio::shutdown();
}

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneManager::reset();
    Audio::setBackend(std::make_unique<NullAudio>());
    SceneManager::registerBuilder("S", [](Scene&) {});
    SceneManager::loadSceneNow("S");
  }
  void TearDown() override {
    SceneManager::reset();
    Audio::shutdown();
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

TEST(MixerAudio, ClipsBecomeMonoSixteenBitWaves) {
  AudioClip c;
  c.sampleRate = 22050;
  c.samples = {0, 1000, -1000};
  auto wav = MixerAudio::wavBytes(c);
  ASSERT_EQ(wav.size(), 44u + 6u);
  EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
  EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 12), "WAVE");
  EXPECT_EQ(wav[22], 1);     // one channel
  EXPECT_EQ(wav[24], 0x22);  // 22050 = 0x5622, little-endian
  EXPECT_EQ(wav[25], 0x56);
  EXPECT_EQ(wav[34], 16);    // bits per sample
  EXPECT_EQ(wav[46], 0xE8);  // 1000 = 0x03E8
  EXPECT_EQ(wav[47], 0x03);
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

}  // namespace
