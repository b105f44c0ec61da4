// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The hits a boss has left, as a row of pips over it: one per hit it can still take,
// a dark one for each taken. A boss's body shows them (not its tail segments), from its
// first frame in play until it dies.
#include "engine/render/Drawable.h"

namespace game {

class BaseBoss;

class BossHitPips : public engine::ComponentOf<BossHitPips, engine::Drawable> {
 public:
  /// Side of one pip and the gap between two, world units.
  static constexpr float kPip = 0.2f;
  static constexpr float kGap = 0.07f;

  engine::SortingLayer drawLayer() const override { return engine::SortingLayer::Effects; }
  int drawOrder() const override { return 100; }
  bool wantsDraw() const override;
  void draw(engine::DrawContext& context) override;

  /// The most hits the boss had left at once: the row's length.
  int total() const { return total_; }

 private:
  const BaseBoss* boss() const;
  int total_ = 0;
};

}  // namespace game
