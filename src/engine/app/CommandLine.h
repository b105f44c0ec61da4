// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's flags. Parsing never exits or prints: it returns the options, or
// one line saying what is wrong (for exit status 2), or the text --help/--version show.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/QuotedText.h"

namespace engine::app {

struct Options {
  /// Empty: the program's default scene.
  std::string scene;
  /// Empty: DETONAUT_DATA_DIR, else the platform's data directory.
  std::string dataDir;
  std::optional<std::uint32_t> seed;
  bool headless = false;
  /// Stop after this many frames.
  std::optional<long> frames;
  bool fullscreen = false;
  std::string traceFile;
  std::string inputFile;
  /// Two-device play: the port both sides use and the address a host listens on; unset
  /// or empty: the game's own choice (or its environment variables).
  std::optional<std::uint16_t> port;
  std::string listenAddress;
  /// Every advertisement fails to load, as with no connection (--ads-offline).
  bool adsOffline = false;
  /// Write the game to this recording (--record).
  std::string recordFile;
  /// Play this recording back (--replay); it names the scene, the seed and the records.
  std::string replayFile;
  /// With --replay: show only the recording's last game (--last-game).
  bool lastGame = false;
  /// Save the window's last frame to this file (--screenshot); with --frames N, frame N.
  std::string screenshotFile;
  /// --verbose (info) or --quiet (errors only); unset: DETONAUT_LOG, else warnings.
  std::optional<log::Level> logLevel;
};

struct ParseResult {
  enum class Action { Run, ShowText, Fail };
  Action action = Action::Run;
  Options options;
  /// --help / --version text (Action::ShowText) or the one-line error (Action::Fail).
  std::string text;
  int exitCode() const { return action == Action::Fail ? 2 : 0; }
};

/// Reads the arguments after the program name. Flags take their value as the next
/// argument or after '=' (`--seed=7`); -h and -V are --help and --version. `versionText` is what --version
/// prints.
ParseResult parseCommandLine(const std::vector<std::string>& args, const std::string& versionText);

/// The --help text.
std::string usageText();

using engine::escapeBytes;
using engine::quotedText;

/// Whether the data directory can be used: empty when it can, else one line saying why.
/// Only a directory the player named (the flag, else DETONAUT_DATA_DIR, read with
/// `getenv`) is checked; it must not be an existing file.
std::string checkDataDir(const Options& options, const std::function<const char*(const char*)>& getenv);

/// The least level the log shows: the flag, else DETONAUT_LOG (debug, info, warning or
/// error, read with `getenv`), else warnings. Nothing, with one line in `error`, when
/// DETONAUT_LOG holds another word.
std::optional<log::Level> resolveLogLevel(const Options& options,
                                          const std::function<const char*(const char*)>& getenv,
                                          std::string* error);

/// Whether advertisements fail to load: the flag, else DETONAUT_ADS_OFFLINE set to anything
/// but "" or "0" (read with `getenv`).
bool resolveAdsOffline(const Options& options, const std::function<const char*(const char*)>& getenv);

/// The data directory to use: the flag, else a non-empty DETONAUT_DATA_DIR (read with
/// `getenv`), else `fallback`.
std::string resolveDataDir(const Options& options, const std::function<const char*(const char*)>& getenv,
                           const std::string& fallback);

/// The folder a window's run records itself in (for "Watch last game"): with a data folder
/// named for the run (the flag or DETONAUT_DATA_DIR) `dataDir`/replays; else
/// $XDG_STATE_HOME/detonaut/replays, or ~/.local/state/detonaut/replays.
std::string resolveSessionFolder(const Options& options,
                                 const std::function<const char*(const char*)>& getenv,
                                 const std::string& dataDir);

}  // namespace engine::app
