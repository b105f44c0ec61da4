// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/scenes/MapFolder.h"

#include <algorithm>
#include <system_error>

namespace game::content {

// Lists the .tmj files of one folder, not of its subfolders; a missing folder gives an empty list.
std::vector<std::filesystem::path> mapsInFolder(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> out;
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return out;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.is_regular_file(ec) && entry.path().extension() == ".tmj") out.push_back(entry.path());
  // Directory iteration has no guaranteed order, so sorting keeps the result repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace game::content
