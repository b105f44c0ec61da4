/*
 * Works out where assets and fonts lie, trying environment variables before folders on disk.
 * assetPath builds on assetsDir, which hands the running program's own folder to assetsDirNear;
 * checkFonts opens the same paths that fontPath returns. No result is kept, so each call looks
 * again.
 */
#include "engine/app/AssetPaths.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

namespace engine::app {
namespace fs = std::filesystem;

namespace {
fs::path executableDir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // When the link cannot be read, the empty path makes assetsDirNear give up and assetsDir fall
  // back to the source tree.
  return ec ? fs::path() : exe.parent_path();
}
}  // namespace

fs::path assetsDirNear(const fs::path& executableDir) {
  std::error_code ec;
  if (executableDir.empty()) return {};
  fs::path installed = executableDir.parent_path() / "share" / "detonaut" / "assets";
  if (fs::is_directory(installed, ec)) return installed;
  fs::path dir = executableDir;
  // Tries four folders at most: from /a/b/c/d/e, that one, then /a/b/c/d, /a/b/c and /a/b.
  for (int up = 0; up <= 3 && !dir.empty(); ++up) {
    fs::path candidate = dir / "assets";
    if (fs::is_directory(candidate, ec)) return candidate;
    // The root is its own parent.
    if (dir == dir.parent_path()) break;
    dir = dir.parent_path();
  }
  return {};
}

fs::path assetsDir() {
  if (const char* env = std::getenv("DETONAUT_ASSETS_DIR"); env && *env) return env;
  if (fs::path near = assetsDirNear(executableDir()); !near.empty()) return near;
  return fs::path(DETONAUT_SOURCE_DIR) / "assets";
}

fs::path assetPath(const std::string& relative) { return assetsDir() / relative; }

fs::path fontPath(bool bold) {
  fs::path dir = "/usr/share/fonts/truetype/dejavu";
  if (const char* env = std::getenv("DETONAUT_FONT_DIR"); env && *env) dir = env;
  return dir / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
}

std::string checkFonts() {
  for (bool bold : {false, true}) {
    fs::path p = fontPath(bold);
    std::ifstream in(p, std::ios::binary);
    if (!in) return "font not found: " + p.string() + " (install fonts-dejavu-core)";
  }
  return {};
}

}  // namespace engine::app
