// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/modes/AudioController.h"

#include <array>
#include <utility>

#include "engine/core/Resources.h"
#include "engine/core/Scene.h"

namespace game {

namespace {

// Builds the sound objects of a level scene and plays them through static references.
// createAudioController() makes one child per table row, start() later finds those children by
// name and fills the statics, and the Play functions go through them. A reference that resolves to
// nothing makes the call silent, except that boss music is remembered until a controller starts.
struct SourceSlot {
  const char* child;
  const char* clip;
  bool loop;
};

// The child names must match the strings start() looks up; a name changed in one place only leaves
// that sound silent.
constexpr std::array<SourceSlot, 6> kSources{{
    {"Bomb Explosion", AudioController::kBombExplosionClip, false},
    {"Boss Music", AudioController::kBossMusicClip, true},
    {"Campaign Music", AudioController::kCampaignMusicClip, true},
    {"Player Death", AudioController::kPlayerDeathClip, false},
    {"Pass The Portal", AudioController::kPassThePortalClip, false},
    {"Get PowerUp", AudioController::kGetPowerUpClip, false},
}};

void pauseMusic() {
  if (auto* s = AudioController::bossMusic.get()) s->pause();
  if (auto* s = AudioController::campaignMusic.get()) s->pause();
}

}  // namespace

// All six references are overwritten, also with null for a missing child, so none keeps pointing
// at the previous scene's source.
void AudioController::start() {
  auto sourceOf = [this](const char* name) -> engine::ComponentRef<engine::AudioSource> {
    engine::GameObject* child = gameObject().findChild(name);
    return child ? child->getComponent<engine::AudioSource>() : nullptr;
  };
  bombExplosion = sourceOf("Bomb Explosion");
  bossMusic = sourceOf("Boss Music");
  campaignMusic = sourceOf("Campaign Music");
  playerDeath = sourceOf("Player Death");
  passThePortal = sourceOf("Pass The Portal");
  getPowerUp = sourceOf("Get PowerUp");
  if (notPlayBossMusic) {
    // Cleared before the call, because PlayBossMusic() sets it again if this scene has no boss
    // source; the request then waits for the next controller.
    notPlayBossMusic = false;
    PlayBossMusic();
  }
}

void AudioController::PlayBossMusic() {
  if (auto* s = bossMusic.get())
    s->play();
  else
    notPlayBossMusic = true;
}

// Unlike boss music, a request made before the source is known is dropped.
void AudioController::PlayCampaignMusic() {
  if (auto* s = campaignMusic.get()) s->play();
}

void AudioController::PlayPassThePortal() {
  pauseMusic();
  if (auto* s = passThePortal.get()) s->play();
}

void AudioController::PlayPlayerDeath() {
  pauseMusic();
  if (auto* s = playerDeath.get()) s->play();
}

void AudioController::PlayPowerUpSound() {
  if (auto* s = getPowerUp.get()) s->play();
}

void AudioController::PlayBombExplosion2() {
  if (auto* s = bombExplosion.get()) {
    // Bombs that go off in quick succession each restart the one shared source.
    if (s->isPlaying()) s->stop();
    s->play();
  }
}

void AudioController::PlayBombExplosion() {
  if (auto* s = bombExplosion.get(); s && !s->isPlaying()) s->play();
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
  // Added after the children, so they exist whenever start() searches for them.
  root.addComponent<AudioController>();
  return root;
}

}  // namespace game
