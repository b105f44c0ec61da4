// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/menus/WheelOfFortunePopUp.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "game/menus/ShopController.h"
#include "game/persistence/Coins.h"
#include "game/persistence/Save.h"

namespace game {

namespace {

// Picks a prize by weighted draw, stores it and turns a wheel picture in small timed steps.
// Enabling the panel starts spin(), which draws the prize, grants it and feeds the angles from
// spinSteps() one by one to turn() and redraw(). The spinning flag links spin() with onDisable():
// whichever ends the spin clears the flag and calls showWinnings(). Granting and showing are kept
// apart, so stored coins can be ahead of the labels while the wheel moves.
constexpr float kPi = 3.14159265358979f;

// Packs 0xRRGGBBAA, the layout of kSectorColours: rgba(250, 215, 90) gives 0xFAD75AFF. The casts
// come before the shifts so that a red of 128 or more never reaches the sign bit of an int.
std::uint32_t rgba(int r, int g, int b, int a = 255) {
  return (static_cast<std::uint32_t>(r) << 24) | (static_cast<std::uint32_t>(g) << 16) |
         (static_cast<std::uint32_t>(b) << 8) | static_cast<std::uint32_t>(a);
}

// Stored coins at the top stay there: a prize never wraps them into debt.
void addCoins(std::int32_t amount) { Coins::add(amount); }

}  // namespace

std::shared_ptr<engine::Image> drawWheelPicture(int size) {
  auto img = std::make_shared<engine::Image>(size, size, 0u);
  // The middle lies between pixels when size is even: 240 gives 119.5, so the circle is symmetric
  // over pixels 0..239.
  const float c = (size - 1) / 2.0f;
  const float outer = size / 2.0f - 0.5f;
  // The rim is a 24th of the size but at least 2 pixels: 240 gives 10, and sizes up to 48 give 2.
  const float rim = outer - std::max(2.0f, size / 24.0f);
  const float hub = size / 9.0f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float dx = x - c, dy = y - c;
      const float rho = std::sqrt(dx * dx + dy * dy);
      if (rho > outer) continue;
      if (rho > rim) {
        img->set(x, y, rgba(90, 60, 40));
        continue;
      }
      if (rho < hub) {
        img->set(x, y, rho < hub - 2 ? rgba(250, 215, 90) : rgba(90, 60, 40));
        continue;
      }
      // Clockwise from the top.
      float phi = std::atan2(dx, -dy) * 180.0f / kPi;
      // atan2 returns negative angles for the left half; straight left is -90 and becomes 270,
      // which falls in sector 6.
      if (phi < 0) phi += 360.0f;
      // A tiny negative angle plus 360 can round to exactly 360, which would give sector 8; the
      // remainder brings it back to 0 and keeps the colour index within the table.
      const int sector = static_cast<int>(phi / WheelOfFortunePopUp::kSector) % 8;
      const float edge = std::fmod(phi, WheelOfFortunePopUp::kSector);
      // Turns the angle to the nearer sector border into an arc length in pixels, so the dividing
      // lines are equally wide near the hub and at the rim.
      const float edgePixels = std::min(edge, WheelOfFortunePopUp::kSector - edge) * kPi / 180.0f * rho;
      if (edgePixels < 0.8f) {
        img->set(x, y, rgba(70, 45, 30));
        continue;
      }
      // The legend's colour as it is: a sector as bright as its swatch.
      img->set(x, y, WheelOfFortunePopUp::kSectorColours[static_cast<std::size_t>(sector)]);
    }
  }
  img->revision++;
  return img;
}

// Both ends of a range count, and the eight ranges cover 0..999 without gap or overlap. A draw of
// 700 lies in 635..776 and gives index 2, while 1000 gives -1.
std::int32_t WheelOfFortunePopUp::prizeFor(std::int32_t r) {
  for (std::size_t i = 0; i < kPrizes.size(); ++i)
    if (r >= kPrizes[i].from && r <= kPrizes[i].to) return static_cast<std::int32_t>(i);
  return -1;
}

// Only the sector steps and extra decide where the wheel rests, because the other steps add up to
// whole turns. With the defaults, 31 steps of 36 make 1116 degrees and the slowing pairs make
// 6444, together 7560 or 21 turns. Prize 2 with extra 20 therefore rests at 110 degrees, inside
// 90..135. Another angle or time must keep that sum a multiple of 360, or the wheel stops on the
// wrong sector.
std::vector<float> WheelOfFortunePopUp::spinSteps(std::int32_t prizeIndex, std::int32_t extra, float angle,
                                                  float time) {
  std::vector<float> steps;
  for (std::int32_t k = 0; k < prizeIndex; ++k) steps.push_back(kSector);
  steps.push_back(static_cast<float>(extra));
  for (int k = 0; k < 31; ++k) steps.push_back(angle);
  const float d = angle / time;
  for (int i = 1; i < static_cast<int>(time); ++i) {
    // Each slower angle is used twice: with 36 and 180 the steps run 35.8, 35.8, 35.6, 35.6 and so
    // on down to 0.2.
    steps.push_back(angle - d * static_cast<float>(i));
    steps.push_back(angle - d * static_cast<float>(i));
  }
  return steps;
}

std::int32_t WheelOfFortunePopUp::randomThePrize() {
  lastR_ = engine::Random::range(0, 1000);
  return prizeFor(lastR_);
}

void WheelOfFortunePopUp::giveWiningPrize(std::int32_t prizeIndex) {
  grantPrize(prizeIndex);
  showWinnings();
}

void WheelOfFortunePopUp::grantPrize(std::int32_t prizeIndex) {
  // The cast relies on PrizeColor being numbered in the order of kPrizes. An index of -1 matches
  // no case and grants nothing.
  switch (static_cast<PrizeColor>(prizeIndex)) {
    case PrizeColor::BLUE:
      ShopController::AddBombControlToSaves();
      break;
    case PrizeColor::PURPLE:
      addCoins(100);
      break;
    case PrizeColor::ORANGE:
      ShopController::AddBlockPassToSaves();
      break;
    case PrizeColor::WHITE:
      addCoins(1000);
      break;
    case PrizeColor::GREEN:
      ShopController::AddBombPassToSaves();
      break;
    case PrizeColor::RED:
      addCoins(1);
      break;
    case PrizeColor::ORANGE_2:
      ShopController::AddLifeToSaves();
      break;
    case PrizeColor::GREEN_2:
      addCoins(50);
      break;
  }
}

void WheelOfFortunePopUp::showWinnings() {
  const std::int32_t total = Save::getShopSave().coins;
  if (auto* label = coins.get()) label->text = std::to_string(total);
  if (auto* s = shop.get()) {
    s->UpdateCoins();
    s->refreshUpgrades();
  }
}

void WheelOfFortunePopUp::clickBack() { gameObject().setActive(false); }

void WheelOfFortunePopUp::setWheelPicture(std::shared_ptr<const engine::Image> picture) {
  // The old buffer is dropped even if the new picture has the same size, so redraw() builds a
  // fresh image and sprite for it.
  source_ = std::move(picture);
  *drawn_ = nullptr;
  redraw();
}

void WheelOfFortunePopUp::onEnable() {
  rotation = 0.0f;
  redraw();
  // A spin left over from an earlier opening must end first, or two sequences would add to the
  // same rotation.
  stopAllSequences();
  startSequence(spin());
}

void WheelOfFortunePopUp::onDisable() {
  // Closed before the wheel came to rest: the prize, granted already, shows now.
  if (!spinning) return;
  // Cleared so that a later close does not count as one in mid-spin.
  spinning = false;
  showWinnings();
}

engine::Sequence WheelOfFortunePopUp::spin() {
  spinning = true;
  if (auto* label = prizeText.get()) label->text.clear();
  prize = randomThePrize();
  // Stays below the 45 degrees of a sector and starts at 5, so the wheel never rests on a dividing
  // line.
  const std::int32_t extra = engine::Random::range(5, 40);
  engine::Trace::event("wheel_prize", {{"index", prize}, {"r", lastR_}});
  // Granted at once (closing the panel keeps it), but shown only when the wheel
  // stops: the coins and the shop's upgrades keep the secret while it turns.
  if (auto* label = coins.get()) label->text = std::to_string(Save::getShopSave().coins);
  // The coins label was filled just before this line on purpose: with 500 coins and the +100 prize
  // it reads 500 during the spin and 600 after showWinnings().
  grantPrize(prize);
  for (float step : spinSteps(prize, extra, turningAngle, turningTime)) {
    turn(step);
    co_await engine::waitSeconds(kStepSeconds);
  }
  spinning = false;
  showWinnings();
  if (auto* label = prizeText.get(); label && prize >= 0)
    label->text = std::string("You won: ") + kPrizes[static_cast<std::size_t>(prize)].text;
}

void WheelOfFortunePopUp::turn(float degrees) {
  rotation += degrees;
  redraw();
}

// Samples the untouched source for each target pixel, so no holes appear and rounding errors do
// not build up from step to step. Without a picture component or a source it does nothing.
void WheelOfFortunePopUp::redraw() {
  auto* picture = wheelOfFortune.get();
  if (!picture || !source_) return;
  const int w = source_->width, h = source_->height;
  auto& drawn = *drawn_;
  // Image and sprite are made once per source size and then reused; later steps only overwrite the
  // pixels and raise the revision.
  if (!drawn || drawn->width != w || drawn->height != h) {
    drawn = std::make_shared<engine::Image>(w, h, 0u);
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = "wheel (turned)";
    sprite->image = drawn;
    sprite->w = w;
    sprite->h = h;
    picture->sprite = sprite;
  }
  const float a = std::fmod(rotation, 360.0f) * kPi / 180.0f;
  const float ca = std::cos(a), sa = std::sin(a);
  const float cx = (w - 1) / 2.0f, cy = (h - 1) / 2.0f;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // What now shows at clockwise angle phi was at phi + a before the turn.
      const float dx = x - cx, dy = y - cy;
      const float sx = dx * ca - dy * sa;
      const float sy = dx * sa + dy * ca;
      const int ix = static_cast<int>(std::lround(sx + cx));
      const int iy = static_cast<int>(std::lround(sy + cy));
      const bool inside = ix >= 0 && iy >= 0 && ix < w && iy < h;
      // The corners of a turned square look up points outside the source; they become transparent.
      drawn->set(x, y, inside ? source_->at(ix, iy) : 0u);
    }
  }
  drawn->revision++;
}

}  // namespace game
