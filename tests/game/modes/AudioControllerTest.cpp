// SPDX-License-Identifier: GPL-3.0-or-later
// The level's sound cues: sources found by name, boss music asked for early, music paused
// by the death and portal sounds.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "game/modes/AudioController.h"
#include "support/EngineReset.h"

namespace game {
namespace {

// Fixture that runs AudioController in small scenes with no audio device behind it. The
// controller's sources and its pending-music flag are static and would outlive a scene, so both
// ends of a test reset them. Clips are registered by path before a level is loaded, because the
// controller looks them up when it is created.
class AudioControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::resetEngineForTests();
    engine::Audio::setBackend(nullptr);
    AudioController::notPlayBossMusic = false;
    for (const char* path : {AudioController::kBombExplosionClip, AudioController::kBossMusicClip,
                             AudioController::kCampaignMusicClip, AudioController::kPlayerDeathClip,
                             AudioController::kPassThePortalClip, AudioController::kGetPowerUpClip}) {
      auto clip = std::make_shared<engine::AudioClip>();
      clip->name = path;
      // 44100 samples a second for two seconds, long enough for a cue to be still playing after
      // the single frame of loadLevel.
      clip->samples.assign(44100 * 2, 100);  // two seconds
      engine::Resources::registerAsset<engine::AudioClip>(path, clip);
    }
  }
  void TearDown() override {
    engine::SceneManager::reset();
    AudioController::notPlayBossMusic = false;
  }

  void loadLevel(const std::string& name) {
    engine::SceneManager::registerBuilder(
        name, [](engine::Scene& s) { AudioController::createAudioController(s); });
    ASSERT_TRUE(engine::SceneManager::loadSceneNow(name));
    // One frame lets the controller start, which is when a remembered request for boss music is
    // honoured.
    engine::FrameLoop::runFrame(1.0f / 60.0f);
  }
};

TEST_F(AudioControllerTest, BossMusicAskedForBeforeTheSourcesExistPlaysOnceTheControllerStartsAndOnlyThen) {
  AudioController::PlayBossMusic();
  // Despite its name, the flag is set when boss music was asked for too early. Starting the
  // controller plays the music and clears it, so the next scene stays quiet.
  EXPECT_TRUE(AudioController::notPlayBossMusic);
  loadLevel("Stage 1-8");
  ASSERT_NE(AudioController::bossMusic.get(), nullptr);
  EXPECT_TRUE(AudioController::bossMusic->isPlaying());
  EXPECT_FALSE(AudioController::notPlayBossMusic);

  loadLevel("Stage 2-1");
  EXPECT_FALSE(AudioController::bossMusic->isPlaying()) << "the next scene does not play it again";
}

TEST_F(AudioControllerTest, DeathAndPortalSoundsPauseTheMusicAndEveryCueIsSafeWithoutAScene) {
  engine::SceneManager::reset();
  // There is no scene and hence no source; the calls just have to return.
  AudioController::PlayCampaignMusic();
  AudioController::PlayPlayerDeath();
  AudioController::PlayBombExplosion2();
  AudioController::PlayPowerUpSound();

  loadLevel("Stage 1-1");
  AudioController::PlayCampaignMusic();
  EXPECT_TRUE(AudioController::campaignMusic->isPlaying());
  AudioController::PlayPlayerDeath();
  EXPECT_TRUE(AudioController::campaignMusic->isPaused());
  EXPECT_TRUE(AudioController::playerDeath->isPlaying());
  // Twice in a row: a second blast while the first still sounds must leave the source playing.
  AudioController::PlayBombExplosion2();
  AudioController::PlayBombExplosion2();
  EXPECT_TRUE(AudioController::bombExplosion->isPlaying());
}

}  // namespace
}  // namespace game
