// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/menus/LobbyPanels.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiPlacement.h"
#include "game/menus/PopUpFrame.h"
#include "game/menus/SavePanel.h"
#include "game/menus/TcpIpClient.h"
#include "game/menus/TcpIpServer.h"
#include "game/multiplayer/NetworkSettings.h"
#include "game/ui/ScreenKit.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;
namespace ui = screen;

// Builds the panels for two-device play out of the screen kit's boxes, labels and buttons. Each
// builder adds the panel's component to a dimmed root, lays out the widgets and stores pointers to
// them in the component's fields, through which it can reach them later. The two TCP/IP panels
// share tcpPanel for their frame; the save panel lays out its own box. Buttons reach the component
// through a ComponentRef, made once the component exists.
constexpr engine::Color kHint{1.0f, 0.95f, 0.86f, 0.75f};
constexpr engine::Color kProblem{1.0f, 0.45f, 0.35f, 1.0f};

// A TCP/IP panel: its component `Panel` on the dimmed root, the framed box titled `title`
// and, inside it, the area the panel's lines go in, `hint` on top.
template <class Panel>
struct TcpPanel {
  GameObject& root;
  Panel& panel;
  GameObject& outer;
  GameObject& inner;
};

// Both TCP/IP panels start here, so a change to the frame or the hint moves both. The caller still
// has to fill in the component's widget fields.
template <class Panel>
TcpPanel<Panel> tcpPanel(engine::Scene& scene, GameObject& canvas, engine::ObjectRef menu,
                         const std::string& name, const std::string& title, const std::string& hint,
                         Vec2 boxSize = {700.0f, 420.0f}) {
  GameObject& root = ui::dimmedRoot(scene, canvas, name);
  auto& panel = root.addComponent<Panel>();
  panel.screenController = menu;
  GameObject& outer = ui::box(scene, root, "Panel", {0.0f, 0.0f}, boxSize, title);
  // The inner area leaves room for the title above and the buttons below. The default 700 by 420
  // box gives 660 by 320 with the hint at y 120; the join panel's 700 by 600 gives 660 by 500 with
  // the hint at 210.
  const Vec2 innerSize{boxSize.x - 40.0f, boxSize.y - 100.0f};
  GameObject& inner = ui::uiObject(scene, "Panel", outer, {0.0f, -20.0f}, innerSize);
  ui::label(scene, inner, "Hint", hint, {0.0f, innerSize.y / 2.0f - 40.0f}, {640.0f, 34.0f}, 22.0f, kHint);
  return {root, panel, outer, inner};
}

}  // namespace

// ---- save slots ------------------------------------------------------------------------------

GameObject& buildSavePanel(engine::Scene& scene, GameObject& canvas, engine::ObjectRef menu,
                           engine::ObjectRef controls) {
  GameObject& root = ui::dimmedRoot(scene, canvas, "Save Panel");
  auto& panel = root.addComponent<SavePanel>();
  panel.mainMenu = menu;
  panel.screenControls = controls;
  GameObject& box = ui::box(scene, root, "Box", {0.0f, 0.0f}, {700.0f, 470.0f}, "Two Players: Save Slot");
  ui::label(scene, box, "Hint", "Choose the slot to play; the other player joins with Find Game",
            {0.0f, 140.0f}, {660.0f, 34.0f}, 20.0f, kHint);

  // The button callbacks outlive this function, so they hold this reference and test it at each
  // press rather than keep the local `panel`.
  engine::ComponentRef<SavePanel> ref(&panel);
  for (int slot = 1; slot <= 3; ++slot) {
    // Rows lie 90 apart, at y 80, -10 and -100; with buttons 64 high that leaves a gap of 26
    // between them.
    const float y = 80.0f - 90.0f * static_cast<float>(slot - 1);
    const std::string n = std::to_string(slot);
    ui::label(scene, box, "Slot " + n, "Slot " + n, {-230.0f, y}, {140.0f, 60.0f}, 28.0f, ui::kTitle, true);
    // The slot number is captured by value, as the loop variable is gone by the time the button is
    // pressed. The label starts as the empty-slot text.
    engine::Button& choose =
        ui::button(scene, box, "Save " + n, SavePanel::kEmpty, {20.0f, y}, {320.0f, 64.0f}, [ref, slot] {
          if (auto* p = ref.get()) {
            if (slot == 1) p->CheckoutToSave1();
            if (slot == 2) p->CheckoutToSave2();
            if (slot == 3) p->CheckoutToSave3();
          }
        });
    engine::Button& clear = ui::button(
        scene, box, "Clear " + n, "Clear", {250.0f, y}, {120.0f, 64.0f},
        [ref, slot] {
          if (auto* p = ref.get()) {
            if (slot == 1) p->ClearSave1();
            if (slot == 2) p->ClearSave2();
            if (slot == 3) p->ClearSave3();
          }
        },
        ui::kButtonDark, 22.0f);
    // The caption belongs to the button, so it is fetched from there; the panel keeps both the
    // button object and its label for each slot.
    engine::Label* text = ui::buttonLabel(choose.gameObject());
    if (slot == 1) {
      panel.save1 = &choose.gameObject();
      panel.save1_txt = text;
      panel.clear1 = &clear.gameObject();
    } else if (slot == 2) {
      panel.save2 = &choose.gameObject();
      panel.save2_txt = text;
      panel.clear2 = &clear.gameObject();
    } else {
      panel.save3 = &choose.gameObject();
      panel.save3_txt = text;
      panel.clear3 = &clear.gameObject();
    }
  }
  // Added after the loop because it passes on panel.save1, which is set in the first round.
  ui::addWayBack(scene, root, box, {{0.0f, -190.0f}, {170.0f, 60.0f}}, ui::callOn(ref, &SavePanel::close),
                 panel.save1);
  return root;
}

// ---- host ------------------------------------------------------------------------------------

GameObject& buildTcpHostPanel(engine::Scene& scene, GameObject& canvas, engine::ObjectRef menu) {
  // The names bind to the references inside the returned struct, so the const does not stop the
  // code below from changing the panel and its objects.
  const auto [root, host, outer, inner] =
      tcpPanel<TcpIpServer>(scene, canvas, menu, "TCP Host Panel", "Host Game (TCP/IP)",
                            "On the other device choose Find Game and type:");
  // Created empty, like the problem and devices lines below; the panel component gets pointers to
  // all three so that their text can be set later.
  engine::Label& address =
      ui::label(scene, inner, "ip", "", {0.0f, 66.0f}, {640.0f, 64.0f}, 50.0f, ui::kTitle, true);
  engine::Label& waiting = ui::label(scene, inner, "connect", "Waiting for the other player", {0.0f, 0.0f},
                                     {640.0f, 40.0f}, 28.0f);
  engine::Label& problem =
      ui::label(scene, inner, "problem", "", {0.0f, -46.0f}, {640.0f, 34.0f}, 22.0f, kProblem);
  ui::label(scene, inner, "Port", "Port " + std::to_string(NetworkSettings::port()), {0.0f, -84.0f},
            {640.0f, 30.0f}, 20.0f, kHint);
  // The waiting line is stored twice, as an object to show or hide and as a label whose text can
  // change.
  host.ip = &address.gameObject();
  host.connect = &waiting.gameObject();
  host.waiting = &waiting;
  host.problem = &problem;
  // A battle: who joined, and the button that starts the match with them.
  engine::Label& devices =
      ui::label(scene, inner, "devices", "", {0.0f, -118.0f}, {640.0f, 30.0f}, 20.0f, ui::kText);
  host.devicesLabel = &devices;
  engine::ComponentRef<TcpIpServer> ref(&host);
  // Start goes on the outer box, next to the way back, and not in the inner area, whose centre
  // lies 20 lower. It spans x 105 to 275 and the way back -85 to 85, so 20 units stay free between
  // them.
  engine::Button& start = ui::button(scene, outer, "Start", "Start", {190.0f, -160.0f}, {170.0f, 60.0f},
                                     ui::callOn(ref, &TcpIpServer::StartBattle));
  // Hidden at first, since nobody has joined when the panel is built.
  start.gameObject().setActive(false);
  host.startButton = &start.gameObject();

  ui::addWayBack(scene, root, outer, {{0.0f, -160.0f}, {170.0f, 60.0f}},
                 ui::callOn(ref, &TcpIpServer::Close));
  return root;
}

// ---- join ------------------------------------------------------------------------------------

GameObject& buildTcpJoinPanel(engine::Scene& scene, GameObject& canvas, engine::ObjectRef menu) {
  // This box is 180 taller than the default, which makes room for the list of games above the
  // address field.
  const auto [root, join, outer, inner] = tcpPanel<TcpIpClient>(
      scene, canvas, menu, "TCP Join Panel", "Find Game (TCP/IP)", "Games on this network", {700.0f, 600.0f});

  // The games found on the network, one button each; the panel fills it while it is open.
  GameObject& list = ui::uiObject(scene, "Games", inner, {0.0f, 100.0f}, {640.0f, 180.0f});
  ui::image(list, {0.0f, 0.0f, 0.0f, 0.35f});
  list.addComponent<engine::ScrollList>();
  // The zero size is a placeholder; stretchToParent on the next line makes the content take its
  // size from the list.
  GameObject& content = ui::uiObject(scene, "Content", list, {0.0f, 0.0f}, {0.0f, 0.0f});
  content.getComponent<engine::UiPlacement>()->stretchToParent();
  join.gamesContent = &content;
  join.searchText = &ui::label(scene, inner, "searching", "", {0.0f, -5.0f}, {640.0f, 28.0f}, 20.0f, kHint);

  ui::label(scene, inner, "Type Hint", "Or type the address the host's screen shows", {0.0f, -45.0f},
            {640.0f, 30.0f}, 22.0f, kHint);
  GameObject& fieldObject = ui::uiObject(scene, "ip", inner, {0.0f, -100.0f}, {440.0f, 70.0f});
  // A light ground, matched with the dark textColor set below; changing one without the other can
  // make the typed address hard to read.
  ui::image(fieldObject, {0.95f, 0.92f, 0.86f, 1.0f});
  auto& field = fieldObject.addComponent<engine::InputField>();
  field.characterLimit = 45;  // the longest IPv6 text
  field.placeholder = "192.168.1.20";
  field.fontSize = 40.0f;
  field.textColor = {0.15f, 0.1f, 0.12f, 1.0f};
  // Stored both as an object and, on the next line, as the input field itself, as the host panel
  // does with its waiting line.
  join.inputIp = &fieldObject;
  join.field = &field;
  engine::Label& status =
      ui::label(scene, inner, "status", "", {0.0f, -165.0f}, {640.0f, 34.0f}, 22.0f, ui::kText);
  join.status = &status;

  engine::ComponentRef<TcpIpClient> ref(&join);
  // Connect and the way back sit at x 95 and -95, each 170 wide, so they are centred as a pair
  // with 20 units between them.
  ui::button(scene, outer, "Connect", "Connect", {95.0f, -250.0f}, {170.0f, 60.0f},
             ui::callOn(ref, &TcpIpClient::Connect));
  ui::addWayBack(scene, root, outer, {{-95.0f, -250.0f}, {170.0f, 60.0f}},
                 ui::callOn(ref, &TcpIpClient::Close), &fieldObject);
  return root;
}

}  // namespace game
