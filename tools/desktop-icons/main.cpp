// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the game's icon as the PNG files a desktop looks for, drawn by the game's own art:
//   desktop-icons OUT_DIR   ->   OUT_DIR/<N>x<N>/apps/detonaut.png for every size below.
// The build runs it; the install puts OUT_DIR under share/icons/hicolor.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "desktop-icons/PngFile.h"
#include "game/content/art/GameIcon.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: desktop-icons OUT_DIR\n", stderr);
    return 2;
  }
  namespace fs = std::filesystem;
  try {
    for (int size : {16, 32, 48, 64, 128, 256}) {
      const std::string side = std::to_string(size);
      const fs::path folder = fs::path(argv[1]) / (side + "x" + side) / "apps";
      fs::create_directories(folder);
      std::string error;
      if (!desktop_icons::writePng(game::content::gameIcon(size), folder / "detonaut.png", &error)) {
        std::fprintf(stderr, "desktop-icons: %s\n", error.c_str());
        return 1;
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "desktop-icons: %s\n", e.what());
    return 1;
  }
  return 0;
}
