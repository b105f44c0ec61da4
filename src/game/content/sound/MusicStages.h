// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The campaign music of stages 2 to 8, one short loop per stage mood (stage 1 plays the
// "Campaign Music" of Music.h). A stage's loop is a stand-in (engine::AudioClip::later),
// made when its level first plays it, by the background thread with a sound device and
// never in a silent run, so start-up, level building and the scenes of other stages never
// pay for it. The loop of the stage last built stays made (a death reloads the level);
// an older stage's loop is let go once no scene holds it.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "game/content/sound/Music.h"

namespace game::content::sound {

/// The scores "Campaign Music 2" ... "Campaign Music 8", stage 2 first.
const std::vector<Score>& stageScores();

/// The loop of `stage` (2..8), the same one while anybody holds it, or nullptr for a stage
/// without a score of its own. Main thread.
std::shared_ptr<const engine::AudioClip> stageMusic(int stage);

}  // namespace game::content::sound
