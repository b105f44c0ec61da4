// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/modes/battle/BattleSeats.h"

#include "engine/input/Input.h"
#include "game/persistence/BindingsInUse.h"
#include "game/persistence/BotLevel.h"
#include "game/persistence/Save.h"
#include "game/player/BoundInput.h"

namespace game {

namespace {

using engine::Input;

/// The seats in the order they take pads.
std::vector<std::int32_t> padOrder(std::int32_t humans) {
  std::vector<std::int32_t> order;
  // Four people give the order 3, 4, 2, 1; two give 2, 1.
  for (std::int32_t s = 3; s <= humans; ++s) order.push_back(s);
  if (humans >= 2) order.push_back(2);
  if (humans >= 1) order.push_back(1);
  return order;
}

}  // namespace

std::vector<int> BattleSeats::padsOf(std::int32_t seat, std::int32_t humans) {
  std::vector<int> out;
  // A place beyond the humans is a bot's and holds no pad.
  if (seat < 1 || seat > humans) return out;
  // One player alone takes every pad there is.
  if (humans == 1) return Input::padIds();
  const std::vector<std::int32_t> order = padOrder(humans);
  const std::vector<int> pads = Input::padIds();
  // Pads and seats are paired by position, so a seat gets at most one pad here and surplus pads go
  // unused. With three people the order is 3, 2, 1: two pads go to seats 3 and 2, and seat 1 has
  // none.
  for (std::size_t j = 0; j < pads.size() && j < order.size(); ++j)
    if (order[j] == seat) out.push_back(pads[j]);
  return out;
}

SeatControls BattleSeats::read(std::int32_t seat, std::int32_t humans) {
  // The pads are worked out anew on each read, so a change in what is connected counts from the
  // next call.
  const BoundControls bound = BoundInput::battlePlace(seat, padsOf(seat, humans));
  SeatControls c;
  c.horizontal = static_cast<float>(bound.horizontal);
  c.vertical = static_cast<float>(bound.vertical);
  c.plant = bound.plant;
  c.fire = bound.fire;
  return c;
}

std::string BattleSeats::botLevel() { return std::string(botLevelName(Save::getOptionsSave().botLevel)); }

std::string BattleSeats::placeLabel(std::int32_t place, std::int32_t humans) {
  if (place > humans) return "Bot (" + botLevel() + ")";
  const std::string name = "P" + std::to_string(place);
  // The range test must come first, because place - 1 indexes the bindings. A place has keys once
  // its bindings differ from a default PlaceKeys.
  const bool keys = place >= 1 && place <= kBattlePlaces &&
                    BindingsInUse::current().battle[static_cast<std::size_t>(place - 1)] != PlaceKeys{};
  const std::vector<int> pads = padsOf(place, humans);
  // One human alone may hold several pads; the label names just the first.
  const std::string pad =
      pads.empty() ? std::string() : "Pad " + std::to_string(BoundInput::padNumber(pads.front()));
  if (keys) return name + " Keys" + (pad.empty() ? "" : " + " + pad);
  if (!pad.empty()) return pad;
  return name + " (plug in a pad)";
}

}  // namespace game
