#pragma once
// The scene links (player/SceneLinks.h) as the campaign, survival and battle modes and their
// panels answer them: the one place where the hero, its bombs and the end-of-animation hook
// meet the parts of the game above them.

namespace game {

/// Installs the links; part of content::installHooks().
void installSceneLinks();

}  // namespace game
