// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text fonts the system offers, through fontconfig: the family the game is drawn for
// when it is installed, else whatever sans font the system's configuration prefers.
#include <filesystem>

namespace engine::app {

/// The family the game's text is laid out for.
inline constexpr const char* kPreferredFontFamily = "DejaVu Sans";

struct SystemFonts {
  std::filesystem::path regular, bold;
};

/// Scalable font files for regular and bold text: kPreferredFontFamily when the system has
/// it, else the system's best sans match. A path is empty when fontconfig knows no scalable
/// font. Reads fontconfig's configuration once per call (FONTCONFIG_FILE and the like apply).
SystemFonts systemFonts();

}  // namespace engine::app
