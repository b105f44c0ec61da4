// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/menus/ShopDetonaut.h"

#include "engine/core/Trace.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "game/menus/ShopController.h"
#include "game/persistence/Coins.h"
#include "game/persistence/Save.h"
#include "game/ui/ScreenKit.h"

namespace game {

namespace {
// Runs one skin button, where a single click either buys a skin or puts on one already owned. The
// button's text is its state: refresh() sets it from the shop record, and OnClick() and
// DeactivateSkin() read it back to tell a skin for sale from an owned one. A click reloads the
// record before changing it, so purchases made elsewhere in the shop are kept.
std::size_t slot(DetonautSkins skin) { return static_cast<std::size_t>(skin); }
}  // namespace

void ShopDetonaut::refresh() {
  save = Save::getShopSave();
  auto* label = buyText.get();
  auto* picture = image.get();
  if (save.detonautSkin == detonautSkin) {
    if (picture) picture->color = ShopController::kGreen;
    if (label) label->text = kActive;
    return;
  }
  if (picture) picture->color = ShopController::kAzure;
  if (label) label->text = save.boughtSkins[slot(detonautSkin)] ? kUse : kBuy;
}

void ShopDetonaut::start() { refresh(); }

void ShopDetonaut::onEnable() {
  if (hasStarted()) refresh();
}

void ShopDetonaut::DeactivateSkin() {
  auto* label = buyText.get();
  if (!label || label->text == kBuy) return;
  label->text = kUse;
  if (auto* picture = image.get()) picture->color = ShopController::kAzure;
}

void ShopDetonaut::OnClick() {
  save = Save::getShopSave();
  auto* label = buyText.get();
  ShopController* panel = shop.get();
  const bool forSale = label && label->text == kBuy;
  // Only a plain number on the price label sells, and only the stored coins pay for it.
  const auto price = coins.get() ? Coins::parsePrice(coins->text) : std::nullopt;
  // An owned skin needs no readable price, so this stops sales only.
  if (forSale && !price) return;
  if (forSale && !Coins::canPay(save.coins, *price)) {
    if (panel) panel->say(ShopController::kTooFewCoins);
    return;
  }
  // Resets all the shop's skin buttons first, this one included if it is listed, so the lines
  // below must come after it to leave one skin active.
  if (panel) panel->DeactivateAllSkinsButtons();
  if (label) label->text = kActive;
  if (auto* picture = image.get()) picture->color = ShopController::kGreen;
  save.detonautSkin = detonautSkin;
  if (forSale) {
    save.coins = Coins::added(save.coins, -static_cast<std::int64_t>(*price));
    save.boughtSkins[slot(detonautSkin)] = true;
  }
  Save::setShopSave(save);
  if (forSale) {
    if (panel) panel->UpdateCoins();
    engine::Trace::event("purchase", {{"item", std::string("skin/") + std::string(skinName(detonautSkin))},
                                      {"price", *price},
                                      {"coins", save.coins}});
  }
}

void ShopDetonaut::ChangeRotation() {
  engine::GameObject* target = preview.get();
  if (!target) target = &gameObject();
  auto scale = target->transform().localScale();
  // Flips between 1 and -1; any width other than exactly 1 becomes 1 first.
  scale.x = scale.x != 1.0f ? 1.0f : -1.0f;
  target->transform().setLocalScale(scale);
}

}  // namespace game
