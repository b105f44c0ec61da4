// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>

namespace game {

// A campaign level opened by a password: its build index and scene name.
struct StageData {
  std::int32_t buildIndex = 0;
  std::string name;

  StageData() = default;
  StageData(std::int32_t buildIndex_, std::string name_);

  bool operator==(const StageData&) const = default;
};

}  // namespace game
