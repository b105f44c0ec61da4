#pragma once
// Small leveled log to stderr. Survivable problems are warnings; the game goes on.
#include <string_view>

namespace engine::log {

enum class Level { Debug, Info, Warning, Error };

void write(Level level, std::string_view message);
inline void debug(std::string_view m) { write(Level::Debug, m); }
inline void info(std::string_view m) { write(Level::Info, m); }
inline void warning(std::string_view m) { write(Level::Warning, m); }
inline void error(std::string_view m) { write(Level::Error, m); }
/// Messages below this level are dropped (default Info; tests may raise it).
void setMinimumLevel(Level level);

}  // namespace engine::log
