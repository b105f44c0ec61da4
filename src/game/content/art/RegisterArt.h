#pragma once
// Start-up entry of the game's art. registerArt() draws every picture once per
// process (about a tenth of a second), packs them onto atlas pages and registers
// one engine::Sprite per path of ArtPaths.h. Call it before scenes load and again
// after engine::Resources::clear(); later calls only re-register the cached sprites.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "game/content/art/ArtBook.h"

namespace game::content {

/// Registers every sprite (engine::Resources::registerAsset<engine::Sprite>). Throws
/// ArtError if a sheet is malformed, which a test catches long before a player could.
void registerArt();

/// Every picture under its path, drawn on first use and kept for the process.
const ArtBook& artBook();

/// Draws the whole book afresh (no cache); tests and the preview tool use it.
ArtBook drawArtBook();

/// The registered sprites prefix/0, prefix/1, ... in order, up to the first missing
/// one: the frames of an animation clip. Empty when prefix/0 is not registered.
std::vector<std::shared_ptr<const engine::Sprite>> spriteFrames(const std::string& prefix);

}  // namespace game::content
