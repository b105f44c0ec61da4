// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/content/sound/AudioController.h"

#include <array>
#include <utility>

#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace game {

namespace {

// One row per sound: createAudioController() turns it into a child object with an audio source,
// and start() later finds that child again by its name. `loop` also decides the volume group.
struct SourceSlot {
  const char* child;
  const char* clip;
  bool loop;
};

// The child names must equal those looked up in start(); a mismatch leaves that reference empty
// and the sound is silently skipped.
constexpr std::array<SourceSlot, 6> kSources{{
    {"Bomb Explosion", AudioController::kBombExplosionClip, false},
    {"Boss Music", AudioController::kBossMusicClip, true},
    {"Campaign Music", AudioController::kCampaignMusicClip, true},
    {"Player Death", AudioController::kPlayerDeathClip, false},
    {"Pass The Portal", AudioController::kPassThePortalClip, false},
    {"Get PowerUp", AudioController::kGetPowerUpClip, false},
}};

// Pauses both tracks, so callers need not know which one is playing.
void pauseMusic() {
  AudioController::Sources& sources = AudioController::sources();
  if (auto* s = sources.bossMusic.get()) s->pause();
  if (auto* s = sources.campaignMusic.get()) s->pause();
}

}  // namespace

// Looked up anew on each call, so the static functions follow a change of the active scene.
AudioController::Sources& AudioController::sources() {
  return engine::SceneManager::activeScene().service<Sources>();
}

void AudioController::start() {
  auto sourceOf = [this](const char* name) -> engine::ComponentRef<engine::AudioSource> {
    engine::GameObject* child = gameObject().findChild(name);
    return child ? child->getComponent<engine::AudioSource>() : nullptr;
  };
  // The service is taken from the controller's own scene and not from the active one, so the
  // sources are stored with the scene they belong to.
  if (!scene()) return;
  Sources& own = scene()->service<Sources>();
  own.bombExplosion = sourceOf("Bomb Explosion");
  own.bossMusic = sourceOf("Boss Music");
  own.campaignMusic = sourceOf("Campaign Music");
  own.playerDeath = sourceOf("Player Death");
  own.passThePortal = sourceOf("Pass The Portal");
  own.getPowerUp = sourceOf("Get PowerUp");
  if (own.bossMusicWaiting) {
    // Cleared before the check, so the request is used up even if no boss source was found.
    own.bossMusicWaiting = false;
    if (auto* s = own.bossMusic.get()) s->play();
  }
}

void AudioController::PlayBossMusic() {
  Sources& own = sources();
  if (auto* s = own.bossMusic.get())
    s->play();
  else
    own.bossMusicWaiting = true;
}

// Unlike boss music, a request made before start() is not remembered and has no effect.
void AudioController::PlayCampaignMusic() {
  if (auto* s = sources().campaignMusic.get()) s->play();
}

void AudioController::PlayPassThePortal() {
  pauseMusic();
  if (auto* s = sources().passThePortal.get()) s->play();
}

void AudioController::PlayPlayerDeath() {
  pauseMusic();
  if (auto* s = sources().playerDeath.get()) s->play();
}

void AudioController::PlayPowerUpSound() {
  if (auto* s = sources().getPowerUp.get()) s->play();
}

void AudioController::PlayBombExplosion2() {
  if (auto* s = sources().bombExplosion.get()) {
    // Without the stop, a second bomb would call play() on a sound still running.
    if (s->isPlaying()) s->stop();
    s->play();
  }
}

void AudioController::PlayBombExplosion() {
  if (auto* s = sources().bombExplosion.get(); s && !s->isPlaying()) s->play();
}

engine::GameObject& AudioController::createAudioController(engine::Scene& scene) {
  engine::GameObject& root = scene.createObject("Audio Controller");
  for (const auto& cue : kSources) {
    engine::GameObject& child = scene.createObject(cue.child, &root);
    auto& source = child.addComponent<engine::AudioSource>();
    source.clip = engine::Resources::loadAsset<engine::AudioClip>(cue.clip);
    source.loop = cue.loop;
    // The looping tracks are the music; the rest follow the effects volume.
    source.group = cue.loop ? engine::SoundGroup::Music : engine::SoundGroup::Effects;
  }
  // Added after the children, so they exist by the time start() looks for them.
  root.addComponent<AudioController>();
  return root;
}

}  // namespace game
