// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The campaign's level passwords: one five-letter code per level scene, shown when a
// level begins and typed in the menu to jump straight to it.
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "game/persistence/StageData.h"

namespace game {

/// Raised by DataStore::getScene for a password no level has.
class PasswordNotFound : public std::runtime_error {
 public:
  PasswordNotFound() : std::runtime_error("no such password") {}
};

class DataStore {
 public:
  static constexpr int kLevelCount = 64;

  /// Entry i is the password of the level scene at build index i + 1.
  static const std::array<std::string, kLevelCount>& levelPasswords();

  /// The level `password` opens, ignoring letter case. Throws PasswordNotFound.
  static StageData getScene(const std::string& password);
  /// Password of the level scene at `stageBuildIndex` (1..64). Throws std::out_of_range
  /// for any other index.
  static const std::string& getPassword(std::int32_t stageBuildIndex);
  /// Password of the level scene called `stageName` ("Stage 3-5"). Throws
  /// std::out_of_range when no campaign level has that name.
  static const std::string& getPassword(const std::string& stageName);

  /// "Stage S-L" of a campaign build index: S = (b - 1) / 8 + 1, L = (b - 1) % 8 + 1.
  static std::string stageName(std::int32_t buildIndex);
  /// Build index of "Stage S-L" (S and L in 1..8), or -1 for any other text.
  static std::int32_t buildIndexOf(const std::string& stageName);
};

}  // namespace game
