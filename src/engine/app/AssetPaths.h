#pragma once
// Where the program finds its files: the assets folder (levels, maps) and the fonts.
#include <filesystem>
#include <string>

namespace engine::app {

/// The assets folder: $DETONAUT_ASSETS_DIR if set, else the one near the executable
/// (assetsDirNear), else the source tree's.
std::filesystem::path assetsDir();
/// The assets folder of a program in `executableDir`, or empty: an installed program's
/// "../share/detonaut/assets" (wherever the prefix is), else the first "assets" folder
/// next to it or up to three folders above (a build tree).
std::filesystem::path assetsDirNear(const std::filesystem::path& executableDir);
/// A file under the assets folder (it may not exist).
std::filesystem::path assetPath(const std::string& relative);

/// The regular and bold text fonts: DejaVu Sans from $DETONAUT_FONT_DIR if set, else
/// from the system's DejaVu folder.
std::filesystem::path fontPath(bool bold);
/// Empty when both fonts can be read; otherwise one line naming the missing one.
std::string checkFonts();

}  // namespace engine::app
