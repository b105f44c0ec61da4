#include "game/content/sound/RegisterSounds.h"

#include "engine/core/Resources.h"
#include "game/content/sound/BossCues.h"
#include "game/content/sound/Music.h"
#include "game/content/sound/SoundCues.h"

namespace game::content {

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
  static const std::vector<NamedClip> book = synthesiseSounds();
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
