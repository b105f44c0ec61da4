// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the program finds its files: the assets folder (levels, maps) and the fonts.
//
// The assets: $DETONAUT_ASSETS_DIR when set; else, from the program's own folder, the
// place the install layout the build was configured with puts them (bin/ ->
// ../share/detonaut/assets by default, games/ -> ../share/games/detonaut/assets in the
// Debian games layout); else an "assets" folder beside the program (a build tree has a
// link of that name to the sources' assets, and only a build tree has it).
#include <filesystem>
#include <string>
#include <vector>

namespace engine::app {

/// The assets folder that is used (see above); empty when none of the places holds one.
std::filesystem::path assetsDir();
/// The places a program in `executableDir` looks for its assets, in order, after
/// $DETONAUT_ASSETS_DIR.
std::vector<std::filesystem::path> assetPlacesNear(const std::filesystem::path& executableDir);
/// The first of assetPlacesNear(executableDir) that is a folder, or empty.
std::filesystem::path assetsDirNear(const std::filesystem::path& executableDir);
/// Whether $DETONAUT_ASSETS_DIR names the assets folder (which may then hold only part of
/// the game, as a test's or a level maker's does).
bool assetsDirFromEnvironment();
/// A file under the assets folder (it may not exist).
std::filesystem::path assetPath(const std::string& relative);
/// Empty when an assets folder was found; otherwise one line naming where it was looked for.
std::string checkAssets();

/// The regular and bold text fonts: DejaVuSans.ttf and DejaVuSans-Bold.ttf from
/// $DETONAUT_FONT_DIR if set, else the system's through fontconfig (DejaVu Sans when it is
/// installed, any sans font otherwise). Empty when the system offers none.
std::filesystem::path fontPath(bool bold);
/// Starts fontPath's system lookup on a thread of its own, so that the first fontPath call
/// finds it done or under way. Does nothing when $DETONAUT_FONT_DIR names the fonts.
void lookUpFontsAhead();
/// Empty when both fonts can be read; otherwise one line naming the missing one and where
/// it was looked for.
std::string checkFonts();

}  // namespace engine::app
