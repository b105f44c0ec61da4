// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The six sounds and music tracks of a level scene. The scene assembly creates one "Audio
// Controller" object (createAudioController) whose children "Bomb Explosion", "Boss
// Music", "Campaign Music", "Player Death", "Pass The Portal" and "Get PowerUp" carry the
// audio sources; when it starts, its scene's Sources point at them, so they go with the
// scene.
//
// Callers: the level builder (music at the first GAMEPLAY), the portal and the client's
// portal passing (PlayPassThePortal), the hero's death (PlayPlayerDeath), a taken power-up
// (PlayPowerUpSound), an exploding bomb (PlayBombExplosion2). Each acts on the running
// scene's sources and does nothing for a sound it lacks. Main thread only.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneService.h"

namespace engine {
class Scene;
}

namespace game {

class AudioController : public engine::ComponentOf<AudioController> {
 public:
  /// A level scene's sources, held by the scene (a service).
  struct Sources : engine::SceneService {
    explicit Sources(engine::Scene&) {}
    engine::ComponentRef<engine::AudioSource> bombExplosion;
    engine::ComponentRef<engine::AudioSource> bossMusic;
    engine::ComponentRef<engine::AudioSource> campaignMusic;
    engine::ComponentRef<engine::AudioSource> playerDeath;
    engine::ComponentRef<engine::AudioSource> passThePortal;
    engine::ComponentRef<engine::AudioSource> getPowerUp;
    /// Boss music was asked for before the sources were known; the controller plays it
    /// when it starts, once.
    bool bossMusicWaiting = false;
  };
  /// The running scene's sources.
  static Sources& sources();

  /// Resource paths (engine::AudioClip) of the six clips the built controller plays.
  static constexpr const char* kBombExplosionClip = "Sounds/Bomb Explosion";
  static constexpr const char* kBossMusicClip = "Sounds/Boss Music";
  static constexpr const char* kCampaignMusicClip = "Sounds/Campaign Music";
  static constexpr const char* kPlayerDeathClip = "Sounds/Player Death";
  static constexpr const char* kPassThePortalClip = "Sounds/Pass The Portal";
  static constexpr const char* kGetPowerUpClip = "Sounds/Get PowerUp";

  static void PlayBossMusic();
  static void PlayCampaignMusic();
  /// Pauses both music tracks, then plays the pass-portal sound.
  static void PlayPassThePortal();
  /// Pauses both music tracks, then plays the death sound.
  static void PlayPlayerDeath();
  static void PlayPowerUpSound();
  /// Restarts the explosion sound from the beginning.
  static void PlayBombExplosion2();
  /// Plays the explosion sound unless it is already playing.
  static void PlayBombExplosion();

  /// Creates the scene's "Audio Controller" with its six sources, clips taken from the
  /// resource paths above (a missing clip leaves that source silent). Music loops.
  static engine::GameObject& createAudioController(engine::Scene& scene);

  void start() override;
};

}  // namespace game
