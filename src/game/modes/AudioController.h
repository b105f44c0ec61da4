// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Static access to the six sounds and music tracks of a level scene. The scene assembly
// creates one "Audio Controller" object (createAudioController) whose children "Bomb
// Explosion", "Boss Music", "Campaign Music", "Player Death", "Pass The Portal" and "Get
// PowerUp" carry the audio sources; when it starts, the statics point at them until the
// next scene's controller replaces them.
//
// Callers: the level builder (music at the first GAMEPLAY), the portal and the client's
// portal passing (PlayPassThePortal), the hero's death (PlayPlayerDeath), a taken power-up
// (PlayPowerUpSound), an exploding bomb (PlayBombExplosion2). Every operation does nothing
// for a sound the running scene lacks. Main thread only.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Scene;
}

namespace game {

class AudioController : public engine::ComponentOf<AudioController> {
 public:
  static inline engine::ComponentRef<engine::AudioSource> bombExplosion;
  static inline engine::ComponentRef<engine::AudioSource> bossMusic;
  static inline engine::ComponentRef<engine::AudioSource> campaignMusic;
  static inline engine::ComponentRef<engine::AudioSource> playerDeath;
  static inline engine::ComponentRef<engine::AudioSource> passThePortal;
  static inline engine::ComponentRef<engine::AudioSource> getPowerUp;
  /// Boss music was asked for before the scene's sources were known; the next controller
  /// to start plays it, once.
  static inline bool notPlayBossMusic = false;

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
