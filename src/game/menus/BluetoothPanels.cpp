#include "game/menus/BluetoothPanels.h"

#include "engine/core/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/UiImage.h"
#include "game/menus/BluetoothClientPopUp.h"
#include "game/menus/BluetoothSerwerPopUp.h"
#include "game/menus/BluetoothSerwerWaiting.h"
#include "game/menus/BlurtoothScanning.h"
#include "game/menus/MenuUi.h"
#include "game/menus/PanelNavigator.h"
#include "game/menus/PrefabDevice.h"

namespace game {

namespace {

using engine::GameObject;
namespace ui = menuui;

GameObject& dimmedRoot(engine::Scene& scene, GameObject& canvas, const std::string& name) {
  GameObject& root = ui::fullScreen(scene, name, canvas);
  // Inactive at once: the pop-up's set-up belongs to the moment the player opens it.
  root.setActive(false);
  ui::image(root, ui::kDim);
  return root;
}

struct Info {
  GameObject* panel;
  engine::Label* text;
  engine::Label* hint;
};

// The message area a pop-up shows instead of its panel: a line and a hint under it.
Info infoArea(engine::Scene& scene, GameObject& box) {
  GameObject& panel = ui::uiObject(scene, "Info", box, {0.0f, 20.0f}, {700.0f, 260.0f});
  auto& text =
      ui::label(scene, panel, "Message", "", {0.0f, 60.0f}, {680.0f, 60.0f}, 30.0f, ui::kTitle, true);
  auto& hint = ui::label(scene, panel, "Hint", "", {0.0f, -40.0f}, {660.0f, 130.0f}, 22.0f, ui::kText);
  hint.wordWrap = true;
  panel.setActive(false);
  return {&panel, &text, &hint};
}

}  // namespace

GameObject& buildBluetoothHostPanel(engine::Scene& scene, GameObject& canvas, engine::ObjectRef controls) {
  GameObject& root = dimmedRoot(scene, canvas, "Bluetooth Host");
  auto& popUp = root.addComponent<BluetoothSerwerPopUp>();
  popUp.screenController = controls;
  GameObject& box = ui::box(scene, root, "Box", {0.0f, 10.0f}, {760.0f, 440.0f}, "Host over Bluetooth");
  const Info info = infoArea(scene, box);
  popUp.info = info.panel;
  popUp.infoText = info.text;
  popUp.infoHint = info.hint;

  GameObject& waitingPanel = ui::uiObject(scene, "Waiting", box, {0.0f, 20.0f}, {700.0f, 260.0f});
  waitingPanel.setActive(false);
  auto& waiting = waitingPanel.addComponent<BluetoothSerwerWaiting>();
  ui::label(scene, waitingPanel, "Name Title", "This device is seen as", {0.0f, 100.0f}, {680.0f, 36.0f},
            24.0f, ui::kText);
  waiting.nazwa =
      &ui::label(scene, waitingPanel, "nazwa", "", {0.0f, 55.0f}, {680.0f, 50.0f}, 34.0f, ui::kTitle, true);
  waiting.wait = &ui::label(scene, waitingPanel, "wait", "Waiting for the other player", {0.0f, -10.0f},
                            {680.0f, 44.0f}, 28.0f, ui::kText);
  auto& hint = ui::label(scene, waitingPanel, "Hint",
                         "On the other device choose MultiPlayer, Bluetooth, Find Game, then this device.",
                         {0.0f, -80.0f}, {660.0f, 80.0f}, 22.0f, ui::kText);
  hint.wordWrap = true;
  waiting.problem = &ui::label(scene, waitingPanel, "Problem", "", {0.0f, -120.0f}, {680.0f, 36.0f}, 24.0f,
                               {1.0f, 0.45f, 0.4f, 1.0f});
  popUp.scanning = &waitingPanel;
  popUp.waitingPanel = &waiting;

  engine::ComponentRef<BluetoothSerwerPopUp> ref(&popUp);
  ui::button(
      scene, box, "Back", "Back", {0.0f, -170.0f}, {200.0f, 64.0f},
      [ref] {
        if (auto* p = ref.get()) p->Close();
      },
      ui::kButtonDark);
  addPanelNavigator(root, [ref] {
    if (auto* p = ref.get()) p->Close();
  });
  return root;
}

GameObject& buildBluetoothJoinPanel(engine::Scene& scene, GameObject& canvas, engine::ObjectRef controls) {
  GameObject& root = dimmedRoot(scene, canvas, "Bluetooth Join");
  auto& popUp = root.addComponent<BluetoothClientPopUp>();
  popUp.screenController = controls;
  GameObject& box = ui::box(scene, root, "Box", {0.0f, 10.0f}, {760.0f, 560.0f}, "Join over Bluetooth");
  const Info info = infoArea(scene, box);
  popUp.info = info.panel;
  popUp.infoText = info.text;
  popUp.infoHint = info.hint;

  GameObject& scanPanel = ui::uiObject(scene, "Scanning", box, {0.0f, 10.0f}, {720.0f, 400.0f});
  scanPanel.setActive(false);
  auto& scanning = scanPanel.addComponent<BlurtoothScanning>();
  scanning.scanText = &ui::label(scene, scanPanel, "Scan Text", "Looking for devices", {0.0f, 170.0f},
                                 {680.0f, 40.0f}, 26.0f, ui::kText);
  GameObject& list = ui::uiObject(scene, "Devices", scanPanel, {0.0f, -20.0f}, {660.0f, 320.0f});
  ui::image(list, {0.0f, 0.0f, 0.0f, 0.35f});
  list.addComponent<engine::ScrollList>();
  GameObject& content = ui::uiObject(scene, "Content", list, {0.0f, 0.0f}, {0.0f, 0.0f});
  content.getComponent<engine::RectTransform>()->stretchToParent();
  scanning.contentScrollView = &content;

  // The entry every listed device is made from; it stays hidden outside the list.
  GameObject& entry = ui::uiObject(scene, "Device Template", scanPanel, {0.0f, 0.0f}, {640.0f, 56.0f});
  ui::image(entry, ui::kButtonDark);
  ui::label(scene, entry, "Text", "", {0.0f, 0.0f}, {620.0f, 50.0f}, 26.0f, {1.0f, 1.0f, 1.0f, 1.0f});
  entry.addComponent<PrefabDevice>();
  entry.setActive(false);
  scanning.bluetoothDevice = &entry;
  popUp.scanning = &scanPanel;
  popUp.scanningPanel = &scanning;

  engine::ComponentRef<BluetoothClientPopUp> ref(&popUp);
  ui::button(
      scene, box, "Back", "Back", {0.0f, -230.0f}, {200.0f, 64.0f},
      [ref] {
        if (auto* p = ref.get()) p->Close();
      },
      ui::kButtonDark);
  addPanelNavigator(root, [ref] {
    if (auto* p = ref.get()) p->Close();
  });
  return root;
}

}  // namespace game
