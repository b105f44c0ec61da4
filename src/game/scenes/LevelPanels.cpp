// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/scenes/LevelPanels.h"

#include "engine/animation/Animator.h"
#include "engine/app/AdCardView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiPlacement.h"
#include "game/menus/GamePausePopUp.h"
#include "game/menus/PanelNavigator.h"
#include "game/modes/CampaignStatistic.h"
#include "game/modes/SceneController.h"
#include "game/player/HeroKeys.h"
#include "game/ui/DynamicPopUpPanel.h"
#include "game/ui/GameSavePopUp.h"
#include "game/ui/ScreenKit.h"

namespace game::content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
// The screen pieces (nodes, images, labels, the bar) are the shared kit's.
using namespace screen;

// Warm town palette of the first stage's panels.
constexpr Color kBarColour{0.10f, 0.07f, 0.06f, 0.78f};
constexpr Color kPanelColour{0.20f, 0.13f, 0.10f, 0.96f};
constexpr Color kPanelEdge{0.62f, 0.38f, 0.22f, 1.0f};
constexpr Color kButtonColour{0.72f, 0.30f, 0.18f, 1.0f};
constexpr Color kOverlay{0.0f, 0.0f, 0.0f, 0.55f};
// Wide enough for the longest notice ("Soft Block Pass"), narrow enough for the gap in the
// statistics bar.
constexpr float kToastWidth = 260.0f;

// Filled by position: overlay, edge, box, button. All four are plain colours, so a swapped pair
// would still compile.
constexpr PanelColours kPanelColours{kOverlay, kPanelEdge, kPanelColour, kButtonColour};

// Shorthand for the panels of the scene controller, which all use the same button colour.
engine::Button& button(engine::Scene& scene, GameObject& parent, const std::string& name,
                       const std::string& text, Vec2 position, std::function<void()> onClick) {
  return addPanelButton(scene, parent, name, text, position, std::move(onClick), kButtonColour);
}

GameObject& modal(engine::Scene& scene, GameObject& parent, const std::string& name, Vec2 size,
                  const std::string& title) {
  return addPanelModal(scene, parent, name, size, title, kPanelColours);
}

}  // namespace

// The caption is a child stretched over the whole button, so it stays centred whatever the
// button's size. A button is 58 high and the panels here stack them 72 or more apart, which leaves
// at least 14 between two of them.
engine::Button& addPanelButton(engine::Scene& scene, GameObject& parent, const std::string& name,
                               const std::string& text, Vec2 position, std::function<void()> onClick,
                               Color colour) {
  GameObject& o = node(scene, name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {300.0f, 58.0f}, position);
  image(o, colour, "Sprites/UI/Button/Brick/Normal");
  auto& b = o.addComponent<engine::Button>();
  b.onClick.addListener(std::move(onClick));
  GameObject& t = scene.createObject("Text", &o);
  rectOf(t).stretchToParent();
  label(t, text, 28.0f, engine::TextAlignment::MiddleCenter, kText, true);
  return b;
}

// The block is anchored to the parent's bottom edge by its own centre, so y is the height of its
// middle, not of its foot. At font size 20 it is 4.5 * 20 = 90 high; with y = 58 it reaches from
// 13 to 103 above the edge.
GameObject& addHeroKeys(engine::Scene& scene, GameObject& parent, float y, float width, float fontSize,
                        bool narrow) {
  GameObject& keys =
      node(scene, "Keys", parent, {0.5f, 0.0f}, {0.5f, 0.5f}, {width, 4.5f * fontSize}, {0.0f, y});
  auto& text = label(keys, heroKeysText(false, narrow), fontSize, engine::TextAlignment::MiddleCenter,
                     Color{0.92f, 0.86f, 0.74f, 1.0f});
  // The keeper component gets the label and the same narrow flag the first text was made with, so
  // both must agree on the layout.
  auto& keeper = keys.addComponent<HeroKeysLabel>();
  keeper.text = &text;
  keeper.narrow = narrow;
  return keys;
}

// Nests a full-screen overlay, a frame, a box and a title. Callers reach the box with
// find("Frame/Box") and dereference the result unchecked, so these two object names are part of
// the contract. The returned root is the overlay, which is the object to switch on and off.
GameObject& addPanelModal(engine::Scene& scene, GameObject& parent, const std::string& name, Vec2 size,
                          const std::string& title, const PanelColours& colours) {
  GameObject& root = fullScreen(scene, name, parent);
  image(root, colours.overlay);
  // The frame is 8 larger than the box in each direction and both are centred, so a border 4 wide
  // shows on every side.
  GameObject& edge =
      node(scene, "Frame", root, {0.5f, 0.5f}, {0.5f, 0.5f}, size + Vec2{8.0f, 8.0f}, {0.0f, 0.0f});
  image(edge, colours.edge);
  GameObject& box = node(scene, "Box", edge, {0.5f, 0.5f}, {0.5f, 0.5f}, size, {0.0f, 0.0f});
  image(box, colours.box, "Sprites/UI/Panel/Stone");
  GameObject& heading =
      node(scene, "Title", box, {0.5f, 1.0f}, {0.5f, 1.0f}, {size.x - 40.0f, 64.0f}, {0.0f, -18.0f});
  label(heading, title, 40.0f, engine::TextAlignment::MiddleCenter, kTitle, true);
  // A panel starts hidden. Callers go on adding buttons and text to it while it is inactive, and
  // something else has to activate it.
  root.setActive(false);
  return root;
}

// The box grows with the number of choices, so the buttons never run into the keys along the
// bottom. Each choice's callback is copied into its button, so the vector may go away after the
// call; back becomes the action of the panel's navigator.
GameObject& addPausePanel(engine::Scene& scene, GameObject& parent, const PanelColours& colours,
                          const std::vector<PauseChoice>& choices, std::function<void()> back) {
  // Three choices give 220 + 216 = 436. The first button then sits at 218 - 115 = 103, the others
  // at 31 and -41. The last one ends 148 above the box's bottom edge whatever the count, and the
  // keys reach up to 103, so 45 stays free.
  const float height = 220.0f + 72.0f * static_cast<float>(choices.size());
  GameObject& pause = addPanelModal(scene, parent, "Pause", {560.0f, height}, "PAUSED", colours);
  GameObject& box = *pause.find("Frame/Box");
  // The buttons from under the title down, the keys along the bottom.
  float y = height / 2.0f - 115.0f;
  for (const PauseChoice& c : choices) {
    addPanelButton(scene, box, c.name, c.text, {0.0f, y}, c.onClick, colours.button);
    y -= 72.0f;
  }
  addHeroKeys(scene, box, 58.0f, 520.0f, 20.0f, true);
  addPanelNavigator(pause, std::move(back));
  return pause;
}

// Hands the ad card a complete style in the panels' colours and pictures. The sprites are fetched
// during this call, and registerContent() registers the art before it gets here.
void useLevelLookForAdCards() {
  engine::app::AdCardStyle look;
  look.dim = kOverlay;
  // Changes the copy only: the card dims the level more strongly than the panels do, 0.7 against
  // 0.55.
  look.dim.a = 0.7f;
  look.edgeColour = kPanelEdge;
  look.edge = 4.0f;
  look.panelColour = kPanelColour;
  look.panelPicture = sprite("Sprites/UI/Panel/Stone");
  look.titleColour = kTitle;
  look.textColour = kText;
  look.timeColour = kTitle;
  look.buttonColour = kButtonColour;
  look.buttonPicture = sprite("Sprites/UI/Button/Brick/Normal");
  look.buttonTextColour = kText;
  // The card's one button wears the frame the panels' keys move: Escape presses it.
  look.buttonFrameColour = kTitle;
  look.titleSize = 40.0f;
  look.textSize = 26.0f;
  look.buttonTextSize = 26.0f;
  engine::app::setAdCardStyle(std::move(look));
}

// Builds the toast as a template, outside any scene, which is why its children are made by hand
// and not with the scene-based node() helper. It must run before createSidePopUpPanel(), which
// loads the template by the same key.
void registerPanelTemplates() {
  useLevelLookForAdCards();
  GameObject& toast = engine::Resources::createTemplate(kToastTemplate, "Side PopUp");
  auto& r = rectOf(toast);
  // Anchors and pivot all lie in the top right corner, so the toast is placed by that corner and
  // its width extends to the left.
  r.anchorMin = {1.0f, 1.0f};
  r.anchorMax = {1.0f, 1.0f};
  r.pivot = {1.0f, 1.0f};
  r.sizeDelta = {kToastWidth, 56.0f};
  image(toast, kPanelColour);
  auto& animator = toast.addComponent<engine::Animator>(GameSavePopUp::controller());
  // Unscaled time keeps the toast's animation running when game time is slowed or stopped.
  animator.unscaledTime = true;
  auto& popUp = toast.addComponent<GameSavePopUp>();
  (void)popUp;

  auto icon = std::make_shared<GameObject>("Image");
  {
    // A square of 40 in a toast 56 high, centred vertically, leaves 8 above and below; it starts
    // 10 from the left edge.
    auto& ir = icon->addComponent<engine::UiPlacement>();
    ir.anchorMin = {0.0f, 0.5f};
    ir.anchorMax = {0.0f, 0.5f};
    ir.pivot = {0.0f, 0.5f};
    ir.sizeDelta = {40.0f, 40.0f};
    ir.setAnchoredPosition({10.0f, 0.0f});
    auto& ii = icon->addComponent<engine::UiImage>();
    ii.preserveAspect = true;
  }
  icon->setParent(&toast, false);
  auto text = std::make_shared<GameObject>("Text");
  {
    auto& tr = text->addComponent<engine::UiPlacement>();
    // The text spans the whole toast, icon included, so it is centred on the toast and not on the
    // space beside the icon.
    tr.stretchToParent();
    auto& l = text->addComponent<engine::Label>();
    l.fontSize = 24.0f;
    l.bold = true;
    l.color = kText;
    l.alignment = engine::TextAlignment::MiddleCenter;
  }
  text->setParent(&toast, false);
}

// Slots, looks and returned pointers are matched by index alone: lives, clock, score, best score.
// A caller that changes the order of its slots would put an entry in another one's place without
// any error.
ScoreEntries addScoreEntries(engine::Scene& scene, GameObject& bar,
                             const std::array<ScoreBarSlot, 4>& slots) {
  struct Look {
    const char* name;
    const char* icon;
    const char* caption;
  };
  static constexpr std::array<Look, 4> kLooks{{{"Live", "Sprites/UI/Heart", ""},
                                               {"Clock", "Sprites/UI/Clock", ""},
                                               {"Score", "", "SCORE"},
                                               {"Best Score", "Sprites/UI/Star", "BEST"}}};
  std::array<GameObject*, 4> texts{};
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const ScoreBarSlot& at = slots[i];
    // The side serves as both anchor and pivot, so x is measured from that side to the entry's
    // nearest edge. In the campaign bar the score slot (-360, 180 wide) covers 360 to 540 from the
    // right and the best score (-160, 180 wide) 160 to 340, which leaves 20 between them.
    GameObject& entry = statEntry(scene, kLooks[i].name, bar, at.side, at.side, {at.x, 0.0f}, at.width,
                                  kLooks[i].icon, kLooks[i].caption, at.value);
    // Only the value's text object is kept; the icon and caption stay as they were built.
    texts[i] = entry.findChild("Text");
  }
  return {texts[0], texts[1], texts[2], texts[3]};
}

// Copies the four pointers into the panel. The text objects remain children of the bar, so the
// panel must not be used after the bar is gone.
void ScoreEntries::wireInto(CampaignStatistic& panel) const {
  panel.live = live;
  panel.clock = clock;
  panel.score = score;
  panel.bestScore = bestScore;
}

// The entries come first because the statistic component is wired with pointers to their texts.
// The component sits on the root, not on the bar, and the root is what the caller gets.
GameObject& createCampaignStatistic(engine::Scene& scene) {
  auto [root, bar] = statisticBar(scene, kBarColour);
  const ScoreEntries entries = addScoreEntries(scene, bar,
                                               {{{{0.0f, 0.5f}, 150.0f, 130.0f, "0"},
                                                 {{0.5f, 0.5f}, 0.0f, 170.0f, "0"},
                                                 {{1.0f, 0.5f}, -360.0f, 180.0f, "0"},
                                                 {{1.0f, 0.5f}, -160.0f, 180.0f, "0"}}});
  entries.wireInto(root.addComponent<CampaignStatistic>());
  return root;
}

engine::Canvas& createControllerCanvas(engine::Scene& scene, const std::string& name) {
  engine::Canvas& canvas = engine::Canvas::create(scene, name);
  // Above the side pop-ups' canvas, which has order 90, so an open panel covers the toasts.
  canvas.sortingOrder = 100;
  return canvas;
}

// Returns the "Text" layer, not the backdrop: the two are siblings under the root, and the caller
// puts the card's contents into the former.
GameObject& addControllerCard(engine::Scene& scene, GameObject& root, Color backdrop) {
  GameObject& background = fullScreen(scene, "Background", root);
  image(background, backdrop);
  return fullScreen(scene, "Text", root);
}

GameObject& addCurtain(engine::Scene& scene, GameObject& root) {
  GameObject& curtain = fullScreen(scene, "Curtain", root);
  // The curtain fills the screen, so it must let the pointer through; otherwise it could swallow
  // presses meant for the controls under it.
  image(curtain, Color{0.0f, 0.0f, 0.0f, 1.0f}).receivesPointer = false;
  return curtain;
}

// The position is the offset of the panel's top left corner from the canvas's top left corner, so
// a positive x moves it right and a negative y moves it down.
GameObject& createSidePopUpPanel(engine::Scene& scene, Vec2 at) {
  engine::Canvas& canvas = engine::Canvas::create(scene, "Side PopUp Canvas");
  // Under the scene controller's panels (pause, shop, extra life), over the level and its bar.
  canvas.sortingOrder = 90;
  // The first toast (in a level, its password as play starts) sits in a gap of the
  // statistics bar (between the campaign's lives and clock), where it hides nothing of the
  // maze and no counter; it comes down into its place, never across the bar.
  GameObject& panel = node(scene, "Side PopUp Panel", canvas.gameObject(), {0.0f, 1.0f}, {0.0f, 1.0f},
                           {kToastWidth, 420.0f}, at);
  auto& popUps = panel.addComponent<DynamicPopUpPanel>();
  // Needs registerPanelTemplates() to have run, and to have run again after the resources were
  // cleared.
  popUps.dynamicPopUp = engine::Resources::load(kToastTemplate);
  return panel;
}

// Builds the card, curtain and three hidden panels under one canvas, then hands the panels to the
// controller at the end. The controller is created first because the button callbacks need a
// reference to it, so its panel fields are not yet filled while the rest is being built. Both
// pointer arguments may be null.
GameObject& createSceneController(engine::Scene& scene, GameObject* sidePopUpPanel,
                                  GameObject* screenControls) {
  engine::Canvas& canvas = createControllerCanvas(scene, "Scene Controller");
  GameObject& root = canvas.gameObject();
  auto& controller = root.addComponent<SceneController>();
  // Callbacks hold this reference and not a plain pointer. They ask for the component on each
  // press and do nothing when get() returns null.
  engine::ComponentRef<SceneController> ref(&controller);

  // The intro card: a dark town-night backdrop with the stage and level numbers.
  GameObject& text = addControllerCard(scene, root, Color{0.09f, 0.06f, 0.08f, 1.0f});
  // The row is 640 wide with its columns at a quarter and three quarters, so the centres lie at
  // 160 and 480. Captions take the top 60 and numbers the bottom 150 of its 220, leaving 10
  // between.
  GameObject& stageRow =
      node(scene, "Stage", text, {0.5f, 0.5f}, {0.5f, 0.5f}, {640.0f, 220.0f}, {0.0f, 20.0f});
  GameObject& stageCaption =
      node(scene, "Stage Caption", stageRow, {0.25f, 1.0f}, {0.5f, 1.0f}, {300.0f, 60.0f}, {0.0f, 0.0f});
  label(stageCaption, "STAGE", 44.0f, engine::TextAlignment::MiddleCenter, kTitle, true);
  GameObject& levelCaption =
      node(scene, "Level Caption", stageRow, {0.75f, 1.0f}, {0.5f, 1.0f}, {300.0f, 60.0f}, {0.0f, 0.0f});
  label(levelCaption, "LEVEL", 44.0f, engine::TextAlignment::MiddleCenter, kTitle, true);
  // The names "stage" and "level" differ from the row "Stage" only in case, so keep the spelling
  // exact.
  GameObject& stage =
      node(scene, "stage", stageRow, {0.25f, 0.0f}, {0.5f, 0.0f}, {300.0f, 150.0f}, {0.0f, 0.0f});
  label(stage, "1", 140.0f, engine::TextAlignment::MiddleCenter, kText, true);
  GameObject& level =
      node(scene, "level", stageRow, {0.75f, 0.0f}, {0.5f, 0.0f}, {300.0f, 150.0f}, {0.0f, 0.0f});
  label(level, "1", 140.0f, engine::TextAlignment::MiddleCenter, kText, true);
  GameObject& dash = node(scene, "Dash", stageRow, {0.5f, 0.0f}, {0.5f, 0.0f}, {80.0f, 150.0f}, {0.0f, 0.0f});
  label(dash, "-", 120.0f, engine::TextAlignment::MiddleCenter, kPanelEdge, true);
  GameObject& hint = node(scene, "Hint", text, {0.5f, 0.0f}, {0.5f, 0.0f}, {900.0f, 40.0f}, {0.0f, 90.0f});
  label(hint, SceneController::kIntroHint, 24.0f, engine::TextAlignment::MiddleCenter,
        Color{0.85f, 0.78f, 0.70f, 1.0f});
  // The keys, on the first card after the menu (the session's showKeysOnCard).
  addHeroKeys(scene, text, 40.0f, 1100.0f, 24.0f, false);
  // Shown by the scene controller on a boss level.
  GameObject& boss = node(scene, "Boss", text, {0.5f, 0.5f}, {0.5f, 0.5f}, {640.0f, 70.0f}, {0.0f, -150.0f});
  label(boss, SceneController::kBossCaption, 52.0f, engine::TextAlignment::MiddleCenter,
        Color{1.0f, 0.35f, 0.25f, 1.0f}, true);
  boss.setActive(false);

  addCurtain(scene, root);

  // Pause, with the keys under its buttons.
  GameObject& pause = modal(scene, root, "Pause", {560.0f, 470.0f}, "PAUSED");
  auto& pausePopUp = pause.addComponent<GamePausePopUp>();
  // The pop-up gets a plain pointer to the controller; both live under the same canvas root.
  pausePopUp.SceneController = &controller;
  engine::ComponentRef<GamePausePopUp> pauseRef(&pausePopUp);
  GameObject& pauseBox = *pause.find("Frame/Box");
  button(scene, pauseBox, "Continue", "CONTINUE", {0.0f, 85.0f}, [pauseRef] {
    if (auto* p = pauseRef.get()) p->Continue();
  });
  button(scene, pauseBox, "Shop", "SHOP", {0.0f, 13.0f}, [pauseRef] {
    if (auto* p = pauseRef.get()) p->Shop();
  });
  button(scene, pauseBox, "Menu", "MENU", {0.0f, -59.0f}, [pauseRef] {
    if (auto* p = pauseRef.get()) p->BackToMenu();
  });
  addHeroKeys(scene, pauseBox, 58.0f, 520.0f, 20.0f, true);
  // Escape (or the pad's B / Back) in the pause pop-up continues.
  addPanelNavigator(pause, [pauseRef] {
    // Runs the same action as the CONTINUE button, so both ways out of the pause behave alike.
    if (auto* p = pauseRef.get()) p->Continue();
  });

  // The extra life after the last one.
  GameObject& extra = modal(scene, root, "Extra Life", {620.0f, 420.0f}, "NO LIVES LEFT");
  GameObject& extraBox = *extra.find("Frame/Box");
  GameObject& offer =
      node(scene, "Offer", extraBox, {0.5f, 1.0f}, {0.5f, 1.0f}, {560.0f, 70.0f}, {0.0f, -90.0f});
  // The sentence is too long for one line of the box, so it has to wrap; the 70 high area leaves
  // room for a second line.
  label(offer, "Watch an advertisement to the end and play this level again with one life.", 24.0f,
        engine::TextAlignment::MiddleCenter)
      .wordWrap = true;
  GameObject& error =
      node(scene, "error", extraBox, {0.5f, 1.0f}, {0.5f, 1.0f}, {560.0f, 40.0f}, {0.0f, -166.0f});
  // Despite the object's name, the line starts out with the loading text.
  label(error, SceneController::kAdLoadingText, 24.0f, engine::TextAlignment::MiddleCenter, kTitle);
  button(scene, extraBox, "Watch", "WATCH AD", {0.0f, -40.0f}, [ref] {
    if (auto* c = ref.get()) c->watchAD();
  });
  button(scene, extraBox, "Menu", "MENU", {0.0f, -120.0f}, [ref] {
    if (auto* c = ref.get()) c->BackToMenu();
  });
  // Going back here means leaving for the menu, as there is no play to return to without a life.
  addPanelNavigator(extra, [ref] {
    if (auto* c = ref.get()) c->BackToMenu();
  });

  // The other device went away.
  GameObject& closed = modal(scene, root, "Connection Closed", {560.0f, 300.0f}, "CONNECTION CLOSED");
  GameObject& closedBox = *closed.find("Frame/Box");
  GameObject& closedText =
      node(scene, "Message", closedBox, {0.5f, 1.0f}, {0.5f, 1.0f}, {500.0f, 60.0f}, {0.0f, -90.0f});
  label(closedText, "The other player has left the game.", 26.0f, engine::TextAlignment::MiddleCenter);
  button(scene, closedBox, "Menu", "MENU", {0.0f, -80.0f}, [ref] {
    if (auto* c = ref.get()) c->BackToMenu();
  });
  addPanelNavigator(closed, [ref] {
    if (auto* c = ref.get()) c->BackToMenu();
  });

  // The controller receives the overlay roots, so activating one shows the whole panel with its
  // frame and buttons.
  controller.extraLifeAD = &extra;
  controller.panelConnectionClosed = &closed;
  controller.pauseGamePanel = &pause;
  controller.canvas = &canvas;
  // Without a side panel the controller's field keeps its own initial value. The controller is
  // given the component, while the argument is the object that carries it.
  if (sidePopUpPanel) controller._dynamicPopUpPanel = sidePopUpPanel->getComponent<DynamicPopUpPanel>();
  if (screenControls) controller.screenControls = screenControls;
  return root;
}

}  // namespace game::content
