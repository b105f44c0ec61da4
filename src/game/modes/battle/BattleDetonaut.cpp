// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/modes/battle/BattleDetonaut.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tilemap/Tilemap.h"
#include "game/enemies/HeadingPose.h"
#include "game/grid/GameMap.h"
#include "game/grid/GridStep.h"
#include "game/modes/battle/BattleController.h"
#include "game/modes/battle/BattleSight.h"
#include "game/modes/battle/BattleStatistic.h"
#include "game/multiplayer/battle/BattleSession.h"
#include "game/persistence/Session.h"
#include "game/player/Bomb.h"
#include "game/player/BombSlots.h"
#include "game/streams/Directions.h"

namespace game {

namespace {

// Plays one bot of a battle, deciding for itself on a single device or a host and following
// reports on a client. On the deciding side update() leads to ChangeDirection at cell centres:
// look() fills a board with what the bot sees, selfOnBoard adds its own state, and the tactics
// answer with a heading and orders about bombs. Turns, bombs and deaths are sent on by the host,
// and setRemoteDate takes them in on the other side. Both sides share `lastPos`, the cell centre
// from which a step is measured and on which a bomb is laid, and `myBombs`, with one slot for each
// bomb the bot may have out.
constexpr int kNoMove = static_cast<int>(Directions::NO_MOVEMENT);
// Indexed by heading: up, right, down, left. Opposites lie two apart, so (heading + 2) % 4 turns
// back, as from right, 1, to left, 3.
constexpr std::array<engine::Vec2, 4> kStep{engine::Vec2{0, 1}, engine::Vec2{1, 0}, engine::Vec2{0, -1},
                                            engine::Vec2{-1, 0}};

bool twoDevices() { return Session::mode() != GameModeState::SINGLEPLAYER; }

// The same one bomb in four always looks longer to the same Easy bot.
bool misjudges(const engine::GameObject* bomb, std::int32_t player, int oneIn) {
  auto h = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(bomb));
  h ^= static_cast<std::uint64_t>(player) * 0x9E3779B97F4A7C15ull;
  // Objects lie at aligned addresses, whose low bits are alike. The shifts and the multiplication
  // carry the higher bits down, where the remainder below looks.
  h ^= h >> 29;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 32;
  // With `oneIn` 4, one remainder out of four says yes. Zero or less means no misjudging and also
  // keeps the division from zero.
  return oneIn > 0 && h % static_cast<std::uint64_t>(oneIn) == 0;
}

}  // namespace

// The flag is set by DestroyGameObject; the animator is asked as well, so a death marked there
// alone counts too.
bool BattleDetonaut::isDead() const {
  if (*dead_) return true;
  return animator && animator->hasParameter("isDeath") && animator->getBool("isDeath");
}

void BattleDetonaut::addBomb() {
  ++numberOfBombs;
  // The list must grow with the number: an empty slot is what allows another bomb.
  myBombs.emplace_back();
}

bool BattleDetonaut::addSpeed() {
  if (speed >= kMaxSpeed) return false;
  // The last step may be shorter than 1: half a unit below the limit, the speed gains just that
  // half. At the limit the method returns false and changes nothing.
  speed = std::min(kMaxSpeed, speed + 1.0f);
  return true;
}

bool BattleDetonaut::addRemoteControl() {
  if (!takesPowerUp(PowerUpKind::BombControl)) return false;
  remoteBombs = true;
  return true;
}

// One rule for two uses: look() puts only accepted power-ups on the board, so the bot does not
// plan a way to one it would refuse, and addRemoteControl asks here before it takes its own.
bool BattleDetonaut::takesPowerUp(PowerUpKind kind) const {
  switch (kind) {
    case PowerUpKind::Fire:
    case PowerUpKind::Bomb:
      return true;
    case PowerUpKind::Speed:
      return speed < kMaxSpeed;
    case PowerUpKind::BombControl:
      // Remote bombs go to a Hard bot that has none yet, and only on a single device; PlantTheBomb
      // holds to the same limit.
      return level == BotLevel::HARD && !remoteBombs && !twoDevices();
    default:
      return false;
  }
}

// ---------------------------------------------------------------------------------------
// Start and frame

void BattleDetonaut::start() {
  startBase();
  animator = gameObject().getComponent<engine::Animator>();
  spriteRenderer = gameObject().getComponent<engine::SpriteRenderer>();
  rgb = gameObject().getComponent<engine::Body>();
  if (!walls.get()) walls = findLevelWalls();
  // A negative number would turn into a huge size in the cast, hence the floor of 0.
  myBombs.assign(static_cast<std::size_t>(std::max(0, numberOfBombs)), engine::ObjectRef{});
  // The first step is measured from a cell centre, like all later ones.
  lastPos = WayFinder::CorrectedPosition(transform().position());
  swapClips();
  // Pausing stops the bots with everything else.
  subscribeToGameState();
  if (isClient()) {
    subscribeToRemoteEnemy();
    // Reported dead before this copy existed.
    if (checkIsDeath(id)) DestroyGameObject(0);
  }
  if (auto* panel = BattleStatistic::of(scene()); panel && !isDead()) panel->setLife(1, playerNumber);
}

// The clips are looked up by player number and clip name, as in "Bots/2/" and the name. A clip
// without a version of its own keeps the controller's.
void BattleDetonaut::swapClips() {
  if (!animator || !animator->controller()) return;
  animator->clearOverrides();
  for (const auto& clip : animator->controller()->clips()) {
    if (!clip) continue;
    if (auto own = engine::AnimationClip::load("Bots/" + std::to_string(playerNumber) + "/" + clip->name))
      animator->overrideClip(clip->name, own);
  }
}

void BattleDetonaut::update() {
  if (isDead() || !isGameplay) return;
  if (!isClient()) {
    // An Easy bot is still thinking. When the time runs out, ChangeDirection decides anew and,
    // with `reacted_` set, acts without another wait.
    if (*hesitation_ > 0.0f) {
      *hesitation_ -= engine::Time::deltaTime();
      if (*hesitation_ <= 0.0f) ChangeDirection();
    } else if (direction == kNoMove) {
      // A standing bot passes no cell that could prompt a decision, so it decides every frame.
      ChangeDirection();
    } else {
      // A walking bot decides when it has passed into the next cell. Between centres only a Hard
      // bot looks again, and only if it is still moving.
      CheckDirection();
      if (direction != kNoMove && level == BotLevel::HARD) watchTheWayAhead();
    }
    *sinceReport_ += engine::Time::deltaTime();
    // A battle of several devices also repeats the report now and then: a device whose bot
    // came after the last turn (a place its device left) takes it up from there.
    const bool refresh = BattleSession::isHost() && *sinceReport_ >= kReportAgainSeconds;
    // `tempDirection` is the heading last sent, so an unchanged one is not repeated until the
    // refresh is due.
    if (isHost() && (direction != tempDirection || refresh)) {
      sendData(transform().position(), direction);
      tempDirection = direction;
      *sinceReport_ = 0.0f;
    }
  }
  // Within a battle session the motion carried on from the reports sets the position, so Run()
  // must not move the bot as well. A client outside such a session goes on to Run() with the
  // heading it was last told.
  if (isClient() && BattleSession::isClient()) {
    followReports();
    ChangeAnimInDirection();
    return;
  }
  ChangeAnimInDirection();
  Run();
}

namespace {

double steadySeconds() {
  using namespace std::chrono;
  // A steady clock does not jump when the system time is changed. Reports and steps are stamped
  // with the same clock, so their times can be compared.
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

void BattleDetonaut::followReports() {
  // Only walls stop the carried report: a block or a bomb here may already be gone on the
  // host, whose next report says where the bot stopped.
  const auto free = [](engine::Vec2 centre) {
    const auto cell = GameMap::cellAt(centre);
    // A place outside the map has no cell and counts as free.
    return !cell || *cell != u'+';
  };
  const auto step =
      motion_->step(transform().position(), speed, engine::Time::deltaTime(), steadySeconds(), free);
  // With no step to take, position and heading stay as they are.
  if (!step) return;
  transform().setPosition(step->position);
  direction = step->direction;
}

void BattleDetonaut::CheckDirection() {
  if (grid::hasPassedCell(transform().position(), lastPos, direction, DISTANCE_TO_CHANGE_DIRECTION))
    ChangeDirection();
}

void BattleDetonaut::stand() {
  direction = kNoMove;
  if (rgb) rgb->setVelocity({0.0f, 0.0f});
}

// ---------------------------------------------------------------------------------------
// The decision

planner::Planner& BattleDetonaut::look() {
  // Made at the first look and then reused. The reference handed out therefore shows the newest
  // look: the next call refills the same board.
  if (!*planner_) *planner_ = std::make_unique<planner::Planner>();
  planner::Planner& p = **planner_;
  planner::Board& board = p.board();
  auto& sight = scene()->service<BattleSight>();
  sight.refresh();
  const planner::LevelSight& level_ = sight.level();
  level_.fillGrid(board);
  for (const planner::SeenBomb& seen : level_.bombs) {
    // A copy, because the fuse is changed below to suit this bot, while the sight belongs to the
    // scene and serves the others too.
    planner::BombSight b = seen.sight;
    // An own remote bomb with 2 seconds left keeps them and one with 0.1 is raised to 0.3; a
    // stranger's is set to 0.3 whatever its fuse says.
    if (b.remote) {
      // Its own: it fires it no later than a fuse would end. Anyone else's may go any moment.
      b.fuse = b.owner == playerNumber ? std::max(0.3f, b.fuse) : 0.3f;
    }
    // The added time makes an Easy bot believe that it can stay near this bomb for longer than it
    // can.
    if (level == BotLevel::EASY && misjudges(seen.object, playerNumber, kMisjudgeOneIn))
      b.fuse += kMisjudgedFuse;
    board.addBomb(b);
  }
  for (const planner::BlastSight& b : level_.blasts) board.addBlast(b);
  for (const planner::SeenPowerUp& u : level_.powerUps)
    if (takesPowerUp(u.kind)) board.addPowerUp(u.cell);
  for (const SuddenDeath::Closing& c : sight.closing()) board.addClosing({c.cell.x, c.cell.y}, c.in);
  for (const BattleSight::SeenPlayer& o : sight.players())
    board.addPlayer({o.cell, o.number, o.speed, o.hero, o.next, o.toNext});
  // Comes last, since the analysis works on what has been put on the board.
  p.analyse({planner::LevelSight::kBlastLife, Bomb::kChainDelay});
  return p;
}

BotSelf BattleDetonaut::selfOnBoard(const planner::Board& board) const {
  BotSelf self;
  // The cell comes from `lastPos`, which ChangeDirection has just set to the centre the bot stands
  // on.
  self.cell = planner::cellOf(lastPos);
  self.number = playerNumber;
  // Seconds per cell: speed 4 gives 0.25. The floor of 0.5 caps it at 2 seconds and keeps a speed
  // of 0 from dividing by zero.
  self.cellTime = 1.0f / std::max(0.5f, speed);
  self.delay = level == BotLevel::EASY ? kEasyReaction : 0.0f;
  self.range = explosionRange;
  // The fuse is read from the prototype, which is what the next bomb will be copied from.
  if (const engine::GameObject* t = bomb.get())
    if (const auto* b = t->getComponent<Bomb>()) self.fuse = b->timeToExplode;
  self.canLayBomb = slotForBombAt(myBombs, lastPos).has_value();
  self.remote = remoteBombs;
  // Its oldest remote bomb still lying, as the board lists it.
  for (const engine::ObjectRef& slot : myBombs) {
    const engine::GameObject* o = slot.alive();
    const auto* b = o ? o->getComponent<Bomb>() : nullptr;
    // Passes over empty slots, ordinary bombs and those that have gone off. fireRemoteBomb uses
    // the same test in the same order, so the bomb described here is the one it would fire.
    if (!b || !b->isControlBomb || b->hasExploded()) continue;
    const planner::Cell at = planner::cellOf(o->transform().position());
    // The tactics know bombs by their index on the board, so the bomb is found again by its cell.
    for (std::size_t i = 0; i < board.bombs().size(); ++i)
      if (board.bombs()[i].cell == at) {
        self.remoteBomb = static_cast<int>(i);
        self.remoteAge = b->bombTimer;
      }
    break;
  }
  return self;
}

void BattleDetonaut::ChangeDirection() {
  // Snapping to the centre at each decision keeps small overshoots from adding up and the bot in
  // its lane.
  lastPos = WayFinder::CorrectedPosition(transform().position());
  transform().setPosition(lastPos);
  if (!scene()) return;
  // Closes the gaps left by bombs that are gone before selfOnBoard asks for a free slot.
  SortTheBombList();

  planner::Planner& p = look();
  const BotSelf self = selfOnBoard(p.board());
  const BotChoice choice = tactics_->decide(p, self, level, engine::Random::range(0.0f, 0.999f));

  // Easy thinks before it acts: it stands a moment, then decides again and goes at once.
  const int heading = choice.heading == planner::kStay ? kNoMove : choice.heading;
  // Only a change needs thought: a new heading or a bomb. The first such decision is dropped and
  // the bot stands; the one after the wait is carried out, and clearing `reacted_` readies the
  // next hesitation.
  if (level == BotLevel::EASY && !*reacted_ && (heading != direction || choice.layBomb)) {
    *reacted_ = true;
    *hesitation_ = kEasyReaction;
    stand();
    return;
  }
  *reacted_ = false;

  // Traced on a change of goal alone, since a standing bot comes through here every frame.
  if (choice.goal != goal) {
    goal = choice.goal;
    engine::Trace::event("bot_goal", {{"player", playerNumber}, {"goal", botGoalName(goal)}});
  }
  if (choice.fireRemote) fireRemoteBomb();
  // Before the heading is taken up, while the bot is still on the centre where the bomb goes.
  if (choice.layBomb) PlantTheBomb();
  if (heading == kNoMove)
    stand();
  else
    direction = heading;
}

void BattleDetonaut::watchTheWayAhead() {
  if (direction < 0 || direction >= 4) return;
  const engine::Vec2 here = transform().position();
  const engine::Vec2 step = kStep[static_cast<std::size_t>(direction)];
  const engine::Vec2 ahead = lastPos + step;
  const float cellTime = 1.0f / std::max(0.5f, speed);
  // The share of the step already walked, as the distance along the heading. From (3, 2) going
  // right, at (3.25, 2) it is 0.25; at speed 4 that leaves 0.1875 seconds to the next cell and
  // 0.0625 back.
  const float done = std::clamp((here - lastPos).x * step.x + (here - lastPos).y * step.y, 0.0f, 1.0f);
  planner::Planner& p = look();
  const planner::DangerMap& danger = p.danger();
  const float arrival = (1.0f - done) * cellTime;
  const planner::Mover onward{planner::cellOf(ahead), cellTime, arrival};
  // The cell ahead matters only from the moment the bot enters it until it has left again, so a
  // blast outside that time does not turn it round.
  if (danger.clear(onward.at, planner::enterFrom(onward, arrival), planner::passUntil(onward, arrival)))
    return;
  // Back to the cell it came from, if that way out holds.
  const float back = done * cellTime;
  const planner::Mover behind{planner::cellOf(lastPos), cellTime, back};
  // The cell behind must be clear from this very moment, since the bot is still partly in it.
  if (!danger.clear(behind.at, 0.0f, planner::passUntil(behind, back))) return;
  // Turning back into a dead end gains nothing: without an escape from there the bot keeps its
  // heading.
  if (!p.escape(behind).found) return;
  direction = (direction + 2) % 4;
  // Measured from the cell ahead, the next step ends back in the cell it came from.
  lastPos = ahead;
}

void BattleDetonaut::fireRemoteBomb() {
  for (engine::ObjectRef& slot : myBombs) {
    engine::GameObject* o = slot.alive();
    auto* b = o ? o->getComponent<Bomb>() : nullptr;
    if (!b || !b->isControlBomb || b->hasExploded()) continue;
    // Fires one bomb a call, the first in slot order. The slot is not emptied here;
    // SortTheBombList sees to the list before the next decision.
    b->BombExplosion();
    engine::Trace::event("bot_remote_fired", {{"player", playerNumber}});
    return;
  }
}

bool BattleDetonaut::IsBlockOnPos(engine::Vec2 pos) {
  const engine::Vec2 velocity = rgb ? rgb->velocity() : engine::Vec2{};
  const auto hit = engine::Physics::boxCast(pos, {0.5f, 0.5f}, 0.0f, velocity, 0.1f, whatToCollide);
  return hit && hit->collider && hit->collider->gameObject().tag == "Destructible Block";
}

void BattleDetonaut::SortTheBombList() { compactBombSlots(myBombs); }

void BattleDetonaut::PlantTheBomb() {
  engine::GameObject* prototype = bomb.get();
  engine::Scene* s = scene();
  if (!prototype || !s) return;
  // Repeated here because a client arrives from setRemoteDate, without the tidying in
  // ChangeDirection.
  SortTheBombList();
  const auto slot = slotForBombAt(myBombs, lastPos);
  if (!slot) return;
  if (IsBlockOnPos(lastPos)) return;

  engine::GameObject& created = s->instantiate(*prototype, lastPos, 0.0f);
  // The reference marks the slot as taken and lets the bot find its bomb again, to count it or to
  // fire it.
  myBombs[*slot] = engine::ObjectRef(created);
  if (auto* b = created.getComponent<Bomb>()) {
    b->explosionRange = explosionRange;
    b->walls = walls;
    b->owner = playerNumber;
    b->isControlBomb = remoteBombs && !twoDevices();
    b->CheckBattleMode();
  }
  // A laid bomb travels as a movement report with kBombLaid in place of a heading; setRemoteDate
  // tells the two apart.
  if (isHost()) sendData(transform().position(), kBombLaid);
  engine::Trace::event(
      "bot_bomb_laid",
      {{"player", playerNumber}, {"id", id}, {"x", lastPos.x}, {"y", lastPos.y}, {"range", explosionRange}});
}

void BattleDetonaut::ChangeAnimInDirection() {
  showHeadingPose(animator, spriteRenderer, direction, SideMirror::SidewaysOnly);
}

// ---------------------------------------------------------------------------------------
// Death and the client's mirror

void BattleDetonaut::onTriggerStay(engine::Collider& other) {
  // The host decides who dies; its word reaches the client as ENEMY_DEATH.
  if (isDead() || isClient()) return;
  const engine::GameObject& o = other.gameObject();
  if (o.tag != "Enemy" && o.tag != "Boss" && o.tag != "Explosion") return;
  // The owner of the blast is kept as the killer, which the match's judge passes on to the trace.
  DestroyGameObject(Bomb::ownerOf(o));
  if (isHost()) sendDeath();
}

void BattleDetonaut::DestroyGameObject(std::int32_t by) {
  // The first death counts: a second blast in the same moment changes neither `killedBy` nor the
  // panel. A death reported before this copy existed comes in with 0, killer unknown.
  if (isDead()) return;
  *dead_ = true;
  killedBy = by;
  if (animator) animator->setBool("isDeath", true);
  stand();
  if (auto* panel = BattleStatistic::of(scene())) panel->setLife(0, playerNumber);
}

void BattleDetonaut::setRemoteDate(MovementInfo info) {
  if (isDead()) return;
  // The report comes from the peer: a position outside the world or an unknown heading
  // moves nothing.
  if (!std::isfinite(info.position.x) || !std::isfinite(info.position.y)) return;
  // kBombLaid is the highest value accepted, one that means a bomb and no heading.
  if (info.direction < 0 || info.direction > kBombLaid) return;
  const engine::Vec2 at{info.position.x, info.position.y};
  if (BattleSession::isClient()) {
    // Bots report only their turns: each report is carried on until the next.
    motion_->setLateCarry(RemoteHeroMotion::kUntilNextReport);
    // The bomb belongs on the reported spot, and PlantTheBomb lays it at `lastPos`, so both are
    // moved there first. standAt then replaces the earlier report, which would otherwise carry the
    // bot on from its old place.
    if (info.direction == kBombLaid) {
      transform().setPosition(at);
      lastPos = at;
      PlantTheBomb();
      motion_->standAt(at, steadySeconds());
      direction = kNoMove;
      return;
    }
    // Delays are kept by place, counted from 0: player 2 asks for place 1.
    motion_->report(at, info.direction, steadySeconds(),
                    BattleSession::delayOfPlaceSeconds(playerNumber - 1));
    return;
  }
  if (info.direction == kBombLaid) {
    transform().setPosition(at);
    lastPos = at;
    PlantTheBomb();
  }
  transform().setPosition(at);
  direction = info.direction;
}

// Ends the subscriptions taken in start(), so that no state change or report reaches a bot that is
// gone.
void BattleDetonaut::onDestroy() { disposeSubscriptions(); }

}  // namespace game
