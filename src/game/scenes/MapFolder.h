// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The playable maps kept together in one folder (the survival arenas, the battle arenas).
#include <filesystem>
#include <vector>

namespace game::content {

/// The Tiled maps (.tmj files) directly in `folder`, sorted by path; none when the folder
/// is missing or cannot be read.
std::vector<std::filesystem::path> mapsInFolder(const std::filesystem::path& folder);

}  // namespace game::content
