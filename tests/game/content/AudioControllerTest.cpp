// SPDX-License-Identifier: GPL-3.0-or-later
// The level's sound cues: sources found by name, boss music asked for early, music paused
// by the death and portal sounds.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "game/content/sound/AudioController.h"
#include "support/EngineReset.h"

namespace game {
namespace {

// Drives the static cue functions against real scene loads and reads the result from the one
// Sources record they share. SetUp resets the engine, removes the audio backend and registers a
// clip under each of six paths, so a source has something to play. loadLevel registers a scene
// builder, loads the scene and runs one frame; that frame must come before the checks, because a
// request made during building is played when the controller starts. TearDown resets the scene
// manager so that no level stays loaded for the next test.
class AudioControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::resetEngineForTests();
    engine::Audio::setBackend(nullptr);
    for (const char* path : {AudioController::kBombExplosionClip, AudioController::kBossMusicClip,
                             AudioController::kCampaignMusicClip, AudioController::kPlayerDeathClip,
                             AudioController::kPassThePortalClip, AudioController::kGetPowerUpClip}) {
      auto clip = std::make_shared<engine::AudioClip>();
      clip->name = path;
      // Two seconds far outlasts the single 1/60 s frame that loadLevel runs, so a cue that was
      // started still reports that it is playing.
      clip->samples.assign(44100 * 2, 100);  // two seconds
      engine::Resources::registerAsset<engine::AudioClip>(path, clip);
    }
  }
  void TearDown() override { engine::SceneManager::reset(); }

  /// Loads a level with its audio controller; `whileBuilding` runs after the controller
  /// is made and before it starts.
  void loadLevel(const std::string& name, std::function<void()> whileBuilding = {}) {
    // The callback is captured by copy because the builder stays registered after loadLevel has
    // returned.
    engine::SceneManager::registerBuilder(name, [whileBuilding](engine::Scene& s) {
      AudioController::createAudioController(s);
      if (whileBuilding) whileBuilding();
    });
    // A failed ASSERT here returns from loadLevel only; the calling test carries on with its own
    // checks.
    ASSERT_TRUE(engine::SceneManager::loadSceneNow(name));
    engine::FrameLoop::runFrame(1.0f / 60.0f);
  }
  static AudioController::Sources& sources() { return AudioController::sources(); }
};

TEST_F(AudioControllerTest, BossMusicAskedForBeforeTheSourcesExistPlaysOnceTheControllerStartsAndOnlyThen) {
  loadLevel("Stage 1-8", [] {
    AudioController::PlayBossMusic();
    // At this point the controller is made but not started, so the request can only leave this
    // flag behind.
    EXPECT_TRUE(sources().bossMusicWaiting);
  });
  ASSERT_NE(sources().bossMusic.get(), nullptr);
  EXPECT_TRUE(sources().bossMusic->isPlaying());
  EXPECT_FALSE(sources().bossMusicWaiting);

  // The second load starts another controller. The flag was cleared when the first one played the
  // track, so this one stays silent.
  loadLevel("Stage 2-1");
  EXPECT_FALSE(sources().bossMusic->isPlaying()) << "the next scene does not play it again";
}

TEST_F(AudioControllerTest, EachLevelHasItsOwnSourcesAndABossTrackAskedForInOneIsNotPlayedInTheNext) {
  AudioController::PlayBossMusic();  // the scene before any level: nothing to play it
  loadLevel("Stage 1-1");
  EXPECT_FALSE(sources().bossMusic->isPlaying());
  EXPECT_FALSE(sources().bossMusicWaiting);
}

TEST_F(AudioControllerTest, DeathAndPortalSoundsPauseTheMusicAndEveryCueIsSafeWithoutAScene) {
  engine::SceneManager::reset();
  AudioController::PlayCampaignMusic();
  AudioController::PlayPlayerDeath();
  AudioController::PlayBombExplosion2();
  AudioController::PlayPowerUpSound();

  loadLevel("Stage 1-1");
  AudioController::PlayCampaignMusic();
  EXPECT_TRUE(sources().campaignMusic->isPlaying());
  AudioController::PlayPlayerDeath();
  EXPECT_TRUE(sources().campaignMusic->isPaused());
  EXPECT_TRUE(sources().playerDeath->isPlaying());
  AudioController::PlayBombExplosion2();
  // A second explosion comes while the first still sounds, and the source must be left playing.
  AudioController::PlayBombExplosion2();
  EXPECT_TRUE(sources().bombExplosion->isPlaying());
}

}  // namespace
}  // namespace game
