// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The scene "Ending": the campaign's ending (CampaignEnding) on a canvas of its own, in the
// throne room's colours.
namespace engine {
class Scene;
}

namespace game {

/// Builds the ending into `scene`.
void buildEnding(engine::Scene& scene);
/// Registers the builder of "Ending".
void registerEndingScene();

}  // namespace game
