// Writes contact sheets of the game's art, one per family, for looking at while
// drawing. Not part of the build; compile it by hand (see README.md here).
#include <cstdio>
#include <string>
#include <vector>

#include "game/content/art/ContactSheet.h"
#include "game/content/art/RegisterArt.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: art-preview OUT_DIR [PREFIX=NAME ...] [--scale N]\n");
    return 2;
  }
  std::string out = argv[1];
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
