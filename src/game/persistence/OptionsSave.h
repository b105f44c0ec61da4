#pragma once
#include "engine/core/Vec2.h"
#include "game/persistence/BotLevel.h"
#include "game/persistence/ControllerType.h"

namespace game {

// Layout of the on-screen controls, stored under "SAVE". The vectors are the controls'
// anchored positions. Members added later go at the end; a record written before them
// reads them as their defaults.
struct OptionsSave {
  ControllerType controllerType = ControllerType::JOYSTICK;
  bool isDynamic = true;
  engine::Vec2 upBtn{100, 50};
  engine::Vec2 downBtn{0, 50};
  engine::Vec2 leftBtn{50, 100};
  engine::Vec2 rightBtn{50, 0};
  engine::Vec2 joystick{375, 375};  // stored under its old key "joystic" (RecordJson.h)
  engine::Vec2 bomb{-322, 245};
  engine::Vec2 fire{-201, 453};
  /// How well the battle's bots play.
  BotLevel botLevel = BotLevel::NORMAL;

  bool operator==(const OptionsSave&) const = default;
};

}  // namespace game
