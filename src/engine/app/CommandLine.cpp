#include "engine/app/CommandLine.h"

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <limits>

namespace engine::app {
namespace {

enum class Kind { Switch, Text, Count, Seed, Port };
struct Flag {
  const char* name;
  Kind kind;
};
constexpr Flag kFlags[] = {
    {"--scene", Kind::Text},      {"--data-dir", Kind::Text},      {"--seed", Kind::Seed},
    {"--headless", Kind::Switch}, {"--frames", Kind::Count},       {"--fullscreen", Kind::Switch},
    {"--trace", Kind::Text},      {"--input", Kind::Text},         {"--version", Kind::Switch},
    {"--help", Kind::Switch},     {"--ads-offline", Kind::Switch}, {"--record", Kind::Text},
    {"--replay", Kind::Text},     {"--last-game", Kind::Switch},   {"--port", Kind::Port},
    {"--listen", Kind::Text},     {"--screenshot", Kind::Text},
};

template <class T>
bool parseUnsigned(const std::string& text, T max, T& out) {
  if (text.empty() || text[0] == '-' || text[0] == '+') return false;
  unsigned long long v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  if (v > static_cast<unsigned long long>(max)) return false;
  out = static_cast<T>(v);
  return true;
}

// Length of the UTF-8 sequence starting at `s[i]`, or 0 when the bytes there are no
// well-formed sequence (stray continuation byte, cut short, overlong or beyond U+10FFFF).
std::size_t utf8Length(std::string_view s, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i);
  std::size_t n = 0;
  if (lead >= 0xC2 && lead <= 0xDF)
    n = 2;
  else if (lead >= 0xE0 && lead <= 0xEF)
    n = 3;
  else if (lead >= 0xF0 && lead <= 0xF4)
    n = 4;
  else
    return 0;
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k)
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  if (lead == 0xE0 && byte(i + 1) < 0xA0) return 0;  // overlong
  if (lead == 0xED && byte(i + 1) > 0x9F) return 0;  // surrogates
  if (lead == 0xF0 && byte(i + 1) < 0x90) return 0;  // overlong
  if (lead == 0xF4 && byte(i + 1) > 0x8F) return 0;  // beyond U+10FFFF
  return n;
}

ParseResult fail(std::string message) {
  ParseResult r;
  r.action = ParseResult::Action::Fail;
  r.text = std::move(message);
  return r;
}

}  // namespace

std::string escapeBytes(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\\' || c == '"') {
      out += '\\';
      out += static_cast<char>(c);
      ++i;
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
      ++i;
    } else if (const std::size_t n = c >= 0x80 ? utf8Length(text, i) : 0; n > 0) {
      out.append(text.substr(i, n));
      i += n;
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
      ++i;
    }
  }
  return out;
}

std::string quotedText(std::string_view text) { return "\"" + escapeBytes(text) + "\""; }

std::string usageText() {
  return "usage: detonaut [options]\n"
         "  --scene NAME     start in the scene called NAME instead of the first one\n"
         "  --data-dir DIR   keep saves in DIR (also DETONAUT_DATA_DIR)\n"
         "  --seed N         seed the random generator (0 to 4294967295) so a run repeats\n"
         "  --headless       no window and no sound, frames as fast as they run (each is\n"
         "                   1/60 s of play, as in a window)\n"
         "  --frames N       stop after N frames\n"
         "  --fullscreen     start full screen\n"
         "  --trace FILE     write game events to FILE, one JSON object per line\n"
         "  --input FILE     replay scripted input: lines \"FRAME KEY down|up\" or\n"
         "                   \"FRAME pointer X Y down|move|up\" (# starts a comment); X and Y\n"
         "                   in the game's 1280 x 720 screen units, origin bottom-left, y up;\n"
         "                   after a line \"scene NAME\" frames count from that scene's load\n"
         "  --ads-offline    every advertisement fails to load, as with no connection\n"
         "                   (also DETONAUT_ADS_OFFLINE=1)\n"
         "  --record FILE    write the game to FILE: seed, first scene, stored records and\n"
         "                   every input with its frame\n"
         "  --replay FILE    play a recording back, in a window or --headless; it never\n"
         "                   writes the saves. In a window: Space pauses, 1 to 4 (or + -)\n"
         "                   set the speed, Escape leaves\n"
         "  --last-game      with --replay: show only the recording's last game\n"
         "  --port N         two-device play over TCP/IP on port N (default 8000; also DETONAUT_PORT)\n"
         "  --listen ADDRESS host on this address (default: the machine's private network\n"
         "                   address; also DETONAUT_LISTEN_ADDRESS), e.g. 127.0.0.1\n"
         "  --screenshot FILE save the window's last frame to FILE (PNG, or PPM for a\n"
         "                   name ending in .ppm); with --frames N it is frame N, and the\n"
         "                   frames before it run unseen, as fast as they go\n"
         "  --version        print the version\n"
         "  --help           print this help\n"
         "In play: arrows or WASD move, Space and Z act, Escape goes back, F3 shows frame times.\n";
}

ParseResult parseCommandLine(const std::vector<std::string>& args, const std::string& versionText) {
  ParseResult result;
  Options& o = result.options;
  bool wantHelp = false, wantVersion = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::string name = arg;
    std::optional<std::string> inlineValue;
    if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      name = arg.substr(0, eq);
      inlineValue = arg.substr(eq + 1);
    }
    const Flag* flag = nullptr;
    for (const Flag& f : kFlags)
      if (name == f.name) flag = &f;
    if (!flag) {
      if (arg.rfind("-", 0) == 0) return fail("unknown flag " + escapeBytes(name) + " (see --help)");
      return fail("unexpected argument " + quotedText(arg) + " (see --help)");
    }
    if (flag->kind == Kind::Switch) {
      if (inlineValue) return fail(name + " takes no value");
      if (name == "--headless") o.headless = true;
      if (name == "--fullscreen") o.fullscreen = true;
      if (name == "--ads-offline") o.adsOffline = true;
      if (name == "--last-game") o.lastGame = true;
      if (name == "--help") wantHelp = true;
      if (name == "--version") wantVersion = true;
      continue;
    }
    std::string value;
    if (inlineValue) {
      value = *inlineValue;
    } else {
      if (i + 1 >= args.size()) return fail(name + " needs a value");
      value = args[++i];
    }
    switch (flag->kind) {
      case Kind::Text:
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
        if (!parseUnsigned<std::uint32_t>(value, std::numeric_limits<std::uint32_t>::max(), seed))
          return fail("bad value for " + name + ": " + quotedText(value) +
                      " (a whole number from 0 to 4294967295)");
        o.seed = seed;
        break;
      }
      case Kind::Port: {
        std::uint16_t port = 0;
        if (!parseUnsigned<std::uint16_t>(value, std::numeric_limits<std::uint16_t>::max(), port) ||
            port == 0)
          return fail("bad value for " + name + ": \"" + value + "\" (a port from 1 to 65535)");
        o.port = port;
        break;
      }
      case Kind::Switch:
        break;
    }
  }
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
  if (wantHelp) {
    result.action = ParseResult::Action::ShowText;
    result.text = usageText();
  } else if (wantVersion) {
    result.action = ParseResult::Action::ShowText;
    result.text = "detonaut " + versionText + "\n";
  }
  return result;
}

bool resolveAdsOffline(const Options& options, const std::function<const char*(const char*)>& getenv) {
  if (options.adsOffline) return true;
  if (!getenv) return false;
  const char* env = getenv("DETONAUT_ADS_OFFLINE");
  return env && *env && std::string(env) != "0";
}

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

}  // namespace engine::app
