// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/menus/BluetoothPanels.h"

#include "engine/core/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiPlacement.h"
#include "game/menus/BluetoothClientPopUp.h"
#include "game/menus/BluetoothScanning.h"
#include "game/menus/BluetoothServerPopUp.h"
#include "game/menus/BluetoothServerWaiting.h"
#include "game/menus/PopUpFrame.h"
#include "game/menus/PrefabDevice.h"
#include "game/ui/ScreenKit.h"

namespace game {

namespace {

using engine::GameObject;
namespace ui = screen;

// Where a Bluetooth pop-up's parts go: the root's name, the framed box's title and size,
// and the side's own panel in the box.
struct PopUpLayout {
  // Also the name given to the root object, while `title` is the text on the framed box.
  const char* name;
  const char* title;
  engine::Vec2 boxSize;
  const char* panelName;
  // Position and size of the side's panel, placed relative to the box and not to the canvas.
  engine::Vec2 panelAt;
  engine::Vec2 panelSize;
};

// Both layouts share a width of 760; the joining box is 120 taller (560 against 440) because its
// panel holds a device list and needs 400 in height where the host's needs 260.
constexpr PopUpLayout kHostLayout{"Bluetooth Host", "Host over Bluetooth", {760.0f, 440.0f},
                                  "Waiting",        {0.0f, 20.0f},         {700.0f, 260.0f}};
constexpr PopUpLayout kJoinLayout{"Bluetooth Join", "Join over Bluetooth", {760.0f, 560.0f},
                                  "Scanning",       {0.0f, 10.0f},         {720.0f, 400.0f}};

template <class PopUp, class Panel>
struct BluetoothPopUp {
  // References to objects made in the scene, so returning this struct copies none of them, and the
  // const bindings in the builders still let those objects be changed.
  GameObject& root;
  PopUp& popUp;
  GameObject& box;
  GameObject& panelObject;
  Panel& panel;
};

// A Bluetooth pop-up: its component `PopUp` on the dimmed root, the framed box, in the box
// the message area the pop-up shows instead of its panel (a line and a hint under it), and
// the panel itself with its component `Panel`, both hidden until the pop-up decides.
template <class PopUp, class Panel>
BluetoothPopUp<PopUp, Panel> bluetoothPopUp(engine::Scene& scene, GameObject& canvas,
                                            engine::ObjectRef controls, const PopUpLayout& layout) {
  GameObject& root = ui::dimmedRoot(scene, canvas, layout.name);
  auto& popUp = root.addComponent<PopUp>();
  // Kept so that closing the pop-up can show the on-screen controls again.
  popUp.screenController = controls;
  GameObject& box = ui::box(scene, root, "Box", {0.0f, 10.0f}, layout.boxSize, layout.title);
  GameObject& info = ui::uiObject(scene, "Info", box, {0.0f, 20.0f}, {700.0f, 260.0f});
  // The message and hint start empty; showInfo() fills them when the pop-up has something to say.
  popUp.infoText =
      &ui::label(scene, info, "Message", "", {0.0f, 60.0f}, {680.0f, 60.0f}, 30.0f, ui::kTitle, true);
  auto& hint = ui::label(scene, info, "Hint", "", {0.0f, -40.0f}, {660.0f, 130.0f}, 22.0f, ui::kText);
  // The hint can carry the adapter's missing reason plus the local-play advice, which is longer
  // than one line.
  hint.wordWrap = true;
  popUp.infoHint = &hint;
  info.setActive(false);
  popUp.info = &info;

  GameObject& panelObject = ui::uiObject(scene, layout.panelName, box, layout.panelAt, layout.panelSize);
  // Hidden before its component is added, so the component is created on an inactive object and
  // waits for showPanel().
  panelObject.setActive(false);
  auto& panel = panelObject.addComponent<Panel>();
  // The shared code knows the side's panel only as an object under this name, on the host side
  // too, where it is the waiting panel.
  popUp.scanning = &panelObject;
  return {root, popUp, box, panelObject, panel};
}

}  // namespace

// Builds the host's pop-up in two stages: the shared helper makes the root, box, message area and
// empty panel, then this function fills the panel with labels and hands their references to the
// waiting component. That component changes the texts later, so a label that is not handed over
// stays fixed.
GameObject& buildBluetoothHostPanel(engine::Scene& scene, GameObject& canvas, engine::ObjectRef controls) {
  const auto [root, popUp, box, waitingPanel, waiting] =
      bluetoothPopUp<BluetoothServerPopUp, BluetoothServerWaiting>(scene, canvas, controls, kHostLayout);
  // The panel's component, needed beside the object reference in `scanning` because the pop-up
  // calls methods of its own side on it.
  popUp.waitingPanel = &waiting;
  ui::label(scene, waitingPanel, "Name Title", "This device is seen as", {0.0f, 100.0f}, {680.0f, 36.0f},
            24.0f, ui::kText);
  // Left empty here, since the name this device is seen under is known only at run time.
  waiting.deviceName =
      &ui::label(scene, waitingPanel, "Name", "", {0.0f, 55.0f}, {680.0f, 50.0f}, 34.0f, ui::kTitle, true);
  waiting.wait = &ui::label(scene, waitingPanel, "wait", "Waiting for the other player", {0.0f, -10.0f},
                            {680.0f, 44.0f}, 28.0f, ui::kText);
  auto& hint = ui::label(scene, waitingPanel, "Hint",
                         "On the other device choose MultiPlayer, Bluetooth, Find Game, then this device.",
                         {0.0f, -80.0f}, {660.0f, 80.0f}, 22.0f, ui::kText);
  hint.wordWrap = true;
  // Empty until there is a problem to report; the reddish colour sets it apart from the other
  // lines.
  waiting.problem = &ui::label(scene, waitingPanel, "Problem", "", {0.0f, -120.0f}, {680.0f, 36.0f}, 24.0f,
                               {1.0f, 0.45f, 0.4f, 1.0f});

  // The way back is bound to Close() through a component reference rather than a bare pointer.
  ui::addWayBack(
      scene, root, box, {{0.0f, -170.0f}, {200.0f, 64.0f}},
      ui::callOn(engine::ComponentRef<BluetoothServerPopUp>(&popUp), &BluetoothServerPopUp::Close));
  return root;
}

// Follows the same two stages as the host's builder, but fills the panel with a scan line, a
// scrolling list and a hidden template for its entries. The scanning component gets references to
// all three parts it works with: the text, the list's content object and the template.
GameObject& buildBluetoothJoinPanel(engine::Scene& scene, GameObject& canvas, engine::ObjectRef controls) {
  const auto [root, popUp, box, scanPanel, scanning] =
      bluetoothPopUp<BluetoothClientPopUp, BluetoothScanning>(scene, canvas, controls, kJoinLayout);
  popUp.scanningPanel = &scanning;
  scanning.scanText = &ui::label(scene, scanPanel, "Scan Text", "Looking for devices", {0.0f, 170.0f},
                                 {680.0f, 40.0f}, 26.0f, ui::kText);
  GameObject& list = ui::uiObject(scene, "Devices", scanPanel, {0.0f, -20.0f}, {660.0f, 320.0f});
  // A translucent black backing that marks out the list area.
  ui::image(list, {0.0f, 0.0f, 0.0f, 0.35f});
  list.addComponent<engine::ScrollList>();
  GameObject& content = ui::uiObject(scene, "Content", list, {0.0f, 0.0f}, {0.0f, 0.0f});
  // The zero size given above is only a starting value; stretching makes the content follow the
  // list's own area.
  content.getComponent<engine::UiPlacement>()->stretchToParent();
  // The component is given the inner content object, not the list around it, as the place for
  // device entries.
  scanning.contentScrollView = &content;

  // The entry every listed device is made from; it stays hidden outside the list.
  GameObject& entry = ui::uiObject(scene, "Device Template", scanPanel, {0.0f, 0.0f}, {640.0f, 56.0f});
  // The background, label and PrefabDevice together make up one entry, so whatever is changed here
  // shows in each device made from it.
  ui::image(entry, ui::kButtonDark);
  ui::label(scene, entry, "Text", "", {0.0f, 0.0f}, {620.0f, 50.0f}, 26.0f, {1.0f, 1.0f, 1.0f, 1.0f});
  entry.addComponent<PrefabDevice>();
  // Deactivated so that the template itself never appears as a device on the panel.
  entry.setActive(false);
  scanning.bluetoothDevice = &entry;

  ui::addWayBack(
      scene, root, box, {{0.0f, -230.0f}, {200.0f, 64.0f}},
      ui::callOn(engine::ComponentRef<BluetoothClientPopUp>(&popUp), &BluetoothClientPopUp::Close));
  return root;
}

}  // namespace game
