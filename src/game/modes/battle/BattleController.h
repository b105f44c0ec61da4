// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs one match of a battle game: the curtain intro into GAMEPLAY, the judging of the
// match, and at OUTRO the curtain closing over the score screen (each player's wins, the
// final winner) before the next match or, once some player holds exactly the chosen
// number of wins, the main menu with `battleWins` cleared. Escape (or the pad's Start or
// Back) pauses a single-device battle; the pause panel continues or leaves for the menu.
// Over two devices the same keys leave for the menu.
//
// Who wins a match. The match is over once no hero is left or at most one player, hero
// or bot, is left; when the blasts of that moment have burnt out and the fallen are gone:
//  - the one player left wins the match;
//  - nobody left is a draw;
//  - with only bots left, the bot whose blast took the last hero wins; anyone else's
//    blast (the hero's own) makes it a draw.
// So a hero who outlives every bot wins at once, and a hero blown up by a bot loses. A match
// of bots alone (nobody at the keys) goes on until at most one of them is left.
//
// Lives on the canvas "Battle Controller" with the children "Text" (labels "player1" to
// "player5", "winner", "result"), "Background", "Curtain" and "Pause". The cells the bots' bombs
// will blast are the scene's (Bomb::Danger; the bots themselves see every bomb, BattleSight).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Sequence.h"
#include "engine/core/Vec2.h"
#include "engine/rx/Subscription.h"
#include "game/modes/ModeScreenController.h"

namespace engine {
class Label;
}  // namespace engine

namespace game {

class BattleController : public engine::ComponentOf<BattleController, ModeScreenController> {
 public:
  static constexpr const char* kBattleScene = "Battle";
  /// Longest wait for the blasts of a match's last moment to burn out.
  static constexpr float kSettleSeconds = 3.0f;

  // ---- found when the controller starts ----
  std::array<engine::ComponentRef<engine::Label>, 5> players;
  engine::ComponentRef<engine::Label> winner;
  /// "Player2 wins the match" or "Draw": what the last match came to.
  engine::ComponentRef<engine::Label> result;
  engine::ObjectRef pausePanel;
  engine::ObjectRef screenControls;
  /// The side pop-up panel of the scene, which every notice goes through.
  engine::ComponentRef<DynamicPopUpPanel> _dynamicPopUpPanel;
  std::string text_str;
  bool isEndGame = false;
  engine::Runtime<engine::rx::Subscription> outro;
  engine::Runtime<engine::rx::Subscription> mapChanged;

  /// One player of the match as the judge sees it.
  struct Combatant {
    std::int32_t playerNumber = 0;
    bool hero = false;
    bool alive = true;
  };
  /// What a match has come to: not over yet, a win for `winner`, or a draw.
  struct Outcome {
    bool over = false;
    /// 0 for a draw.
    std::int32_t winner = 0;
  };
  /// The rules above, for the players still in the scene and the player whose blast took
  /// the last hero (0: none or unknown). In a match of bots alone (`heroesPlay` false) the
  /// last bot left wins.
  static Outcome judge(const std::vector<Combatant>& players, std::int32_t lastHeroKiller,
                       bool heroesPlay = true);
  /// One more win for `playerNumber` in `battleWins` (filled with five zeros first).
  static void creditWin(std::int32_t playerNumber);
  /// What the side pop-ups tell `humans` people at one keyboard when the match starts: the
  /// keys of places 2 and on ("P2: I J K L, Right Shift, Right Ctrl"), the places that play
  /// with pads alone last ("P3, P4: game pads").
  static std::vector<std::string> seatHints(std::int32_t humans);

  /// Shows the labels of the match's players only.
  void SetPlayers();
  /// Rewrites each label as its first word + " " + its wins + " win"; the player holding
  /// exactly `wins` wins the game ("Player<n> win The GAME").
  void SetPlayersWins();
  engine::Sequence PlayAnimationIntro();
  engine::Sequence PlayAnimationOutro();

  /// The pause panel's buttons.
  void Continue();
  void BackToMenu();

  void start() override;
  void update() override;
  void lateUpdate() override;
  void onApplicationFocus(bool focused) override;
  void onDestroy() override;

 private:
  void watchMatch();
  void endMatch(std::int32_t winnerNumber);
  void pause();
  /// Fades the curtain by `step` per wait until it reaches `target`; a key, click or pad
  /// button finishes the fade at once.
  engine::Sequence fadeCurtain(float target, float step);
  bool isTwoDeviceGame() const;

  engine::Runtime<std::vector<std::int32_t>> fallen_;
  engine::Runtime<std::int32_t> lastHeroKiller_;
  engine::Runtime<std::optional<float>> settling_;
  engine::Runtime<bool> matchOver_;
  /// Some hero took part in this match.
  engine::Runtime<bool> heroesPlay_;
  engine::Runtime<bool> started_;
  engine::Runtime<bool> focusLost_;
};

}  // namespace game
