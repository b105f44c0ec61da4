// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's log on stderr, one line a message: "detonaut: <level>: <text>". Survivable
// problems are warnings and the game goes on; what only explains what the game is doing is
// info or debug, which a normal run does not show.
#include <optional>
#include <string>
#include <string_view>

namespace engine::log {

enum class Level { Debug, Info, Warning, Error };

void write(Level level, std::string_view message);
inline void debug(std::string_view m) { write(Level::Debug, m); }
inline void info(std::string_view m) { write(Level::Info, m); }
inline void warning(std::string_view m) { write(Level::Warning, m); }
inline void error(std::string_view m) { write(Level::Error, m); }
/// Messages below this level are dropped (default Warning; --verbose, --quiet and
/// DETONAUT_LOG change it, tests may too).
void setMinimumLevel(Level level);
Level minimumLevel();
/// "debug", "info", "warning" or "error"; nothing for any other text.
std::optional<Level> parseLevel(std::string_view name);
const char* levelName(Level level);
/// The line write() prints for `message`, without its newline: control characters and DEL
/// are shown as \xNN, so a message stays one line.
std::string formatLine(Level level, std::string_view message);

}  // namespace engine::log
