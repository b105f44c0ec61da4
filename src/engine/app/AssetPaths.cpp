// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/AssetPaths.h"

#include <cstdlib>
#include <fstream>
#include <future>
#include <mutex>
#include <system_error>

#include "engine/app/CommandLine.h"
#include "engine/app/ProcessSpawn.h"
#include "engine/app/SystemFonts.h"

#ifndef DETONAUT_ASSETS_FROM_BINDIR
// Joined to the program's own folder, so a program in /usr/bin looks in
// /usr/share/detonaut/assets. A build with another layout defines its own value.
#define DETONAUT_ASSETS_FROM_BINDIR "../share/detonaut/assets"
#endif

namespace engine::app {
namespace fs = std::filesystem;

namespace {
constexpr const char* kAssetsVariable = "DETONAUT_ASSETS_DIR";
constexpr const char* kFontVariable = "DETONAUT_FONT_DIR";

fs::path executableDir() { return ownProgramPath().parent_path(); }

// A variable set to an empty string counts as unset. The pointer belongs to the environment, so
// use or copy it before anything changes the variable.
const char* setVariable(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

// fontconfig is asked once a run, for the two weights, on a thread of its own from the
// moment start-up asks for it ahead, so its configuration is read while the program does
// other things.
std::shared_future<SystemFonts>& fontLookup() {
  static std::shared_future<SystemFonts> lookup;
  return lookup;
}

std::once_flag& fontLookupStarted() {
  static std::once_flag started;
  return started;
}

// Waits until the lookup thread is done. Call it only while the font variable is unset: otherwise
// lookUpFontsAhead() starts nothing and get() would run on a future with no state.
fs::path cachedSystemFont(bool bold) {
  lookUpFontsAhead();
  const SystemFonts& found = fontLookup().get();
  return bold ? found.bold : found.regular;
}
}  // namespace

// The order is the priority: the installed layout comes before a folder beside the program.
// lexically_normal() only tidies the text and never reads the disk.
std::vector<fs::path> assetPlacesNear(const fs::path& executableDir) {
  if (executableDir.empty()) return {};
  return {(executableDir / DETONAUT_ASSETS_FROM_BINDIR).lexically_normal(), executableDir / "assets"};
}

fs::path assetsDirNear(const fs::path& executableDir) {
  std::error_code ec;
  // With the error code passed in, a place that cannot be examined is skipped like a missing one
  // instead of throwing.
  for (const fs::path& place : assetPlacesNear(executableDir))
    if (fs::is_directory(place, ec)) return place;
  return {};
}

// The variable's folder is returned unchecked, and a bad one never falls back to the places near
// the program; checkAssets() reports it.
fs::path assetsDir() {
  if (const char* env = setVariable(kAssetsVariable)) return env;
  return assetsDirNear(executableDir());
}

bool assetsDirFromEnvironment() { return setVariable(kAssetsVariable) != nullptr; }

fs::path assetPath(const std::string& relative) { return assetsDir() / relative; }

std::string checkAssets() {
  std::error_code ec;
  if (const char* env = setVariable(kAssetsVariable)) {
    if (fs::is_directory(env, ec)) return {};
    return std::string("no assets: ") + kAssetsVariable + "=" + quotedText(env) + " is not a folder";
  }
  const fs::path exe = executableDir();
  if (!assetsDirNear(exe).empty()) return {};
  std::string places;
  for (const fs::path& place : assetPlacesNear(exe))
    places += (places.empty() ? "" : ", ") + quotedText(place.string());
  return "no assets found: looked in " +
         (places.empty() ? std::string("no folder (this program's own is not known)") : places) + " (set " +
         kAssetsVariable + " to the folder that holds levels/)";
}

// call_once makes concurrent callers wait until the future is stored, so whoever returns from here
// can read it.
void lookUpFontsAhead() {
  if (setVariable(kFontVariable)) return;
  std::call_once(fontLookupStarted(),
                 [] { fontLookup() = std::async(std::launch::async, systemFonts).share(); });
}

fs::path fontPath(bool bold) {
  if (const char* env = setVariable(kFontVariable))
    return fs::path(env) / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
  return cachedSystemFont(bold);
}

std::string checkFonts() {
  for (bool bold : {false, true}) {
    const fs::path p = fontPath(bold);
    if (p.empty())
      return std::string("no ") + (bold ? "bold " : "") +
             "font found: fontconfig offers no scalable sans font (install fonts-dejavu-core, or set " +
             kFontVariable + ")";
    // Opening the file, rather than testing that it exists, also catches one this user may not
    // read.
    std::ifstream in(p, std::ios::binary);
    if (!in) {
      if (setVariable(kFontVariable))
        return "font not found: " + quotedText(p.string()) + " (" + kFontVariable +
               " names the folder that holds it)";
      return "font not readable: " + quotedText(p.string()) + " (fontconfig's choice for " +
             kPreferredFontFamily + ")";
    }
  }
  return {};
}

}  // namespace engine::app
