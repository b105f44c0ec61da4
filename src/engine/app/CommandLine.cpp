// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/CommandLine.h"

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <limits>
#include <utility>

namespace engine::app {
namespace {

// Turns the program's arguments into an Options value by table lookup, then settles the settings
// that environment variables may also supply. parseCommandLine finds each argument in kFlags,
// whose Kind decides whether a value is taken and how it is checked, and tests combinations of
// flags once all arguments are read. The resolve functions and checkDataDir run on the finished
// Options and look at the flag before the variable, which they read through the getenv callback
// they are given. No state is kept between calls, and problems come back as text for the caller to
// show.
enum class Kind { Switch, Text, Count, Seed, Port };
struct Flag {
  const char* name;
  Kind kind;
};
// An entry here only makes a flag known and sets how its value is read. parseCommandLine must also
// store the value under the same name, or the flag is accepted and has no effect; usageText needs
// its own line for it too.
constexpr Flag kFlags[] = {
    {"--scene", Kind::Text},      {"--data-dir", Kind::Text},      {"--seed", Kind::Seed},
    {"--headless", Kind::Switch}, {"--frames", Kind::Count},       {"--fullscreen", Kind::Switch},
    {"--trace", Kind::Text},      {"--input", Kind::Text},         {"--version", Kind::Switch},
    {"--help", Kind::Switch},     {"--ads-offline", Kind::Switch}, {"--record", Kind::Text},
    {"--replay", Kind::Text},     {"--last-game", Kind::Switch},   {"--port", Kind::Port},
    {"--listen", Kind::Text},     {"--screenshot", Kind::Text},    {"--verbose", Kind::Switch},
    {"--quiet", Kind::Switch},
};
// Short forms every program is expected to know.
constexpr std::pair<const char*, const char*> kShortFlags[] = {{"-h", "--help"}, {"-V", "--version"}};

// Reads the whole text as a decimal number from 0 to max. `out` is written only on success, and
// max must not be negative because it is compared as an unsigned value.
template <class T>
bool parseUnsigned(const std::string& text, T max, T& out) {
  if (text.empty() || text[0] == '-' || text[0] == '+') return false;
  unsigned long long v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars sets ec when there are no digits or the number is too big for v. It stops quietly
  // at the first other character, so "12x" is caught only by comparing `end` with the end of the
  // text.
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  // The range is tested before the cast narrows the number: 65537 cast to a 16-bit port would turn
  // into 1.
  if (v > static_cast<unsigned long long>(max)) return false;
  out = static_cast<T>(v);
  return true;
}

// Builds a fresh result, so the options read before the error are dropped and the caller gets
// default ones with the message.
ParseResult fail(std::string message) {
  ParseResult r;
  r.action = ParseResult::Action::Fail;
  r.text = std::move(message);
  return r;
}

}  // namespace

// parseCommandLine returns this text for --help. Defaults quoted in it are plain words, so they
// have to be changed by hand along with the code that applies them.
std::string usageText() {
  // The manual page (detonaut.6) is made from this text at build time: keep a flag's
  // description on lines indented under it, and a blank line before each heading.
  return "usage: detonaut [options]\n"
         "  --scene NAME     start in the scene called NAME (\"MenuGame\", \"Stage 1-1\" to\n"
         "                   \"Stage 8-8\", \"Survival\", \"Battle\", or \"Demo\", the engine's sandbox)\n"
         "  --data-dir DIR   keep saves in DIR (also DETONAUT_DATA_DIR)\n"
         "  --seed N         seed the random generator (0 to 4294967295) so a run repeats\n"
         "  --headless       no window and no sound, frames as fast as they run (each is\n"
         "                   1/60 s of play, as in a window)\n"
         "  --frames N       stop after N frames\n"
         "  --fullscreen     start full screen\n"
         "  --trace FILE     write game events to FILE, one JSON object per line\n"
         "  --input FILE     replay scripted input: lines \"FRAME KEY down|up\",\n"
         "                   \"FRAME button N down|up [PAD]\" (a pad button 0-15, pad 0-15) or\n"
         "                   \"FRAME pointer X Y down|move|up\" (# starts a comment); X and Y\n"
         "                   in the game's 1280 x 720 screen units, origin bottom-left, y up;\n"
         "                   after a line \"scene NAME\" frames count from that scene's load\n"
         "  --ads-offline    every advertisement fails to load, as with no connection\n"
         "                   (also DETONAUT_ADS_OFFLINE=1)\n"
         "  --record FILE    write the game to FILE: seed, first scene, stored records and\n"
         "                   every input with its frame\n"
         "  --replay FILE    play a recording back, in a window or --headless; it never\n"
         "                   writes the saves. In a window: Space or P pauses, . steps a frame\n"
         "                   while paused, 1 to 4 (or + -) set the speed, Escape leaves\n"
         "  --last-game      with --replay: show only the recording's last game\n"
         "  --port N         two-device play over TCP/IP on port N (default 8000; also DETONAUT_PORT)\n"
         "  --listen ADDRESS  host on this address (default: the machine's private network\n"
         "                   address; also DETONAUT_LISTEN_ADDRESS), e.g. 127.0.0.1\n"
         "  --screenshot FILE save the window's last frame to FILE (PNG, or PPM for a\n"
         "                   name ending in .ppm); with --frames N it is frame N, and the\n"
         "                   frames before it run unseen, as fast as they go\n"
         "  --verbose        also log what the game is doing (DETONAUT_LOG=info)\n"
         "  --quiet          log errors only (DETONAUT_LOG=error)\n"
         "  -V, --version    print the version\n"
         "  -h, --help       print this help\n"
         "\n"
         "In play: arrows or WASD move, Space and Z act, Escape goes back, F3 shows frame times.\n"
         "\n"
         "Environment:\n"
         "  DETONAUT_ASSETS_DIR  the folder of the levels (default: the installed one, or the\n"
         "                   \"assets\" folder beside the program)\n"
         "  DETONAUT_FONT_DIR    a folder holding DejaVuSans.ttf and DejaVuSans-Bold.ttf\n"
         "                   (default: the system's fonts, through fontconfig)\n"
         "  DETONAUT_LOG     debug, info, warning (the default) or error: the least a log\n"
         "                   line must be to be shown\n"
         "  DETONAUT_BLUETOOTH  bluez (the default), local, local-off or none\n"
         "  DETONAUT_DISCOVERY  how games on the network are found: both (the default),\n"
         "                   dns-sd (through the Avahi daemon alone) or broadcast\n"
         "  XDG_DATA_HOME    saves go to $XDG_DATA_HOME/detonaut (~/.local/share/detonaut)\n"
         "  XDG_STATE_HOME   a window's run records itself under $XDG_STATE_HOME/detonaut\n"
         "                   (~/.local/state/detonaut) for \"Watch last game\"\n"
         "\n"
         "Exit status: 0 when the game ended; 2 after one line naming what is wrong (a bad\n"
         "flag, a missing file or font, no display: try --headless); 130 or 143 when\n"
         "interrupted (SIGINT, SIGTERM) while headless.\n";
}

// Goes through the arguments once and returns at the first error. When a flag with a value is
// repeated, the last value wins. --help and --version do not end the loop, so a bad flag after
// them still fails.
ParseResult parseCommandLine(const std::vector<std::string>& args, const std::string& versionText) {
  ParseResult result;
  Options& o = result.options;
  bool wantHelp = false, wantVersion = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::string name = arg;
    std::optional<std::string> inlineValue;
    // Splits at the first '=' only, so "--trace=a=b" gives the name --trace and the value "a=b".
    // "--seed=" gives an empty inline value, which is not the same as having none: the next
    // argument is then left alone.
    if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      name = arg.substr(0, eq);
      inlineValue = arg.substr(eq + 1);
    }
    // The whole argument must match, so "-h=1" stays an unknown flag. From here on only the long
    // name is in use, and the code below never tests for a short one.
    for (const auto& [shortName, longName] : kShortFlags)
      if (arg == shortName) name = longName;
    const Flag* flag = nullptr;
    for (const Flag& f : kFlags)
      if (name == f.name) flag = &f;
    if (!flag) {
      // Shows the name without any "=value" part. A lone "-" also ends here, while an empty
      // argument is reported as unexpected below.
      if (arg.rfind("-", 0) == 0) return fail("unknown flag " + escapeBytes(name) + " (see --help)");
      return fail("unexpected argument " + quotedText(arg) + " (see --help)");
    }
    if (flag->kind == Kind::Switch) {
      // Even "--headless=" is refused, because an empty inline value still counts as given.
      if (inlineValue) return fail(name + " takes no value");
      if (name == "--headless") o.headless = true;
      if (name == "--fullscreen") o.fullscreen = true;
      if (name == "--ads-offline") o.adsOffline = true;
      if (name == "--last-game") o.lastGame = true;
      if (name == "--verbose" || name == "--quiet") {
        const log::Level level = name == "--verbose" ? log::Level::Info : log::Level::Error;
        // Repeating the same flag is fine; only two different levels clash, in either order.
        if (o.logLevel && *o.logLevel != level) return fail("--verbose and --quiet cannot both be given");
        o.logLevel = level;
      }
      // Only noted here and acted on after the loop, so that the remaining arguments are still
      // checked.
      if (name == "--help") wantHelp = true;
      if (name == "--version") wantVersion = true;
      continue;
    }
    std::string value;
    if (inlineValue) {
      value = *inlineValue;
    } else {
      if (i + 1 >= args.size()) return fail(name + " needs a value");
      // The next argument is taken whatever it looks like: in "--trace --headless" the file is
      // named "--headless". Advancing i keeps the loop from reading the value again as a flag.
      value = args[++i];
    }
    switch (flag->kind) {
      case Kind::Text:
        // Options uses an empty string for "not given", so an empty value would be lost without a
        // word.
        if (value.empty()) return fail(name + " needs a non-empty value");
        if (name == "--scene") o.scene = value;
        if (name == "--data-dir") o.dataDir = value;
        if (name == "--trace") o.traceFile = value;
        if (name == "--input") o.inputFile = value;
        if (name == "--record") o.recordFile = value;
        if (name == "--replay") o.replayFile = value;
        if (name == "--listen") o.listenAddress = value;
        if (name == "--screenshot") o.screenshotFile = value;
        break;
      case Kind::Count: {
        long frames = 0;
        if (!parseUnsigned<long>(value, std::numeric_limits<long>::max(), frames))
          return fail("bad value for " + name + ": " + quotedText(value) +
                      " (a whole number of frames, 0 or more)");
        o.frames = frames;
        break;
      }
      case Kind::Seed: {
        std::uint32_t seed = 0;
        // 4294967295 is accepted and 4294967296 is refused rather than wrapped round to 0.
        if (!parseUnsigned<std::uint32_t>(value, std::numeric_limits<std::uint32_t>::max(), seed))
          return fail("bad value for " + name + ": " + quotedText(value) +
                      " (a whole number from 0 to 4294967295)");
        o.seed = seed;
        break;
      }
      case Kind::Port: {
        std::uint16_t port = 0;
        // parseUnsigned accepts 0, so the lower bound of the port needs its own test.
        if (!parseUnsigned<std::uint16_t>(value, std::numeric_limits<std::uint16_t>::max(), port) ||
            port == 0)
          return fail("bad value for " + name + ": " + quotedText(value) + " (a port from 1 to 65535)");
        o.port = port;
        break;
      }
      // Not reached, since switches continue the loop above; it completes the list of kinds.
      case Kind::Switch:
        break;
    }
  }
  // Conflicts are tested after the loop so that the order of the flags does not matter.
  if (!o.replayFile.empty()) {
    // A recording brings its own scene, seed, records and input.
    if (!o.scene.empty()) return fail("--replay takes the scene from the recording: leave out --scene");
    if (o.seed) return fail("--replay takes the seed from the recording: leave out --seed");
    if (!o.inputFile.empty()) return fail("--replay plays the recorded input: leave out --input");
    if (!o.recordFile.empty()) return fail("--replay cannot also --record");
  } else if (o.lastGame && !wantHelp && !wantVersion) {
    return fail("--last-game needs --replay FILE");
  }
  if (!o.screenshotFile.empty() && o.headless)
    return fail("--screenshot saves a window's frame: leave out --headless");
  // Help wins when both texts are asked for. With neither, the action keeps its default, Run.
  if (wantHelp) {
    result.action = ParseResult::Action::ShowText;
    result.text = usageText();
  } else if (wantVersion) {
    result.action = ParseResult::Action::ShowText;
    result.text = "detonaut " + versionText + "\n";
  }
  return result;
}

// An empty result means that DETONAUT_LOG holds an unknown word, not that no level was chosen; the
// default is returned as Warning. `error` may be null and is left untouched on success.
std::optional<log::Level> resolveLogLevel(const Options& options,
                                          const std::function<const char*(const char*)>& getenv,
                                          std::string* error) {
  if (options.logLevel) return options.logLevel;
  const char* env = getenv ? getenv("DETONAUT_LOG") : nullptr;
  // A variable that is set but empty counts as unset, as it does in the other functions here.
  if (!env || !*env) return log::Level::Warning;
  if (auto level = log::parseLevel(env)) return level;
  if (error) *error = "DETONAUT_LOG=" + quotedText(env) + " is not one of debug, info, warning, error";
  return std::nullopt;
}

bool resolveAdsOffline(const Options& options, const std::function<const char*(const char*)>& getenv) {
  if (options.adsOffline) return true;
  if (!getenv) return false;
  const char* env = getenv("DETONAUT_ADS_OFFLINE");
  // Only the exact text "0" or an empty value leaves advertisements on; "false" or "no" switches
  // them off like "1".
  return env && *env && std::string(env) != "0";
}

// Picks the folder in the same order as resolveDataDir; the two must stay in step, or the folder
// checked is not the one used. The platform's own default is not checked.
std::string checkDataDir(const Options& options, const std::function<const char*(const char*)>& getenv) {
  std::string dir = options.dataDir;
  std::string source = "--data-dir";
  if (dir.empty()) {
    const char* env = getenv ? getenv("DETONAUT_DATA_DIR") : nullptr;
    if (!env || !*env) return {};
    dir = env;
    source = "DETONAUT_DATA_DIR";
  }
  std::error_code ec;
  // The error_code form does not throw. A folder that does not exist yet passes, and so does a
  // path whose status cannot be read, because exists() is false for both.
  const auto status = std::filesystem::status(dir, ec);
  if (std::filesystem::exists(status) && !std::filesystem::is_directory(status))
    return source + " " + quotedText(dir) + " is a file, not a folder for the saves";
  return {};
}

std::string resolveDataDir(const Options& options, const std::function<const char*(const char*)>& getenv,
                           const std::string& fallback) {
  if (!options.dataDir.empty()) return options.dataDir;
  if (getenv) {
    const char* env = getenv("DETONAUT_DATA_DIR");
    if (env && *env) return env;
  }
  return fallback;
}

// `dataDir` is the folder already resolved. The options and DETONAUT_DATA_DIR are consulted only
// to learn whether it was named for this run: with --data-dir /tmp/a and a dataDir of /tmp/a the
// result is /tmp/a/replays.
std::string resolveSessionFolder(const Options& options,
                                 const std::function<const char*(const char*)>& getenv,
                                 const std::string& dataDir) {
  // Folds a missing getenv, an unset variable and an empty one into "", so each test below is a
  // plain empty().
  const auto variable = [&](const char* name) -> std::string {
    const char* value = getenv ? getenv(name) : nullptr;
    return value && *value ? value : "";
  };
  namespace fs = std::filesystem;
  // A data folder named for this run keeps all of the run's files together.
  if (!options.dataDir.empty() || !variable("DETONAUT_DATA_DIR").empty())
    return (fs::path(dataDir) / "replays").string();
  // A relative XDG_STATE_HOME is invalid and ignored, as the XDG base directory rules say.
  if (const std::string state = variable("XDG_STATE_HOME"); !state.empty() && fs::path(state).is_absolute())
    return (fs::path(state) / "detonaut" / "replays").string();
  if (const std::string home = variable("HOME"); !home.empty())
    return (fs::path(home) / ".local" / "state" / "detonaut" / "replays").string();
  // Last resort without a usable XDG_STATE_HOME or a HOME: the recordings go beside the saves.
  return (fs::path(dataDir) / "replays").string();
}

}  // namespace engine::app
