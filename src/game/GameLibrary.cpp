// SPDX-License-Identifier: GPL-3.0-or-later
// Anchor of the game library: the game's version text, read by the menu's label
// and by --version.
namespace game {
const char* versionText() { return DETONAUT_VERSION; }
}  // namespace game
