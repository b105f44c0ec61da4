// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/menus/MenuScene.h"

#include <array>
#include <string>

#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/tilemap/Tile.h"
#include "engine/tilemap/Tilemap.h"
#include "engine/tilemap/TilemapRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiPlacement.h"
#include "game/content/art/ArtPaths.h"
#include "game/menus/AnimationLogo.h"
#include "game/menus/BluetoothPanels.h"
#include "game/menus/LobbyPanels.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MenuNotice.h"
#include "game/menus/MenuPanels.h"
#include "game/menus/MenuTemplates.h"
#include "game/menus/ShopPanel.h"
#include "game/modes/GameVersion.h"
#include "game/persistence/Session.h"
#include "game/player/HiddenUntilPointer.h"
#include "game/player/ScreenArrowsController.h"
#include "game/player/ScreenControlsBuilder.h"
#include "game/ui/ScreenKit.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;
namespace ui = screen;

// The view: 14.5 units high around (-1.5, -5), as wide as the screen's
// aspect makes it.
constexpr Vec2 kCameraAt{-1.5f, -5.0f};
// Cell bounds, with the right and top ones left out by the loops: x runs from -16 to 13 and y from
// -13 to 2. The camera sees y from -12.25 to 2.25, and on a 16:9 screen x from about -14.4 to
// 11.4, so the tiles reach past every side of that view.
constexpr int kLeft = -16, kRight = 14, kBottom = -13, kTop = 3;

std::shared_ptr<engine::Tile> tileOf(const std::string& name, std::shared_ptr<const engine::Sprite> sprite) {
  auto tile = std::make_shared<engine::Tile>(name);
  tile->sprite = std::move(sprite);
  return tile;
}

// A plain square for use when a picture is not there. At 16 pixels per unit, its 16 pixels fill
// one unit, the same as one cell of the map.
std::shared_ptr<const engine::Sprite> flatTile(std::uint32_t rgba) {
  return engine::Sprite::fromImage(std::make_shared<engine::Image>(16, 16, rgba), 16.0f, "flat tile");
}

// A stage's floor behind the menu, framed by its walls at the sides, with the
// stage's pillars down both edges like the outer rows of a level.
void buildBackground(engine::Scene& scene, GameObject& parent, int stage) {
  GameObject& o = scene.createObject("Background " + std::to_string(stage), &parent);
  auto& map = o.addComponent<engine::Tilemap>();
  auto& renderer = o.addComponent<engine::TilemapRenderer>();
  renderer.sortingLayer = engine::SortingLayer::Background;
  const std::string folder = "Sprites/Tiles/Stage" + std::to_string(stage) + "/";
  std::array<std::shared_ptr<engine::Tile>, 4> ground;
  // Four variants of the floor, each with its own fallback. They must exist before the shadow tile
  // below, which borrows the first one's sprite if it has no picture. Cells share these few tile
  // objects instead of having one each.
  for (int k = 0; k < 4; ++k)
    ground[static_cast<std::size_t>(k)] =
        tileOf("ground", ui::spriteOr(folder + "Ground/" + std::to_string(k), flatTile(0x3A4A3AFFu)));
  auto wall = tileOf("wall", ui::spriteOr(folder + "Wall/0", flatTile(0x555560FFu)));
  auto pillar = tileOf("pillar", ui::spriteOr(folder + "Pillar/0", flatTile(0x666672FFu)));
  auto shadow = tileOf("shadow", ui::spriteOr(folder + "GroundShadow/0", ground[0]->sprite));
  for (int y = kBottom; y < kTop; ++y) {
    for (int x = kLeft; x < kRight; ++x) {
      const bool edge = x < -12 || x > 9;
      // The wall columns also count as edge, since -13 < -12 and 10 > 9. That is why the border is
      // tested first below.
      const bool border = x == -13 || x == 10;
      // Outside the walls, cells with an even x + y get a pillar and the rest floor, like a
      // chessboard. The floor variant is computed from the cell, so it looks mixed but is the same
      // on every build. `& 3` gives 0 to 3 for negative numbers too, where `%` alone could go
      // below 0: x = -14, y = -13 gives -267 & 3 = 1.
      std::shared_ptr<engine::Tile> t;
      if (border)
        t = wall;
      else if (edge)
        t = ((x + y) % 2 == 0) ? pillar : ground[static_cast<std::size_t>((x * 7 + y * 13) & 3)];
      else
        t = ground[static_cast<std::size_t>(((x * 31) ^ (y * 17)) & 3) % 4];
      // The innermost column along each wall gets the shaded floor, replacing the variant just
      // chosen.
      if (!border && !edge && (x == -12 || x == 9)) t = shadow;
      map.setTile({x, y, 0}, t);
    }
  }
}

// Adds up and down arrows to the group "Menu Buttons" inside the controls. If there is no such
// group, nothing is added and the menu goes without them.
void addMenuArrows(engine::Scene& scene, GameObject& controls) {
  GameObject* group = controls.findChild("Menu Buttons");
  if (!group) return;
  const std::array<std::pair<ArrowType, const char*>, 2> arrows{
      {{ArrowType::UP, "Up"}, {ArrowType::DOWN, "Down"}}};
  // Up is centred at y = 330 and Down at 140. At 170 high, that leaves 20 units between them.
  for (std::size_t k = 0; k < arrows.size(); ++k) {
    const auto [type, dir] = arrows[k];
    GameObject& arrow =
        ui::uiObject(scene, std::string("Menu Arrow ") + dir, *group,
                     {170.0f, 330.0f - 190.0f * static_cast<float>(k)}, {170.0f, 170.0f}, {0.0f, 0.0f});
    arrow.getComponent<engine::UiPlacement>()->pivot = {0.5f, 0.5f};
    auto& img = arrow.addComponent<engine::UiImage>();
    img.sprite = ui::sprite(std::string("Sprites/UI/Arrow/") + dir + "/Normal");
    img.preserveAspect = true;
    img.color = {1.0f, 1.0f, 1.0f, 0.5f};
    // With no picture the colour alone has to show the button, so it is made fainter than the
    // tinted picture would be.
    if (!img.sprite) img.color = {0.9f, 0.9f, 0.95f, 0.35f};
    arrow.addComponent<ScreenArrowsController>().arrowType = type;
  }
}

}  // namespace

// Builds the whole menu in one pass. The order matters in places: templates before they are
// loaded, and the on-screen controls and the MainMenu object before the panels, which are given
// references to them.
void buildMenuScene(engine::Scene& scene) {
  // registerMenuScene has normally done this already. The check lets the scene be built without
  // that call and avoids registering twice; one template stands for the whole set.
  if (!engine::Resources::hasTemplate(std::string(kMenuButtonTemplate))) registerMenuTemplates();
  // A game started from the menu shows the keys on its first stage card.
  Session::get().showKeysOnCard = true;

  GameObject& cameraObject = scene.createObject("Main Camera");
  cameraObject.tag = "MainCamera";
  cameraObject.transform().setPosition(kCameraAt);
  auto& camera = cameraObject.addComponent<engine::Camera>();
  // Half the height of the view, so 14.5 units are seen from top to bottom.
  camera.orthographicSize = 7.25f;
  camera.backgroundColor = {0.08f, 0.07f, 0.1f, 1.0f};

  GameObject& root = scene.createObject("Menu");
  GameObject& tilemaps = scene.createObject("tilemaps", &root);
  // The stages' backgrounds all cover the same cells. They share one parent, which is handed to
  // MainMenu below.
  for (int stage = 1; stage <= content::kStageCount; ++stage) buildBackground(scene, tilemaps, stage);

  // ---- screen-space: logo, version, notice ----
  auto& canvas = engine::Canvas::create(scene, "Menu Canvas");
  // The canvases are stacked by this number: the menu at 1, the panels at 10 and the notices at
  // 20.
  canvas.sortingOrder = 1;
  GameObject& logo =
      ui::uiObject(scene, "Logo", canvas.gameObject(), {0.0f, -8.0f}, {440.0f, 110.0f}, {0.5f, 1.0f});
  // With a picture the logo is one animated image; without one the name is written as text, and
  // the animation is left out.
  if (auto picture = ui::sprite("Sprites/UI/Logo")) {
    auto& img = logo.addComponent<engine::UiImage>();
    img.sprite = picture;
    img.preserveAspect = true;
    img.receivesPointer = false;
    logo.addComponent<AnimationLogo>();
  } else {
    // Made before the title and set off to the lower right, so that it shows behind the letters as
    // their shadow.
    ui::label(scene, logo, "Shadow", "DETONAUT", {5.0f, -6.0f}, {480.0f, 120.0f}, 92.0f,
              {0.1f, 0.05f, 0.05f, 0.85f}, true);
    ui::label(scene, logo, "Title", "DETONAUT", {0.0f, 0.0f}, {480.0f, 120.0f}, 92.0f, ui::kTitle, true);
  }
  // The version on a dark plate: the stages' floors are light.
  const float plateWidth = 30.0f + 14.0f * static_cast<float>(std::string(versionText()).size());
  // The plate's width is estimated from the length of the version text, 14 units a character and
  // 30 for the margins: five characters give 100. It hangs from the upper right corner.
  GameObject& plate = ui::uiObject(scene, "Version Plate", canvas.gameObject(), {-10.0f, -8.0f},
                                   {plateWidth, 36.0f}, {1.0f, 1.0f});
  ui::image(plate, {0.08f, 0.06f, 0.09f, 0.78f}).receivesPointer = false;
  auto& version =
      ui::label(scene, plate, "Version", "", {0.0f, 0.0f}, {plateWidth, 36.0f}, 22.0f, ui::kText, true);
  version.alignment = engine::TextAlignment::MiddleCenter;
  version.gameObject().addComponent<GameVersion>().text = &version;

  // Notices go over the panels too (a locked level says why over level select), below
  // their frames.
  auto& noticeCanvas = engine::Canvas::create(scene, "Notice Canvas");
  noticeCanvas.sortingOrder = 20;
  GameObject& noticeBox =
      ui::uiObject(scene, "Notice", noticeCanvas.gameObject(), {0.0f, 2.0f}, {1000.0f, 40.0f}, {0.5f, 0.0f});
  // Transparent at first, like the empty text on it, so the strip is not seen until there is a
  // notice. It lets clicks through to what lies below.
  auto& noticeBack = ui::image(noticeBox, {0.1f, 0.06f, 0.08f, 0.0f});
  noticeBack.receivesPointer = false;
  auto& noticeText =
      ui::label(scene, noticeBox, "Text", "", {0.0f, 0.0f}, {980.0f, 40.0f}, 24.0f, ui::kTitle, true);
  auto& notice = noticeBox.addComponent<MenuNotice>();
  notice.text = &noticeText;
  notice.background = &noticeBack;

  // Who plays each place, beside the battle screens' column.
  GameObject& places =
      ui::uiObject(scene, "Places", canvas.gameObject(), {-90.0f, 20.0f}, {330.0f, 190.0f}, {1.0f, 0.5f});
  ui::image(places, {0.08f, 0.06f, 0.09f, 0.82f}).receivesPointer = false;
  ui::label(scene, places, "Title", "Places", {0.0f, 72.0f}, {310.0f, 36.0f}, 26.0f, ui::kTitle, true);
  auto& placesText = ui::label(scene, places, "Text", "", {0.0f, -18.0f}, {300.0f, 140.0f}, 24.0f, ui::kText);
  placesText.alignment = engine::TextAlignment::MiddleLeft;
  // Hidden from the start; MainMenu gets the box as `placesBox`.
  places.setActive(false);

  // ---- on-screen controls of the menu: up, down and the bomb button to choose
  // ----
  GameObject& controls = createScreenControls(scene, true);
  // Drawn only once the mouse or a finger is used: made for a touch screen.
  if (GameObject* controlsCanvas = controls.parent()) controlsCanvas->addComponent<HiddenUntilPointer>();
  // The menu's rows take the mouse; only the controls themselves do here.
  if (auto* touchArea = controls.getComponent<engine::UiImage>()) touchArea->receivesPointer = false;
  // The arrows go into the controls just made, before the parts that the menu does not use are
  // switched off.
  addMenuArrows(scene, controls);
  // The fire button has no use in the menu.
  if (GameObject* fire = controls.findChild("Explode")) fire->setActive(false);
  if (GameObject* bomb = controls.findChild("Bomb"))
    if (auto* img = bomb->getComponent<engine::UiImage>()) {
      // Fainter than a solid button. The test for a sprite comes last and only fills a gap, so an
      // existing picture is kept.
      img->color.a = 0.6f;
      if (!img->sprite) img->sprite = ui::disc(64, 0xE05030FFu);
    }

  // ---- the menu column and its heroes ----
  GameObject& menuObject = scene.createObject("Main Menu", &root);
  menuObject.tag = "MainMenu";
  menuObject.transform().setLocalPosition({-2.0f, 0.0f});
  // The component is added first and its fields are filled in afterwards, down to the last panel
  // at the end of this function.
  auto& menu = menuObject.addComponent<MainMenu>();
  menu.tilemaps = &tilemaps;
  menu.screenControls = &controls;
  menu.placesBox = &places;
  // Each template is looked up by name, which works only because they were registered at the top
  // of this function at the latest.
  menu.buttonTemplate = engine::Resources::load(std::string(kMenuButtonTemplate));
  menu.textTemplate = engine::Resources::load(std::string(kMenuTextTemplate));
  menu.separatorTemplate = engine::Resources::load(std::string(kMenuSeparatorTemplate));
  menu.whiteDetonautTemplate = engine::Resources::load(std::string(kMenuWhiteDetonautTemplate));
  menu.blackDetonautTemplate = engine::Resources::load(std::string(kMenuBlackDetonautTemplate));

  // ---- panels, over everything ----
  auto& panels = engine::Canvas::create(scene, "Panels Canvas");
  panels.sortingOrder = 10;
  // One handle to the on-screen controls is shared by the panels that take it. The TCP panels get
  // only the menu's handle, and the save panel gets both.
  engine::ObjectRef controlsRef(&controls);
  menu.password = &buildPasswordPanel(scene, panels.gameObject(), controlsRef);
  menu.options = &buildOptionsPanel(scene, panels.gameObject(), controlsRef);
  menu.levels = &buildLevelsPanel(scene, panels.gameObject(), controlsRef);
  menu.shop = &buildShopPanel(scene, panels.gameObject(), controlsRef);
  menu.BlueTooth_Server = &buildBluetoothHostPanel(scene, panels.gameObject(), controlsRef);
  menu.BlueTooth_Client = &buildBluetoothJoinPanel(scene, panels.gameObject(), controlsRef);
  menu.quit = &buildQuitPanel(scene, panels.gameObject(), controlsRef);
  engine::ObjectRef menuRef(&menuObject);
  menu.savePanel = &buildSavePanel(scene, panels.gameObject(), menuRef, controlsRef);
  menu.TCP_IP_Server = &buildTcpHostPanel(scene, panels.gameObject(), menuRef);
  menu.TCP_IP_Client = &buildTcpJoinPanel(scene, panels.gameObject(), menuRef);
}

// Nothing is built here: the builder is stored under the scene's name and runs when that scene is
// wanted. The templates are registered right away.
void registerMenuScene() {
  registerMenuTemplates();
  engine::SceneManager::registerBuilder(kMenuSceneName, buildMenuScene);
}

}  // namespace game
