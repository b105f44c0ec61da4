// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/player/ScreenControlsBuilder.h"

#include <array>
#include <string>

#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiPlacement.h"
#include "game/player/ControlShowingButton.h"
#include "game/player/JoystickController.h"
#include "game/player/ScreenArrowsController.h"
#include "game/player/ScreenButtonControl.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;

// Assembles the touch controls as one object tree: a canvas, a scaled layer on it, and under the
// layer the joystick, the two action buttons, the arrows and a hidden menu group. Small helpers
// create each placed object and give it a picture, and the control components are then added on
// top. ControlShowingButton goes on the layer last, once the children exist. The caller gets the
// layer, not the canvas.
std::shared_ptr<const engine::Sprite> picture(const std::string& path) {
  return engine::Resources::loadAsset<engine::Sprite>(path);
}

// The size is in the parent's units, so the scales of the ancestors multiply it: a 50-unit arrow
// in the doubled group covers 100 layout units.
GameObject& uiObject(engine::Scene& scene, const std::string& name, GameObject& parent, Vec2 anchor,
                     Vec2 size) {
  GameObject& o = scene.createObject(name, &parent);
  auto& rect = o.addComponent<engine::UiPlacement>();
  rect.setAnchor(anchor, false);
  rect.sizeDelta = size;
  return o;
}

// Hands the image back so that the caller can still change it, as the ring and knob do to stop
// receiving pointers.
engine::UiImage& image(GameObject& o, const std::string& spritePath) {
  auto& img = o.addComponent<engine::UiImage>();
  img.sprite = picture(spritePath);
  img.preserveAspect = true;
  return img;
}

}  // namespace

engine::GameObject& createScreenControls(engine::Scene& scene, bool isMenu) {
  auto& canvas = engine::Canvas::create(scene, "Screen Controls Canvas");
  canvas.sortingOrder = 5;

  GameObject& layer =
      uiObject(scene, "Screen Controls", canvas.gameObject(), {0.5f, 0.5f}, {kLayoutWidth, kLayoutHeight});
  // Height alone sets the scale: at a logical height of 720 it is 720 / 1080 = 0.667, which makes
  // the layer 1280 wide whatever the screen's real width.
  const float scale = static_cast<float>(engine::Screen::height()) / kLayoutHeight;
  layer.transform().setLocalScale({scale, scale});
  // The whole screen takes touches: a finger anywhere steers the dynamic joystick.
  auto& touchArea = layer.addComponent<engine::UiImage>();
  touchArea.color = engine::Color::clear();

  GameObject& ring = uiObject(scene, "Joystick Border", layer, {0.0f, 0.0f}, {300.0f, 300.0f});
  // The ring and the knob take no pointers, so a finger landing on them is left to the layer's
  // touch area.
  image(ring, "Sprites/UI/Joystick/Base").receivesPointer = false;
  GameObject& knob = uiObject(scene, "Joystick", ring, {0.5f, 0.5f}, {150.0f, 150.0f});
  image(knob, "Sprites/UI/Joystick/Knob").receivesPointer = false;
  knob.addComponent<JoystickController>();

  GameObject& bomb = uiObject(scene, "Bomb", layer, {1.0f, 0.0f}, {220.0f, 220.0f});
  image(bomb, "Sprites/UI/BombButton/Normal");
  bomb.addComponent<ScreenButtonControl>().type = ScreenButtonControl::BtnType::BOMB;
  GameObject& fire = uiObject(scene, "Explode", layer, {1.0f, 0.0f}, {170.0f, 170.0f});
  image(fire, "Sprites/UI/FireButton/Normal");
  // This assignment is essential: the field defaults to BOMB, so without it the fire button would
  // publish on the bomb stream.
  fire.addComponent<ScreenButtonControl>().type = ScreenButtonControl::BtnType::CONTROL_BOMB;

  // The arrows' stored places are 50 units apart; the group doubles them so that arrows
  // of 100 units sit side by side around its centre.
  GameObject& arrows = uiObject(scene, "Buttons", layer, {0.0f, 0.0f}, {0.0f, 0.0f});
  arrows.getComponent<engine::UiPlacement>()->setAnchoredPosition({400.0f, 200.0f});
  arrows.transform().setLocalScale({2.0f, 2.0f});
  // Each name serves twice: "Up" makes the object "Arrow Up" and selects the picture
  // Sprites/UI/Arrow/Up/Normal, so changing one changes both.
  const std::array<std::pair<ArrowType, const char*>, 4> kinds{{{ArrowType::UP, "Up"},
                                                                {ArrowType::RIGHT, "Right"},
                                                                {ArrowType::DOWN, "Down"},
                                                                {ArrowType::LEFT, "Left"}}};
  for (const auto& [type, dir] : kinds) {
    GameObject& arrow = uiObject(scene, std::string("Arrow ") + dir, arrows, {0.5f, 0.5f}, {50.0f, 50.0f});
    image(arrow, std::string("Sprites/UI/Arrow/") + dir + "/Normal");
    arrow.addComponent<ScreenArrowsController>().arrowType = type;
  }

  GameObject& menu = uiObject(scene, "Menu Buttons", layer, {0.5f, 0.5f}, {kLayoutWidth, kLayoutHeight});
  // The group is created inactive whether or not isMenu is set; the flag is only passed on to
  // ControlShowingButton.
  menu.setActive(false);

  auto& controls = layer.addComponent<ControlShowingButton>();
  controls.isMenu = isMenu;
  return layer;
}

}  // namespace game
