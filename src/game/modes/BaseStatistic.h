// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The statistics panel of a level scene, on the object tagged "Statistic": the lives
// label and the level clock. The campaign, survival and battle panels build on it.
//
// The scene assembly sets the label objects and `enemyWhenTimeEnd` (the template of the
// six chasers the campaign clock lets loose at 0:00). Scores are raised by killed enemies
// and taken power-ups through CampaignStatistic::setScore.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Sequence.h"
#include "engine/rx/Subscription.h"

namespace engine {
class Label;
}

namespace game {

class BaseStatistic : public engine::ComponentOf<BaseStatistic> {
 public:
  /// Where the clock's chasers appear: the free cell next to the top-left corner.
  static constexpr float kReleaseX = -7.5f;
  static constexpr float kReleaseY = 4.5f;
  static constexpr int kReleasedEnemies = 6;
  /// Seconds on the campaign clock: 4:00.
  static constexpr std::int32_t kCampaignSeconds = 240;
  /// How often both devices of a two-device game say GAME_SYNC.
  static constexpr int kKeepAliveMilliseconds = 5000;

  engine::ObjectRef live;
  engine::ObjectRef clock;
  engine::ComponentRef<engine::Label> liveText;
  engine::ComponentRef<engine::Label> clockText;
  /// Template of the enemies let loose when the clock runs out (set per scene).
  engine::ObjectRef enemyWhenTimeEnd;
  std::int32_t _timeInSec = kCampaignSeconds;
  bool timeout = false;
  bool isGameplay = false;
  /// The last enemy created by respawnEnemies.
  engine::ObjectRef g;
  engine::Runtime<engine::rx::Subscription> gameplaySub;
  engine::Runtime<engine::rx::Subscription> pauseSub;
  /// The match clock's subscriptions (followMatchClock): the host's or single device's
  /// first GAMEPLAY, the client's TIMER_SYNC, the keep-alive.
  engine::Runtime<engine::rx::Subscription> state;
  engine::Runtime<engine::rx::Subscription> timerStream;
  engine::Runtime<engine::rx::Subscription> syncGame;

  std::int32_t timeInSec() const { return _timeInSec; }

  /// Shows `live`, or "9" when it is 10 or more (the label has room for one digit).
  void setLife(std::int32_t live);
  /// The lives label read as a number (0 when it holds none).
  std::int32_t getLife() const;
  void setClock(const std::string& time);
  /// Values of 600 and more are kept as 699.
  void setTime(std::int32_t timeInSec);
  /// Sets every "Coin" enemy chasing, then creates six chasing `enemyWhenTimeEnd` on six
  /// free cells round (-7.5, 4.5), none near a hero (chaserStarts), each with the next
  /// free id (announced to a client on a host).
  void respawnEnemies();
  void UnSubStreams();

  /// "m:ss" of a number of seconds (3:05, 0:00).
  static std::string clockTextOf(std::int32_t seconds);
  /// The number a label starts with (0 for no label or no number): what the panels
  /// read back from their lives, score and best-score labels.
  static std::int32_t numberOn(const engine::Label* label);

  void start() override;
  void onDestroy() override;

 protected:
  /// Finds the labels, sets the clock to "4:00" and follows GAMEPLAY / PAUSE.
  void baseStart();
  /// The campaign countdown: one step per second of game time, counting only while
  /// `isGameplay` and the game state is GAMEPLAY (not after the level has ended); at 0 it
  /// shows "0:00", releases the chasers (except on a client) and ends.
  engine::Sequence campaignClock();
  /// Starts the mode's clock with `startClock` so that two devices keep the same time: on
  /// one device or the host at the first GAMEPLAY (the host sends TIMER_SYNC then), on a
  /// client at every TIMER_SYNC (the running clock stopped first). In a two-device game
  /// both sides also send GAME_SYNC every kKeepAliveMilliseconds.
  void followMatchClock(std::function<void()> startClock);
  /// Ends what followMatchClock subscribed.
  void stopMatchClock();
};

}  // namespace game
