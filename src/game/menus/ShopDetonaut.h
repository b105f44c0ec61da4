// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One skin button of the shop: "Buy" while the skin is not owned, "Use" for an
// owned skin, "Active" for the skin the hero wears.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/persistence/DetonautSkins.h"
#include "game/persistence/ShopSave.h"

namespace engine {
class Label;
class UiImage;
}  // namespace engine

namespace game {

class ShopController;

class ShopDetonaut : public engine::ComponentOf<ShopDetonaut> {
 public:
  static constexpr const char* kBuy = "Buy";
  static constexpr const char* kUse = "Use";
  static constexpr const char* kActive = "Active";

  DetonautSkins detonautSkin = DetonautSkins::DEFAULT;
  /// The price label.
  engine::ComponentRef<engine::Label> coins;
  /// "Buy", "Use" or "Active".
  engine::ComponentRef<engine::Label> buyText;
  engine::ComponentRef<engine::UiImage> image;
  engine::ComponentRef<ShopController> shop;
  /// The skin picture that ChangeRotation mirrors.
  engine::ObjectRef preview;
  ShopSave save;

  /// Reads the shop record and shows this skin's state.
  void refresh();
  void OnClick();
  /// An owned skin goes back to "Use"; a skin still for sale stays "Buy".
  void DeactivateSkin();
  /// Mirrors the picture horizontally.
  void ChangeRotation();

  void start() override;
  void onEnable() override;
};

}  // namespace game
