// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

#include "engine/core/Vec2.h"
#include "game/persistence/BotLevel.h"
#include "game/persistence/ControlBindings.h"
#include "game/persistence/ControllerType.h"

namespace game {

// The player's options, stored under "SAVE": the layout of the on-screen controls (the
// vectors are the controls' anchored positions), then the sound, then the keys and pad
// buttons of every place. Members added later
// come after the older ones, so a record written before them reads with their defaults
// (full volume, sound on, Normal bots).
struct OptionsSave {
  /// Volumes are percentages in steps of this.
  static constexpr std::int32_t kVolumeStep = 10;
  static constexpr std::int32_t kMaxVolume = 100;

  ControllerType controllerType = ControllerType::JOYSTICK;
  bool isDynamic = true;
  engine::Vec2 upBtn{100, 50};
  engine::Vec2 downBtn{0, 50};
  engine::Vec2 leftBtn{50, 100};
  engine::Vec2 rightBtn{50, 0};
  engine::Vec2 joystick{375, 375};  // stored under its old key "joystic" (RecordJson.h)
  engine::Vec2 bomb{-322, 245};
  engine::Vec2 fire{-201, 453};
  std::int32_t musicVolume = kMaxVolume;
  std::int32_t effectsVolume = kMaxVolume;
  /// The mute key's state: both volumes are kept while muted.
  bool muted = false;
  ControlBindings bindings;
  /// How well the battle's bots play.
  BotLevel botLevel = BotLevel::NORMAL;

  bool operator==(const OptionsSave&) const = default;
};

}  // namespace game
