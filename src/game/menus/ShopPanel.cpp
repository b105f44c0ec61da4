// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/menus/ShopPanel.h"

#include <array>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Trace.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiPlacement.h"
#include "game/menus/PanelNavigator.h"
#include "game/menus/ShopController.h"
#include "game/menus/ShopDetonaut.h"
#include "game/menus/WheelOfFortunePopUp.h"
#include "game/ui/ScreenKit.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;
namespace ui = screen;

// Builds the shop screen and its wheel pop-up in code and wires them to their controllers.
// openShopPanel() looks for an existing panel under the canvas by this name, builds one if needed
// and activates it. buildShopPanel() creates labels and images and hands their addresses to
// ShopController and the ShopDetonaut cards, which from then on read and repaint them. Both roots
// are switched off before their components are added. Buttons and navigators reach the controllers
// through component references that are tested before use.
constexpr const char* kShopName = "Shop";

struct UpgradeRow {
  const char* title;
  const char* icon;
  int price;
};

// Makes a picture that ignores the pointer, so a click on it can reach the button it lies on.
engine::UiImage& icon(engine::Scene& scene, GameObject& parent, const std::string& name,
                      const std::string& picture, Vec2 at, Vec2 size,
                      std::shared_ptr<const engine::Sprite> fallback = nullptr) {
  GameObject& o = ui::uiObject(scene, name, parent, at, size);
  auto& img = o.addComponent<engine::UiImage>();
  img.sprite = ui::spriteOr(picture, std::move(fallback));
  img.preserveAspect = true;
  img.receivesPointer = false;
  // With neither the picture nor a fallback, the image turns transparent instead of showing as a
  // plain block.
  if (!img.sprite) img.color = engine::Color::clear();
  return img;
}

// Returns the label because its text is the real price: the shop parses it at the moment of
// purchase. It must therefore hold a plain number, with no currency sign or separator.
engine::Label& coinPrice(engine::Scene& scene, GameObject& parent, int price, Vec2 at) {
  icon(scene, parent, "Coin", "shop/coin", at + Vec2{-34.0f, 0.0f}, {26.0f, 26.0f},
       ui::disc(16, 0xF5C542FFu));
  auto& l = ui::label(scene, parent, "Price", std::to_string(price), at + Vec2{14.0f, 0.0f}, {70.0f, 32.0f},
                      24.0f, ui::kTitle, true);
  l.alignment = engine::TextAlignment::MiddleLeft;
  return l;
}

// Builds the wheel as a full-screen layer under the shop's root and returns it switched off. The
// shop turns it on when an advertisement pays its reward.
GameObject& buildWheel(engine::Scene& scene, GameObject& parent, ShopController& shop) {
  GameObject& root = ui::fullScreen(scene, "Wheel Of Fortune", parent);
  root.setActive(false);  // it spins (and pays out) each time it is shown, not when built
  ui::image(root, ui::kDim);
  auto& wheel = root.addComponent<WheelOfFortunePopUp>();
  wheel.shop = &shop;
  GameObject& box = ui::box(scene, root, "Box", {0.0f, 0.0f}, {820.0f, 580.0f}, "Wheel of fortune");

  GameObject& picture = ui::uiObject(scene, "Wheel", box, {-175.0f, -20.0f}, {360.0f, 360.0f});
  auto& img = picture.addComponent<engine::UiImage>();
  img.receivesPointer = false;
  wheel.wheelOfFortune = &img;
  // Comes after wheelOfFortune is set, so the pop-up already has an image to put the picture on.
  wheel.setWheelPicture(drawWheelPicture(120));
  // The pointer over the top of the wheel: the sector under it is the prize.
  GameObject& pointer = ui::uiObject(scene, "Pointer", box, {-175.0f, 168.0f}, {34.0f, 40.0f});
  auto tri = std::make_shared<engine::Image>(17, 20, 0u);
  // Draws a triangle that is full width in row 0 and narrows to one pixel in row 19. In row 10 the
  // fill reaches 4 pixels either side of column 8 (4 * 20 <= 10 * 8). The second test picks the
  // dark outline: there, 4 * 20 > 8 * 8 makes the outermost pixel dark, while 3 * 20 stays light.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 17; ++x)
      if (std::abs(x - 8) * 20 <= (20 - y) * 8)
        tri->set(x, y, y < 2 || std::abs(x - 8) * 20 > (18 - y) * 8 ? 0x3A2418FFu : 0xFFF4D0FFu);
  auto& pointerImage = pointer.addComponent<engine::UiImage>();
  pointerImage.sprite =
      ui::spriteOr("Sprites/UI/WheelPointer", engine::Sprite::fromImage(tri, 16.0f, "pointer"));
  pointerImage.receivesPointer = false;

  // The legend: each prize with its sector's colour.
  for (std::size_t k = 0; k < WheelOfFortunePopUp::kPrizes.size(); ++k) {
    // Rows step down by 40 units: 150, 110, 70 and so on, with the swatch and its text on the same
    // height.
    const float y = 150.0f - 40.0f * static_cast<float>(k);
    GameObject& sw = ui::uiObject(scene, "Swatch", box, {60.0f, y}, {26.0f, 26.0f});
    // kSectorColours must have an entry for each prize, since both are read with the same index.
    const std::uint32_t c = WheelOfFortunePopUp::kSectorColours[k];
    ui::image(sw,
              {((c >> 24) & 0xFF) / 255.0f, ((c >> 16) & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, 1.0f});
    auto& l = ui::label(scene, box, "Prize", WheelOfFortunePopUp::kPrizes[k].text, {200.0f, y},
                        {240.0f, 34.0f}, 24.0f);
    l.alignment = engine::TextAlignment::MiddleLeft;
  }
  icon(scene, box, "Coin", "shop/coin", {70.0f, -190.0f}, {30.0f, 30.0f}, ui::disc(16, 0xF5C542FFu));
  auto& coins =
      ui::label(scene, box, "Coins", "0", {150.0f, -190.0f}, {120.0f, 40.0f}, 30.0f, ui::kTitle, true);
  coins.alignment = engine::TextAlignment::MiddleLeft;
  wheel.coins = &coins;
  wheel.prizeText =
      &ui::label(scene, box, "Won", "", {-175.0f, -238.0f}, {380.0f, 40.0f}, 28.0f, ui::kTitle, true);
  engine::ComponentRef<WheelOfFortunePopUp> ref(&wheel);
  ui::button(
      scene, box, "Back", "Back", {290.0f, -238.0f}, {150.0f, 52.0f},
      [ref] {
        if (auto* w = ref.get()) w->clickBack();
      },
      ui::kButtonDark);
  // The navigator and the Back button both end in clickBack(), so the two ways out behave alike.
  addPanelNavigator(root, [ref] {
    if (auto* w = ref.get()) w->clickBack();
  });
  return root;
}

}  // namespace

// Creates the whole panel under `canvas` and returns its root, still inactive. `controls` may be
// empty; the controller tests it before hiding or showing anything.
GameObject& buildShopPanel(engine::Scene& scene, GameObject& canvas, engine::ObjectRef controls) {
  GameObject& root = ui::fullScreen(scene, kShopName, canvas);
  root.setActive(false);  // shown by the player, never while it is built
  ui::image(root, ui::kDim);
  auto& shop = root.addComponent<ShopController>();
  shop.screenControls = controls;
  // Each handler below copies this reference and asks it for the controller when pressed, instead
  // of keeping a raw pointer.
  engine::ComponentRef<ShopController> ref(&shop);
  GameObject& box = ui::box(scene, root, "Box", {0.0f, 0.0f}, {1140.0f, 660.0f}, "Shop");

  icon(scene, box, "Coin", "shop/coin", {-510.0f, 296.0f}, {34.0f, 34.0f}, ui::disc(16, 0xF5C542FFu));
  auto& coins =
      ui::label(scene, box, "Coins", "0", {-420.0f, 296.0f}, {140.0f, 44.0f}, 32.0f, ui::kTitle, true);
  coins.alignment = engine::TextAlignment::MiddleLeft;
  shop.coins = &coins;
  shop.notice = &ui::label(scene, box, "Notice", "", {380.0f, 296.0f}, {320.0f, 44.0f}, 28.0f,
                           {1.0f, 0.45f, 0.35f, 1.0f}, true);

  // ---- upgrades ----
  ui::label(scene, box, "Upgrades", "Upgrades for every game", {-270.0f, 215.0f}, {500.0f, 40.0f}, 28.0f,
            ui::kText, true);
  // The order here is shared with `buys` and with the switch further down. Moving a row without
  // moving the other two would make a button sell a different upgrade from the one it names.
  const std::array<UpgradeRow, 4> rows{{{"Extra life (up to 9)", "Life", kLifePrice},
                                        {"Remote control", "BombControl", kBombControlPrice},
                                        {"Bomb pass", "BombPass", kBombPassPrice},
                                        {"Block pass", "BlockPass", kBlockPassPrice}}};
  using Buy = void (ShopController::*)();
  const std::array<Buy, 4> buys{&ShopController::BuyLife, &ShopController::BuyBombControl,
                                &ShopController::BuyBombPass, &ShopController::BuyBlockPas};
  for (std::size_t k = 0; k < rows.size(); ++k) {
    // Rows are 92 units apart and 80 high, which leaves a gap of 12: their centres are at 140, 48,
    // -44 and -136.
    const float y = 140.0f - 92.0f * static_cast<float>(k);
    // Copied into a local so that the handler captures this row's method by value and does not
    // depend on the loop or the array.
    const Buy buy = buys[k];
    auto& b = ui::button(
        scene, box, rows[k].icon, "", {-270.0f, y}, {500.0f, 80.0f},
        [ref, buy] {
          if (auto* s = ref.get()) (s->*buy)();
        },
        ui::kButtonDark);
    GameObject& row = b.gameObject();
    // No fallback is given here, so a missing icon file leaves the space empty.
    icon(scene, row, "Icon", std::string("Sprites/UI/PowerUpIcon/") + rows[k].icon, {-212.0f, 0.0f},
         {48.0f, 48.0f});
    auto& title = ui::label(scene, row, "Title", rows[k].title, {-40.0f, 0.0f}, {280.0f, 40.0f}, 24.0f,
                            ui::kText, true);
    title.alignment = engine::TextAlignment::MiddleLeft;
    title.gameObject().getComponent<engine::UiPlacement>()->setAnchoredPosition({-40.0f, 0.0f});
    auto& price = coinPrice(scene, row, rows[k].price, {150.0f, 14.0f});
    // Starts as "Buy"; the controller changes it to "Max" or "Active" once the records show the
    // upgrade as owned.
    auto& state =
        ui::label(scene, row, "State", "Buy", {170.0f, -18.0f}, {110.0f, 30.0f}, 22.0f, ui::kText, true);
    // The row's own background is the picture that turns green when the upgrade is owned.
    auto* picture = row.getComponent<engine::UiImage>();
    // Gives the controller the three parts of each row: the label it reads the price from, the
    // label it compares with the owned word, and the image it colours.
    switch (k) {
      case 0:
        shop.lifeCoins = &price, shop.lifeText = &state, shop.lifeButton = picture;
        break;
      case 1:
        shop.bombControlCoins = &price, shop.bombControlText = &state, shop.bombControlButton = picture;
        break;
      case 2:
        shop.bombPassCoins = &price, shop.bombPassText = &state, shop.bombPassButton = picture;
        break;
      default:
        shop.blockPassCoins = &price, shop.blockPassText = &state, shop.blockPassButton = picture;
        break;
    }
  }

  // ---- skins ----
  ui::label(scene, box, "Skins", "Skins", {290.0f, 215.0f}, {440.0f, 40.0f}, 28.0f, ui::kText, true);
  const std::array<const char*, 4> skinTitles{"Classic", "Sunny", "Night Cape", "Sky Cape"};
  const std::array<const char*, 4> previewFolders{"DEFAULT1", "YELLOW_DETONAUT", "BATMAN", "SUPERMAN"};
  for (std::size_t k = 0; k < 4; ++k) {
    // Lays the cards out two by two: k = 0 to 3 gives (185, 92), (400, 92), (185, -120) and (400,
    // -120).
    const float x = 185.0f + 215.0f * static_cast<float>(k % 2);
    const float y = 92.0f - 212.0f * static_cast<float>(k / 2);
    // The index doubles as the skin's value, so titles, preview folders and kSkinPrices must all
    // follow the order of DetonautSkins.
    const auto skin = static_cast<DetonautSkins>(k);
    GameObject& card = ui::uiObject(scene, std::string("Skin ") + std::string(skinName(skin)), box, {x, y},
                                    {200.0f, 200.0f});
    auto& cardImage = ui::image(card, ShopController::kAzure);
    auto& button = card.addComponent<engine::Button>();
    button.colors.highlightedColor = {1.2f, 1.2f, 1.2f, 1.0f};
    button.colors.selectedColor = {1.15f, 1.15f, 1.15f, 1.0f};
    GameObject& inner = ui::uiObject(scene, "Inner", card, {0.0f, 20.0f}, {184.0f, 144.0f});
    // Covers most of the card, so it must let the pointer through to the button underneath.
    ui::image(inner, {0.1f, 0.08f, 0.12f, 0.85f}).receivesPointer = false;
    // Falls back to the first idle frame of the skin when there is no preview picture of its own.
    auto& preview =
        icon(scene, card, "Preview", std::string("Sprites/UI/SkinPreview/") + std::string(skinName(skin)),
             {0.0f, 26.0f}, {90.0f, 112.0f},
             ui::sprite(std::string("Sprites/Players/") + previewFolders[k] + "/Idle/Down/0"));
    ui::label(scene, card, "Title", skinTitles[k], {0.0f, -62.0f}, {190.0f, 30.0f}, 22.0f, ui::kText, true);
    auto& price = coinPrice(scene, card, kSkinPrices[k], {-40.0f, -86.0f});
    // Uses the constant because ShopDetonaut compares this text with kBuy to tell whether the skin
    // is for sale; refresh() corrects it when the card starts.
    auto& state = ui::label(scene, card, "State", ShopDetonaut::kBuy, {55.0f, -86.0f}, {90.0f, 28.0f}, 22.0f,
                            ui::kText, true);
    // The card carries both the button and the seller, and the seller gets each part it reads or
    // repaints before the panel is first shown.
    auto& seller = card.addComponent<ShopDetonaut>();
    seller.detonautSkin = skin;
    seller.coins = &price;
    seller.buyText = &state;
    seller.image = &cardImage;
    seller.shop = &shop;
    seller.preview = &preview.gameObject();
    engine::ComponentRef<ShopDetonaut> sellerRef(&seller);
    button.onClick.addListener([sellerRef] {
      if (auto* s = sellerRef.get()) s->OnClick();
    });
    // Registers the card so that DeactivateAllSkinsButtons() reaches it; an unlisted card would go
    // on reading "Active" after another skin is chosen.
    shop.shopDetonauts.emplace_back(&seller);
  }

  // ---- advertisement, back ----
  ui::button(scene, box, "Watch Ad", "Watch an ad: spin the wheel", {-270.0f, -245.0f}, {500.0f, 64.0f},
             [ref] {
               if (auto* s = ref.get()) s->onClickWatchAd();
             });
  shop.AdError = &ui::label(scene, box, "AdError", "", {-270.0f, -293.0f}, {500.0f, 30.0f}, 22.0f,
                            {0.85f, 0.8f, 0.72f, 1.0f});
  ui::button(
      scene, box, "Back", "Back", {400.0f, -260.0f}, {180.0f, 60.0f},
      [ref] {
        if (auto* s = ref.get()) s->clickBack();
      },
      ui::kButtonDark);

  addPanelNavigator(root, [ref] {
    if (auto* s = ref.get()) s->clickBack();
  });
  // Until this is set, a reward has no wheel to open.
  shop.WheelOfFortune = &buildWheel(scene, root, shop);
  return root;
}

// Returns the controller of the shown panel, or null when the canvas is in no scene. A panel built
// by an earlier call is used again, so opening the shop twice does not create two.
ShopController* openShopPanel(GameObject& canvas) {
  engine::Scene* scene = canvas.scene();
  if (!scene) return nullptr;
  GameObject* panel = canvas.findChild(kShopName);
  // The name alone is not enough: a child called "Shop" without a ShopController is passed over
  // and a new panel is built.
  if (!panel || !panel->getComponent<ShopController>()) panel = &buildShopPanel(*scene, canvas);
  // Activating is what brings the panel up to date, because the controller's onEnable() and
  // start() read the stored coins and upgrades and request an advertisement.
  panel->setActive(true);
  engine::Trace::event("menu_screen", {{"screen", "SetShop"}});
  return panel->getComponent<ShopController>();
}

}  // namespace game
