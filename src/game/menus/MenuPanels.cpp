// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/menus/MenuPanels.h"

#include <array>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Scene.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiPlacement.h"
#include "game/content/art/ArtPaths.h"
#include "game/menus/BindingSlot.h"
#include "game/menus/ControlsPanel.h"
#include "game/menus/KeyboardPlacement.h"
#include "game/menus/LevelButton.h"
#include "game/menus/MenuLevels.h"
#include "game/menus/Options.h"
#include "game/menus/PanelNavigator.h"
#include "game/menus/PasswordPopUp.h"
#include "game/menus/PopUpFrame.h"
#include "game/menus/QuitPopUp.h"
#include "game/menus/SetPositionPanel.h"
#include "game/menus/SoundOptions.h"
#include "game/player/ScreenControlsBuilder.h"
#include "game/ui/ScreenKit.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;
namespace ui = screen;

// A child laid out in units of a 1920 x 1080 screen, like the on-screen
// controls, so the stored control positions and the check mark's places mean
// the same here.
GameObject& layoutSpace(engine::Scene& scene, GameObject& parent, const std::string& name) {
  // The object is centred in its parent and keeps its nominal layout size; only its scale fits it
  // to the screen. Children can therefore use layout units throughout.
  GameObject& o = ui::uiObject(scene, name, parent, {0.0f, 0.0f}, {kLayoutWidth, kLayoutHeight});
  // The height alone sets the scale, and both axes share it, so round controls stay round. On a
  // 720 pixel high screen it is 720 / 1080 = 0.67, and a box 1720 units wide covers about 1147
  // pixels. It is worked out once, while the panel is built.
  const float scale = static_cast<float>(engine::Screen::height()) / kLayoutHeight;
  o.transform().setLocalScale({scale, scale});
  return o;
}

}  // namespace

// ---- password
// -------------------------------------------------------------------------------

GameObject& buildPasswordPanel(engine::Scene& scene, GameObject& canvas, engine::ObjectRef controls) {
  // The pop-up component sits on the root, while what the player sees sits in the box below it.
  // The pop-up gets pointers to the field and to the error animator as each is made, so a new
  // widget it has to reach must be handed over here too.
  GameObject& root = ui::dimmedRoot(scene, canvas, "Password Panel");
  auto& popUp = root.addComponent<PasswordPopUp>();
  popUp.screenControls = controls;
  GameObject& box = ui::box(scene, root, "Box", {0.0f, 10.0f}, {640.0f, 380.0f}, "Password");
  ui::label(scene, box, "Hint", "Type the password shown when a level begins", {0.0f, 80.0f}, {600.0f, 40.0f},
            22.0f, ui::kText);

  GameObject& fieldObject = ui::uiObject(scene, "Password Input", box, {0.0f, 15.0f}, {330.0f, 70.0f});
  ui::image(fieldObject, {0.95f, 0.92f, 0.86f, 1.0f});
  auto& field = fieldObject.addComponent<engine::InputField>();
  // The limit matches the five letters of the placeholder, and the width and font size of the
  // field are chosen for that length. Change them together.
  field.characterLimit = 5;
  field.contentType = engine::ContentType::Alphanumeric;
  field.placeholder = "ABCDE";
  field.fontSize = 46.0f;
  field.textColor = {0.15f, 0.1f, 0.12f, 1.0f};
  popUp.passwordInput = &field;

  GameObject& error = ui::uiObject(scene, "errorText", box, {0.0f, -45.0f}, {600.0f, 40.0f});
  auto& errorLabel = error.addComponent<engine::Label>();
  errorLabel.text = "Wrong password";
  errorLabel.fontSize = 28.0f;
  errorLabel.bold = true;
  // Alpha starts at 0: the message is in place from the beginning but cannot be seen until
  // something raises it.
  errorLabel.color = {1.0f, 0.35f, 0.3f, 0.0f};
  // The animator must be on the label's own object, next to the label it works on. Its controller
  // comes from PasswordPopUp, the same class that receives the animator below, so the states and
  // the code using them stay together.
  auto& animator = error.addComponent<engine::Animator>(PasswordPopUp::errorTextController());
  error.addComponent<PasswordErrorText>();
  popUp.errorTextAnimator = &animator;

  // The buttons get a ComponentRef and not the bare pointer, because their callbacks are kept and
  // run long after this function has returned.
  engine::ComponentRef<PasswordPopUp> ref(&popUp);
  ui::button(scene, box, "Play", "Play", {95.0f, -120.0f}, {170.0f, 64.0f},
             ui::callOn(ref, &PasswordPopUp::play));
  // The way back takes a place and a size, then optionally a caption, a colour and a font size.
  // Here the last three are left at their defaults.
  ui::addWayBack(scene, root, box, {{-95.0f, -120.0f}, {170.0f, 64.0f}},
                 ui::callOn(ref, &PasswordPopUp::close));
  return root;
}

// ---- options
// --------------------------------------------------------------------------------

namespace {

struct EditorControl {
  const char* name;
  Vec2 anchor;
  Vec2 size;
  const char* picture;
  std::uint32_t fallback;
  bool steering;
};

// Gives `o` the picture of an on-screen control, or a disc of `px` pixels in the packed colour
// `fallback` when the picture cannot be had. The image is returned so that a caller can adjust it
// further, as the joystick's knob does.
engine::UiImage& controlImage(GameObject& o, const char* picture, std::uint32_t fallback, int px) {
  auto& img = o.addComponent<engine::UiImage>();
  // The disc is a plain argument, so it is made on each call, even when the picture is found.
  img.sprite = ui::spriteOr(picture, ui::disc(px, fallback));
  img.preserveAspect = true;
  img.color = {1.0f, 1.0f, 1.0f, 0.9f};
  return img;
}

// Builds the full-screen editor in which the controls are moved. Each movable piece gets a
// SavePosition and a KeyboardPlacement, so it can be moved by pointer and by keys; a new control
// needs both. The editor itself keeps references to the ring, the two action buttons and the group
// of arrows, but not to the single arrows.
GameObject& buildLayoutEditor(engine::Scene& scene, GameObject& canvas) {
  GameObject& root = ui::fullScreen(scene, "Set Position Panel", canvas);
  // Switched off straight after it is made, before the editor component and the controls are
  // added, so the half-built screen is never an active one.
  root.setActive(false);
  ui::image(root, {0.05f, 0.06f, 0.09f, 0.97f});
  auto& editor = root.addComponent<SetPositionPanel>();
  ui::label(scene, root, "Hint",
            "Drag the controls where your thumbs rest, or choose one with the arrow keys, press Enter "
            "and move it. Every change is kept at once.",
            {0.0f, 300.0f}, {1180.0f, 76.0f}, 24.0f, ui::kTitle, true)
      .wordWrap = true;
  GameObject& layout = layoutSpace(scene, root, "Layout");

  // The ring hangs from the lower left corner of the layout and the action buttons below from the
  // lower right, the sides of the two thumbs. No offset is given for any of them here.
  GameObject& ring = ui::uiObject(scene, "Joystick Border", layout, {}, {300.0f, 300.0f}, {0.0f, 0.0f});
  // With the pivot in the middle, a position means the centre of the control, although its anchor
  // is a corner.
  ring.getComponent<engine::UiPlacement>()->pivot = {0.5f, 0.5f};
  controlImage(ring, "Sprites/UI/Joystick/Base", 0xFFFFFF90u, 96);
  // Marks the piece as one that steers. The ring and the four arrows carry the mark; the bomb and
  // fire buttons keep the default.
  ring.addComponent<SavePosition>().isSteeringControl = true;
  ring.addComponent<KeyboardPlacement>();
  GameObject& knob = ui::uiObject(scene, "Joystick", ring, {0.0f, 0.0f}, {150.0f, 150.0f});
  // The knob lies on top of the ring. It lets the pointer through, so that a drag begun on it
  // takes hold of the ring, and as the ring's child it moves along.
  controlImage(knob, "Sprites/UI/Joystick/Knob", 0xE0E0E0E0u, 48).receivesPointer = false;
  editor.joystick_border = &ring;

  // The lambda captures by reference, which is fine only because it is called right here and not
  // stored. The object it returns belongs to the scene, so its address may be kept in the editor.
  auto actionButton = [&](const char* name, Vec2 size, const char* picture,
                          std::uint32_t colour) -> GameObject& {
    GameObject& o = ui::uiObject(scene, name, layout, {}, size, {1.0f, 0.0f});
    o.getComponent<engine::UiPlacement>()->pivot = {0.5f, 0.5f};
    controlImage(o, picture, colour, 64);
    o.addComponent<SavePosition>();
    o.addComponent<KeyboardPlacement>();
    return o;
  };
  editor.bomb = &actionButton("Bomb", {220.0f, 220.0f}, "Sprites/UI/BombButton/Normal", 0xE05030FFu);
  editor.explode = &actionButton("Explode", {170.0f, 170.0f}, "Sprites/UI/FireButton/Normal", 0xF0A020FFu);

  GameObject& arrows = ui::uiObject(scene, "Buttons", layout, {400.0f, 200.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
  arrows.getComponent<engine::UiPlacement>()->pivot = {0.5f, 0.5f};
  // The group has no size of its own and only carries the place and the scale. Doubled, an arrow
  // of 50 units covers 100 units of the layout.
  arrows.transform().setLocalScale({2.0f, 2.0f});
  // The word serves twice: in the object's name and in the picture's path, as in "Arrow Up" and
  // "Sprites/UI/Arrow/Up/Normal". It has to match the folder exactly.
  for (const char* dir : {"Up", "Right", "Down", "Left"}) {
    GameObject& arrow = ui::uiObject(scene, std::string("Arrow ") + dir, arrows, {}, {50.0f, 50.0f});
    auto& img = arrow.addComponent<engine::UiImage>();
    img.sprite = ui::sprite(std::string("Sprites/UI/Arrow/") + dir + "/Normal");
    img.color = {1.0f, 1.0f, 1.0f, 0.9f};
    // Without a picture only the colour is left to show the arrow, so it gets a light grey of its
    // own.
    if (!img.sprite) img.color = {0.85f, 0.85f, 0.9f, 0.8f};
    arrow.addComponent<SavePosition>().isSteeringControl = true;
    arrow.addComponent<KeyboardPlacement>();
  }
  editor.buttons = &arrows;

  // The editor has no box, so the root stands in for it and "Done" is placed relative to the whole
  // screen.
  ui::addWayBack(scene, root, root, {{0.0f, 230.0f}, {200.0f, 60.0f}, "Done", ui::kButton},
                 ui::callOn(engine::ComponentRef<SetPositionPanel>(&editor), &SetPositionPanel::close));
  return root;
}

/// Music and effects, each "-  100%  +", and the mute, in one row centred on `at`.
void buildSoundRow(engine::Scene& scene, GameObject& box, Vec2 at) {
  // The component goes on the box and not on the row, which is only a sizeless origin for the
  // widgets. All the callbacks below share the one reference.
  auto& sound = box.addComponent<SoundOptions>();
  engine::ComponentRef<SoundOptions> ref(&sound);
  GameObject& row = ui::uiObject(scene, "Sound", box, at, {0.0f, 0.0f});
  // One entry per volume: the methods behind "-" and "+", and the address of the SoundOptions
  // field that is to receive the number's label. The loop below can then treat both volumes alike.
  struct Volume {
    const char* name;
    float x;
    void (SoundOptions::*down)();
    void (SoundOptions::*up)();
    engine::ComponentRef<engine::Label>* text;
  };
  // `x` is the origin of a group, not its middle. Around it the title is centred at x - 150, "-"
  // at x + 20, the number at x + 140 and "+" at x + 260. For Music, at -560, that gives -710,
  // -540, -420 and -300. With the mute button the row reaches from -805 to 800, which just fits
  // the options box of 1720 units.
  const std::array<Volume, 2> volumes{
      {{"Music", -560.0f, &SoundOptions::musicDown, &SoundOptions::musicUp, &sound.musicText},
       {"Effects", 0.0f, &SoundOptions::effectsDown, &SoundOptions::effectsUp, &sound.effectsText}}};
  for (const Volume& v : volumes) {
    const std::string name(v.name);
    ui::label(scene, row, name + " Title", name, {v.x - 150.0f, 0.0f}, {190.0f, 90.0f}, 38.0f, ui::kText,
              true);
    // `v.down` is a pointer to a member function, bound to the component only through `ref`; the
    // table itself is gone once this function returns.
    ui::button(scene, row, name + " Down", "-", {v.x + 20.0f, 0.0f}, {90.0f, 90.0f}, ui::callOn(ref, v.down),
               ui::kButtonDark, 48.0f);
    *v.text = &ui::label(scene, row, name + " Volume", "100%", {v.x + 140.0f, 0.0f}, {140.0f, 90.0f}, 38.0f,
                         ui::kTitle, true);
    ui::button(scene, row, name + " Up", "+", {v.x + 260.0f, 0.0f}, {90.0f, 90.0f}, ui::callOn(ref, v.up),
               ui::kButtonDark, 48.0f);
  }
  engine::Button& mute =
      ui::button(scene, row, "Mute", SoundOptions::muteLabel(false), {590.0f, 0.0f}, {420.0f, 90.0f},
                 ui::callOn(ref, &SoundOptions::toggleMute), ui::kButtonDark, 36.0f);
  // The button was made with the caption for `false`. SoundOptions gets the label inside it, so
  // that the caption can be changed later.
  sound.muteText = ui::buttonLabel(mute.gameObject());
}

/// The keys and pads screen: a row of tabs (the hero, the four battle places, the four
/// pads), one row per action with its two keys, a line for what the screen has to say,
/// "Reset to defaults" and "Back".
GameObject& buildControlsPanel(engine::Scene& scene, GameObject& canvas) {
  GameObject& root = ui::dimmedRoot(scene, canvas, "Controls Panel");
  GameObject& box = ui::box(scene, root, "Box", {0.0f, 0.0f}, {1200.0f, 690.0f}, "Controls");
  auto& panel = root.addComponent<ControlsPanel>();
  engine::ComponentRef<ControlsPanel> ref(&panel);
  // The left edge of the next tab. One tab of 150, four of 130 and four of 100, with eight gaps of
  // 8 between them, make 1134 units, so starting at half of that, -567, centres the row. Other
  // widths or another number of tabs need a new start.
  float left = -567.0f;
  for (int t = 0; t < ControlsPanel::kTabCount; ++t) {
    const std::string name = ControlsPanel::tabName(t);
    const float width =
        t == ControlsPanel::kHeroTab ? 150.0f : (t < ControlsPanel::kFirstPadTab ? 130.0f : 100.0f);
    // Buttons are placed by their centre, so half the width is added. The first tab, 150 wide, is
    // centred at -492 and the next one starts at -409.
    const float x = left + width / 2.0f;
    left += width + 8.0f;
    // `t` is captured by value: the loop variable has moved on, and is gone, by the time a tab is
    // clicked.
    engine::Button& tab = ui::button(
        scene, box, "Tab " + name, name, {x, 250.0f}, {width, 48.0f},
        [ref, t] {
          if (auto* p = ref.get()) p->showTab(t);
        },
        ui::kButtonDark, 24.0f);
    panel.tabs[static_cast<std::size_t>(t)] = &tab.gameObject();
  }
  panel.subtitle =
      &ui::label(scene, box, "Subtitle", "", {0.0f, 200.0f}, {1100.0f, 36.0f}, 24.0f, ui::kTitle);
  // Rows are 46 high and 54 apart, from 145 downwards. The seventh is centred at -179 and ends at
  // -202, just above the message line, whose top is at -212. An eighth would run into the message,
  // so more actions need a tighter step or a taller box.
  for (int a = 0; a < kControlActionCount; ++a) {
    // The cast relies on the actions being numbered from 0 without gaps.
    const auto action = static_cast<ControlAction>(a);
    const float y = 145.0f - 54.0f * static_cast<float>(a);
    ui::label(scene, box, std::string(actionName(action)) + " Title", actionName(action), {-440.0f, y},
              {200.0f, 46.0f}, 28.0f, ui::kText, true);
    for (int s = 0; s < 2; ++s) {
      // Object names count the two keys from 1, while `slot.slot` and the array index count from
      // 0: the name ending in "2" is slot 1.
      const std::string name = std::string(actionName(action)) + " " + std::to_string(s + 1);
      // The two columns span the tabs above them, so the keys step straight down into them.
      GameObject& o =
          ui::uiObject(scene, name, box, {-165.0f + 350.0f * static_cast<float>(s), y}, {330.0f, 46.0f});
      ui::image(o, ui::kButtonDark);
      auto& slot = o.addComponent<BindingSlot>();
      slot.action = action;
      slot.slot = s;
      slot.panel = ref;
      slot.colors.highlightedColor = {1.25f, 1.2f, 1.1f, 1.0f};
      slot.colors.selectedColor = {1.2f, 1.15f, 1.05f, 1.0f};
      engine::ComponentRef<BindingSlot> self(&slot);
      // A click hands the slot itself to the panel, which then knows the action and which of its
      // two keys is meant. Both references are looked up at the time of the click, and nothing
      // happens if either is gone.
      slot.onClick.addListener([ref, self] {
        auto* p = ref.get();
        auto* b = self.get();
        if (p && b) p->choose(*b);
      });
      ui::label(scene, o, "Text", "-", {0.0f, 0.0f}, {330.0f, 46.0f}, 26.0f, ui::kText, true);
      // The indices here must agree with the `action` and `slot` set above, since the panel can
      // reach a slot by either.
      panel.slots[static_cast<std::size_t>(a)][static_cast<std::size_t>(s)] = &slot;
    }
  }
  panel.message = &ui::label(scene, box, "Message", "", {0.0f, -232.0f}, {1140.0f, 40.0f}, 24.0f, ui::kText);
  ui::button(scene, box, "Reset", "Reset to defaults", {-170.0f, -290.0f}, {320.0f, 56.0f},
             ui::callOn(ref, &ControlsPanel::resetShown));
  ui::addWayBack(scene, root, box, {{170.0f, -290.0f}, {200.0f, 56.0f}},
                 ui::callOn(ref, &ControlsPanel::close));
  return root;
}

}  // namespace

// Two components share the work: Options on the root handles the panel and the way to other
// screens, and ControlType on the box handles the choice of steering. The layout editor and the
// keys screen are built here as well, but hang from the canvas beside this panel and not inside
// it.
GameObject& buildOptionsPanel(engine::Scene& scene, GameObject& canvas, engine::ObjectRef controls) {
  GameObject& root = ui::dimmedRoot(scene, canvas, "Options Panel");
  auto& options = root.addComponent<Options>();
  options.screenControls = controls;
  GameObject& layout = layoutSpace(scene, root, "Layout");
  GameObject& box = ui::box(scene, layout, "Box", {0.0f, 0.0f}, {1720.0f, 1000.0f}, "Options", 1.5f);
  ui::label(scene, box, "Control Title", "How the hero is steered", {0.0f, 345.0f}, {1200.0f, 50.0f}, 40.0f,
            ui::kText, true);

  auto& controlType = box.addComponent<ControlType>();
  // The choices sit at the check mark's three places.
  GameObject& choices = ui::uiObject(scene, "Choices", box, {-150.0f, 240.0f}, {0.0f, 0.0f});
  engine::ComponentRef<ControlType> type(&controlType);
  // The order counts, because the callback below tells the choices apart by index: 0 is the static
  // joystick, 1 the arrows, 2 the dynamic joystick. The x positions come from ControlType, so
  // buttons and check mark cannot drift apart.
  const std::array<std::pair<const char*, float>, 3> kinds{{{"Joystick", ControlType::kStaticX},
                                                            {"Arrows", ControlType::kButtonsX},
                                                            {"Dynamic joystick", ControlType::kDynamicX}}};
  for (std::size_t k = 0; k < kinds.size(); ++k) {
    const auto [text, x] = kinds[k];
    ui::button(
        scene, choices, text, text, {x, 0.0f}, {420.0f, 120.0f},
        [type, k] {
          // The component is looked up at each click and the click is dropped if it is gone.
          auto* t = type.get();
          if (!t) return;
          if (k == 0) t->clickStatic();
          if (k == 1) t->clickButtons();
          if (k == 2) t->clickDynamic();
        },
        ui::kButtonDark, 44.0f);
  }
  // The mark is a child of `choices` like the buttons, so the same x means the same column. The
  // buttons end 60 below their centre line and the mark starts at 77, which leaves a gap of 17. It
  // first stands under the dynamic joystick.
  GameObject& mark =
      ui::uiObject(scene, "Checkmark", choices, {ControlType::kDynamicX, -85.0f}, {420.0f, 16.0f});
  ui::image(mark, {0.35f, 0.85f, 0.35f, 1.0f}, "");
  controlType.checkmark = mark.getComponent<engine::UiPlacement>();

  GameObject& editor = buildLayoutEditor(scene, canvas);
  // Both components are given the same editor object: there is one layout editor, not one for
  // each.
  controlType.setPanel = &editor;
  options.setPanel = &editor;

  ui::button(scene, box, "Set Position", "Move the controls", {-330.0f, 65.0f}, {560.0f, 100.0f},
             ui::callOn(type, &ControlType::clickSetPosition), ui::kButton, 42.0f);
  ui::button(scene, box, "Reset", "Reset", {330.0f, 65.0f}, {560.0f, 100.0f},
             ui::callOn(type, &ControlType::clickResetPosition), ui::kButton, 42.0f);

  buildSoundRow(scene, box, {0.0f, -90.0f});

  GameObject& keys = buildControlsPanel(scene, canvas);
  options.controlsPanel = &keys;
  ui::button(scene, box, "Controls", "Controls: keys and pads", {0.0f, -235.0f}, {760.0f, 100.0f},
             ui::callOn(engine::ComponentRef<Options>(&options), &Options::clickControls), ui::kButton,
             42.0f);

  ui::addWayBack(scene, root, box, {{0.0f, -380.0f}, {320.0f, 90.0f}, "Back", ui::kButtonDark, 40.0f},
                 ui::callOn(engine::ComponentRef<Options>(&options), &Options::clickBack));
  return root;
}

// ---- level select
// ---------------------------------------------------------------------------

GameObject& buildLevelsPanel(engine::Scene& scene, GameObject& canvas, engine::ObjectRef controls) {
  GameObject& root = ui::dimmedRoot(scene, canvas, "Level Select");
  GameObject& box = ui::box(scene, root, "Box", {0.0f, 0.0f}, {1040.0f, 640.0f});
  // MenuLevels sits on the box, so it needs `panel` to reach the root, which is the object that
  // stands for the whole screen.
  auto& levels = box.addComponent<MenuLevels>();
  levels.screenControls = controls;
  levels.panel = &root;
  engine::ComponentRef<MenuLevels> ref(&levels);

  // The pages are all made at once and lie on exactly the same spot, so only one is meant to be
  // seen at a time.
  for (int stage = 1; stage <= content::kStageCount; ++stage) {
    GameObject& page =
        ui::uiObject(scene, "Stage " + std::to_string(stage), box, {0.0f, 20.0f}, {1000.0f, 520.0f});
    page.tag = "Grid";
    ui::label(scene, page, "Title", "Stage " + std::to_string(stage), {0.0f, 215.0f}, {800.0f, 60.0f}, 44.0f,
              ui::kTitle, true);
    // Stages count from 1 and the table from 0, so it needs at least kStageCount entries.
    const std::string mood(content::kStageMoods[static_cast<std::size_t>(stage - 1)]);
    ui::label(scene, page, "Mood", mood, {0.0f, 170.0f}, {800.0f, 36.0f}, 24.0f, {0.85f, 0.8f, 0.72f, 1.0f});
    // The stage's own floor under its level buttons.
    GameObject& ground = ui::uiObject(scene, "Ground", page, {0.0f, -28.0f}, {760.0f, 304.0f});
    // The floor is decoration and must not catch clicks.
    ui::image(ground, {1.0f, 1.0f, 1.0f, 1.0f}, "Sprites/Tiles/Stage" + std::to_string(stage) + "/Backdrop/0")
        .receivesPointer = false;
    for (int level = 1; level <= 8; ++level) {
      // Two rows of four. Level 6 gives column 1 and row 1, so its button is centred at (-90,
      // -110).
      const int col = (level - 1) % 4, row = (level - 1) / 4;
      const Vec2 at{-270.0f + 180.0f * static_cast<float>(col), 60.0f - 170.0f * static_cast<float>(row)};
      // The same text names the button's object and is what a click passes to ChangeScene, "Level
      // 2-6" for instance. Changing its form changes what ChangeScene receives.
      const std::string name = "Level " + std::to_string(stage) + "-" + std::to_string(level);
      GameObject& b = ui::uiObject(scene, name, page, at, {128.0f, 128.0f});
      // Picture and number both start in the locked colour. LevelButton gets hold of both at the
      // end of the loop.
      auto& img = ui::image(b, LevelButton::kLocked);
      img.preserveAspect = true;
      auto& button = b.addComponent<engine::Button>();
      button.colors.highlightedColor = {1.2f, 1.2f, 1.2f, 1.0f};
      button.colors.selectedColor = {1.15f, 1.15f, 1.15f, 1.0f};
      button.onClick.addListener([ref, name] {
        if (auto* l = ref.get()) l->ChangeScene(name);
      });
      GameObject& textBack = ui::uiObject(scene, "Number Back", b, {0.0f, -50.0f}, {110.0f, 38.0f});
      // The plate overlaps the lower part of the button, so it has to let clicks through to it.
      ui::image(textBack, {0.0f, 0.0f, 0.0f, 0.55f}).receivesPointer = false;
      auto& text = ui::label(scene, b, "Number", std::to_string(stage) + "-" + std::to_string(level),
                             {0.0f, -50.0f}, {128.0f, 38.0f}, 30.0f, LevelButton::kLocked, true);
      auto& lb = b.addComponent<LevelButton>();
      lb.image = &img;
      lb.text = &text;
    }
  }

  // Over the level buttons' ground only: the stage's title and mood stay readable.
  GameObject& glow = ui::uiObject(scene, "Glow", box, {0.0f, -8.0f}, {790.0f, 320.0f});
  // Starts fully transparent and lets clicks pass. In the box's units the floor is centred at 20 -
  // 28 = -8, like the glow, which is 15 wider on either side and 8 higher at top and bottom.
  ui::image(glow, {0.0f, 0.0f, 0.0f, 0.0f}).receivesPointer = false;
  levels.glow = &glow;
  // The label is a child of the glow, so it is shown and hidden along with it.
  levels.lockText = &ui::label(scene, glow, "Locked", "Reach this stage to play it", {0.0f, 0.0f},
                               {800.0f, 60.0f}, 36.0f, ui::kTitle, true);

  engine::Button& previous = ui::button(scene, box, "Previous", "<", {-470.0f, 20.0f}, {70.0f, 140.0f},
                                        ui::callOn(ref, &MenuLevels::previousStage), ui::kButton, 44.0f);
  engine::Button& next = ui::button(scene, box, "Next", ">", {470.0f, 20.0f}, {70.0f, 140.0f},
                                    ui::callOn(ref, &MenuLevels::nextStage), ui::kButton, 44.0f);
  // Level select paints these white or grey; their pictures keep the colour underneath.
  ui::paintable(previous);
  ui::paintable(next);
  levels.previous = &previous.gameObject();
  levels.next = &next.gameObject();
  const std::array<const char*, 3> difficulties{"Easy", "Normal", "Hard"};
  // Paired with the names above by index: both arrays must keep the same order, or a button would
  // end up in another difficulty's field.
  std::array<engine::ObjectRef*, 3> slots{&levels.easy, &levels.normal, &levels.hard};
  for (std::size_t k = 0; k < difficulties.size(); ++k) {
    const std::string name = difficulties[k];
    auto& b = ui::button(scene, box, name, name, {-190.0f + 190.0f * static_cast<float>(k), -265.0f},
                         {170.0f, 56.0f}, [ref, name] {
                           // The button's name doubles as the value passed to SetDifficulty, so
                           // the caption cannot be reworded on its own.
                           if (auto* l = ref.get()) l->SetDifficulty(name);
                         });
    ui::paintable(b);
    *slots[k] = &b.gameObject();
  }
  ui::addWayBack(scene, root, box, {{410.0f, -265.0f}, {150.0f, 56.0f}}, ui::callOn(ref, &MenuLevels::close));

  GameObject& curtain = ui::fullScreen(scene, "Curtain", box);
  // The curtain is opaque black from the start and is left to MenuLevels to handle. It takes no
  // pointer, so it cannot swallow clicks while it lies over the buttons.
  ui::image(curtain, {0.0f, 0.0f, 0.0f, 1.0f}).receivesPointer = false;
  levels.curtain = &curtain;
  return root;
}

// ---- quit
// -----------------------------------------------------------------------------------

GameObject& buildQuitPanel(engine::Scene& scene, GameObject& canvas, engine::ObjectRef controls) {
  GameObject& root = ui::dimmedRoot(scene, canvas, "Quit Panel");
  auto& quit = root.addComponent<QuitPopUp>();
  quit.screenControls = controls;
  engine::ComponentRef<QuitPopUp> ref(&quit);
  GameObject& box = ui::box(scene, root, "Box", {0.0f, 0.0f}, {560.0f, 300.0f}, QuitPopUp::kQuestion);
  ui::label(scene, box, "Saved", "Your progress is saved.", {0.0f, 25.0f}, {500.0f, 40.0f}, 24.0f, ui::kText);
  ui::button(scene, box, "Yes", "Yes", {-110.0f, -80.0f}, {180.0f, 64.0f}, ui::callOn(ref, &QuitPopUp::yes));
  // The keys start on "No": an Enter pressed once too often keeps playing. Escape, Left
  // and Enter quit; Escape twice keeps playing.
  engine::Button& no = ui::addWayBack(scene, root, box, {{110.0f, -80.0f}, {180.0f, 64.0f}, "No"},
                                      ui::callOn(ref, &QuitPopUp::no));
  // The result is used without a check, so the root must already have its PanelNavigator here.
  // Keep this line after the calls that build the panel.
  root.getComponent<PanelNavigator>()->firstSelected = &no.gameObject();
  return root;
}

}  // namespace game
