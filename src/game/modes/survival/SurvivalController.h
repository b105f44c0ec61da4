// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs the scene "Survival" from start to end: it shows the score screen with the best
// score and the best place behind a curtain, chooses one of the arenas tagged "Grid" at
// random, opens the curtain on it and starts play (a key or a click skips the curtain); when the hero has
// lost its last life it closes the curtain and goes back to the menu. In play the back key (Escape, the
// pad's Start or Back) pauses: the pause panel continues or leaves, after an interstitial advertisement if
// one has loaded. It also gives the scene what the campaign's
// scene controller gives a level: the side pop-ups, the enemies' distance field kept fresh, and the music.
//
// Lives on the scene object "Survival Controller", whose children are "Background", the
// score screen "Text" (with "Best Score" and "Position"), the "Curtain" and the "Pause" panel.
#include <memory>
#include <vector>

#include "engine/ads/Interstitial.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Sequence.h"
#include "engine/rx/Subscription.h"
#include "game/modes/ModeScreenController.h"

namespace engine {
class Label;
}  // namespace engine

namespace game {

class SurvivalController : public engine::ComponentOf<SurvivalController, ModeScreenController> {
 public:
  /// Set once the arena is chosen; the arena's builder clears it when it has built.

  engine::ComponentRef<engine::Label> bestScore;
  engine::ComponentRef<engine::Label> position;
  /// Every arena tagged "Grid" (collected at start, active or not).
  std::vector<engine::ObjectRef> tilemaps;
  /// The scene's side pop-up panel, which the game's notices go to while the scene runs.
  engine::ComponentRef<DynamicPopUpPanel> sidePopUps;
  engine::Runtime<std::unique_ptr<engine::ads::Interstitial>> interstitial;
  /// The pause panel (found as the child "Pause" when unset).
  engine::ObjectRef pausePanel;

  /// Best score and place of the record "survival/player1"; a record without a place gets
  /// place 95, which is stored.
  void SetDataFromSave();
  /// Deactivates every arena, then activates one chosen uniformly at random.
  void ChooseTileMap();
  engine::Sequence PlayAnimationIntro();
  engine::Sequence PlayAnimationOutro();
  /// Ends the game (OUTRO without the outro) and loads the menu.
  void clickBackToMenu();
  /// PAUSE with the pause panel up; Continue goes back to play, Leave to the menu (after a
  /// loaded interstitial).
  void pause();
  void Continue();
  void Leave();

  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  void onOutro();

  engine::Runtime<engine::rx::Subscription> outro;
  engine::Runtime<engine::rx::Subscription> music;
  engine::Runtime<engine::rx::Subscription> mapChanged;
  engine::Runtime<bool> leaving_;
  engine::Runtime<bool> skipIntro_;
};

}  // namespace game
