// SPDX-License-Identifier: GPL-3.0-or-later
// Writes contact sheets of the game's art, one per family, for looking at while
// drawing; with "contrast", prints how well each stage look's pieces stand apart.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/AssetPaths.h"
#include "game/content/art/ArtContrast.h"
#include "game/content/art/ContactSheet.h"
#include "game/content/art/RegisterArt.h"

/// One line per pair of every stage look, the failing ones marked; 1 when any fails.
int printContrast() {
  const game::content::ArtBook book = game::content::drawArtBook();
  int failing = 0;
  for (int stage = 1; stage <= 8; ++stage) {
    const auto look = game::content::stageLook(engine::app::assetPath("levels"), stage);
    std::printf("Stage %d\n", stage);
    for (const auto& pair : game::content::stageContrast(book, look)) {
      std::printf("  %-26s over %-7s %6.1f%s\n", pair.front.c_str(), pair.back.c_str(), pair.contrast,
                  pair.passes() ? "" : "  too close");
      if (!pair.passes()) ++failing;
    }
  }
  std::printf("%d pairs below %.0f\n", failing, game::content::kMinimumContrast);
  return failing == 0 ? 0 : 1;
}

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: art-preview OUT_DIR [PREFIX=NAME ...] [--scale N]\n");
    return 2;
  }
  std::string out = argv[1];
  if (out == "contrast") return printContrast();
  int scale = 3;
  std::vector<std::pair<std::string, std::string>> sheets;
  for (int i = 2; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--scale" && i + 1 < argc) {
      scale = std::stoi(argv[++i]);
      continue;
    }
    auto eq = a.find('=');
    if (eq == std::string::npos)
      sheets.push_back({a, a});
    else
      sheets.push_back({a.substr(0, eq), a.substr(eq + 1)});
  }
  if (sheets.empty()) sheets.push_back({"", "all"});
  try {
    game::content::ArtBook book = game::content::drawArtBook();
    for (auto& [prefix, name] : sheets) {
      std::string path = out + "/" + name + ".ppm";
      // "mockN" shows a made-up level of stage N instead of a contact sheet.
      bool mock = prefix.rfind("mock", 0) == 0 && prefix.size() == 5;
      auto img = mock ? game::content::mockLevel(book, prefix[4] - '0', scale)
                      : game::content::contactSheet(book, prefix, scale);
      if (!game::content::writePpm(img, path)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
      }
      std::printf("%s\n", path.c_str());
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
