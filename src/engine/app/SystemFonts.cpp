// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/app/SystemFonts.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <system_error>

namespace engine::app {
namespace fs = std::filesystem;

namespace {
struct ConfigDeleter {
  void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct FontSetDeleter {
  void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};

fs::path bestScalable(FcConfig* config, bool bold) {
  std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
  if (!pattern) return {};
  const auto* family = reinterpret_cast<const FcChar8*>(kPreferredFontFamily);
  FcPatternAddString(pattern.get(), FC_FAMILY, family);
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
  FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  // Sorted best first; the best that can be scaled and read wins (a bitmap-only font
  // cannot be drawn at the sizes the screens ask for).
  std::unique_ptr<FcFontSet, FontSetDeleter> fonts(
      FcFontSort(config, pattern.get(), FcFalse, nullptr, &result));
  if (!fonts) return {};
  for (int i = 0; i < fonts->nfont; ++i) {
    FcPattern* font = fonts->fonts[i];
    FcBool scalable = FcFalse;
    FcChar8* file = nullptr;
    if (FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) != FcResultMatch || !scalable) continue;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) continue;
    fs::path path(reinterpret_cast<const char*>(file));
    std::error_code ec;
    if (fs::is_regular_file(path, ec)) return path;
  }
  return {};
}
}  // namespace

SystemFonts systemFonts() {
  // A configuration of its own, let go afterwards: the game asks once, and fontconfig's
  // font list would otherwise stay in memory for the whole run. Reading the configuration
  // is most of the cost (a few milliseconds of XML), so both weights share one.
  std::unique_ptr<FcConfig, ConfigDeleter> config(FcInitLoadConfigAndFonts());
  if (!config) return {};
  return {bestScalable(config.get(), false), bestScalable(config.get(), true)};
}

}  // namespace engine::app
