#include "game/modes/battle/BattleDetonaut.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <deque>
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
#include "game/modes/battle/BattleStatistic.h"
#include "game/multiplayer/battle/BattleSession.h"
#include "game/player/Bomb.h"
#include "game/player/BombSlots.h"
#include "game/streams/Directions.h"

namespace game {

namespace {

constexpr int kNoMove = static_cast<int>(Directions::NO_MOVEMENT);
constexpr std::array<engine::Vec2, 4> kStep{engine::Vec2{0, 1}, engine::Vec2{1, 0}, engine::Vec2{0, -1},
                                            engine::Vec2{-1, 0}};
// The five cells searched for a block, in the order left, down, own, up, right.
constexpr std::array<engine::Vec2, 5> kBlockSearch{
    engine::Vec2{-1, 0}, engine::Vec2{0, -1}, engine::Vec2{0, 0}, engine::Vec2{0, 1}, engine::Vec2{1, 0}};

bool contains(const std::vector<engine::Vec2>& cells, engine::Vec2 p) {
  return std::find(cells.begin(), cells.end(), p) != cells.end();
}

}  // namespace

bool BattleDetonaut::isDangerous(engine::Vec2 pos) { return contains(BattleController::dangerousPos, pos); }

bool BattleDetonaut::isDead() const {
  if (*dead_) return true;
  return animator && animator->hasParameter("isDeath") && animator->getBool("isDeath");
}

WayFinder& BattleDetonaut::finder() {
  if (!wayFinder->get()) *wayFinder = std::make_unique<WayFinder>(gameObject(), whatToCollide, walls.get());
  return **wayFinder;
}

void BattleDetonaut::addBomb() {
  ++numberOfBombs;
  myBombs.emplace_back();
}

// ---------------------------------------------------------------------------------------
// Start and frame

void BattleDetonaut::start() {
  startBase();
  animator = gameObject().getComponent<engine::Animator>();
  spriteRenderer = gameObject().getComponent<engine::SpriteRenderer>();
  rgb = gameObject().getComponent<engine::Body>();
  if (!walls.get()) walls = findLevelWalls();
  FillTabOfProbability();
  myBombs.assign(static_cast<std::size_t>(std::max(0, numberOfBombs)), engine::ObjectRef{});
  finder();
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
    finder();
    if (direction == kNoMove) ChangeDirection();
    CheckDirection();
    *sinceReport_ += engine::Time::deltaTime();
    // A battle of several devices also repeats the report now and then: a device whose bot
    // came after the last turn (a place its device left) takes it up from there.
    const bool refresh = BattleSession::isHost() && *sinceReport_ >= kReportAgainSeconds;
    if (isHost() && (direction != tempDirection || refresh)) {
      sendData(transform().position(), direction);
      tempDirection = direction;
      *sinceReport_ = 0.0f;
    }
  }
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
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

void BattleDetonaut::followReports() {
  // Only walls stop the carried report: a block or a bomb here may already be gone on the
  // host, whose next report says where the bot stopped.
  const auto free = [](engine::Vec2 centre) {
    const auto cell = GameMap::cellAt(centre);
    return !cell || *cell != u'+';
  };
  const auto step =
      motion_->step(transform().position(), speed, engine::Time::deltaTime(), steadySeconds(), free);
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

void BattleDetonaut::ChangeDirection() {
  WayFinder& f = finder();
  lastPos = WayFinder::CorrectedPosition(transform().position());
  transform().setPosition(lastPos);

  CheckSpaceToPlantBomb();
  if (myBombs.empty() || !myBombs.front().alive()) plantedBomb = false;

  if (!f.IsEmptySpace()) {
    stand();
  } else {
    for (int d = 0; d < 4; ++d)
      if (f.possibleDirections[static_cast<std::size_t>(d)] &&
          isDangerous(lastPos + kStep[static_cast<std::size_t>(d)]))
        f.possibleDirections[static_cast<std::size_t>(d)] = false;
    numberOfDirections = f.countFreeDirections();
    const bool inDanger = isDangerous(lastPos);
    if (numberOfDirections == 0 && !inDanger) {
      // Safe here, and every way leads into a blast: wait until one clears.
      stand();
    } else if (numberOfDirections == 0) {
      // In a blast's reach with every free neighbour in it too: the nearest way out, or,
      // with none, stand rather than walk into a wall.
      f.clearScan();
      const int out = wayOut({});
      if (out >= 0)
        direction = out;
      else
        stand();
    } else {
      RandomDirectionFromProbability();
      const bool usable = isRandomlyDirection && direction >= 0 && direction < 4 &&
                          f.possibleDirections[static_cast<std::size_t>(direction)] &&
                          !isDangerous(lastPos + kStep[static_cast<std::size_t>(direction)]);
      if (!usable) direction = f.nthFreeDirection(engine::Random::range(0, numberOfDirections));
    }
  }
  f.clearScan();
  numberOfDirections = 0;
}

bool BattleDetonaut::IsBlockOnPos(engine::Vec2 pos) {
  const engine::Vec2 velocity = rgb ? rgb->velocity() : engine::Vec2{};
  const auto hit = engine::Physics::boxCast(pos, {0.5f, 0.5f}, 0.0f, velocity, 0.1f, whatToCollide);
  return hit && hit->collider && hit->collider->gameObject().tag == "Destructible Block";
}

void BattleDetonaut::CheckSpaceToPlantBomb() {
  for (const engine::Vec2& offset : kBlockSearch) {
    if (plantedBomb) return;
    if (!IsBlockOnPos(lastPos + offset)) continue;
    // Only where the bot can still get out of its own blast.
    if (wayOut(reachOfBombAt(lastPos)) < 0) return;
    PlantTheBomb();
  }
}

void BattleDetonaut::SortTheBombList() { compactBombSlots(myBombs); }

void BattleDetonaut::PlantTheBomb() {
  engine::GameObject* prototype = bomb.get();
  engine::Scene* s = scene();
  if (!prototype || !s) return;
  SortTheBombList();
  const auto slot = slotForBombAt(myBombs, lastPos);
  if (!slot) return;
  if (IsBlockOnPos(lastPos)) return;

  engine::GameObject& created = s->instantiate(*prototype, lastPos, 0.0f);
  myBombs[*slot] = engine::ObjectRef(created);
  if (auto* b = created.getComponent<Bomb>()) {
    b->explosionRange = explosionRange;
    b->walls = walls;
    b->owner = playerNumber;
    b->CheckBattleMode();
  }
  plantedBomb = true;
  if (isHost()) sendData(transform().position(), kBombLaid);
  engine::Trace::event(
      "bot_bomb_laid",
      {{"player", playerNumber}, {"id", id}, {"x", lastPos.x}, {"y", lastPos.y}, {"range", explosionRange}});
}

std::vector<engine::Vec2> BattleDetonaut::reachOfBombAt(engine::Vec2 pos) {
  WayFinder& f = finder();
  std::vector<engine::Vec2> reach{pos};
  for (const engine::Vec2& step : kStep)
    for (std::int32_t i = 1; i <= explosionRange; ++i) {
      const engine::Vec2 cell = pos + step * static_cast<float>(i);
      if (f.IsCollisionOnPos(cell)) break;
      reach.push_back(cell);
    }
  return reach;
}

int BattleDetonaut::wayOut(const std::vector<engine::Vec2>& alsoDangerous) {
  WayFinder& f = finder();
  struct Node {
    engine::Vec2 cell;
    int firstStep;
    int depth;
  };
  std::vector<engine::Vec2> seen{lastPos};
  std::deque<Node> open{{lastPos, -1, 0}};
  while (!open.empty()) {
    const Node n = open.front();
    open.pop_front();
    if (n.depth > 0 && !isDangerous(n.cell) && !contains(alsoDangerous, n.cell)) return n.firstStep;
    if (n.depth >= escapeSteps) continue;
    for (int d = 0; d < 4; ++d) {
      const engine::Vec2 next = n.cell + kStep[static_cast<std::size_t>(d)];
      if (contains(seen, next)) continue;
      seen.push_back(next);
      if (f.IsCollisionOnPos(next)) continue;
      open.push_back({next, n.depth == 0 ? d : n.firstStep, n.depth + 1});
    }
  }
  return -1;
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
  DestroyGameObject(Bomb::ownerOf(o));
  if (isHost()) sendDeath();
}

void BattleDetonaut::DestroyGameObject(std::int32_t by) {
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
  if (info.direction < 0 || info.direction > kBombLaid) return;
  const engine::Vec2 at{info.position.x, info.position.y};
  if (BattleSession::isClient()) {
    // Bots report only their turns: each report is carried on until the next.
    motion_->setLateCarry(RemoteHeroMotion::kUntilNextReport);
    if (info.direction == kBombLaid) {
      transform().setPosition(at);
      lastPos = at;
      PlantTheBomb();
      motion_->standAt(at, steadySeconds());
      direction = kNoMove;
      return;
    }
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

void BattleDetonaut::onDestroy() { disposeSubscriptions(); }

}  // namespace game
