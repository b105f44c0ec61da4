// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One of the two heroes of the main menu, who play the change from one menu
// screen to the next. Each walks in from below to its home spot; asked to
// destroy the menu, it runs out to its column beside the rows, climbs to the
// top row, walks down laying one bomb beside each row of the screen being left,
// returns home and reports ready; then both explode their bombs, which destroys
// the old buttons. A hero caught by a blast dies; the menu sends a new one in.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/animation/StateHook.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/menus/TypeOfDetonaut.h"

namespace engine {
class Animator;
class Collider;
class Body;
class SpriteRenderer;
}  // namespace engine

namespace game {

class MainMenu;

class MenuDetonaut : public engine::ComponentOf<MenuDetonaut> {
 public:
  TypeOfDetonaut kind = TypeOfDetonaut::WhiteDetonaut;
  /// World units per second.
  std::int32_t speed = 8;
  /// The top menu row, relative to the hero's parent.
  engine::Vec2 startPos{-4.5f, -1.5f};
  /// Home spot, relative to the parent.
  engine::Vec2 detonautStartPos{0.5f, -9.52f};
  /// [0] the column x of the outward run, [1] the y the descent ends at, [2]
  /// the x the return run ends at.
  std::array<float, 3> walkTargets{4.5f, -9.52f, 0.5f};
  /// +1: the column is to the right of home (outward run to the right), -1: to
  /// the left.
  float outward = 1.0f;
  /// Vertical distance between two rows.
  float rowStep = 1.25f;
  std::vector<engine::ObjectRef> bombs;
  std::int32_t spawnedBombs = 0;
  std::int32_t menuElements = 0;
  bool isOnStartPos = false;
  bool isDestroyingMenu = false;
  bool isDetonautComingBack = false;
  /// In the descent itself (not the return run).
  bool descending = false;
  bool wait = false;
  bool isBombsDestroying = false;
  bool firstTime = true;
  bool canSpawnBomb = true;
  /// Whether this hero is counted in MainMenu::heroes().readyDetonauts.
  bool countedReady = false;
  std::int32_t stage_int = 1;
  engine::ObjectRef bomb, kickBomb, explosion, waterSplash;
  engine::ObjectRef g_kickBomb;
  engine::ObjectRef mainMenu;

  bool isBlack() const { return kind == TypeOfDetonaut::BlackDetonaut; }

  /// Begins a transition over `menuElements` rows.
  void DestroyMenu(std::int32_t menuElements);
  /// Explodes the kicked bomb and every laid bomb, and sends a column of blasts
  /// up.
  void DestroyBombs();
  void SetActiveToWaterSplash(bool value);
  /// End of the kick animation.
  void SetKickTheBomb();
  /// Whether the hero has been caught by a blast.
  bool isDead() const;
  /// Ends a transition, or the walk in from below, at once (the player would not wait):
  /// the bombs laid so far are taken away unexploded and the hero stands at home, ready.
  void finishAtOnce();

  void start() override;
  void update() override;
  void onTriggerStay(engine::Collider& other) override;
  void onDestroy() override;

 private:
  MainMenu* menu() const;
  void walkHome();
  /// Home from the walk in: stands, kicks its bomb and reports ready.
  void arriveHome();
  void transitionStep();
  void arrive();
  void kick();
  void move(engine::Vec2 velocity, int direction);
  void stop();
  void setReady(bool ready);
  engine::Animator* animator() const;
  engine::Body* body() const;
};

/// At the end of the heroes' kick animation, MenuDetonaut::SetKickTheBomb().
class MenuDetonautKickEnd : public engine::StateHook {
 public:
  void onStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
  static std::shared_ptr<MenuDetonautKickEnd> shared();
};

}  // namespace game
