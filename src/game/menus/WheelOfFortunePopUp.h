// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The wheel of fortune, opened by the shop after a rewarded advertisement was
// watched to the end. Each opening draws one of eight prizes, grants it at once
// (closing the panel mid-spin keeps it) and spins the wheel so that it comes to
// rest inside the prize's sector. The coins and the shop's upgrade states show
// the prize only once the wheel stops (or the panel closes). The wheel turns anticlockwise; its picture is
// redrawn turned, since UI pictures do not rotate by themselves.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Sequence.h"
#include "engine/render/Image.h"
#include "game/menus/PrizeColor.h"

namespace engine {
class Label;
class UiImage;
}  // namespace engine

namespace game {

class ShopController;

struct WheelPrize {
  PrizeColor color;
  /// The draw r (0..999) wins this prize when from <= r <= to.
  std::int32_t from;
  std::int32_t to;
  /// What the panel shows once the wheel rests.
  const char* text;
};

class WheelOfFortunePopUp : public engine::ComponentOf<WheelOfFortunePopUp> {
 public:
  /// By prize index.
  static constexpr std::array<WheelPrize, 8> kPrizes{{
      {PrizeColor::BLUE, 492, 634, "Bomb control"},
      {PrizeColor::PURPLE, 970, 994, "+100 coins"},
      {PrizeColor::ORANGE, 635, 776, "Block pass"},
      {PrizeColor::WHITE, 995, 999, "+1000 coins"},
      {PrizeColor::GREEN, 777, 919, "Bomb pass"},
      {PrizeColor::RED, 0, 349, "+1 coin"},
      {PrizeColor::ORANGE_2, 350, 491, "+1 life"},
      {PrizeColor::GREEN_2, 920, 969, "+50 coins"},
  }};
  static constexpr float kSector = 45.0f;
  /// Each prize's sector colour (0xRRGGBBAA), by prize index: the wheel and its legend show
  /// the same, and no two sectors side by side look alike (two "oranges" and two "greens"
  /// are gold and teal).
  static constexpr std::array<std::uint32_t, 8> kSectorColours{
      0x326EDCFFu,  // BLUE
      0x9646C8FFu,  // PURPLE
      0xF08C28FFu,  // ORANGE
      0xF0F0EBFFu,  // WHITE
      0x3CB446FFu,  // GREEN
      0xD7322DFFu,  // RED
      0xF5D23CFFu,  // ORANGE_2: gold
      0x3CC8BEFFu,  // GREEN_2: teal
  };
  /// Seconds between two turning steps.
  static constexpr float kStepSeconds = 0.01f;

  engine::ComponentRef<ShopController> shop;
  /// The wheel's picture; redrawn at the current rotation.
  engine::ComponentRef<engine::UiImage> wheelOfFortune;
  engine::ComponentRef<engine::Label> coins;
  /// Shows the prize once the wheel rests.
  engine::ComponentRef<engine::Label> prizeText;
  float turningAngle = 36.0f;
  float turningTime = 180.0f;
  /// The wheel's rotation from its start, anticlockwise degrees (not wrapped).
  float rotation = 0.0f;
  /// The prize of the current spin, -1 before the first.
  std::int32_t prize = -1;
  bool spinning = false;

  /// The prize index whose range holds `r` (0..999); -1 outside.
  static std::int32_t prizeFor(std::int32_t r);
  /// Every turning step of a spin for `prize` with `extra` degrees, in order.
  static std::vector<float> spinSteps(std::int32_t prize, std::int32_t extra, float turningAngle = 36.0f,
                                      float turningTime = 180.0f);

  /// r = a uniform draw in 0..999 from the game's one generator (so a seeded run repeats
  /// its prizes), as a prize index.
  std::int32_t randomThePrize();
  /// Applies the prize, then shows it (showWinnings).
  void giveWiningPrize(std::int32_t prizeIndex);
  /// Applies the prize to the stored records, showing nothing yet.
  void grantPrize(std::int32_t prizeIndex);
  /// Shows the stored coins here and in the shop, and the shop's upgrade states.
  void showWinnings();
  /// Closes the panel (the back button; Escape through its navigator).
  void clickBack();

  /// The picture the wheel is drawn from (its own art, or a wheel drawn here).
  void setWheelPicture(std::shared_ptr<const engine::Image> picture);

  void onEnable() override;
  void onDisable() override;

 private:
  engine::Sequence spin();
  void turn(float degrees);
  void redraw();
  std::int32_t lastR_ = -1;
  std::shared_ptr<const engine::Image> source_;
  engine::Runtime<std::shared_ptr<engine::Image>> drawn_;
};

/// A wheel of eight coloured sectors with a rim and hub, `size` pixels square;
/// sector p spans 45p..45(p + 1) degrees clockwise from the top.
std::shared_ptr<engine::Image> drawWheelPicture(int size);

}  // namespace game
