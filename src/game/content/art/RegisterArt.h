// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Start-up entry of the game's art. Every picture is drawn once per process (a few
// hundredths of a second) and packed onto atlas pages; registerArt() registers one
// engine::Sprite per path of ArtPaths.h. Call it before scenes load and again after
// engine::Resources::clear(); later calls only re-register the kept sprites. Only the
// atlas pages are kept: the book of separate pictures is let go once packed.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "game/content/art/ArtBook.h"

namespace game::content {

/// Starts drawing the art on a thread of its own, so it is ready or nearly so when
/// registerArt() asks for it (the program calls this first thing, before its window
/// opens). Drawing touches nothing but itself: no resources, no random numbers.
void prepareArt();
/// Waits for drawing prepareArt() started. The program calls it before it returns from
/// main: a run that ends early (a bad option) must not tear down the statics the
/// drawing thread still reads.
void finishArt();

/// Registers every sprite (engine::Resources::registerAsset<engine::Sprite>). Throws
/// ArtError if a sheet is malformed, which a test catches long before a player could.
void registerArt();

/// For a run that never draws, called before prepareArt(): the atlas pages get their
/// sizes but no pixels (the sprites keep their places and sizes), as if a renderer that
/// keeps the only copy of a page had taken them.
void keepNoArtPixels();

/// Draws the whole book afresh (no cache); tests and the preview tool use it.
ArtBook drawArtBook();

/// The registered sprites prefix/0, prefix/1, ... in order, up to the first missing
/// one: the frames of an animation clip. Empty when prefix/0 is not registered.
std::vector<std::shared_ptr<const engine::Sprite>> spriteFrames(const std::string& prefix);

}  // namespace game::content
