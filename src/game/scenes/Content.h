// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Start-up of the game's content: pictures, sounds, every template (heroes, bombs, blocks,
// power-ups, portal, enemies, bosses, panels), the links between the level world and the
// campaign flow, and the scenes.
#include <filesystem>
#include <string>
#include <vector>

namespace game::content {

/// Registers art, sounds and every template, hands the advertising provider the game's
/// units and adverts, and installs the hooks through which the
/// level world and the creatures reach the statistics panels and the side pop-ups.
/// Call once at start-up, and again after engine::Resources::clear().
void registerContent();

/// The hooks alone (score panels, side pop-ups, the "game_state" trace); part of
/// registerContent(). Tests that start the state holders afresh call it again.
void installHooks();

/// Hands the engine the game's build list, registers the campaign level scenes found in
/// `levelsFolder`, the survival scene when its arenas are there (`levelsFolder`/survival),
/// the scene "Battle" when its arenas are there (`levelsFolder`/battle), the notice shown
/// for a scene not built yet and the start-up scene; returns the campaign level scenes
/// registered.
std::vector<std::string> registerScenes(const std::filesystem::path& levelsFolder);

}  // namespace game::content
