// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/menus/MainMenu.h"

#include <algorithm>

#include "engine/ads/Advertising.h"
#include "engine/animation/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/physics/Body.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "game/menus/MenuButton.h"
#include "game/menus/MenuDetonaut.h"
#include "game/persistence/LevelProgress.h"
#include "game/persistence/Save.h"
#include "game/persistence/Session.h"
#include "game/player/ScreenController.h"
#include "game/streams/ClientStateStream.h"
#include "game/ui/NavInput.h"

namespace game {

namespace {

// Width of a label's text in world units: the menu's font runs at about 0.6 of
// its line height per character.
constexpr float kLabelLineHeight = 0.56f;
constexpr float kCharWidth = 0.6f;

// An estimate from the number of bytes, not a measurement. "Quit" gives 4 × 0.56 × 0.6 = 1.344,
// and the callers add 0.5 as a margin, so the button becomes 1.844 wide.
float preferredWidth(const std::string& text) {
  return static_cast<float>(text.size()) * kLabelLineHeight * kCharWidth;
}

engine::Animator* animatorOf(const engine::ObjectRef& ref) {
  auto* o = ref.alive();
  return o ? o->getComponent<engine::Animator>() : nullptr;
}

// Does nothing when the object is gone, has no animator or lacks the flag, so callers can pass
// stale rows without checking them first.
void setFlag(const engine::ObjectRef& ref, const char* flag, bool value) {
  if (auto* a = animatorOf(ref); a && a->hasParameter(flag)) a->setBool(flag, value);
}

}  // namespace

// The ready count and the explosion flag live in a service of the active scene, where the menu and
// its heroes share them. It is looked up on each call, so no reference to an earlier scene's
// service is kept.
MainMenu::MenuHeroes& MainMenu::menuHeroes() {
  return engine::SceneManager::activeScene().service<MenuHeroes>();
}

void MainMenu::panelOpening() {
  // Both heroes keep their own count of readiness, so nothing to restore here;
  // the pressed button goes back to its plain look and no transition plays.
  if (actualButton >= 0 && actualButton < static_cast<std::int32_t>(buttons.size()))
    setFlag(buttons[static_cast<std::size_t>(actualButton)], "isSelected", false);
  // goToNextMenu tests this once the chosen action has returned and then sets it to true again, so
  // the transition is dropped for that one press.
  canPlayAnim = false;
}

// ---- operations
// ------------------------------------------------------------------------------

void MainMenu::SetActiveToScreenController(bool value) {
  if (auto* controls = screenControls.get()) controls->setActive(value);
}

// Replaces whatever is on display with the rows now in `menu`, so that list must be filled first.
// It also ends a transition: isMenuChanged lets choices through again and the explosion timer goes
// back to -1, meaning not running.
void MainMenu::CreateMenu() {
  isMenuChanged = true;
  sinceExplosion_ = -1.0f;
  engine::Scene* s = scene();
  if (!s) return;
  // Walks a copy of the child list, because destroying children may change the original during the
  // loop.
  for (auto& child : std::vector(gameObject().children())) s->destroy(*child);
  i = 0.0f;
  buttons.clear();
  buttonActions.clear();
  for (const MenuRow& row : menu) {
    const float y = startPos.y - i;
    // A button row without an action falls through to the last branch and is drawn as plain text.
    // Rows of any kind still use up one row step, even when their template is missing.
    if (row.kind == MenuRowKind::Button && row.action) {
      if (auto* t = buttonTemplate.get()) {
        engine::GameObject& b = s->instantiate(*t, &gameObject());
        b.transform().setLocalPosition({0.5f, y});
        b.name = "Menu Buttons : " + std::string(menuActionName(*row.action));
        if (auto* mb = b.getComponent<MenuButton>()) {
          if (auto* l = mb->label.get()) l->text = row.label;
          for (auto* l : b.getComponentsInChildren<engine::Label>(true)) l->text = row.label;
          mb->setWidth(preferredWidth(row.label) + 0.5f);
        }
        // Buttons and actions are added in pairs; GoToSelectedMenu relies on the same index
        // meaning the same row in both lists.
        buttons.emplace_back(&b);
        buttonActions.push_back(*row.action);
      }
    } else if (row.kind == MenuRowKind::Separator) {
      if (auto* t = separatorTemplate.get()) {
        engine::GameObject& sep = s->instantiate(*t, &gameObject());
        sep.transform().setLocalPosition({startPos.x, y});
      }
    } else if (auto* t = textTemplate.get()) {
      engine::GameObject& text = s->instantiate(*t, &gameObject());
      text.transform().setLocalPosition({4.0f, y + 0.5f});
      for (auto* l : text.getComponentsInChildren<engine::Label>(true)) l->text = row.label;
    }
    i += kRowStep;
  }
  actualButton = 0;
  HoverButton();
  engine::Trace::event("menu_screen", {{"screen", screen}});
}

// Starts the breaking animation and leaves the objects in place. Only the first button is tested:
// when it is gone, the old screen counts as broken and the next one is built, unless that has
// already happened.
void MainMenu::DestroyButtons() {
  if (buttons.empty() || !buttons.front().alive()) {
    // Nothing left to break: build the next screen straight away.
    if (!isMenuChanged) CreateMenu();
    return;
  }
  for (auto& b : buttons) setFlag(b, "isDestroyed", true);
}

void MainMenu::destroyButtonsOf(engine::GameObject* mainMenu) {
  if (!mainMenu) return;
  // Once the new screen stands, a late call is ignored; otherwise it would break the fresh
  // buttons.
  if (auto* m = mainMenu->getComponent<MainMenu>(); m && !m->isMenuChanged) m->DestroyButtons();
}

void MainMenu::HoverButton() {
  // All flags are cleared before one is set, so at most one row looks hovered, and none does if
  // actualButton is out of range.
  for (auto& b : buttons) setFlag(b, "isHovered", false);
  if (actualButton >= 0 && actualButton < static_cast<std::int32_t>(buttons.size()))
    setFlag(buttons[static_cast<std::size_t>(actualButton)], "isHovered", true);
  showPlaces();
}

void MainMenu::SelectButton(engine::GameObject& button) {
  setFlag(engine::ObjectRef(button), "isSelected", true);
}

void MainMenu::GoToSelectedMenu(engine::GameObject& button) {
  std::size_t k = 0;
  while (k < buttons.size() && buttons[k].get() != &button) ++k;
  // For an unknown button the search stops at buttons.size(), which equals the number of actions,
  // so this check covers that case too.
  if (k >= buttonActions.size()) return;
  // Recorded before runAction, so the action can read which label was pressed.
  pressedLabel.clear();
  if (auto* mb = button.getComponent<MenuButton>())
    if (auto* l = mb->label.get()) pressedLabel = l->text;
  runAction(buttonActions[k]);
}

void MainMenu::goToNextMenu() {
  if (buttons.empty()) return;
  actualButton = std::clamp<std::int32_t>(actualButton, 0, static_cast<std::int32_t>(buttons.size()) - 1);
  engine::GameObject* button = buttons[static_cast<std::size_t>(actualButton)].alive();
  if (!button) return;
  // Counted before the action runs, since the action may fill `menu` with the next screen, while
  // the heroes have to deal with the rows still on display.
  menuElements = static_cast<std::int32_t>(menu.size());
  SelectButton(*button);
  GoToSelectedMenu(*button);
  // An action that opened a panel has cleared canPlayAnim through panelOpening, and the current
  // screen then stays.
  if (canPlayAnim) PlayAnimation();
  canPlayAnim = true;
}

void MainMenu::PlayAnimation() {
  // The press that chose the row does not also skip its transition.
  transitionFrame_ = engine::Time::frameCount();
  if (auto* box = placesBox.get()) box->setActive(false);
  isAnimationPlayed = true;
  // From here until CreateMenu the old screen is on its way out. Together with isAnimationPlayed
  // this marks two phases: both hold during the walk, and just this one while the buttons break.
  isMenuChanged = false;
  sinceExplosion_ = -1.0f;
  for (auto* hero : heroes()) hero->DestroyMenu(menuElements);
}

// The one gate for a choice, whether it comes from the bomb button, the keys or the pointer.
// Highlighting is not held back by it.
bool MainMenu::canSelect() const {
  return menuHeroes().readyDetonauts == 2 && !isAnimationPlayed && isMenuChanged && !isPanelOpen();
}

void MainMenu::moveHighlight(int step) {
  const std::int32_t next = actualButton + step;
  // The highlight stops at both ends and does not wrap: a step down on the last row changes
  // nothing.
  if (next < 0 || next >= static_cast<std::int32_t>(buttons.size())) return;
  actualButton = next;
  HoverButton();
}

// ---- heroes
// ----------------------------------------------------------------------------------

std::vector<MenuDetonaut*> MainMenu::heroes() const {
  // Holds none, one or two heroes, as a dead reference or a missing component is left out. Don't
  // index it by colour.
  std::vector<MenuDetonaut*> out;
  for (const engine::ObjectRef* ref : {&whiteDetonaut, &blackDetonaut})
    if (auto* o = ref->alive())
      if (auto* h = o->getComponent<MenuDetonaut>()) out.push_back(h);
  return out;
}

engine::GameObject* MainMenu::createHero(bool black, bool first) {
  engine::GameObject* t = (black ? blackDetonautTemplate : whiteDetonautTemplate).get();
  engine::Scene* s = scene();
  if (!t || !s) return nullptr;
  // Heroes become siblings of the rows, not children of the menu; otherwise CreateMenu, which
  // destroys the menu's children, would remove them with each screen.
  engine::GameObject* parent = gameObject().parent();
  engine::GameObject& hero = s->instantiate(*t, parent);
  hero.transform().setLocalPosition(black ? blackSpawn : whiteSpawn);
  if (auto* h = hero.getComponent<MenuDetonaut>()) {
    // True for the pair made in start, false for replacements.
    h->firstTime = first;
    h->stage_int = stage_int;
    h->mainMenu = &gameObject();
  }
  (black ? blackDetonaut : whiteDetonaut) = &hero;
  return &hero;
}

void MainMenu::keepHeroesAlive() {
  if (!whiteDetonaut.alive() && whiteDetonautTemplate.get()) {
    menuHeroes().menuExplosion = false;
    createHero(false, false);
  }
  if (!blackDetonaut.alive() && blackDetonautTemplate.get()) {
    menuHeroes().menuExplosion = false;
    createHero(true, false);
  }
}

// ---- life
// ------------------------------------------------------------------------------------

void MainMenu::chooseStage() {
  listOfTileMap.clear();
  if (auto* maps = tilemaps.get())
    for (auto& child : maps->children()) listOfTileMap.emplace_back(child.get());
  const std::string played = Save::getSave(kSingleRecord).playedLevel;
  // An empty record counts as "Stage 1-1", and text that does not parse gives the default level
  // number.
  stage_int =
      LevelProgress::parse(played.empty() ? std::string("Stage 1-1") : played).value_or(LevelNumber{}).stage;
  for (auto& map : listOfTileMap)
    if (auto* o = map.get()) o->setActive(false);
  // Stages count from 1 and maps from 0, so stage 3 shows map 2. Stage 0 would wrap to a huge
  // index and show no map, as does a stage beyond the list.
  const auto shownMap = static_cast<std::size_t>(stage_int - 1);
  if (shownMap < listOfTileMap.size())
    if (auto* o = listOfTileMap[shownMap].get()) o->setActive(true);
  // The template itself is changed, so buttons copied from it later carry the stage's style. This
  // has to come before CreateMenu.
  if (auto* t = buttonTemplate.get())
    if (auto* mb = t->getComponent<MenuButton>()) mb->kind = blockStyleForStage(stage_int);
}

void MainMenu::start() {
  ClientStateStream::clearMap();
  ClientStateStream::clearEnemyList();
  if (!engine::ads::Advertising::isInitialized()) engine::ads::Advertising::initialize();
  // Cleared before the heroes exist, so that a count left from before is not added to theirs.
  menuHeroes().readyDetonauts = 0;
  menuHeroes().menuExplosion = false;
  // Goes first because createHero copies stage_int into the heroes and CreateMenu copies the
  // button template, both set here.
  chooseStage();
  createHero(false, true);
  createHero(true, true);
  SetMainMenu();
  CreateMenu();
  *bombSubscription_ = ScreenController::getJoystickController()
                           .bomb.asObservable()
                           .filter([this](const std::int32_t&) { return !isAnimationPlayed; })
                           .subscribe([this](const std::int32_t&) {
                             if (canSelect()) goToNextMenu();
                           });
  Session::get().points = 0;
  Session::get().bestPoints = 0;
}

void MainMenu::onDestroy() {
  // The callback holds `this`, so it must be cut off before the menu goes; a later bomb press
  // would otherwise reach a destroyed object.
  bombSubscription_->dispose();
  menuHeroes().readyDetonauts = 0;
  menuHeroes().menuExplosion = false;
}

void MainMenu::navigate() {
  const MenuNavigator::Keys keys =
      navigator.readKeys(ScreenController::getJoystickController().getVertical());
  // The step is applied before the choice, so when both arrive in one frame the newly highlighted
  // row is chosen.
  if (keys.step != 0) moveHighlight(keys.step);
  if (keys.choose && canSelect()) {
    goToNextMenu();
    return;
  }
  if (keys.back && canSelect()) goBack();
}

// Going back is the same as choosing the row labelled exactly "Back", with its action and
// transition. Renaming that row would cut off the back key. The top screen has no such row and
// offers the quit panel instead.
void MainMenu::goBack() {
  for (std::size_t k = 0; k < buttons.size(); ++k) {
    auto* b = buttons[k].alive();
    auto* mb = b ? b->getComponent<MenuButton>() : nullptr;
    auto* l = mb ? mb->label.get() : nullptr;
    if (!l || l->text != "Back") continue;
    actualButton = static_cast<std::int32_t>(k);
    HoverButton();
    goToNextMenu();
    return;
  }
  if (screen == "SetMainMenu") openPanel(quit, "Quit", "Quitting is not built yet");
}

void MainMenu::pointAtRows() {
  engine::Camera* camera = engine::Camera::main(scene());
  if (!camera) return;
  // One area per button, in the same order, so that the row the navigator reports can be used
  // directly as actualButton.
  std::vector<MenuRowArea> rows;
  rows.reserve(buttons.size());
  for (auto& ref : buttons) {
    auto* b = ref.alive();
    auto* mb = b ? b->getComponent<MenuButton>() : nullptr;
    // A row being destroyed keeps its place in the list but can no longer be pointed at.
    rows.push_back(mb ? MenuRowArea{b->transform().position(), mb->width} : MenuRowArea{{}, 0.0f});
  }
  // Over a control or a panel the pointer is theirs; the touch layer itself spans the
  // whole screen and does not count.
  const auto overOtherUi = [this](engine::Vec2 at) {
    engine::GameObject* over = engine::EventSystem::current().raycast(at);
    return over && over != screenControls.get();
  };
  const MenuNavigator::Pointer p = navigator.readPointer(rows, *camera, overOtherUi);
  if (p.row < 0) return;
  // Hovering is redone just when the row changes, so a resting pointer does not restart it every
  // frame.
  if (p.row != actualButton) {
    actualButton = p.row;
    HoverButton();
  }
  if (p.click && canSelect()) goToNextMenu();
}

// Looks after both phases of a transition. During the walk it steps in if no hero is busy any
// more; after it, a timer builds the next screen should the button animations fail to do so.
void MainMenu::watchTransition() {
  if (isAnimationPlayed) {
    bool anyInTransition = false;
    for (auto* hero : heroes()) anyInTransition = anyInTransition || hero->isDestroyingMenu;
    if (!anyInTransition) {
      // Both heroes fell mid-way: finish the transition for them.
      isAnimationPlayed = false;
      actualButton = 0;
      menuHeroes().menuExplosion = true;
    }
    return;
  }
  if (isMenuChanged) return;
  // The bombs have gone off; should no button be left to end its breaking
  // animation, the next screen is built anyway.
  sinceExplosion_ = sinceExplosion_ < 0.0f ? 0.0f : sinceExplosion_ + engine::Time::deltaTime();
  if (sinceExplosion_ > 2.0f) DestroyButtons();
  if (sinceExplosion_ > 3.5f) CreateMenu();
}

void MainMenu::skipTransition() {
  // A hero caught by a blast on the way is replaced at once, standing at home.
  for (const bool black : {false, true}) {
    engine::GameObject* o = (black ? blackDetonaut : whiteDetonaut).alive();
    auto* hero = o ? o->getComponent<MenuDetonaut>() : nullptr;
    if (!hero || !hero->isDead() || !scene()) continue;
    scene()->destroy(*o);
    createHero(black, false);
  }
  // The list is gathered anew here, so heroes replaced in the loop above are included.
  for (auto* hero : heroes()) hero->finishAtOnce();
  // The flags are settled before CreateMenu, so that watchTransition, which runs later in the same
  // update, finds no transition left to finish.
  menuHeroes().menuExplosion = false;
  isAnimationPlayed = false;
  actualButton = 0;
  CreateMenu();
  showButtonsAtOnce();
  engine::Trace::event("menu_transition_skipped", {{"screen", screen}});
}

void MainMenu::showButtonsAtOnce() {
  for (auto& ref : buttons)
    if (auto* b = ref.alive())
      if (auto* mb = b->getComponent<MenuButton>(); mb && mb->isFading)
        mb->fadeTime = MenuButton::kFadeSeconds;
}

void MainMenu::update() {
  // Runs first, so that the steps below work with replaced heroes.
  keepHeroesAlive();
  // Less waiting: a key or a click during the heroes' walk puts the new screen there at
  // once, and the same press then acts on it (a step, a choice, a click on a row), so the
  // player never presses twice; without one, the walk plays in full.
  const bool inTransition = isAnimationPlayed || !isMenuChanged;
  const bool pressed = anyPressThisFrame();
  if (inTransition && transitionFrame_ != engine::Time::frameCount() && !isPanelOpen() && pressed) {
    skipTransition();
  } else if (!inTransition && pressed) {
    showButtonsAtOnce();
  }
  watchTransition();
  // An open panel takes the keys itself (its PanelNavigator).
  const bool panel = isPanelOpen();
  // A panel that closed on this frame's back key must not also take the menu
  // back.
  const bool panelJustClosed = panelWasOpen_ && !panel;
  // Stored before the early return below; otherwise the closing of a panel would go unnoticed on
  // the next frame.
  panelWasOpen_ = panel;
  if (panelJustClosed) {
    engine::EventSystem::current().setSelected(nullptr);
    navigator.reset();
  }
  // While the old buttons break, the highlight can still move, because this tests the walk alone;
  // canSelect holds back the choice.
  if (panel || panelJustClosed || isAnimationPlayed) return;
  navigate();
  pointAtRows();
}

void MainMenu::fixedUpdate() {
  engine::Scene* s = scene();
  if (!s) return;
  engine::GameObject* parent = gameObject().parent();
  for (engine::GameObject* bomb : s->findGameObjectsWithTag("Bomb")) {
    auto* body = bomb->getComponent<engine::Body>();
    if (!body || body->velocity() == engine::Vec2{}) continue;
    // The limits are in the space of the menu's parent, so the position is converted to it here
    // and back to world space when the bomb is placed.
    const engine::Vec2 local = parent
                                   ? parent->transform().inverseTransformPoint(bomb->transform().position())
                                   : bomb->transform().position();
    if (local.y > heroRowTop) continue;
    if (local.x >= bombStopLeft && local.x <= bombStopRight) continue;
    body->setVelocity({});
    const engine::Vec2 stopped{local.x < bombStopLeft ? bombStopLeft : bombStopRight, local.y};
    bomb->transform().setPosition(parent ? parent->transform().transformPoint(stopped) : stopped);
  }
}

// Changes the label in `menu` as well as on the live button, so the new text survives a rebuild by
// CreateMenu.
void MainMenu::relabelHighlighted(const std::string& label) {
  // The row of the highlighted button: buttons count only the menu's button rows.
  std::int32_t k = -1;
  for (MenuRow& row : menu) {
    // The count rises on button rows alone, as the first test skips the others. For text, button,
    // button and actualButton 1, it reaches 0 on the second row and 1 on the third, which is
    // relabelled.
    if (row.kind != MenuRowKind::Button || ++k != actualButton) continue;
    row.label = label;
    break;
  }
  if (actualButton < 0 || actualButton >= static_cast<std::int32_t>(buttons.size())) return;
  engine::GameObject* b = buttons[static_cast<std::size_t>(actualButton)].alive();
  auto* mb = b ? b->getComponent<MenuButton>() : nullptr;
  if (!mb) return;
  if (auto* l = mb->label.get()) l->text = label;
  for (auto* l : b->getComponentsInChildren<engine::Label>(true)) l->text = label;
  // The width follows the new text, and pointAtRows uses it as the area the pointer can hit.
  mb->setWidth(preferredWidth(label) + 0.5f);
}

}  // namespace game
