// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/content/sound/RegisterSounds.h"

#include "engine/audio/Synth.h"
#include "engine/core/Resources.h"
#include "game/content/sound/BossCues.h"
#include "game/content/sound/Music.h"
#include "game/content/sound/SoundCues.h"

namespace game::content {
namespace {

/// Stand-ins for every clip (engine::AudioClip::later): the music, made when a scene
/// first plays it (a loop a scene never plays would only take memory), then the effects,
/// made ahead so they sound the moment they are played. Each recipe holds a copy of what
/// it plays from.
std::vector<NamedClip> standIns() {
  std::vector<NamedClip> book;
  for (const auto& score : sound::scores()) {
    // A loop is exactly its bars long, so a run without sound knows its length unmade.
    auto clip = engine::AudioClip::later(
        std::string(score.name), [score] { return sound::renderScore(score); },
        engine::synth::secondsToSamples(sound::scoreSeconds(score)), engine::synth::kSampleRate,
        engine::AudioClip::Making::WhenPlayed);
    book.push_back({"Music/" + std::string(score.name), clip});
    if (score.name != "Menu Music") book.push_back({"Sounds/" + std::string(score.name), clip});
  }
  for (const auto* list : {&sound::cues(), &sound::bossCues()})
    for (const auto& cue : *list)
      book.push_back(
          {"Sounds/" + std::string(cue.name), engine::AudioClip::later(std::string(cue.name), cue.make)});
  return book;
}

}  // namespace

std::vector<NamedClip> synthesiseSounds() {
  std::vector<NamedClip> out;
  for (const auto* list : {&sound::cues(), &sound::bossCues()})
    for (const auto& cue : *list)
      out.push_back(
          {"Sounds/" + std::string(cue.name), std::make_shared<const engine::AudioClip>(cue.make())});
  for (const auto& score : sound::scores()) {
    auto clip = std::make_shared<const engine::AudioClip>(sound::renderScore(score));
    out.push_back({"Music/" + std::string(score.name), clip});
    if (score.name != "Menu Music") out.push_back({"Sounds/" + std::string(score.name), clip});
  }
  return out;
}

const std::vector<NamedClip>& soundBook() {
  static const std::vector<NamedClip> book = standIns();
  return book;
}

void registerSounds() {
  for (const auto& [path, clip] : soundBook()) {
    // Registered both ways so a lookup as AudioClip or as const AudioClip finds it.
    engine::Resources::registerAsset<const engine::AudioClip>(path, clip);
    engine::Resources::registerAsset<engine::AudioClip>(path,
                                                        std::const_pointer_cast<engine::AudioClip>(clip));
  }
}

}  // namespace game::content
